// Between two runs, played through the scene's own buttons with the mouse and the
// keyboard: gems buy an upgrade level and an unlock, the loot box opens and pays, a
// watched advertisement grants a box and starts the cooldown; after a restart in the
// same profile folder all of it is still there, and the next run starts with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "core/GameManager.h"
#include "menus/TimerAdLoader.h"
#include "platform/Engine.h"
#include "platform/Store.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/HeadlessInput.h"
#include "platform/input/InputSystem.h"
#include "platform/services/AdvertisingService.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRectTransform.h"
#include "platform/ui/UiText.h"
#include "scenes/DevStart.h"
#include "scenes/GameScenes.h"
#include "tests/support/DevicePresses.h"
#include "tests/support/TempProfileFolder.h"
#include "world/MapManager.h"

namespace horde {
namespace {

using namespace menu_state;

constexpr int kSettleFrames = 3;  // after a click's release
constexpr double kOpeningSeconds = 7.3;  // the whole opening, the reveal included
constexpr int32_t kStartGems = 2000;
// The entry number does double duty: it picks the shop object "Entry3" and indexes
// hasPurchasableAbilityToBuy. The id is a separate number, compared with ItemID when the run's
// level-up offers are searched, so the two must be changed together.
constexpr int32_t kKickbackEntry = 3, kKickbackPrice = 750, kKickbackId = 129;
constexpr int32_t kRerollsPrice = 300;

// One launch of the game: its devices, its engine and the scene "gameplay".
struct Launch {
  // Declaration order matters here: devices is built on input and backend on engine, so each base
  // object must come first. Destruction runs in reverse, which takes the dependents down before
  // what they refer to.
  InputSystem input;
  HeadlessInput devices{input};
  Engine engine;
  HeadlessBackend backend{engine};
  InputDevice* keyboard = nullptr;
  InputDevice* mouse = nullptr;
  GameManager* gm = nullptr;

  // Both devices exist before the scene loads, and the manager is looked up only after half a
  // second of frames, so the tests start from a main menu that has settled.
  Launch() {
    keyboard = devices.AddKeyboard();
    mouse = devices.AddMouse();
    RegisterGameScenes(engine);
    engine.LoadScene("gameplay");
    Run(0.5);
    gm = engine.FindWithTag("manager")->GetComponent<GameManager>();
  }
  void Run(double seconds) { devices.Advance(engine, seconds, presses::kFrame); }

  // A mouse click in the middle of a shown button.
  void Click(Object* o, const std::string& what) {
    // A failed ASSERT in a helper leaves only the helper. The test body goes on after a click that
    // could not be made, so the first failure reported, named by `what`, is the one to read.
    ASSERT_NE(o, nullptr) << what;
    ASSERT_TRUE(o->activeInHierarchy()) << what << " is not shown";
    presses::Click(devices, engine, mouse, presses::Middle(o), kSettleFrames);
  }
  void Key(const char* key) { presses::Tap(devices, engine, keyboard, key); }
  // Walks one child name per path part. With "Boost0/Button_Buy/Price" the cuts are 0 to 6, 7 to
  // 17 and 18 to 23; then from is 24, past the size, and the loop ends. A part that is not found
  // ends the walk with null, which Click and TextOf both accept.
  Object* Find(const Handle<Object>& root, const std::string& path) const {
    Object* o = root.get();
    size_t from = 0;
    while (o && from <= path.size()) {
      const size_t to = std::min(path.find('/', from), path.size());
      o = o->FindChild(path.substr(from, to - from));
      from = to + 1;
    }
    return o;
  }
  std::string TextOf(Object* o) const {
    // A missing object or label becomes a string that matches no expected text, so the comparison
    // fails with a readable value instead of a null access.
    const Text* t = o ? o->GetComponentInChildren<Text>(true) : nullptr;
    return t ? t->text() : std::string("<no text>");
  }
};

// What each of the seven loot rewards adds: gems, boxes, adrenaline, pills, animals.
struct Gain {
  int32_t gems, boxes, adrenaline, pills, animals;
};
// Indexed by rewardFromLootBoxIs, so the row order must follow the game's reward numbers: reward 3
// unlocks one animal, reward 5 pays 750 gems.
constexpr std::array<Gain, 7> kRewardGains{{
    {250, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {500, 0, 0, 0, 0}, {0, 0, 0, 0, 1},
    {0, 0, 1, 0, 0},   {750, 0, 0, 0, 0}, {0, 0, 0, 1, 0},
}};

int32_t UnlockedAnimals(const GameManager& gm) {
  return static_cast<int32_t>(std::count(gm.hasUnlocked.begin(), gm.hasUnlocked.end(), true));
}

class LibraryFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The service is set through a static call and outlives the fixture. Replacing it before and
    // after the test keeps advertisement state from passing between tests.
    AdvertisingService::Set(std::make_unique<LocalAdvertisingService>());
    // Written before any Launch exists, because the first check expects the loaded scene to show
    // this amount.
    Store s = *Store::Open(profile_.path(), "settings.txt");
    s.SetInt("totalGems", kStartGems);  // earned in earlier runs
  }
  void TearDown() override { AdvertisingService::Set(std::make_unique<LocalAdvertisingService>()); }
  TempProfileFolder profile_{"library-flow"};
};

TEST_F(LibraryFlowTest, ProgressBetweenRunsIsKeptAndReachesTheNextRun) {
  // The expected totals live outside the inner block, so they outlast the first launch and can be
  // compared with what the second one loads.
  int32_t gems = kStartGems, boxes = 0, adrenaline = 0, pills = 0, animals = 0;
  {
    // The block's end destroys this launch before the next is built. The second one therefore gets
    // its values from the profile folder and not from a live object.
    Launch game;
    GameManager& gm = *game.gm;
    ASSERT_EQ(gm.currentMenuDisplaying, kMainMenu);
    EXPECT_EQ(game.TextOf(gm.Show_Gems.get()), std::to_string(kStartGems));
    // Boxes and animals are taken from the game as starting values, since the fixture seeds gems
    // alone; later steps add and subtract from them.
    boxes = gm.totalLootBox;
    animals = UnlockedAnimals(gm);

    // The library: one level of free rerolls.
    game.Click(game.Find(gm.Buttons_MainMenu, "Button_Library"), "library");
    ASSERT_EQ(gm.currentMenuDisplaying, kLibrary);
    Object* row = gm.BoostPanel->GetChild(0);
    EXPECT_EQ(game.TextOf(game.Find(gm.BoostPanel, "Boost0/Button_Buy/Price")), std::to_string(kRerollsPrice));
    game.Click(game.Find(gm.BoostPanel, "Boost0/Button_Buy"), "buy free rerolls");
    gems -= kRerollsPrice;
    EXPECT_EQ(gm.extraRerolls, 1);
    EXPECT_EQ(gm.totalGems, gems);
    EXPECT_EQ(game.TextOf(row->GetChild(3)), "1");
    // The price shown is now that of the next level, up from 300. The two alpha checks below tell
    // the filled first level mark from the faded second.
    EXPECT_EQ(game.TextOf(row->GetChild(2)), "450");
    EXPECT_EQ(row->GetChild(1)->GetChild(0)->GetComponent<Image>()->color.a, 1.0f);
    EXPECT_LT(row->GetChild(1)->GetChild(1)->GetComponent<Image>()->color.a, 0.5f);
    game.Click(game.Find(gm.Panel_Library, "BackButton"), "library back");
    ASSERT_EQ(gm.currentMenuDisplaying, kMainMenu);

    // The unlock shop: the kickback, then the back key closes the shop.
    game.Click(game.Find(gm.Buttons_MainMenu, "Button_UnlockShop"), "unlock shop");
    ASSERT_TRUE(gm.Panel_AbilitiesAndBonus->activeInHierarchy());
    Object* entry = game.Find(gm.Panel_AbilitiesAndBonus, "Abilities/Entry" + std::to_string(kKickbackEntry));
    game.Click(entry, "kickback");
    // Taken by position, so adding or reordering children of the shop panel breaks this lookup.
    Object* unlock = gm.Panel_AbilitiesAndBonus->GetChild(8);
    EXPECT_EQ(game.TextOf(unlock->GetChild(1)), std::to_string(kKickbackPrice));
    game.Click(unlock, "unlock");
    gems -= kKickbackPrice;
    EXPECT_EQ(gm.hasPurchasableAbilityToBuy[static_cast<size_t>(kKickbackEntry)], 1);
    // 2000 - 300 - 750 leaves 950 gems.
    EXPECT_EQ(gm.totalGems, gems);
    EXPECT_FALSE(entry->GetChild(1)->activeSelf()) << "lock mark";
    EXPECT_FALSE(unlock->activeSelf());
    game.Key("escape");
    EXPECT_FALSE(gm.Panel_AbilitiesAndBonus->activeInHierarchy());
    EXPECT_TRUE(gm.Buttons_MainMenu->activeInHierarchy());
    EXPECT_EQ(gm.currentMenuDisplaying, kMainMenu) << "the back key closed the shop, no exit question";

    // The loot box: opened, revealed, collected, its notice closed.
    game.Click(game.Find(gm.Buttons_MainMenu, "Button_LootBox"), "loot box");
    ASSERT_EQ(gm.currentMenuDisplaying, kLootBoxScreen);
    game.Click(game.Find(gm.OpenLootBoxPanel, "Button_Open"), "open");
    // The box is counted off at the press, before the reveal.
    --boxes;
    EXPECT_EQ(gm.totalLootBox, boxes);
    game.Run(kOpeningSeconds);
    // Read only after the whole opening has run. The test does not fix the reward but follows
    // whichever came: reward 2 would bring 950 gems to 1450, reward 1 would give the spent box
    // back.
    const Gain gain = kRewardGains[static_cast<size_t>(gm.rewardFromLootBoxIs)];
    game.Click(game.Find(gm.OpenLootBoxPanel, "ReelFrame/Reel/Cell3"), "collect");
    gems += gain.gems;
    boxes += gain.boxes;
    adrenaline += gain.adrenaline;
    pills += gain.pills;
    animals += gain.animals;
    EXPECT_EQ(gm.totalGems, gems) << "reward " << gm.rewardFromLootBoxIs;
    EXPECT_EQ(gm.totalLootBox, boxes);
    EXPECT_EQ(UnlockedAnimals(gm), animals);
    // Which notice appears depends on the reward, so the active one is searched for and closed.
    const Handle<Object>* notices[] = {&gm.GemsAddedPanel, &gm.LootBoxAddedPanel, &gm.NextRunBoosterStarterPanel,
                                       &gm.CharacterHasBeenUnlocked};
    Object* notice = nullptr;
    for (const Handle<Object>* h : notices)
      if ((*h)->activeInHierarchy()) notice = h->get();
    ASSERT_NE(notice, nullptr) << "a notice shows the reward";
    game.Click(game.Find(notice, "Button_Close"), "notice");
    EXPECT_EQ(gm.currentMenuDisplaying, kMainMenu);
    EXPECT_TRUE(gm.Buttons_MainMenu->activeInHierarchy());

    // The free box: the offer, a watched advertisement, the cooldown on the button.
    Object* freeBox = game.Find(gm.Buttons_MainMenu, "Button_FreeLootBox");
    game.Click(freeBox, "free box");
    ASSERT_TRUE(gm.LootBoxRewardAdPanel->activeInHierarchy());
    game.Click(game.Find(gm.LootBoxRewardAdPanel, "Box/Button_Watch"), "watch");
    game.Run(0.2);
    ++boxes;
    EXPECT_EQ(gm.totalLootBox, boxes);
    EXPECT_TRUE(gm.LootBoxAddedPanel->activeInHierarchy());
    EXPECT_FALSE(gm.timerLoader->TimerStopped());
    // Only the prefix is compared, because the rest of the countdown changes as frames run.
    EXPECT_EQ(game.TextOf(game.Find(gm.Buttons_MainMenu, "Button_FreeLootBox/TimerDisplay")).substr(0, 3), "00:");
    game.Click(game.Find(gm.LootBoxAddedPanel, "Button_Close"), "box notice");
    // Click requires the button to be shown, so the refusal is seen in the offer panel staying
    // closed, not in a hidden button.
    game.Click(freeBox, "free box during the cooldown");
    EXPECT_FALSE(gm.LootBoxRewardAdPanel->activeInHierarchy()) << "refused while the cooldown runs";
  }

  Launch game;
  GameManager& gm = *game.gm;
  EXPECT_EQ(gm.totalGems, gems);
  EXPECT_EQ(gm.totalLootBox, boxes);
  EXPECT_EQ(gm.extraRerolls, 1);
  EXPECT_EQ(gm.hasPurchasableAbilityToBuy[static_cast<size_t>(kKickbackEntry)], 1);
  EXPECT_EQ(UnlockedAnimals(gm), animals);
  EXPECT_FALSE(gm.timerLoader->TimerStopped()) << "the cooldown survives the restart";
  EXPECT_EQ(game.TextOf(gm.Show_Gems.get()), std::to_string(gems));
  game.Click(game.Find(gm.Buttons_MainMenu, "Button_Library"), "library after the restart");
  EXPECT_EQ(game.TextOf(game.Find(gm.BoostPanel, "Boost0/Value")), "1");
  game.Click(game.Find(gm.Panel_Library, "BackButton"), "library back");

  ASSERT_TRUE(StartDevelopmentRun(game.engine, "sheep:keyboard", 1));
  game.Run(kDevRunStartSeconds + 0.2);
  MapManager* map = gm.mapManager.get();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(gm.currentFreeRerolls, 2) << "one free reroll and the bought level";
  // At most one of these two is 1, and both are 0 when the box paid something else.
  EXPECT_EQ(gm.currentAdrenalineBoostCollected, adrenaline);
  EXPECT_EQ(gm.currentPillsBoostCollected, pills);
  // Exactly the XP the current level asks for, enough for one level-up.
  map->AddXP(map->RequiredXP(map->currentLevel));  // the first level-up draws its offers
  game.Run(0.2);
  ASSERT_EQ(gm.currentMenuDisplaying, kLevelUp);
  const auto offers = map->possibleWeaponsToBeLooted;
  EXPECT_TRUE(std::any_of(offers.begin(), offers.end(), [](const auto& w) { return w && w->ItemID == kKickbackId; }))
      << "the unlocked ability is among the level-up offers";
  // Opened while the run is still going, so the boosts must already be cleared on disk by then.
  // The default of -1 tells a key never written from a stored 0.
  Store disk = *Store::Open(profile_.path(), "settings.txt");
  EXPECT_EQ(disk.GetInt("startingBoostAdrenaline", -1), 0) << "a starter boost serves one run";
  EXPECT_EQ(disk.GetInt("startingBoostPills", -1), 0);
}

}  // namespace
}  // namespace horde
