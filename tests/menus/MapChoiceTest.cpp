// The map choice: which maps are offered, the information and winners, the refusal
// of a map that is locked or does not exist, and the ready button's run start.
#include <string>

#include "core/LocalizationManager.h"
#include "core/TextKeys.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "tests/menus/LobbyTest.h"

namespace horde {
namespace {

using namespace menu_state;

class MapChoiceTest : public LobbyTest {
 protected:
  void SetUp() override {
    InputDevice* keyboard = devices.AddKeyboard();
    devices.AddMouse();
    Load();
    JoinAndOpenGrids({keyboard});
    Player(0)->PressThisButton(0);
  }
  void Open() {
    gm->PressNextFromChooseCharacters();
    ASSERT_EQ(gm->currentMenuDisplaying, kChooseMap);
  }
  Object* MapButton(int map) const { return gm->Panel_MapsToChooseList->GetChild(map - 1); }
  std::string InfoText(int child) const { return gm->Panel_MapInfo->GetChild(child)->GetComponent<Text>()->text(); }
};

struct PressCase {
  const char* name;
  int32_t map;
  bool chapter3Won;  // the chapter flag of map 3 set
  bool accepted;
};

class MapPressTest : public MapChoiceTest, public ::testing::WithParamInterface<PressCase> {};

// Only maps 1 to 5 that are playable are taken: any other press is refused with
// the reject sound, the ready button hidden and no map left chosen.
TEST_P(MapPressTest, OnlyPlayableMapsAreChosen) {
  const PressCase c = GetParam();
  gm->hasUnlockChapter[2] = c.chapter3Won;
  Open();
  gm->PressThisMap(1);
  ASSERT_TRUE(gm->Panel_ChooseMapReadyButton->activeSelf());
  gm->PressThisMap(c.map);
  EXPECT_EQ(gm->Panel_ChooseMapReadyButton->activeSelf(), c.accepted);
  EXPECT_EQ(gm->currentMapChoose, c.accepted ? c.map : 0);
  gm->PressReadyOnMapChoice();
  EXPECT_EQ(gm->currentMenuDisplaying, c.accepted ? kRunStarting : kChooseMap);
}

INSTANTIATE_TEST_SUITE_P(Maps, MapPressTest,
                         ::testing::Values(PressCase{"FirstMap", 1, false, true}, PressCase{"LockedMap", 3, false, false},
                                           PressCase{"WonChapter", 3, true, true}, PressCase{"NoMapZero", 0, true, false},
                                           PressCase{"NoMapSix", 6, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A first launch offers map 1 alone; the list, the information and the winners
// follow the chapter flags and the win counts.
TEST_F(MapChoiceTest, ListInformationAndWinners) {
  gm->hasUnlockChapter[1] = true;  // map 2 won open
  gm->charsBeatMap[0][1] = 3;
  gm->charsBeatMap[0][7] = 1;
  Open();
  EXPECT_EQ(gm->currentMapChoose, 0);
  EXPECT_FALSE(gm->Show_Gems->activeSelf());
  EXPECT_EQ(MapButton(2)->GetChild(0)->GetComponent<Image>()->sprite, gm->difficultySprites[1]);
  EXPECT_TRUE(MapButton(2)->GetChild(1)->activeSelf());
  for (int map = 3; map <= 5; ++map) {
    EXPECT_EQ(MapButton(map)->GetChild(0)->GetComponent<Image>()->sprite, gm->difficultySprites[5]) << map;
    EXPECT_FALSE(MapButton(map)->GetChild(1)->activeSelf()) << map;
  }
  EXPECT_TRUE(MapButton(1)->GetChild(2)->activeSelf());
  EXPECT_FALSE(MapButton(2)->GetChild(2)->activeSelf());
  EXPECT_EQ(InfoText(0), Translate(MapTextKey(1, MapText::Name)));
  EXPECT_EQ(InfoText(2), Translate(MapTextKey(1, MapText::Desc1)));
  EXPECT_EQ(InfoText(4), Translate(MapTextKey(1, MapText::End)));
  Object* winners = gm->Panel_MapBeatInfo->GetChild(1);
  int shown = 0;
  for (Object* slot : winners->children()) shown += slot->activeSelf();
  EXPECT_EQ(shown, 2);
  EXPECT_TRUE(winners->GetChild(1)->activeSelf());
  EXPECT_TRUE(winners->GetChild(7)->activeSelf());
  EXPECT_EQ(gm->Panel_MapBeatInfo->GetChild(0)->GetComponent<Text>()->text(), Translate(TextKey::kTimesBeaten) + ": 4");
  // A locked map tells how to open it.
  gm->SetMapSelection(4);
  EXPECT_EQ(InfoText(2), Translate(MapTextKey(4, MapText::Desc2)));
  EXPECT_EQ(gm->Panel_MapBeatInfo->GetChild(0)->GetComponent<Text>()->text(), Translate(TextKey::kTimesBeaten) + ": 0");
  EXPECT_EQ(gm->currentMapChoose, 0);
}

// The ready button starts the run on the chosen map; the players' focus leaves the
// lobby's panels, and the animal grids are closed.
TEST_F(MapChoiceTest, ReadyStartsTheRun) {
  Open();
  gm->PressThisMap(1);
  gm->Panel_ChooseMapReadyButton->GetComponent<Button>()->Press();
  EXPECT_EQ(gm->currentMenuDisplaying, kRunStarting);
  EXPECT_FALSE(gm->Panel_ChooseMap->activeSelf());
  EXPECT_FALSE(Player(0)->Panel_PlayerChooseCharacters->activeSelf());
  Run(2.0);
  EXPECT_EQ(gm->currentMenuDisplaying, kGameplay);
  EXPECT_NE(Player(0)->MyCharacter.get(), nullptr);
}

}  // namespace
}  // namespace horde
