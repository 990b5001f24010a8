// A run as the players' panels see it: the scene "gameplay" on the headless backend
// in its own profile folder, players made from the player object's template (their
// canvases and panel positions included) and given their characters the way a run
// start does, and the in-run panels shown.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "player/CharacterObject.h"
#include "run/PlayerUISetup.h"
#include "scenes/GameplayScene.h"
#include "scenes/PlayerTemplate.h"
#include "tests/support/TempProfileFolder.h"
#include "world/MapManager.h"

namespace horde {

class PanelsTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override {
    SeedGameRandom(7);
    RegisterGameplayScene(engine_);
    engine_.LoadScene("gameplay");
    engine_.Advance(0.1);
    gm_ = engine_.FindWithTag("manager")->GetComponent<GameManager>();
    ASSERT_NE(gm_, nullptr);
    map_ = gm_->mapManager.get();
    ASSERT_NE(map_, nullptr);
    gm_->currentMapChoose = 1;
  }

  // Joins one player per animal with the input type, makes their characters and
  // shows the in-run panels; the panels in joining order.
  std::vector<PlayerUISetup*> Join(const std::vector<int32_t>& charIds, const char* inputType = "Keyboard") {
    std::vector<PlayerUISetup*> out;
    for (int32_t id : charIds) {
      Object* player = engine_.Instantiate(PlayerObjectTemplate(gm_->inputActions));
      auto* ui = player->GetComponent<PlayerUISetup>();
      ui->myPlayerNumber = static_cast<int32_t>(map_->playerObjects.size());
      ui->characterPick = id;
      gm_->playerInputContext = player;
      gm_->SetAndroidPlayer(inputType);
      out.push_back(ui);
    }
    map_->SetupPlayersCharacters();
    gm_->PlayersInfoCollectedStuffPanel->SetActive(true);
    gm_->currentMenuDisplaying = menu_state::kGameplay;
    gm_->SetPlayersUI();
    return out;
  }

  CharacterObject* CharacterOf(PlayerUISetup* ui) const { return ui->MyCharacter->GetComponent<CharacterObject>(); }
  void Run(double seconds, double frame = kFrame) { engine_.Advance(seconds, frame); }

  static Object* Child(Object* o, std::initializer_list<int> path) {
    for (int i : path) o = o ? o->GetChild(i) : nullptr;
    return o;
  }
  static std::string TextOf(Object* o) { return o ? o->GetComponent<Text>()->text() : std::string("<none>"); }
  static std::string SpriteOf(Object* o) { return o ? o->GetComponent<Image>()->sprite : std::string("<none>"); }
  static bool Shown(Object* o) { return o && o->activeInHierarchy(); }

  TempProfileFolder profile_{"panels"};  // before the engine, which writes the profile as it closes
  Engine engine_;
  HeadlessBackend backend_{engine_};
  GameManager* gm_ = nullptr;
  MapManager* map_ = nullptr;
};

}  // namespace horde
