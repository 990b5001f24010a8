// The run start from the map choice's ready button: one run however often it is
// pressed, its steps in their order on the game clock, and what it leaves behind
// for play. Every test plays the scene "gameplay" against its own profile folder.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiCanvasGroup.h"
#include "platform/ui/UiInputModule.h"
#include "player/CharacterObject.h"
#include "player/PlayerController.h"
#include "player/SmoothFollow2D.h"
#include "platform/ui/UiText.h"
#include "run/BlackfaderScript.h"
#include "run/PlayerUISetup.h"
#include "run/TouchPunchHandler.h"
#include "scenes/GameplayScene.h"
#include "tests/support/TempProfileFolder.h"
#include "world/MapManager.h"
#include "world/ZombieObject.h"

namespace horde {
namespace {

using namespace menu_state;

constexpr double kFrame = 1.0 / 60.0;
constexpr int32_t kSheep = 0, kWolf = 1, kZombie = 100;

class RunStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SeedGameRandom(3);
    RegisterGameplayScene(engine);
    engine.LoadScene("gameplay");
    engine.Advance(0.1);
    gm = engine.FindWithTag("manager")->GetComponent<GameManager>();
    map = gm->mapManager.get();
    ASSERT_NE(map, nullptr);
  }

  // Players joined the way the lobby joins them, with their picks, on map 1, and the
  // map choice open: what the ready button finds.
  void Lobby(std::initializer_list<int32_t> picks) {
    for (int32_t pick : picks) {
      Object* player = engine.CreateObject("Player");
      player->AddComponent<PlayerController>();
      auto* ui = player->AddComponent<PlayerUISetup>();
      ui->myPlayerNumber = static_cast<int32_t>(map->playerObjects.size());
      ui->characterPick = pick;
      ui->Show_SettingsOnGame = engine.CreateObject("Show_SettingsOnGame", player);
      ui->Show_SettingsOnGame->SetActive(false);
      gm->playerInputContext = player;
      gm->SetAndroidPlayer("Keyboard");
    }
    gm->currentMapChoose = 1;
    gm->currentMenuDisplaying = kChooseMap;
    gm->Panel_ChooseMap->SetActive(true);
  }
  int Characters() const {
    int n = 0;
    for (const Handle<Object>& p : map->playerObjects)
      for (Object* child : p->children())
        if (child->GetComponent<CharacterObject>()) ++n;
    return n;
  }
  std::vector<ZombieObject*> ActiveZombies() const {
    std::vector<ZombieObject*> out;
    for (const Handle<Object>& h : map->zombiePool)
      if (h && h->activeSelf())
        if (auto* z = h->GetComponent<ZombieObject>(); z && z->myCharacterID == kZombie) out.push_back(z);
    return out;
  }
  void Run(double seconds) { engine.Advance(seconds, kFrame); }

  TempProfileFolder profile{"runstart"};
  Engine engine;
  GameManager* gm = nullptr;
  MapManager* map = nullptr;
};

// Fault guarded: a second press of the ready button (or a press from any other
// screen) starting a second run: two characters per player, twice the zombies.
TEST_F(RunStartTest, PressedTwiceStartsOneRun) {
  Lobby({kSheep, kWolf});
  gm->StartRun();
  gm->StartRun();
  EXPECT_EQ(gm->currentMenuDisplaying, kRunStarting);
  EXPECT_FALSE(gm->Panel_ChooseMap->activeSelf());
  Run(0.5);
  gm->StartRun();  // while the run is starting
  Run(1.5);
  EXPECT_EQ(gm->currentMenuDisplaying, kGameplay);
  EXPECT_EQ(Characters(), 2);
  EXPECT_EQ(ActiveZombies().size(), 5u);
  gm->StartRun();  // during play
  Run(2.0);
  EXPECT_EQ(Characters(), 2);
  EXPECT_EQ(ActiveZombies().size(), 5u);
  EXPECT_EQ(gm->currentMenuDisplaying, kGameplay);

  // From the main menu nothing starts.
  TempProfileFolder other{"runstart-menu"};
  Engine fresh;
  RegisterGameplayScene(fresh);
  fresh.LoadScene("gameplay");
  fresh.Advance(0.1);
  GameManager* menu = fresh.FindWithTag("manager")->GetComponent<GameManager>();
  ASSERT_EQ(menu->currentMenuDisplaying, kMainMenu);
  menu->StartRun();
  fresh.Advance(2.0);
  EXPECT_EQ(menu->currentMenuDisplaying, kMainMenu);
  EXPECT_FALSE(menu->IsRunning("SetupPlayers"));
}

// Fault guarded: steps out of their order: characters before the map is dressed or
// play before they exist, starting zombies in the last run's armour (they are placed
// before the run reset), the old run's level and purses left showing.
TEST_F(RunStartTest, StepsFollowTheGameClockInTheirOrder) {
  Lobby({kSheep});
  map->currentLevel = 30;  // where the last run ended
  map->totalEssenceCollectedUponLevelUp = 77;
  gm->startingBoostAdrenaline = 2;
  gm->extraRerolls = 2;
  ASSERT_FALSE(map->GroundVegationList.empty());
  Object* prop = map->GroundVegationList.front().get();
  const Vec3 propBefore = prop->position();
  gm->StartRun();
  struct Sample {
    double at;  // seconds after the press
    int32_t menu;
    int characters;
    bool propsMoved;
  };
  const Sample samples[] = {{0.2, kRunStarting, 0, false}, {0.99, kRunStarting, 0, false},
                            {1.02, kRunStarting, 0, true},  {1.58, kRunStarting, 0, true},
                            {1.66, kGameplay, 1, true},     {3.0, kGameplay, 1, true}};
  double now = 0;
  for (const Sample& s : samples) {
    Run(s.at - now);
    now = s.at;
    EXPECT_EQ(gm->currentMenuDisplaying, s.menu) << "at " << s.at;
    EXPECT_EQ(Characters(), s.characters) << "at " << s.at;
    EXPECT_EQ(prop->position() != propBefore, s.propsMoved) << "at " << s.at;
  }
  const std::vector<ZombieObject*> zombies = ActiveZombies();
  ASSERT_EQ(zombies.size(), 5u);
  for (ZombieObject* z : zombies) {
    EXPECT_FALSE(z->hasMetalProtection);
    EXPECT_FALSE(z->hasWoodProtection);
  }
  EXPECT_EQ(map->currentLevel, 1);
  EXPECT_EQ(map->totalEssenceCollectedUponLevelUp, 0);
  EXPECT_EQ(gm->currentAdrenalineBoostCollected, 2);
  EXPECT_EQ(gm->startingBoostAdrenaline, 0);
  EXPECT_EQ(gm->currentFreeRerolls, 3);
}

// Fault guarded: a run that starts without what play needs: the camera following the
// characters, press feedback and the menus' shared input left on, the horror filter
// over the map, the music silent or the title music still playing, the settings
// buttons hidden.
TEST_F(RunStartTest, PlayBeginsWithCameraMusicAndPanelsSetForPlay) {
  Lobby({kSheep, kWolf});
  AudioSource* title = gm->intro_music.get();
  ASSERT_NE(title, nullptr);
  ASSERT_TRUE(title->isPlaying());
  auto* punch = gm->canvas->GetComponent<TouchPunchHandler>();
  auto* module = gm->globalEventSystem->GetComponent<UiInputModule>();
  auto* horror = gm->HorrorFilter->GetComponent<CanvasGroup>();
  ASSERT_TRUE(punch && module && horror);
  ASSERT_TRUE(punch->isEnabled);
  ASSERT_EQ(horror->alpha, 1.0f);

  gm->StartRun();
  Run(1.2);
  EXPECT_FALSE(title->isPlaying());
  EXPECT_TRUE(punch->isEnabled);  // until the characters are made
  Run(0.5);
  EXPECT_FALSE(punch->isEnabled);
  EXPECT_FALSE(module->enabled());
  auto* follow = Camera::main()->GetComponent<SmoothFollow2D>();
  EXPECT_TRUE(follow->enabled());
  EXPECT_EQ(follow->players.size(), 2u);
  AudioSource* track = gm->CurrentMusicPlaying();
  ASSERT_NE(track, nullptr);
  EXPECT_TRUE(track->isPlaying());
  for (const Handle<Object>& p : map->playerObjects)
    EXPECT_TRUE(p->GetComponent<PlayerUISetup>()->Show_SettingsOnGame->activeSelf());
  Run(0.6);  // the track is at the music volume and the filter clear
  EXPECT_FLOAT_EQ(track->volume(), gm->SoundCategoryVolume(kSoundMusic));
  Run(0.6);
  EXPECT_EQ(horror->alpha, 0.0f);
}

// Fault guarded: a run lost by every player with nothing on screen to say so: the
// lose panel with the final essence fades in on the fader once the last one dies.
TEST_F(RunStartTest, LosingEveryCharacterShowsTheLosePanel) {
  gm->language = 0;
  gm->CheckLanguage();
  Lobby({kSheep, kWolf});
  gm->StartRun();
  Run(3.0);  // the run start's cover is gone
  map->totalEssenceCollectedUponLevelUp = 41.5f;
  Object* fader = gm->BackfaderTransition.get();
  auto* group = fader->GetComponent<CanvasGroup>();
  ASSERT_FALSE(fader->activeSelf());
  for (const Handle<Object>& p : map->playerObjects) {
    CharacterObject* c = p->GetComponent<PlayerController>()->myCharacter.get();
    ASSERT_NE(c, nullptr);
    c->myCharStats->Health = 0;
    c->SetDeathStuff();
  }
  EXPECT_EQ(gm->currentMenuDisplaying, kRunEnd);
  Run(1.4);
  EXPECT_TRUE(fader->activeSelf());
  EXPECT_EQ(group->alpha, 0.0f);  // waiting unseen
  Run(0.7);
  EXPECT_EQ(group->alpha, 1.0f);
  EXPECT_TRUE(fader->GetChild(BlackfaderScript::kLoseChild)->activeSelf());
  EXPECT_FALSE(fader->GetChild(BlackfaderScript::kWinChild)->activeSelf());
  EXPECT_EQ(fader->GetChild(BlackfaderScript::kEssenceChild)->GetComponent<Text>()->plainText(),
            "Final essence: 41.5");
}

}  // namespace
}  // namespace horde
