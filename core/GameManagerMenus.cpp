// The screens of the main menu that need no lobby: exit confirmation, rate prompt,
// options tabs and their page refreshes, the library.
#include <array>
#include <cmath>
#include <string>

#include "core/GameManager.h"
#include "menus/GamesServiceManager.h"
#include "platform/Application.h"
#include "platform/services/Services.h"
#include "platform/ui/UiDropdown.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiSelectable.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"

namespace horde {

namespace {

using G = GameManager;
using namespace menu_state;

// The child of a slider that holds its percentage label, and of a tab button its mark.
constexpr int kSliderLabelChild = 4, kTabMarkChild = 1;
constexpr int kOptionTabs = 3;

void Show(const Handle<Object>& h, bool on) {
  if (Object* o = h.get()) o->SetActive(on);
}

// A stored index outside the drop-down's list shows its first entry instead of
// whatever the list would clamp it to.
void SetDropdown(const Handle<Object>& h, int32_t value) {
  auto* dropdown = h ? h->GetComponent<Dropdown>() : nullptr;
  if (!dropdown) return;
  const bool inList = value >= 0 && value < static_cast<int32_t>(dropdown->options.size());
  dropdown->SetValueWithoutNotify(inList ? value : 0);
}

void SetSlider(const Handle<Object>& h, float value) {
  if (auto* slider = h ? h->GetComponent<Slider>() : nullptr) slider->SetValueWithoutNotify(value);
}

struct OptionTab {
  Handle<Object> G::*button;
  Handle<Object> G::*page;
  void (G::*refresh)();
};
constexpr std::array<OptionTab, kOptionTabs> kTabs = {{
    {&G::Button_General, &G::Panel_Options_GeneralHolder, &G::RefreshOptionsGeneral},
    {&G::Button_Video, &G::Panel_Options_VideoHolder, &G::RefreshOptionsVideo},
    {&G::Button_Audio, &G::Panel_Options_AudioHolder, &G::RefreshOptionsAudio},
}};

constexpr std::array<Handle<Object> G::*, 4> kTooltips = {&G::ItemTooltip_Player1, &G::ItemTooltip_Player2,
                                                           &G::ItemTooltip_Player3, &G::ItemTooltip_Player4};

}  // namespace

std::string SliderPercentText(float value) {
  // The product in single precision, rounded half to even (0.125 shows "12").
  const float percent = value * 100.0f;
  return std::to_string(static_cast<long long>(std::nearbyint(percent)));
}

void SetSliderLabel(const Handle<Object>& slider, float value) {
  Object* label = slider ? slider->GetChild(kSliderLabelChild) : nullptr;
  if (Text* text = label ? label->GetComponent<Text>() : nullptr) text->SetText(SliderPercentText(value));
}

bool GameManager::CloseTopOverlay() {
  if (CloseMetaOverlay()) return true;
  bool closed = false;
  for (Handle<Object> G::*tooltip : kTooltips) {
    Object* o = (this->*tooltip).get();
    if (o && o->activeSelf()) {
      o->SetActive(false);
      closed = true;
    }
  }
  if (closed) return true;
  // An open drop-down list is above every screen, whichever context opened it. A list
  // that a focus context's own cancel closed in this frame took this press, whichever
  // of the two heard it first.
  for (UiFocus* focus : UiFocus::All()) {
    if (&focus->engine() != &engine()) continue;
    if (Dropdown* open = focus->openDropdown()) {
      open->Hide();
      return true;
    }
    if (focus->CancelClosedListThisFrame()) return true;
  }
  return false;
}

void GameManager::PressExitYes() {
  // Reached only from the open confirmation, never through a press left over from another screen.
  if (currentMenuDisplaying != kExitDialog || !Panel_Exit || !Panel_Exit->activeInHierarchy()) return;
  Application::Quit();
}

void GameManager::RateNo() {
  PlaySound("soundClick");
  Show(RatePanel, false);
}

void GameManager::PressOptionsSelection(int32_t number) {
  currentSelectedOptionToDisplay = number;
  PlaySound("soundClick");
  if (number < 0 || number >= kOptionTabs) return;
  for (int i = 0; i < kOptionTabs; ++i) {
    const bool chosen = i == number;
    if (Object* button = (this->*kTabs[i].button).get())
      if (Object* mark = button->GetChild(kTabMarkChild)) mark->SetActive(chosen);
    Show(this->*kTabs[i].page, chosen);
  }
  // The menus' cursor stands on the tab that is shown, also when the options reopen on it.
  if (UiFocus* focus = globalEventSystem ? globalEventSystem->GetComponent<UiFocus>() : nullptr)
    if (Object* button = (this->*kTabs[number].button).get()) focus->SetSelected(button->GetComponent<Selectable>());
  (this->*kTabs[number].refresh)();
}

void GameManager::RefreshOptionsGeneral() {
  SetDropdown(DropdownTutorialTooltips, hasTutorialTooltips);
  SetDropdown(DropdownPlayerHighlight, playerHighlight);
  SetDropdown(DropdownLanguage, language);
  SetDropdown(DropdownDisplayHitValues, displayHitValues);
  SetDropdown(DropdownShowExtraBlood, showExtraBlood);
  SetDropdown(DropdownMouseMovement, mouseMovement);
  SetDropdown(DropdownAutoDeployAllAbilities, autoDeployAllAbilities);
  SetDropdown(DropdownShowJoystick, displayVirtualJoystick);
  SetDropdown(DropdownFrameRate, targetFramerateValue);
  SetSlider(SliderGrayscale, grayScale);
  SetSliderLabel(SliderGrayscale, grayScale);
}

void GameManager::RefreshOptionsVideo() {
  SetDropdown(DropdownFrameRate, targetFramerateValue);
  SetDropdown(DropdownFullScreen, isFullScreen);
  SetDropdown(DropdownDisplayResolution, currentResolutionIndex);
  SetSlider(SliderGrayscale, grayScale);
  SetSliderLabel(SliderGrayscale, grayScale);
}

void GameManager::RefreshOptionsAudio() {
  SetSliderLabel(SliderSoundFx, soundFxVolume);
  SetSlider(SliderSoundFx, soundFxVolume);
  SetSliderLabel(SliderMusic, musicFxVolume);
  SetSlider(SliderMusic, musicFxVolume);
}

void GameManager::PressLibrary() {
  PlaySound("soundClick");
  Show(Buttons_MainMenu, false);
  Show(Panel_Library, true);
  currentSelectedLibraryOptionToDisplay = 0;
  RefreshLibraryPanel();
  currentMenuDisplaying = kLibrary;
}

void GameManager::PressLibraryBoosts() {
  PlaySound("soundClick");
  currentSelectedLibraryOptionToDisplay = 0;
  Show(Panel_Library_BoostPanel, true);
  RefreshLibraryPanel();
}

void GameManager::RefreshLibraryPanel() {
  if (currentSelectedLibraryOptionToDisplay != 0) return;
  Show(Panel_Library_BoostPanel, true);
  RefreshBoosts();  // the rows show the levels, prices and essence of now
}

}  // namespace horde
