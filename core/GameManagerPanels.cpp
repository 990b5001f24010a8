// GameManager: the team resources panel, the start of the players' in-run panels, the
// team-wide boost buttons and the debug adders.
#include <cmath>
#include <string>

#include "core/GameManager.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/ui/UiText.h"
#include "player/PlayerController.h"
#include "run/PlayerUISetup.h"
#include "world/MapManager.h"

namespace horde {

namespace {

// Step sizes of the debug adders below. The essence step is a float because the purse it goes into
// keeps fractions and is cut to a whole number just for display.
constexpr float kDebugEssence = 1000;
constexpr int32_t kDebugLoot = 50, kDebugBoosts = 10, kDebugRerolls = 10;
// Share of the next level's requirement that AddAlmostLevelUp sets as XP: a requirement of 200
// gives about 190.
constexpr float kAlmostLevelUp = 0.95f;

void Show(Object* o, bool on) {
  if (o) o->SetActive(on);
}

// A null parent gives a null child, so nested calls can start from a missing panel and end in
// SetText, which then writes nothing.
Object* Child(Object* o, int index) { return o ? o->GetChild(index) : nullptr; }

void SetText(Object* o, const std::string& text) {
  if (Text* t = o ? o->GetComponent<Text>() : nullptr) t->SetText(text);
}

// A whole number of essence: the purse truncated towards zero, 0 for a value no
// integer holds.
std::string WholeEssence(float essence) {
  // The range test must come before the cast: converting NaN, an infinity or a float beyond
  // int32_t's range is undefined behaviour in C++.
  if (!std::isfinite(essence) || std::fabs(essence) >= 2147483648.0f) return "0";
  return std::to_string(static_cast<int32_t>(essence));
}

// One boost button of the team panel: count, key hint by input type, picture and time left.
void DrawBoostButton(Object* button, int32_t count, float timeLeft, PlayerUISetup::KeyHints hints) {
  // The lambda below dereferences the button, so a missing one has to end the call here.
  if (!button) return;
  using P = PlayerUISetup;
  auto child = [button](int c) { return button->GetChild(c); };
  // The count is settled first and the running time then overrides it. With count 0 and time left,
  // all children go dark and the plate and time come back on; with count 0 and no time the button
  // stays blank.
  if (count <= 0) {
    for (int c = 0; c < button->childCount(); ++c) Show(child(c), false);
  } else {
    Show(child(P::kBoostCountChild), true);
    SetText(child(P::kBoostCountChild), std::to_string(count));
    // At most one hint shows; an input type that is neither keyboard nor gamepad hides both.
    Show(child(P::kBoostKeyboardHintChild), hints == P::KeyHints::kKeyboard);
    Show(child(P::kBoostGamepadHintChild), hints == P::KeyHints::kGamepad);
  }
  // While the boost runs, the key hints just shown for a positive count are hidden again, but the
  // count stays visible.
  if (timeLeft > 0) {
    Show(child(P::kBoostGamepadHintChild), false);
    Show(child(P::kBoostKeyboardHintChild), false);
    Show(child(P::kBoostPlateChild), true);
    Show(child(P::kBoostTimeChild), true);
    SetText(child(P::kBoostTimeChild), FormatFixed(timeLeft, 1));
  } else if (count > 0) {
    // An earlier refresh at count 0 may have hidden the plate, so it is switched on again here.
    Show(child(P::kBoostPlateChild), true);
    Show(child(P::kBoostTimeChild), false);
  }
}

PlayerUISetup* PanelsOf(const Handle<Object>& player) {
  Object* o = player.get();
  return o ? o->GetComponent<PlayerUISetup>() : nullptr;
}

// Goes from the player's object through its PlayerController to the character; a gap at either
// step gives null.
Object* CharacterOf(const Handle<Object>& player) {
  Object* o = player.get();
  PlayerController* controls = o ? o->GetComponent<PlayerController>() : nullptr;
  return controls ? controls->MyCharacter.get() : nullptr;
}

}  // namespace

// Redraws from the current values and changes none, so whoever alters a count calls it afterwards.
// Without a map nothing is drawn; without the panel the boost buttons still are.
void GameManager::RefreshCollectedStuff() {
  MapManager* map = mapManager.get();
  Object* panel = PlayersInfoCollectedStuffPanel.get();
  if (!map) return;
  SetText(Child(Child(panel, kEssenceChild), 0), WholeEssence(map->totalEssenceCollectedUponLevelUp));
  SetText(Child(Child(panel, kLootChild), 0), std::to_string(map->totalLootCollectedUponLevelUp));
  // The reroll text sits on the panel's child itself, one level higher than the essence and loot
  // texts.
  SetText(Child(panel, kFreeRerollsChild), std::to_string(currentFreeRerolls));
  // Player 1's boost buttons; without players there are none to draw.
  if (map->playerObjects.empty()) return;
  PlayerUISetup* first = PanelsOf(map->playerObjects.front());
  if (!first) return;
  const PlayerUISetup::KeyHints hints = first->MyKeyHints();
  DrawBoostButton(first->ButtonAdrenaline.get(), currentAdrenalineBoostCollected, timeWithAdrenalineBoost, hints);
  DrawBoostButton(first->ButtonPills.get(), currentPillsBoostCollected, timeWithPillsBoost, hints);
}

void GameManager::SetPlayersUI() {
  MapManager* map = mapManager.get();
  if (!map) return;
  for (const Handle<Object>& player : map->playerObjects)
    if (PlayerUISetup* ui = PanelsOf(player)) ui->EnablePlayerGameplayUI();
}

// One press is applied to every listed player's character, which is what makes the boost
// team-wide.
void GameManager::PressUseAdrenaline() {
  MapManager* map = mapManager.get();
  if (!map) return;
  for (const Handle<Object>& player : map->playerObjects) PlayerUISetup::UseAdrenalineOf(CharacterOf(player));
}

void GameManager::PressUsePills() {
  MapManager* map = mapManager.get();
  if (!map) return;
  for (const Handle<Object>& player : map->playerObjects) PlayerUISetup::UsePillsOf(CharacterOf(player));
}

// --- debug adders ------------------------------------------------------------------------

void GameManager::AddEssence1000() {
  if (MapManager* map = mapManager.get()) map->totalEssenceCollectedUponLevelUp += kDebugEssence;
  RefreshCollectedStuff();
}

void GameManager::AddLoot50() {
  if (MapManager* map = mapManager.get()) map->totalLootCollectedUponLevelUp = AddSaturated(map->totalLootCollectedUponLevelUp, kDebugLoot);
  RefreshCollectedStuff();
}

void GameManager::AddAdrenaline10() {
  // The boost counts belong to GameManager, so they grow even without a map, when the refresh
  // draws nothing.
  currentAdrenalineBoostCollected = AddSaturated(currentAdrenalineBoostCollected, kDebugBoosts);
  RefreshCollectedStuff();
}

void GameManager::AddPills10() {
  currentPillsBoostCollected = AddSaturated(currentPillsBoostCollected, kDebugBoosts);
  RefreshCollectedStuff();
}

// Raises the level directly and leaves currentXP as it is; RefreshXP comes after the change so
// that it works from the new level.
void GameManager::AddLevel() {
  MapManager* map = mapManager.get();
  if (map) map->currentLevel += 1;
  RefreshCollectedStuff();
  if (map) map->RefreshXP();
}

void GameManager::AddAlmostLevelUp() {
  MapManager* map = mapManager.get();
  // Replaces the current XP instead of adding to it. At level 4 the requirement asked for is that
  // of level 5.
  if (map) map->currentXP = kAlmostLevelUp * map->GetRequiredEssence(map->currentLevel + 1);
  RefreshCollectedStuff();
  if (map) map->RefreshXP();
}

void GameManager::AddFreeReroll() {
  currentFreeRerolls = AddSaturated(currentFreeRerolls, kDebugRerolls);
  RefreshCollectedStuff();
}

}  // namespace horde
