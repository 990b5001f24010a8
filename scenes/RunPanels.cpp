#include "scenes/RunPanels.h"

#include <string>

#include "core/CharacterTable.h"
#include "core/GameManager.h"
#include "core/ItemCatalogue.h"
#include "core/TextKeys.h"
#include "core/TranslateObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiCanvasGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiInputModule.h"
#include "platform/ui/UiRectTransform.h"
#include "platform/ui/UiText.h"
#include "run/BlackfaderScript.h"
#include "run/OnlyButton.h"
#include "run/TouchPunchHandler.h"
#include "scenes/PanelWidgets.h"
#include "scenes/Tooltips.h"

namespace horde {

namespace {

using namespace panel;

constexpr Color kBackdrop{0.02f, 0.02f, 0.03f, 0.82f};  // the end panels dim the map behind them
constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kFrame{0.11f, 0.09f, 0.09f, 0.96f};
constexpr Color kLoseRed{0.9f, 0.3f, 0.28f, 1};
constexpr Color kGold{1, 0.835f, 0, 1};
constexpr Color kButton{0.93f, 0.74f, 0.2f, 1};
constexpr Color kHorror{0.16f, 0.02f, 0.03f, 0.35f};
constexpr Vec2 kCenter{0.5f, 0.5f};

// A label showing the text of key in the current language.
Text* Translated(Object* o, TextKey key, float fontSize, Color c, bool bold = false) {
  Text* text = Label(o, fontSize, c, UiAlignment::MiddleCenter, bold);
  o->AddComponent<TranslateObject>()->valueTranslation = TextKeyName(key);
  return text;
}

// The end panels' frame: its continue button sits at the bottom (bound by the run's end).
void BuildFrame(Object* fader) {
  Object* frame = Hidden(Centred(fader, "EndFrame", {0, -40}, {1000, 560}));
  Fill(frame, kFrame);
  Object* button = Centred(frame, "ContinueButton", {0, -200}, {440, 110});
  Fill(button, kButton, {}, true);
  button->AddComponent<Button>();
  button->AddComponent<OnlyButton>();
  Translated(Centred(button, "Text", {}, {420, 100}), TextKey::kContinue, 52, kBlack, true);
}

void BuildGoldenPin(Object* fader) {
  Object* pin = Hidden(Centred(fader, "GoldenPin", {0, -80}, {900, 170}));
  Label(Centred(pin, "PinName", {80, 50}, {700, 60}), 40, kGold, UiAlignment::MiddleLeft, true);
  // The holder only places the picture: a box of its own would frame the pin in grey.
  Object* holder = Centred(pin, "PinPicture", {-360, 0}, {140, 140});
  Fill(Centred(holder, "Picture", {}, {120, 120}), Color::White(), "goldenPin", true);
  // Room for four stat lines above the continue button.
  BuildStatListContainer(*pin, "PinTooltip", {80, -40}, {700, 130}, 27, 32.5f, 1);
}

void BuildGemReward(Object* fader) {
  Object* gems = Hidden(Centred(fader, "GemReward", {0, 50}, {600, 80}));
  // The icon, then the amount to its right.
  Label(Centred(gems, "Amount", {130, 0}, {340, 80}), 60, kGold, UiAlignment::MiddleLeft, true)->SetText("+0");
  Fill(Centred(gems, "GemIcon", {-95, 0}, {70, 70}), Color::White(), "gemIcon", true);
}

Template PunchBurst() {
  return {"PunchBurst", [](Object& root) {
            root.AddComponent<RectTransform>()->Set(kCenter, kCenter, kCenter, {}, {56, 56});
            auto* image = root.AddComponent<Image>();
            image->sprite = "punchBurst";
            image->raycastTarget = false;  // the click goes on to the widget below
          }};
}

}  // namespace

Object* BuildBackfader(Engine&, Object& canvas) {
  Object* fader = Stretched(&canvas, "BackfaderTransition");
  // The backdrop and the cover let touches through: play begins under the fading cover.
  Fill(fader, kBackdrop);
  auto* group = fader->AddComponent<CanvasGroup>();
  group->alpha = 0;
  auto* script = fader->AddComponent<BlackfaderScript>();
  script->canvasGroup = group;
  // Children in the order the fader addresses them.
  Fill(Stretched(fader, "BlackCover"), kBlack);
  fader->GetChild(BlackfaderScript::kCoverChild)->SetActive(false);
  // The titles stay between the players' statistics at the screen's sides.
  Translated(Hidden(Centred(fader, "LoseTitle", {0, 330}, {1060, 190})), TextKey::kLoseTitle, 60, kLoseRed, true);
  BuildFrame(fader);
  Translated(Hidden(Centred(fader, "WinTitle", {0, 330}, {1060, 190})), TextKey::kWinTitle, 96, kGold, true);
  Hidden(Centred(fader, "StartUpPart", {}, {}));
  Label(Hidden(Centred(fader, "FinalEssence", {0, 160}, {940, 80})), 54, Color::White(), UiAlignment::MiddleCenter);
  BuildGoldenPin(fader);
  Fill(Hidden(Centred(fader, "Divider", {0, 105}, {760, 4})), {kGold.r, kGold.g, kGold.b, 0.5f}, {}, true);
  BuildGemReward(fader);
  fader->SetActive(false);
  return fader;
}

void BuildRunPanels(Engine& engine, Object& canvas, GameManager& gm) {
  auto* screen = canvas.AddComponent<Canvas>();
  canvas.AddComponent<RectTransform>();

  // Under every menu: the overlay that tints the map while the menus are up.
  Object* horror = Stretched(&canvas, "HorrorFilter");
  Fill(horror, kHorror);
  horror->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  gm.HorrorFilter = horror;

  Object* events = engine.CreateObject("EventSystem");
  events->AddComponent<UiInputModule>();
  gm.globalEventSystem = events;

  auto* punch = canvas.AddComponent<TouchPunchHandler>();
  punch->punchTemplate = PunchBurst();
  punch->targetCanvas = screen;
  punch->inputActions = gm.inputActions;
}

void FillItemPictures(GameManager& gm) {
  gm.uiDisplay_weapons_sprites.clear();
  for (int id = ItemCatalogue::kFirstWeapon; id <= ItemCatalogue::kLastWeapon; ++id) gm.uiDisplay_weapons_sprites.push_back("weapon" + std::to_string(id));
  gm.uiDisplay_items_sprites.clear();
  for (int id = ItemCatalogue::kFirstPassive; id <= ItemCatalogue::kLastPassive; ++id) gm.uiDisplay_items_sprites.push_back("item" + std::to_string(id));
  gm.typeOfWeaponSprite = {"classMelee", "classRanged", "classMagic", "classPlaceable"};
  gm.cardsRarity = {"cardCommon", "cardUncommon", "cardRare", "cardEpic", "cardLegendary", "cardPlain", "slotEmpty"};
  gm.keyboardKeysSprite = {"keyQ", "keyR", "keyE", "keyF"};
  gm.gamepadButtonSprite = {"buttonA", "buttonB", "buttonX", "buttonY"};
  gm.selectionOfStuffSprites.clear();
  for (int n = 1; n <= 7; ++n) gm.selectionOfStuffSprites.push_back("sharedPick" + std::to_string(n));
  gm.inputTypes_Sprites = {"inputKeyboard", "inputGamepad", "inputTouch"};
  gm.difficultySprites.clear();
  for (int map = 1; map <= kMapCount; ++map) gm.difficultySprites.push_back("map" + std::to_string(map));
  gm.lootBoxSprites = {"lootBoxClosed", "lootBoxOpen"};
  gm.boostsSprites = {"boostAdrenaline", "boostPills"};
  gm.uiDisplay_back_of_item = "cardBack";
  gm.uiDisplay_loot_icon_item = "lootIcon";
  gm.unknow_misterySprite = "mystery";
  gm.charsUIDisplaySprites.clear();
  gm.charsHeadUIDisplaySprites.clear();
  for (int id = CharacterTable::kFirstAnimal; id <= CharacterTable::kLastAnimal; ++id) {
    const AnimalRow* row = CharacterTable::FindAnimal(id);
    const std::string name = row ? std::string(row->name) : "animal" + std::to_string(id);
    gm.charsUIDisplaySprites.push_back("ui_" + name);
    gm.charsHeadUIDisplaySprites.push_back("head_" + name);
  }
}

}  // namespace horde
