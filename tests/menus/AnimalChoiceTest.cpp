// The animal choice: the grid positions, the shared-pick markers, the pick and its
// mark, buying a locked animal with gems, the first player's next button, and the
// grids reopened from their stored place.
#include <array>
#include <string>
#include <vector>

#include "menus/LobbyLayout.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRectTransform.h"
#include "tests/menus/LobbyTest.h"

namespace horde {
namespace {

using namespace menu_state;
constexpr int32_t kSheep = 0, kWolf = 1, kEagle = 6;
constexpr int32_t kSheepPosition = 6, kEaglePosition = 5, kPigPosition = 4;

class AnimalChoiceTest : public LobbyTest {
 protected:
  void Open(int players) {
    std::vector<InputDevice*> on{devices.AddKeyboard()};
    devices.AddMouse();
    for (int i = 1; i < players; ++i) on.push_back(devices.AddGamepad());
    Load();
    JoinAndOpenGrids(on);
    ASSERT_EQ(gm->GetNumberOfPlayers(), players);
  }
  std::string Frame(int n) const {
    return Player(static_cast<size_t>(n))->Panel_PlayerChooseCharactersContent->GetChild(3)->GetComponent<Image>()->sprite;
  }
  Object* UnlockPanel(int n) const {
    return Player(static_cast<size_t>(n))->Panel_PlayerChooseCharacters->GetChild(PlayerUISetup::kUnlockPanelChild);
  }
  Object* BoughtPanel(int n) const {
    return Player(static_cast<size_t>(n))->Panel_PlayerChooseCharacters->GetChild(PlayerUISetup::kBoughtPanelChild);
  }
};

// The positions and ids differ for the first seven places, and back.
TEST(AnimalGrid, PositionsAndCharacterIds) {
  const int32_t ids[] = {1, 2, 3, 4, 5, 6, 0, 7, 8, 23};
  const int32_t positions[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 23};
  for (size_t i = 0; i < std::size(ids); ++i) {
    EXPECT_EQ(GameManager::CharIdAtPosition(positions[i]), ids[i]) << positions[i];
    EXPECT_EQ(GameManager::PositionOfCharId(ids[i]), positions[i]) << ids[i];
  }
}

// The marker rule: how many cursors share an entry, and each one's rank among them.
TEST(AnimalGrid, SharedPickFrames) {
  struct Case {
    std::array<int32_t, 4> cursors;
    int32_t players;
    std::array<int32_t, 4> frames;
  };
  const Case cases[] = {
      {{3, 0, 0, 0}, 1, {0, 0, 0, 0}},  // alone
      {{3, 3, 0, 0}, 2, {1, 2, 0, 0}},  // a pair
      {{3, 5, 0, 0}, 2, {0, 0, 0, 0}},  // apart
      {{3, 3, 3, 3}, 4, {3, 4, 5, 6}},  // all four
      {{3, 3, 9, 3}, 4, {3, 4, 0, 5}},  // three and one
      {{3, 9, 3, 9}, 4, {1, 1, 2, 2}},  // two pairs
      {{3, 3, 3, 0}, 3, {3, 4, 5, 0}},  // the fourth cursor does not count with three players
  };
  for (const Case& c : cases) EXPECT_EQ(GameManager::SharedPickFrames(c.cursors, c.players), c.frames);
}

// Moving a cursor redraws every player's markers from the joined players' cursors.
TEST_F(AnimalChoiceTest, MarkersFollowTheCursors) {
  Open(2);
  gm->SetCharSel(0, 4);
  gm->SetCharSel(1, 4);
  gm->RefreshAnimalSelections();
  EXPECT_EQ(Frame(0), gm->selectionOfStuffSprites[1]);
  EXPECT_EQ(Frame(1), gm->selectionOfStuffSprites[2]);
  gm->SetCharSel(1, 9);
  gm->RefreshAnimalSelections();
  EXPECT_EQ(Frame(0), gm->selectionOfStuffSprites[0]);
  EXPECT_EQ(Frame(1), gm->selectionOfStuffSprites[0]);
}

// The pick of a playable animal sets the pick, the mark beside the button and the
// sheet; the first player's next button waits for every pick.
TEST_F(AnimalChoiceTest, PicksAndTheNextButton) {
  Open(2);
  Player(0)->PressThisButton(0);
  EXPECT_EQ(Player(0)->characterPick, kWolf);
  EXPECT_TRUE(Player(0)->Panel_CharacterChoosenFullDescription->activeSelf());
  EXPECT_FALSE(Player(0)->CharacterChoosen_ButtonNext->activeSelf());
  Object* button = Player(0)->Panel_PlayerChooseCharactersContent->GetChild(0);
  Object* mark = Player(0)->CharSelectedMark.get();
  ASSERT_TRUE(mark->activeSelf());
  const float scale = mark->GetComponent<RectTransform>()->canvasRect().width / 36.0f;
  EXPECT_NEAR(scale, 0.8f, 0.01f);
  const Vec2 offset = mark->GetComponent<RectTransform>()->canvasRect().center() -
                      button->GetComponent<RectTransform>()->canvasRect().center();
  EXPECT_NEAR(offset.x, -15, 0.5f);
  EXPECT_NEAR(offset.y, 0, 0.5f);

  // A locked animal opens the unlock panel and leaves the pick as it was.
  Player(1)->PressThisButton(kSheepPosition);
  EXPECT_EQ(Player(1)->characterPick, -1);
  EXPECT_TRUE(UnlockPanel(1)->activeSelf());
  EXPECT_EQ(Player(1)->tempCharSelected, kSheep);
  Player(1)->PressThisButton(kPigPosition);
  EXPECT_TRUE(Player(0)->CharacterChoosen_ButtonNext->activeSelf());
  EXPECT_FALSE(Player(1)->CharacterChoosen_ButtonNext->activeSelf());
  EXPECT_FALSE(Player(1)->CharacterChoosen_ButtonBack->activeSelf());

  gm->PressNextFromChooseCharacters();
  EXPECT_EQ(gm->currentMenuDisplaying, kChooseMap);
  EXPECT_TRUE(gm->Panel_ChooseMap->activeSelf());
  EXPECT_FALSE(gm->Panel_ChooseMapReadyButton->activeSelf());
}

struct BuyCase {
  const char* name;
  int32_t extraGems;  // above the eagle's price
  bool bought;
};

class BuyTest : public AnimalChoiceTest, public ::testing::WithParamInterface<BuyCase> {};

// Buying a locked animal: with enough gems it is paid, unlocked and saved, and
// becomes the buyer's pick; with one gem short nothing changes. Only the buyer's
// panel shows the bought animal: another player keeps its own pick.
TEST_P(BuyTest, BuyALockedAnimalWithGems) {
  const BuyCase c = GetParam();
  Open(2);
  const int32_t price = *gm->GetGemPriceForAnimal(kEagle);
  gm->AddGems(price + c.extraGems);
  Player(1)->PressThisButton(0);             // the other player has picked the wolf
  Player(1)->PressThisButton(kSheepPosition);  // and looked at the locked sheep
  Player(0)->PressThisButton(kEaglePosition);
  ASSERT_TRUE(UnlockPanel(0)->activeSelf());
  Player(0)->PressBuyCharWithGems();

  if (c.bought) {
    EXPECT_EQ(gm->totalGems, c.extraGems);
    EXPECT_EQ(Disk().GetInt("totalGems", -1), c.extraGems);
    EXPECT_TRUE(Disk().GetBool("hasUnlockedEagle", false));
    EXPECT_TRUE(gm->IsCharacterUnlocked(kEagle));
    EXPECT_EQ(Player(0)->characterPick, kEagle);
    EXPECT_TRUE(BoughtPanel(0)->activeSelf());
    EXPECT_FALSE(UnlockPanel(0)->activeSelf());
    // The roster shows the eagle as playable.
    Object* tile = gm->Panel_PlayerChooseChar->GetChild(2)->GetChild(kEaglePosition);
    EXPECT_FALSE(tile->GetChild(2)->activeSelf());
    EXPECT_EQ(tile->GetComponent<Image>()->color, gm->unlockedColor);
  } else {
    EXPECT_EQ(gm->totalGems, price - 1);
    EXPECT_EQ(Disk().GetInt("totalGems", -1), price - 1);
    EXPECT_FALSE(gm->IsCharacterUnlocked(kEagle));
    EXPECT_EQ(Player(0)->characterPick, -1);
    EXPECT_TRUE(UnlockPanel(0)->activeSelf());
    EXPECT_FALSE(BoughtPanel(0)->activeSelf());
  }
  EXPECT_EQ(Player(1)->characterPick, kWolf);
  EXPECT_FALSE(BoughtPanel(1)->activeSelf());
  EXPECT_TRUE(UnlockPanel(1)->activeSelf());
  EXPECT_FALSE(gm->IsCharacterUnlocked(kSheep));
}

INSTANTIATE_TEST_SUITE_P(Gems, BuyTest,
                         ::testing::Values(BuyCase{"ExactPrice", 0, true}, BuyCase{"MoreThanThePrice", 40, true},
                                           BuyCase{"OneGemShort", -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each opening of the grids puts them at their stored place and depth: going back
// and forth between the animal and the map choice never moves them further.
TEST_F(AnimalChoiceTest, ReopenedGridsStayInPlace) {
  Open(2);
  auto place = [&](int n) { return Player(static_cast<size_t>(n))->Panel_PlayerChooseCharacters->localPosition(); };
  const Vec3 first[] = {place(0), place(1)};
  for (int trip = 0; trip < 3; ++trip) {
    Player(0)->PressThisButton(0);
    Player(1)->PressThisButton(1);
    gm->PressNextFromChooseCharacters();
    ASSERT_EQ(gm->currentMenuDisplaying, kChooseMap);
    gm->PressBackFromMapChoose();
    Run(0.1);
    ASSERT_EQ(gm->currentMenuDisplaying, kChooseCharacter);
    EXPECT_EQ(Player(0)->characterPick, -1);
  }
  for (int n = 0; n < 2; ++n) {
    EXPECT_EQ(place(n).x, first[n].x);
    EXPECT_EQ(place(n).y, first[n].y);
    EXPECT_EQ(place(n).z, static_cast<float>(n) * lobby::kChooseDepthPerPlayer);
  }
  // The grid buttons lie over the roster's tiles.
  for (int p : {0, 11, 12, 23}) {
    const Rect tile = gm->Panel_PlayerChooseChar->GetChild(2)->GetChild(p)->GetComponent<RectTransform>()->canvasRect();
    const Rect button =
        Player(1)->Panel_PlayerChooseCharactersContent->GetChild(p)->GetComponent<RectTransform>()->canvasRect();
    EXPECT_NEAR(tile.center().x, button.center().x, 0.01f);
    EXPECT_NEAR(tile.center().y, button.center().y, 0.01f);
  }
}

}  // namespace
}  // namespace horde
