// GameManager's meta progression between runs: gems with their count-up, loot boxes
// and their opening, starter boosts, animal unlocks, the permanent upgrades and the
// unlock shop.
#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "core/GameManager.h"
#include "core/ProfileKeys.h"
#include "core/UpgradePrices.h"
#include "menus/RewardAdManager.h"
#include "menus/TimerAdLoader.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/render/Animator.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRectTransform.h"
#include "platform/ui/UiText.h"
#include "run/PlayerUISetup.h"
#include "world/MapManager.h"

namespace horde {

namespace {

using namespace menu_state;

// How long AnimateGemsRoutine takes to walk the shown number to the new total; the total itself
// changes at once in AddGems.
constexpr float kGemCountUpSeconds = 2.0f;
constexpr int kNoticeChild = 1;           // of every notice panel: its text or picture
constexpr int kBoostPictureChild = 0;     // of the starter boost notice's child 1
constexpr int kCounterAnimatorChild = 0;  // of Show_Gems and Show_LootBox

// OpenLootBoxPanel's children.
constexpr int kBoxWaitChildA = 0, kBoxPictureChild = 1, kBoxWaitChildB = 2, kReelFrameChild = 3,
              kBoxWaitChildC = 4;
constexpr int kGlowChild = 0;  // of the box picture
constexpr int kReelChild = 0;  // of the reel frame
// Cell 3 is the middle of seven, with three cells on each side. ShuffleRewards takes the reward
// from the list entry at this same index, so the reward is what the reel shows there when it
// stops.
constexpr int kReelCells = 7, kRewardCell = 3;
// A reel cell's children, one per kind of content.
constexpr int kCellGems = 0, kCellLootBox = 1, kCellAnimal = 2, kCellBoost = 3;
constexpr int kGemsAmountChild = 0;  // of a cell's gems child

// The opening timeline, seconds of game time.
constexpr float kBoxScaleUpSeconds = 0.75f, kBoxOpenHoldSeconds = 0.8f, kBoxFadeSeconds = 0.5f,
                kReelSeconds = 5.0f, kReelHoldSeconds = 5.5f, kRewardPunchSeconds = 0.5f;
constexpr Vec3 kBoxScaleTo{1.2f, 1.2f, 1}, kRewardPunchTo{1.2f, 1.2f, 1};
// Must be a whole number: after whole turns each cell is back at its starting place, so the reward
// cell comes to rest in the middle again.
constexpr int kReelTurns = 4;

// The reward written with the spent box until it is collected: kind and drawn animal.
constexpr std::string_view kUnclaimedRewardKey = "lootBoxUnclaimedReward";
constexpr std::string_view kUnclaimedCharacterKey = "lootBoxUnclaimedCharacter";
// Lies outside kLootRows, so ValidKind rejects it and a profile that holds it pays nothing.
constexpr int32_t kNoReward = -1;

// The seven loot reward kinds: what a reel cell shows and what collecting gives.
enum class Loot { Gems, LootBox, Animal, Boost };
// The amount is read for gems and boosts only; the rows for a loot box and an animal carry 0 and
// ignore it.
struct LootRow {
  Loot what;
  int32_t amount;  // gems, or the boost type
};
// The index of a row is the kind held in rewardsFromLootBox and written to the profile. Reordering
// the rows would change what a saved, uncollected reward pays. Row 0 also serves as the payment in
// place of an animal that is already unlocked.
constexpr std::array<LootRow, 7> kLootRows{{
    {Loot::Gems, 250},
    {Loot::LootBox, 0},
    {Loot::Gems, 500},
    {Loot::Animal, 0},
    {Loot::Boost, 0},
    {Loot::Gems, 750},
    {Loot::Boost, 1},
}};
// Must stay the index of the Animal row in kLootRows; PressOpenLootBox compares the drawn reward
// with it.
constexpr int32_t kAnimalKind = 3;

// Kinds can come from the profile as well as from the shuffled list, so they are checked here
// before they index kLootRows.
bool ValidKind(int32_t kind) { return kind >= 0 && kind < static_cast<int32_t>(kLootRows.size()); }

// Passes null through, as do the helpers below, so lookups can be nested several levels deep and a
// missing parent just turns the whole step into nothing.
Object* Child(Object* o, int i) { return o ? o->GetChild(i) : nullptr; }
void Show(Object* o, bool on) {
  if (o) o->SetActive(on);
}
void Show(const Handle<Object>& h, bool on) { Show(h.get(), on); }
template <class T>
T* ChildComponent(Object* o, int i) {
  Object* c = Child(o, i);
  return c ? c->GetComponent<T>() : nullptr;
}
void SetText(Object* o, const std::string& text) {
  if (Text* t = o ? o->GetComponent<Text>() : nullptr) t->SetText(text);
}
// An index outside the list leaves the picture as it was instead of clearing it.
void SetPicture(Object* o, const std::vector<std::string>& pictures, int32_t index) {
  Image* image = o ? o->GetComponent<Image>() : nullptr;
  if (image && index >= 0 && index < static_cast<int32_t>(pictures.size()))
    image->sprite = pictures[static_cast<size_t>(index)];
}
void PlayAnimation(const Handle<Object>& counter, std::string_view state) {
  if (auto* animator = ChildComponent<Animator>(counter.get(), kCounterAnimatorChild)) animator->Play(state);
}

// Eases in and out with zero slope at both ends: 0.25 gives 0.15625, 0.5 gives 0.5. It clamps its
// input, so callers may pass a time that has run past the end.
float Smoothstep(float t) {
  t = math::Clamp01(t);
  return t * t * (3 - 2 * t);
}
Vec3 LerpVec(Vec3 a, Vec3 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t}; }

}  // namespace

// --- gems ---------------------------------------------------------------------------

void GameManager::SpendGems(int32_t amount) {
  // A negative amount would turn the subtraction below into a gain, so it is refused before the
  // total or the profile is touched.
  if (amount < 0) {
    log::Warning("GameManager: refused to spend {} gems", amount);
    return;
  }
  // The amount is widened to 64 bits before it is negated. The total stops at zero: spending 500
  // out of 300 leaves 0, and the caller is not told of the shortfall.
  totalGems = std::max(AddSaturated(totalGems, -static_cast<int64_t>(amount)), 0);
  WriteInt("totalGems", totalGems);
}

// The new total is stored and written before anything is shown, so the animation, the notice and
// the count-up are display only and may be missing or cut short without changing what the player
// owns.
void GameManager::AddGems(int32_t gemsToAdd) {
  totalGems = AddSaturated(totalGems, gemsToAdd);
  WriteInt("totalGems", totalGems);
  PlayAnimation(Show_Gems, "gems_get");
  if (Object* added = GemsAddedPanel.get()) {
    added->SetActive(true);
    SetText(Child(added, kNoticeChild), fmt::format("+{}", gemsToAdd));
  }
  // The routine receives the total reached, not the amount added, and takes its starting number
  // from the text on screen.
  StartRoutine(AnimateGemsRoutine(totalGems, kGemCountUpSeconds));
}

// Keeps only the digits, so "1,250" reads as 1250 and a minus sign is dropped. Text without
// digits, or a number too large for 32 bits, gives 0.
int32_t GameManager::ParseGemsFromText(std::string_view text) {
  std::string digits;
  for (char c : text)
    if (c >= '0' && c <= '9') digits += c;
  int32_t value = 0;
  // On an empty string from_chars reports an invalid argument, and on overflow a range error; both
  // take the return of 0 below.
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec != std::errc{} || end != digits.data() + digits.size()) return 0;
  return value;
}

Routine GameManager::AnimateGemsRoutine(int32_t targetGems, float duration) {
  // Held as a handle because the routine lives over many frames and the counter may be gone when
  // it resumes; the text is looked up anew on each step for the same reason.
  Handle<Object> counter = Show_Gems;
  Text* text = counter ? counter->GetComponent<Text>() : nullptr;
  if (!text) {
    log::Error("GameManager: the gem counter has no text");
    co_return;
  }
  const int64_t start = ParseGemsFromText(text->text());
  float elapsed = 0;
  while (elapsed < duration) {
    elapsed += Time::deltaTime();
    const float t = math::Clamp01(elapsed / duration);
    // Computed in double, which holds every 32-bit total exactly, where float starts to skip
    // integers above 16,777,216. From 100 to 350 over 2 seconds, the counter shows 162 after half
    // a second (162.5 cut to a whole number).
    const auto shown = static_cast<int64_t>(static_cast<double>(start) + static_cast<double>(targetGems - start) * t);
    if (Text* now = counter ? counter->GetComponent<Text>() : nullptr) now->SetText(std::to_string(shown));
    co_await NextFrame{};
  }
  // Writes the exact target whatever the last step showed, and is the only write when the duration
  // is zero or less.
  if (Text* now = counter ? counter->GetComponent<Text>() : nullptr) now->SetText(std::to_string(targetGems));
}

// --- loot boxes and starter boosts -------------------------------------------------

void GameManager::AddLootBox() {
  // The count and the profile are updated first; the rest only shows it. Unlike the gems, the
  // counter's text jumps straight to the new number.
  totalLootBox = AddSaturated(totalLootBox, 1);
  WriteInt("totalLootBox", totalLootBox);
  PlayAnimation(Show_LootBox, "lootBox_get");
  if (Object* added = LootBoxAddedPanel.get()) {
    added->SetActive(true);
    SetText(Child(added, kNoticeChild), "1");
  }
  SetText(Show_LootBox.get(), std::to_string(totalLootBox));
}

// Adds the box and restarts the timer whose stopped state PressWatchRewardAdMenu requires before
// it offers another ad.
void GameManager::AddLootBoxFromReward() {
  AddLootBox();
  if (TimerAdLoader* timer = timerLoader.get()) timer->ResetTimer();
}

// Boost 0 is adrenaline and any other value counts as pills. The choice made here selects the
// counter, the profile key and the picture, so the three agree.
void GameManager::AddBoosterAtRunStart(int32_t boost) {
  const bool adrenaline = boost == 0;
  int32_t& count = adrenaline ? startingBoostAdrenaline : startingBoostPills;
  count = AddSaturated(count, 1);
  WriteInt(adrenaline ? "startingBoostAdrenaline" : "startingBoostPills", count);
  if (Object* notice = NextRunBoosterStarterPanel.get()) {
    Object* line = Child(notice, kNoticeChild);
    SetText(line, "+1");
    SetPicture(Child(line, kBoostPictureChild), boostsSprites, adrenaline ? 0 : 1);
    notice->SetActive(true);
  }
}

void GameManager::ResetStartingBoosts() {
  startingBoostAdrenaline = 0;
  startingBoostPills = 0;
  // The optional keeps the batch alive until the function returns, so it spans both writes below;
  // without a profile no batch is opened.
  std::optional<Store::Batch> batch;
  if (profile_) batch.emplace(*profile_);
  WriteInt("startingBoostAdrenaline", 0);
  WriteInt("startingBoostPills", 0);
}

// --- animal unlocks -----------------------------------------------------------------

void GameManager::UnlockCharacter(int32_t charNumber, bool wasFromLootBox) {
  // The id indexes hasUnlocked below, so it is checked before any use.
  if (charNumber < 0 || charNumber >= kAnimalCount) {
    log::Warning("GameManager: no animal with character id {} to unlock", charNumber);
    return;
  }
  // A starting animal gets neither the flag nor a profile entry here, yet the notice or the
  // refresh below still runs for it.
  if (!IsStartingAnimal(charNumber)) {
    hasUnlocked[static_cast<size_t>(charNumber)] = true;
    WriteBool(AnimalUnlockKey(charNumber), true);
  }
  // The loot box path ends with its notice and leaves the character grids as they are.
  if (wasFromLootBox) {
    DisplayCharacterUnlocked(charNumber);
    return;
  }
  // Every grid shows the new animal as playable; only the buyer's panel changes
  // beyond that (PlayerUISetup::PressBuyCharWithGems), so the others keep their picks.
  RefreshCharacterToBeUsed();
}

void GameManager::DisplayCharacterUnlocked(int32_t charNumber) {
  Object* notice = CharacterHasBeenUnlocked.get();
  if (!notice) return;
  SetPicture(Child(notice, kNoticeChild), charsUIDisplaySprites, charNumber);
  notice->SetActive(true);
}

// Shared by the closers of the four reward notices. The same notices can appear over other
// screens, so the main menu comes back only when the loot box screen is the current one.
void GameManager::ShowMainMenuFromLootBoxScreen() {
  if (currentMenuDisplaying != kLootBoxScreen) return;
  Show(Buttons_MainMenu, true);
  currentMenuDisplaying = kMainMenu;
}

void GameManager::PressCloseGemsReceivedPanel() {
  PlaySound("soundClick");
  Show(GemsAddedPanel, false);
  ShowMainMenuFromLootBoxScreen();
}
void GameManager::PressCloseLootBoxReceivedPanel() {
  PlaySound("soundClick");
  Show(LootBoxAddedPanel, false);
  ShowMainMenuFromLootBoxScreen();
}
void GameManager::PressCloseStartBoostReceived() {
  PlaySound("soundClick");
  Show(NextRunBoosterStarterPanel, false);
  ShowMainMenuFromLootBoxScreen();
}
void GameManager::CloseDisplayCharacterUnlocked() {
  PlaySound("soundClick");
  Show(CharacterHasBeenUnlocked, false);
  ShowMainMenuFromLootBoxScreen();
}

// Closes at most one panel per call and returns true if it did. CloseTopOverlay asks here first
// and goes on to tooltips and drop-down lists only on false.
bool GameManager::CloseMetaOverlay() {
  // Topmost first, each through its own closer.
  struct Closer {
    Handle<Object> GameManager::*panel;
    void (GameManager::*close)();
  };
  // The order is the priority: if a reward notice and the unlock shop are both visible, the first
  // call closes the notice and the next one the shop. A new panel belongs at the place that
  // matches how it is layered.
  static constexpr Closer kClosers[] = {
      {&GameManager::CharacterHasBeenUnlocked, &GameManager::CloseDisplayCharacterUnlocked},
      {&GameManager::NextRunBoosterStarterPanel, &GameManager::PressCloseStartBoostReceived},
      {&GameManager::LootBoxAddedPanel, &GameManager::PressCloseLootBoxReceivedPanel},
      {&GameManager::GemsAddedPanel, &GameManager::PressCloseGemsReceivedPanel},
      {&GameManager::LootBoxRewardAdPanel, &GameManager::CloseWatchRewardAdMenu},
      {&GameManager::Panel_AbilitiesAndBonus, &GameManager::CloseAbilitiesAndBonusPanel},
  };
  for (const Closer& c : kClosers) {
    const Object* panel = (this->*c.panel).get();
    // Tests visibility through all parents, so a panel that is switched on under a hidden parent
    // does not use up the press.
    if (panel && panel->activeInHierarchy()) {
      (this->*c.close)();
      return true;
    }
  }
  return false;
}

// --- the loot box screen ------------------------------------------------------------

void GameManager::PressLootBoxFromMenu() {
  if (totalLootBox < 0) return;
  // With no box to open, the press becomes an offer to earn one through an ad, and the current
  // screen stays as it is.
  if (totalLootBox == 0) {
    PressWatchRewardAdMenu();
    return;
  }
  PlaySound("soundClick");
  Object* panel = OpenLootBoxPanel.get();
  if (panel) {
    panel->SetActive(true);
    // From here the panel is put back to its unopened look, since an earlier opening leaves the
    // box swollen, transparent and showing its opened picture, the reel frame visible and the
    // cells around the reward hidden.
    for (int c : {kBoxWaitChildA, kBoxPictureChild, kBoxWaitChildB, kBoxWaitChildC}) Show(Child(panel, c), true);
    Show(Child(panel, kReelFrameChild), false);
    Object* box = Child(panel, kBoxPictureChild);
    Show(Child(box, kGlowChild), false);
    // FadeOutEffect ends with alpha 0, so without this the next box would be invisible.
    if (Image* image = box ? box->GetComponent<Image>() : nullptr) image->color = Color::White();
    SetPicture(box, lootBoxSprites, 0);
    if (box) box->SetLocalScale(Vec3::One());
    Object* reel = Child(Child(panel, kReelFrameChild), kReelChild);
    // The reward cell is skipped because OpenLootBoxAnimation hides only the other six.
    for (int i = 0; i < kReelCells; ++i)
      if (i != kRewardCell) Show(Child(reel, i), true);
  }
  for (const Handle<Object>* h : {&Buttons_MainMenu, &Panel_Library, &Panel_AbilitiesAndBonus, &Panel_Options})
    Show(*h, false);
  Show(Show_Gems, true);
  Show(Show_LootBox, true);
  currentMenuDisplaying = kLootBoxScreen;
}

// The offer needs a loaded ad and a timer that has run out; if either manager is missing, the
// press is rejected like one made too early.
void GameManager::PressWatchRewardAdMenu() {
  RewardAdManager* ads = AdManager.get();
  TimerAdLoader* timer = timerLoader.get();
  if (ads && ads->adLoaded && timer && timer->TimerStopped()) {
    PlaySound("soundClick");
    Show(LootBoxRewardAdPanel, true);
  } else {
    PlaySound("rejectSound");
  }
}

// Only starts the ad and closes the offer; no box is added at this point.
void GameManager::WatchAdReward() {
  if (RewardAdManager* ads = AdManager.get()) ads->ShowRewardedAdIfAvailable();
  CloseWatchRewardAdMenu();
}

void GameManager::CloseWatchRewardAdMenu() {
  PlaySound("soundClick");
  Show(LootBoxRewardAdPanel, false);
}

// A Fisher-Yates shuffle in place: i runs from the last index down to 1 and swaps with a j from 0
// to i, itself included, so every order is equally likely given an even random source. An empty or
// one-entry list passes through unchanged.
void GameManager::ShuffleRewards() {
  Random& random = GameRandom();
  for (size_t i = rewardsFromLootBox.size(); i-- > 1;) {
    const auto j = static_cast<size_t>(random.Range(0, static_cast<int>(i) + 1));
    std::swap(rewardsFromLootBox[i], rewardsFromLootBox[j]);
  }
  // A list of three entries or fewer has no middle cell to read, which leaves no reward instead of
  // an index past the end.
  rewardFromLootBoxIs = rewardsFromLootBox.size() > kRewardCell ? rewardsFromLootBox[kRewardCell] : kNoReward;
}

// Gathers the locked ids at the front of the array and draws among the first count of them. With
// only 2 and 5 locked, the array starts {2, 5} and the draw picks index 0 or 1. Returns -1 when
// nothing is locked.
int32_t GameManager::GetRandomCharacterFromLoot() {
  std::array<int32_t, kAnimalCount> locked{};
  int count = 0;
  for (int32_t id = 0; id < kAnimalCount; ++id)
    if (!hasUnlocked[static_cast<size_t>(id)]) locked[static_cast<size_t>(count++)] = id;
  if (count == 0) return -1;
  return locked[static_cast<size_t>(GameRandom().Range(0, count))];
}

// Writes what the members hold at the moment, so unclaimedLootBoxReward_ must be set or cleared
// before the call. When it is false the kind is stored as none, and the character stored beside it
// is then ignored on reading.
void GameManager::WriteUnclaimedLootBox() {
  WriteInt(kUnclaimedRewardKey, unclaimedLootBoxReward_ ? rewardFromLootBoxIs : kNoReward);
  WriteInt(kUnclaimedCharacterKey, characterThatWasInLootBox);
}

// Settles the whole outcome, spends the box and writes both to the profile before the animation
// starts. The reel only displays a result that is already fixed.
void GameManager::PressOpenLootBox() {
  // A box whose reward waits is not spent again until the reward is collected.
  if (totalLootBox <= 0 || unclaimedLootBoxReward_) {
    PlaySound("rejectSound");
    return;
  }
  ShuffleRewards();
  // Drawn whatever the reward is, because the animal cell shows this animal's picture even when it
  // is not the one won.
  characterThatWasInLootBox = GetRandomCharacterFromLoot();
  // With every animal playable the animal reward has nothing to give: the reward cell
  // takes another kind, and the animal cell moves to its place.
  if (characterThatWasInLootBox < 0 && rewardFromLootBoxIs == kAnimalKind && rewardsFromLootBox.size() == kReelCells) {
    // Picks one of the six other cells evenly: the draw gives 0 to 5, and values from 3 up move
    // one further, so 2 stays 2, 3 becomes 4 and 5 becomes 6. The reward cell is never swapped
    // with itself.
    int j = GameRandom().Range(0, kReelCells - 1);
    if (j >= kRewardCell) ++j;
    std::swap(rewardsFromLootBox[kRewardCell], rewardsFromLootBox[static_cast<size_t>(j)]);
    rewardFromLootBoxIs = rewardsFromLootBox[kRewardCell];
  }
  --totalLootBox;
  // Set before the writes below, since WriteUnclaimedLootBox stores the kind only while this flag
  // is true.
  unclaimedLootBoxReward_ = true;
  {
    // The spent box and the reward owed for it belong together, so both are written while one
    // batch is open.
    std::optional<Store::Batch> batch;
    if (profile_) batch.emplace(*profile_);
    WriteInt("totalLootBox", totalLootBox);
    WriteUnclaimedLootBox();
  }
  SetText(Show_LootBox.get(), std::to_string(totalLootBox));

  Object* panel = OpenLootBoxPanel.get();
  Object* reel = Child(Child(panel, kReelFrameChild), kReelChild);
  // The cells are dressed after the possible swap above; done earlier, the middle cell could show
  // something other than what is paid.
  for (int i = 0; i < kReelCells && i < static_cast<int>(rewardsFromLootBox.size()); ++i)
    DressLootCell(Child(reel, i), rewardsFromLootBox[static_cast<size_t>(i)]);
  for (int c : {kBoxWaitChildA, kBoxWaitChildB, kReelFrameChild, kBoxWaitChildC}) Show(Child(panel, c), false);
  Show(Child(panel, kBoxPictureChild), true);
  // Stays disabled until OpenLootBoxAnimation reveals the reward, so it cannot be pressed while
  // the reel turns.
  if (auto* collect = ChildComponent<Button>(reel, kRewardCell)) collect->SetInteractable(false);
  if (panel) StartRoutine(OpenLootBoxAnimation(), "OpenLootBoxAnimation");
}

void GameManager::DressLootCell(Object* cell, int32_t kind) {
  if (!cell || !ValidKind(kind)) return;
  const LootRow& row = kLootRows[static_cast<size_t>(kind)];
  const int shown = row.what == Loot::Gems      ? kCellGems
                    : row.what == Loot::LootBox ? kCellLootBox
                    : row.what == Loot::Animal  ? kCellAnimal
                                                : kCellBoost;
  // Switches all four content children, not just the wanted one, because the cell may still show
  // another kind from the previous box.
  for (int c = kCellGems; c <= kCellBoost; ++c) Show(Child(cell, c), c == shown);
  Object* part = Child(cell, shown);
  switch (row.what) {
    case Loot::Gems: SetText(Child(part, kGemsAmountChild), std::to_string(row.amount)); break;
    case Loot::Animal:
      // With no locked animal left there is no portrait to show, and the cell takes the unopened
      // box picture instead.
      if (characterThatWasInLootBox >= 0)
        SetPicture(part, charsUIDisplaySprites, characterThatWasInLootBox);
      else
        SetPicture(part, lootBoxSprites, 0);
      break;
    case Loot::Boost: SetPicture(part, boostsSprites, row.amount); break;
    case Loot::LootBox: break;
  }
}

// Pays a reward both when it is collected on screen and when it is restored from the profile, so
// it relies on its arguments and not on the members of the current box.
void GameManager::GrantLootReward(int32_t kind, int32_t character) {
  if (!ValidKind(kind)) return;
  const LootRow& row = kLootRows[static_cast<size_t>(kind)];
  switch (row.what) {
    case Loot::Gems: AddGems(row.amount); break;
    case Loot::LootBox: AddLootBox(); break;
    case Loot::Boost: AddBoosterAtRunStart(row.amount); break;
    case Loot::Animal:
      // Drawn while locked; unlocked since (bought in the lobby): the box still pays.
      if (character >= 0 && character < kAnimalCount && !hasUnlocked[static_cast<size_t>(character)])
        UnlockCharacter(character, true);
      else
        AddGems(kLootRows[0].amount);
      break;
  }
}

void GameManager::PressCollectRewardFromLootBox() {
  // The flag admits one collection per box: it is cleared below before the reward is paid, so a
  // second press ends here.
  if (!unclaimedLootBoxReward_) return;
  PlaySound("soundClick");
  Show(OpenLootBoxPanel, false);
  unclaimedLootBoxReward_ = false;
  // Opened before the stored reward is cleared and alive until the function returns, so the
  // clearing and the writes made by GrantLootReward fall within the same batch.
  std::optional<Store::Batch> batch;
  if (profile_) batch.emplace(*profile_);
  WriteUnclaimedLootBox();
  GrantLootReward(rewardFromLootBoxIs, characterThatWasInLootBox);
}

// Pays a reward that was written with its box but not collected. It reads the profile, not the
// members: a stored kind 5 pays 750 gems, and a missing entry or -1 pays nothing.
void GameManager::GrantUnclaimedLootBoxReward() {
  Store* s = profile();
  if (!s) return;
  const int32_t kind = s->GetInt(kUnclaimedRewardKey, kNoReward);
  if (!ValidKind(kind)) return;
  const int32_t character = s->GetInt(kUnclaimedCharacterKey, -1);
  // Cleared before the payment, so that calling this again finds no reward to pay.
  WriteInt(kUnclaimedRewardKey, kNoReward);
  GrantLootReward(kind, character);
}

void GameManager::PressCloseOpenLootBox() {
  PlaySound("soundClick");
  Show(OpenLootBoxPanel, false);
  Show(Buttons_MainMenu, true);
  currentMenuDisplaying = kMainMenu;
}

// Runs the opening as a timeline beside the effects it starts: the box swells until 0.75 s, shows
// its opened picture until 1.55 s, then fades while the reel turns for 5 s. The reveal comes at
// 7.05 s, half a second after the reel stops. Changing one duration means checking the waits that
// cover it.
Routine GameManager::OpenLootBoxAnimation() {
  Handle<Object> panel = OpenLootBoxPanel;
  Handle<Object> box = Child(panel.get(), kBoxPictureChild);
  Handle<Object> frame = Child(panel.get(), kReelFrameChild);
  Handle<Object> reel = Child(frame.get(), kReelChild);
  StartRoutine(ScaleUpEffect(box, kBoxScaleUpSeconds, kBoxScaleTo));
  co_await Wait{kBoxScaleUpSeconds};
  PlaySound("openLootBoxSound");
  SetPicture(box.get(), lootBoxSprites, 1);
  Show(Child(box.get(), kGlowChild), true);
  co_await Wait{kBoxOpenHoldSeconds};
  StartRoutine(FadeOutEffect(box, kBoxFadeSeconds));
  // The glow is a separate child and FadeOutEffect changes only the box's own picture, so it has
  // to be hidden by itself.
  Show(Child(box.get(), kGlowChild), false);
  Show(frame, true);
  StartRoutine(AnimatedReel(reel, kReelSeconds));
  PlaySound("rollLootBoxSound");
  co_await Wait{kReelHoldSeconds};
  PlaySound("itemFoundLootBoxSound");
  for (int i = 0; i < kReelCells; ++i)
    if (i != kRewardCell) Show(Child(reel.get(), i), false);
  Handle<Object> cell = Child(reel.get(), kRewardCell);
  StartRoutine(PunchScale(cell, kRewardPunchSeconds, kRewardPunchTo));
  // The last step, and the one that lets the player collect.
  if (auto* collect = cell ? cell->GetComponent<Button>() : nullptr) collect->SetInteractable(true);
}

// --- presentation routines ----------------------------------------------------------

namespace {
// A scale or fade step needs a picture, and a scale step a rectangle too.
bool Animatable(const Handle<Object>& target, bool scales, std::string_view step) {
  // Reports the missing part once at the start, so the effects can end early instead of failing on
  // a later frame.
  const bool ok = target && target->GetComponent<Image>() && (!scales || target->GetComponent<RectTransform>());
  if (!ok) log::Error("GameManager: {} needs a target with a picture{}", step, scales ? " and a rectangle" : "");
  return ok;
}
}  // namespace

// Starts from scale one whatever the target's current scale is, and ends exactly on scaleTo.
Routine GameManager::ScaleUpEffect(Handle<Object> target, float animationDuration, Vec3 scaleTo) {
  if (!Animatable(target, true, "ScaleUpEffect")) co_return;
  const Vec3 from = Vec3::One();
  float elapsed = 0;
  while (elapsed < animationDuration) {
    elapsed += Time::deltaTime();
    // The target may be destroyed between frames, so the handle is tested again after every wait.
    if (!target) co_return;
    target->SetLocalScale(LerpVec(from, scaleTo, math::Clamp01(elapsed / animationDuration)));
    co_await NextFrame{};
  }
  if (target) target->SetLocalScale(scaleTo);
}

Routine GameManager::FadeOutEffect(Handle<Object> target, float animationDuration) {
  if (!Animatable(target, false, "FadeOutEffect")) co_return;
  // The starting colour is kept and each step is computed from it, so the fade is linear and does
  // not compound: a picture at alpha 0.8 is at 0.4 halfway.
  const Color from = target->GetComponent<Image>()->color;
  float elapsed = 0;
  while (elapsed < animationDuration) {
    elapsed += Time::deltaTime();
    Image* now = target ? target->GetComponent<Image>() : nullptr;
    if (!now) co_return;
    now->color = {from.r, from.g, from.b, from.a * (1 - math::Clamp01(elapsed / animationDuration))};
    co_await NextFrame{};
  }
  if (Image* now = target ? target->GetComponent<Image>() : nullptr) now->color = {from.r, from.g, from.b, 0};
}

// Two equal halves, out to scaleTo and back to one. With 0.5 s and a scale of 1.2, the cell peaks
// at 0.25 s and is at its normal size again at 0.5 s.
Routine GameManager::PunchScale(Handle<Object> target, float animationDuration, Vec3 scaleTo) {
  if (!Animatable(target, true, "PunchScale")) co_return;
  const float half = animationDuration / 2;
  for (int phase = 0; phase < 2; ++phase) {
    const Vec3 from = phase == 0 ? Vec3::One() : scaleTo, to = phase == 0 ? scaleTo : Vec3::One();
    float elapsed = 0;
    while (elapsed < half) {
      elapsed += Time::deltaTime();
      if (!target) co_return;
      target->SetLocalScale(LerpVec(from, to, Smoothstep(elapsed / half)));
      co_await NextFrame{};
    }
    if (target) target->SetLocalScale(to);
  }
}

// Moves the cells left as an endless band that slows evenly to a stop after four whole turns. It
// finds the spacing from the cells' own positions, so the layout can change as long as they stay
// evenly spaced.
Routine GameManager::AnimatedReel(Handle<Object> thisReel, float time) {
  if (!thisReel) {
    log::Error("GameManager: the loot box reel is missing");
    co_return;
  }
  // The spacing below is derived for exactly seven cells, and the loop after this uses each child
  // without a null check.
  if (thisReel->childCount() != kReelCells) {
    log::Error("GameManager: the loot box reel needs {} cells, it has {}", kReelCells, thisReel->childCount());
    co_return;
  }
  std::array<Handle<RectTransform>, kReelCells> cells;
  std::array<float, kReelCells> x0{};
  float m = 0, M = 0;
  for (int i = 0; i < kReelCells; ++i) {
    RectTransform* rect = thisReel->GetChild(i)->GetComponent<RectTransform>();
    if (!rect) {
      log::Error("GameManager: reel cell {} has no rectangle", i);
      co_return;
    }
    cells[static_cast<size_t>(i)] = rect;
    const float x = rect->anchoredPosition.x;
    x0[static_cast<size_t>(i)] = x;
    m = i == 0 ? x : std::min(m, x);
    M = i == 0 ? x : std::max(M, x);
  }
  // Without spread the band width would be zero, and the loop that wraps cells around would add
  // nothing and never end.
  if (M <= m) {
    log::Error("Images have no horizontal spread!");
    co_return;
  }
  // The spacing is the spread over six gaps, and the band is seven spacings wide so the last cell
  // is followed evenly by the first. Cells from -300 to 300 give a spacing of 100, a width of 700
  // and a wrap limit of -400.
  const float s = (M - m) / (kReelCells - 1), W = kReelCells * s, threshold = m - s;
  // Starting at twice the average speed and slowing evenly reaches zero speed exactly at the end.
  // With a width of 700 and 5 s, the distance is 2800, the speed 1120 and the deceleration 224 per
  // second squared: 5600 - 2800 = 2800.
  const float D = kReelTurns * W, v = time > 0 ? 2 * D / time : 0, a = time > 0 ? -v / time : 0;
  float elapsed = 0, travelledBefore = 0;
  while (elapsed < time) {
    elapsed += Time::deltaTime();
    const float travelled = std::min(D, v * elapsed + a * elapsed * elapsed / 2);
    // Position is computed from total time and only the difference is applied, so uneven frame
    // lengths do not add up to a different distance.
    const float step = travelled - travelledBefore;
    travelledBefore = travelled;
    for (Handle<RectTransform>& h : cells) {
      RectTransform* rect = h.get();
      if (!rect) co_return;
      // A cell past the left limit re-enters on the right: with the limit at -400 and a width of
      // 700, -410 becomes 290. The wrap repeats because one long frame can carry a cell further
      // than a full width.
      rect->anchoredPosition.x -= step;
      while (rect->anchoredPosition.x < threshold) rect->anchoredPosition.x += W;
    }
    co_await NextFrame{};
  }
  // Four whole turns end where they began; float drift is not left on screen.
  for (int i = 0; i < kReelCells; ++i)
    if (RectTransform* rect = cells[static_cast<size_t>(i)].get()) rect->anchoredPosition.x = x0[static_cast<size_t>(i)];
}

}  // namespace horde

// --- permanent upgrades -------------------------------------------------------------

namespace horde {

namespace {

constexpr int kEssenceTextChild = 2;  // of Panel_Library
constexpr int kPipsChild = 1, kPriceChild = 2, kValueChild = 3;  // of a BoostPanel row
constexpr Color kPipOwned{1, 1, 1, 1}, kPipOpen{0, 0, 0, 0.125f};

// The value text of an upgrade row: prefix, level times factor, suffix; by upgrade index.
struct UpgradeValueForm {
  std::string_view prefix;
  // The number shown per level, for display only.
  int32_t factor;
  std::string_view suffix;
};
// Entries must follow the order of Upgrades(), since both are indexed by the same number. Index 4
// at level 3 reads "+6 HP", index 10 at level 2 "+20" and index 11 at level 5 "+10%".
constexpr std::array<UpgradeValueForm, 12> kUpgradeValueForms{{
    {"", 1, ""},      {"", 1, ""},       {"", 1, "s"},  {"+", 1, "s"}, {"+", 2, " HP"}, {"", 3, ""},
    {"+", 1, "s"},    {"", 1, ""},       {"+", 1, "s"}, {"+", 1, "s"}, {"+", 10, ""},   {"+", 2, "%"},
}};

// Unlock-shop panel children.
constexpr int kAbilityButtonsChild = 4, kBonusButtonsChild = 5, kShopTooltipChild = 6, kUnlockButtonChild = 8;
constexpr int kLockMarkChild = 1;   // of an ability or bonus button
constexpr int kUnlockPriceChild = 1;  // of the unlock button

bool ValidUpgrade(int32_t i) { return i >= 0 && i < static_cast<int32_t>(Upgrades().size()); }

}  // namespace

std::string GameManager::UpgradeValueText(int32_t boostValue, int32_t level) {
  if (boostValue < 0 || boostValue >= static_cast<int32_t>(kUpgradeValueForms.size())) return {};
  const UpgradeValueForm& form = kUpgradeValueForms[static_cast<size_t>(boostValue)];
  return std::string(form.prefix) + std::to_string(static_cast<int64_t>(level) * form.factor) + std::string(form.suffix);
}

// The price at index level is the cost of the next step, so level 0 reads the first entry and a
// level equal to the table's size is the top. -1 stands for "cannot be bought", and callers test
// for it before comparing with the gems.
int32_t GameManager::GetUpgradePrice(int32_t boostValue) const {
  if (!ValidUpgrade(boostValue)) return -1;
  const UpgradeRow& row = Upgrades()[static_cast<size_t>(boostValue)];
  const int32_t level = this->*row.level;
  const std::vector<int32_t>& prices = this->*row.prices;
  // A level outside the table (at its maximum, or damaged in the profile) has no price.
  if (level < 0 || level >= static_cast<int32_t>(prices.size())) return -1;
  return prices[static_cast<size_t>(level)];
}

void GameManager::PressUpgradeBoost(int32_t boostValue) {
  // An unknown index buys nothing and plays no sound, but the rows and counters are still
  // refreshed below.
  if (ValidUpgrade(boostValue)) {
    const UpgradeRow& row = Upgrades()[static_cast<size_t>(boostValue)];
    const int32_t price = GetUpgradePrice(boostValue);  // none at the top level
    // The price test comes first because -1 would pass as affordable. After both tests the
    // subtraction cannot take the gems below zero.
    if (price < 0 || totalGems < price) {
      PlaySound("rejectSound");
    } else {
      totalGems -= price;
      ++(this->*row.level);
      PlaySound("upgradeBoostSound");
      // The payment and the new level are written under one batch that closes at the end of this
      // branch.
      std::optional<Store::Batch> batch;
      if (profile_) batch.emplace(*profile_);
      WriteInt("totalGems", totalGems);
      WriteInt(row.key, this->*row.level);
    }
  }
  RefreshBoosts();
  RefreshGemsAndLoot();
}

void GameManager::RefreshBoosts() {
  SetText(Child(Panel_Library.get(), kEssenceTextChild), std::to_string(totalEssenceToSpend));
  Object* rows = BoostPanel.get();
  for (int32_t k = 0; k < static_cast<int32_t>(Upgrades().size()); ++k) {
    Object* row = Child(rows, k);
    if (!row) continue;
    const UpgradeRow& upgrade = Upgrades()[static_cast<size_t>(k)];
    const int32_t level = this->*upgrade.level;
    Object* pips = Child(row, kPipsChild);
    // Colours as many pips as the row has, which need not match the number of levels: at level 3,
    // pips 0 to 2 are owned and the rest open.
    for (int i = 0; pips && i < pips->childCount(); ++i)
      if (Image* pip = ChildComponent<Image>(pips, i)) pip->color = i < level ? kPipOwned : kPipOpen;
    const int32_t price = GetUpgradePrice(k);
    Object* priceText = Child(row, kPriceChild);
    // The price is hidden once there is no next level to buy.
    Show(priceText, price >= 0);
    if (price >= 0) {
      if (Text* t = priceText ? priceText->GetComponentInChildren<Text>(true) : nullptr) t->SetText(std::to_string(price));
    }
    SetText(Child(row, kValueChild), UpgradeValueText(k, level));
  }
}

// --- the unlock shop ----------------------------------------------------------------

void GameManager::PressAbilitiesAndBonus() {
  PlaySound("soundClick");
  Show(Buttons_MainMenu, false);
  Show(Panel_AbilitiesAndBonus, true);
  // Drops the choice from an earlier visit, so PressUnlockAbilityOrBonus does nothing until an
  // entry is picked again.
  hasSelectedAbilityToBuy = hasSelectedBonusToBuy = false;
  selectedItemNumber = -1;
  Show(Child(Panel_AbilitiesAndBonus.get(), kShopTooltipChild), false);
  RefreshAbilitiesAndBonusPanel();
}

// Flags and buttons are matched by index within each group. Only the value 1 counts as unlocked;
// any other keeps the lock mark visible.
void GameManager::RefreshAbilitiesAndBonusPanel() {
  Object* shop = Panel_AbilitiesAndBonus.get();
  const std::pair<int, const std::vector<int32_t>*> groups[] = {{kAbilityButtonsChild, &hasPurchasableAbilityToBuy},
                                                                {kBonusButtonsChild, &hasPurchasableBonusToBuy}};
  for (const auto& [child, flags] : groups)
    for (size_t i = 0; i < flags->size(); ++i)
      Show(Child(Child(Child(shop, child), static_cast<int>(i)), kLockMarkChild), (*flags)[i] != 1);
}

namespace {
bool InList(const std::vector<int32_t>& list, int32_t i) { return i >= 0 && i < static_cast<int32_t>(list.size()); }
}  // namespace

void GameManager::PressAbilityToBuy(int32_t value) {
  // Prices and flags are separate lists, so the index must exist in both before it is stored as
  // the selection.
  if (!InList(gemPriceAbilitiesToBuy, value) || !InList(hasPurchasableAbilityToBuy, value)) return;
  selectedItemNumber = value;
  // The two flags are set as a pair, here and in PressBonusToBuy, because selectedItemNumber alone
  // does not say which list it points into.
  hasSelectedAbilityToBuy = true;
  hasSelectedBonusToBuy = false;
  Object* shop = Panel_AbilitiesAndBonus.get();
  Object* unlock = Child(shop, kUnlockButtonChild);
  SetText(Child(unlock, kUnlockPriceChild), std::to_string(gemPriceAbilitiesToBuy[static_cast<size_t>(value)]));
  // An entry already owned can still be selected to read its tooltip, but without the button to
  // buy it.
  Show(unlock, hasPurchasableAbilityToBuy[static_cast<size_t>(value)] != 1);
  Object* tooltip = Child(shop, kShopTooltipChild);
  Show(tooltip, true);
  RefreshItemsTooltips();
}

void GameManager::PressBonusToBuy(int32_t value) {
  if (!InList(gemPriceBonusToBuy, value) || !InList(hasPurchasableBonusToBuy, value)) return;
  selectedItemNumber = value;
  hasSelectedBonusToBuy = true;
  hasSelectedAbilityToBuy = false;
  Object* shop = Panel_AbilitiesAndBonus.get();
  Object* unlock = Child(shop, kUnlockButtonChild);
  SetText(Child(unlock, kUnlockPriceChild), std::to_string(gemPriceBonusToBuy[static_cast<size_t>(value)]));
  Show(unlock, hasPurchasableBonusToBuy[static_cast<size_t>(value)] != 1);
  Object* tooltip = Child(shop, kShopTooltipChild);
  Show(tooltip, true);
  RefreshItemsTooltips();
}

void GameManager::PressUnlockAbilityOrBonus() {
  if (!hasSelectedAbilityToBuy && !hasSelectedBonusToBuy) return;
  const bool ability = hasSelectedAbilityToBuy;
  // A reference to the member list, so setting the flag below changes the list itself, which
  // SaveArray then writes under the key chosen by the same test.
  std::vector<int32_t>& flags = ability ? hasPurchasableAbilityToBuy : hasPurchasableBonusToBuy;
  const std::vector<int32_t>& prices = ability ? gemPriceAbilitiesToBuy : gemPriceBonusToBuy;
  // Also stops the initial -1, which would otherwise become a huge index in the cast below.
  if (!InList(flags, selectedItemNumber) || !InList(prices, selectedItemNumber)) return;
  const auto i = static_cast<size_t>(selectedItemNumber);
  // An entry unlocked already (a second press in the same frame) is never charged again.
  if (flags[i] == 1 || totalGems < prices[i]) {
    PlaySound("rejectSound");
    return;
  }
  PlaySound("unlockCharSound");
  totalGems -= prices[i];
  flags[i] = 1;
  {
    // The gems and the unlock flag are changed in memory first, then written together inside this
    // batch.
    std::optional<Store::Batch> batch;
    if (profile_) batch.emplace(*profile_);
    WriteInt("totalGems", totalGems);
    SaveArray(ability ? "hasPurchasableAbilityToBuy" : "hasPurchasableBonusToBuy", flags);
  }
  RefreshAbilitiesAndBonusPanel();
  // The entry stays selected after the purchase, so the unlock button is hidden here just as
  // selecting an owned entry would do.
  Show(Child(Panel_AbilitiesAndBonus.get(), kUnlockButtonChild), false);
  RefreshGemsAndLoot();
}

// Leaves the selection as it is; PressAbilitiesAndBonus clears it the next time the shop opens.
void GameManager::CloseAbilitiesAndBonusPanel() {
  PlaySound("soundClick");
  Show(Buttons_MainMenu, true);
  Show(Panel_AbilitiesAndBonus, false);
}

}  // namespace horde
