// The run's end and pause as a player sees them at 1280 x 720 with one and with four
// players: the loss and the win after their whole sequences with each player's end
// statistics, and the pause menu in every language; every text drawn inside the
// screen and its own rectangle, none over another, none too small.
// Set HORDE_KEEP_SHOTS to a folder to keep the screenshots for a look.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/CharacterStats.h"
#include "core/GameManager.h"
#include "run/BlackfaderScript.h"
#include "run/PlayerUISetup.h"
#include "tests/support/ScreenCheck.h"
#include "world/MapManager.h"

namespace horde {
namespace {

struct Setup {
  const char* name;
  const char* players;
};

class RunEndScreenshotTest : public ScreenTest<::testing::TestWithParam<Setup>> {
 protected:
  static constexpr int kWidth = 1280, kHeight = 720;
  RunEndScreenshotTest() : ScreenTest("runend-shot") {}
  void SetUp() override {
    if (!OpenWindow(kWidth, kHeight, "horde run end")) return;
    ASSERT_NO_FATAL_FAILURE(StartRun(GetParam().players, 1.0));
  }
  void Shoot(const std::string& name) { ScreenTest::Shoot(name + "-" + GetParam().name); }
  // Every text of the interface drawn in each language (at least `least`), each
  // inside the screen and its own rectangle, none over another, none too small.
  void CheckAllLanguages(const std::string& what, size_t least) {
    EachLanguage(kScreenLanguages, [&](const std::string& inLanguage) {
      Draw();
      ExpectTextsLegible(what + inLanguage, {.least = least});
    });
  }
  // Each shown statistics block stands in a part that draws no box of its own around
  // its hidden pieces; with three or four players the block is all the part shows,
  // with one or two the stats page beside it has its values, even in a run that
  // ends before its first level-up.
  // The shown golden pin draws its own picture and no plain rectangle of any of its
  // pieces around it.
  void ExpectPinDrawnAsItsPicture() {
    Object* pin = gm->BackfaderTransition->GetChild(BlackfaderScript::kGoldenPinChild);
    ASSERT_TRUE(pin->activeInHierarchy()) << "no golden pin for a first win";
    const UiDrawList& list = backend->lastUiList();
    const Object* picture = pin->GetChild(kPinPictureHolderChild)->GetChild(0);
    const UiDrawItem* drawn = list.Find(picture);
    ASSERT_NE(drawn, nullptr) << "the pin's picture is not drawn";
    EXPECT_EQ(list.Sprite(*drawn), gm->uiDisplay_items_sprites[static_cast<size_t>(kFirstPinPicture + LastPlayersAnimal())]);
    for (const UiDrawItem& item : list.items)
      if (item.kind == UiDrawKind::Image && item.object && item.object->IsChildOf(pin)) {
        EXPECT_FALSE(list.Sprite(item).empty()) << item.object->name << " boxes the golden pin in a plain rectangle";
      }
  }
  int LastPlayersAnimal() const {
    return gm->mapManager->playerObjects.back()->GetComponent<PlayerUISetup>()->myCharacterStats->ID_character;
  }
  static constexpr int kPinPictureHolderChild = 1;
  static constexpr int kFirstPinPicture = 112;  // the item pictures' entry of animal 0's pin

  void ExpectStatisticsWithoutEmptyBoxes() {
    const UiDrawList& list = backend->lastUiList();
    int blocks = 0;
    for (const Handle<Object>& player : gm->mapManager->playerObjects) {
      const PlayerUISetup* ui = player->GetComponent<PlayerUISetup>();
      for (int position = 0; position < PlayerUISetup::kPanelPositions; ++position)
        for (int child : {PlayerUISetup::kLevelUpPartChild, PlayerUISetup::kCompactLevelUpPartChild}) {
          Object* pos = ui->PanelPosition(position);
          Object* part = pos ? pos->GetChild(child) : nullptr;
          Object* block = part ? part->GetChild(PlayerUISetup::kEndStatsChild) : nullptr;
          if (!block || !block->activeInHierarchy()) continue;
          ++blocks;
          EXPECT_EQ(list.Find(part), nullptr) << part->name << " of position " << position << " draws a box around its hidden pieces";
          if (gm->mapManager->GetNumberOfPlayers() <= 2) {
            // Beside the block, the stats page shows the character's totals.
            Object* rows = part->GetChild(PlayerUISetup::kStatsPageChild)->GetChild(0);
            for (Object* row : rows->children())
              if (row->activeInHierarchy()) {
                EXPECT_FALSE(row->GetChild(0)->GetComponent<Text>()->text().empty()) << "a stat row without its value";
              }
            continue;
          }
          EXPECT_EQ(DrawnBounds(list, part), DrawnBounds(list, block)) << part->name << " of position " << position;
        }
    }
    EXPECT_EQ(blocks, static_cast<int>(gm->mapManager->playerObjects.size()));
  }
};

// Fault guarded: the lose screen's panel, reward and players' statistics running off
// the screen, over each other or over the players' own panels.
TEST_P(RunEndScreenshotTest, Loss) {
  gm->mapManager->currentLevel = 17;
  gm->mapManager->totalEssenceCollectedUponLevelUp = 4321.5f;
  gm->SetLosePanel();
  Run(3.5);
  CheckAllLanguages("loss", 8);
  ExpectStatisticsWithoutEmptyBoxes();
  Shoot("loss");
}

// Fault guarded: the same for the win with its golden pin and reward, and the pin's
// picture boxed in a plain rectangle that no sprite fills.
TEST_P(RunEndScreenshotTest, Win) {
  gm->mapManager->currentLevel = 30;
  gm->mapManager->totalEssenceCollectedUponLevelUp = 98765;
  gm->SetWinPanel();
  Run(3.5);
  CheckAllLanguages("win", 9);
  ExpectPinDrawnAsItsPicture();
  Shoot("win");
}

// Fault guarded: a pause menu whose title or buttons overflow in a longer language.
TEST_P(RunEndScreenshotTest, Pause) {
  gm->PressPauseGame();
  Run(0.3);
  CheckAllLanguages("pause", 4);
  Shoot("pause");
}

// Fault guarded: the animal-unlock banner's title overflowing in a longer language.
TEST_P(RunEndScreenshotTest, UnlockBanner) {
  gm->mapManager->currentLevel = 13;  // the sheep's rule of level 13 unlocks the cat
  gm->hasUnlocked[12] = false;
  gm->CheckForCharactersUnlock();
  Run(0.5);
  CheckAllLanguages("unlock banner", 1);
  Shoot("unlock");
}

INSTANTIATE_TEST_SUITE_P(Players, RunEndScreenshotTest,
                         ::testing::Values(Setup{"one", "sheep:keyboard"},
                                           Setup{"four", "sheep:keyboard,wolf:gamepad,duck:gamepad,pig:gamepad"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace horde
