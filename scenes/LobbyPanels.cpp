/*
 * Builds the lobby's three screens, for joining, choosing animals and choosing a map, and then the
 * service that creates player objects. Each screen starts hidden and is stored in the GameManager,
 * which shows it and fills the labels left without text here. Clicks run back to the GameManager
 * through handles that are tested first, so a click after it is gone does nothing. Defaults for
 * colours and map pictures are set before the screens are built, since the joining screen reads
 * the colours while it is made.
 */
#include "scenes/LobbyPanels.h"

#include <memory>
#include <string>

#include "core/CharacterTable.h"
#include "core/GameManager.h"
#include "menus/LobbyJoinControl.h"
#include "menus/LobbyLayout.h"
#include "menus/MapSelectionScript.h"
#include "platform/input/InputAction.h"
#include "platform/input/PlayerInputManager.h"
#include "platform/ui/UiLayoutGroup.h"
#include "scenes/LobbyWidgets.h"
#include "scenes/PlayerTemplate.h"

namespace horde {

namespace {

using namespace lobby;

constexpr Color kBackdrop{0.03f, 0.03f, 0.04f, 0.72f};
constexpr Color kTileColor{0.83f, 0.75f, 0.72f, 1};
constexpr Color kSlotEmpty{0.16f, 0.14f, 0.13f, 0.9f};
// The players' colours when the scene gives none: blue, red, green, yellow.
constexpr Color kDefaultPlayerColors[] = {
    {0.3f, 0.62f, 1, 1}, {1, 0.36f, 0.33f, 1}, {0.38f, 0.9f, 0.4f, 1}, {1, 0.86f, 0.25f, 1}};

// The joining screen's slots.
constexpr Vec2 kSlotSize{420, 520};
// Four slots centred on the screen stand at -690, -230, 230 and 690; at 420 wide they leave gaps
// of 40.
constexpr float kSlotPitch = 460, kSlotY = 10;
// The map choice.
constexpr Vec2 kMapButtonSize{300, 230};
constexpr float kMapPitch = 340, kMapButtonsY = 250;
constexpr Vec2 kMapInfoCenter{-330, -150}, kMapInfoSize{1040, 380};
constexpr Vec2 kBeatCenter{570, -150}, kBeatSize{620, 380};
constexpr Vec2 kBeatSlotSize{64, 64};
constexpr Vec2 kBottomButtonSize{340, 96};
constexpr float kBottomButtonsY = -420;

// A hidden full-screen object that carries the backdrop itself, so its children start at index 0
// with the title.
Object* Panel(Object& canvas, const char* name) {
  Object* o = Stretched(&canvas, name, false);
  Fill(o, kBackdrop);
  return o;
}

// Joining screen: slot i has its joined view (backdrop, label, input-type picture)
// and its empty view (the join prompt).
void BuildNewGame(Object& canvas, GameManager& gm) {
  Object* panel = Panel(canvas, "Panel_NewGame");
  gm.Panel_NewGame = panel;
  Translated(Widget(panel, "Title", {0, 420}, {1400, 90}), TextKey::kJoinTitle, 60, kGold, UiAlignment::MiddleCenter, true);
  // Emptied first, so that entry i is slot i even if the list held something before.
  gm.NewGame_PlayersSlot.clear();
  for (int i = 0; i < GameManager::kMaxLobbyPlayers; ++i) {
    const float x = (static_cast<float>(i) - 1.5f) * kSlotPitch;
    Object* slot = Widget(panel, "Slot" + std::to_string(i + 1), {x, kSlotY}, kSlotSize);
    // Child 0 starts hidden and the empty view, child 1, starts visible: a slot shows the prompt
    // until someone joins.
    Object* joined = Widget(slot, "Joined", {}, kSlotSize, false);
    // In the player's colour, as everything of the player's in the lobby and the run.
    const auto n = static_cast<size_t>(i);
    // A colour list shorter than four is used as far as it goes; the remaining slots take the
    // default of their own number.
    Fill(joined, n < gm.playerColors.size() ? gm.playerColors[n] : kDefaultPlayerColors[i]);
    // 0 the picture's backing, 1 the player's label, 2 the input-type picture, 3 its caption.
    Fill(Widget(joined, "Backing", {0, -10}, {260, 260}), {0, 0, 0, 0.25f});
    Translated(Widget(joined, "Label", {0, 200}, {380, 70}), PlayerLabelKey(i), 44, kButtonText,
               UiAlignment::MiddleCenter, true);
    // The keyboard picture is just the starting value; the caption below it starts without text.
    Fill(Widget(joined, "InputType", {0, -10}, {200, 200}), Color::White(), "inputKeyboard");
    Label(Widget(joined, "Device", {0, -200}, {380, 60}), 40, kButtonText, UiAlignment::MiddleCenter, true);
    Object* empty = Widget(slot, "Empty", {}, kSlotSize);
    Fill(empty, kSlotEmpty);
    Translated(Widget(empty, "Prompt", {0, 0}, {360, 300}), TextKey::kPressToJoin, 34, kDimText,
               UiAlignment::MiddleCenter);
    gm.NewGame_PlayersSlot.push_back(slot);
  }
  Handle<GameManager> h = &gm;
  gm.NewGame_ButtonNext = &MakeButton(panel, "NewGame_ButtonNext", {0, kBottomButtonsY}, kBottomButtonSize,
                                      TextKey::kNext, [h] {
                                        if (GameManager* g = h.get()) g->PressNextToPlayerChooseChars();
                                      }, false)->object();
}

// Animal choice: child 0 the backdrop, 1 the title, 2 the roster (tile i: the tile,
// its animal picture, its lock).
void BuildChooseCharacters(Object& canvas, GameManager& gm) {
  // The backdrop is a child here, unlike in the other two screens, which puts the title at index 1
  // and the roster at 2.
  Object* panel = Stretched(&canvas, "Panel_PlayerChooseChar", false);
  gm.Panel_PlayerChooseChar = panel;
  Fill(Stretched(panel, "Backdrop"), kBackdrop);
  Translated(Widget(panel, "Title", kTitleCenter, {kSideButtonSize.x + 60, 80}),
             TextKey::kChooseAnimal, 34, kGold, UiAlignment::MiddleCenter, true);
  Object* roster = Widget(panel, "Roster", kRosterCenter, kRosterSize);
  for (int p = 0; p < kRosterColumns * kRosterRows; ++p) {
    // Tiles follow grid positions, not character ids. Each player's own grid uses the same
    // TileOffset and CharIdAtPosition, so its frames, 6 units larger, lie exactly over these
    // tiles; change the mapping or the offsets for both together.
    const int32_t charId = GameManager::CharIdAtPosition(p);
    const AnimalRow* row = CharacterTable::FindAnimal(charId);
    Object* tile = Widget(roster, "Tile" + std::to_string(p), TileOffset(p), {kTileSize, kTileSize});
    Fill(tile, kTileColor);
    // 0 the inner shade, 1 the animal, 2 the lock.
    Fill(Widget(tile, "Shade", {}, {kTileSize - 8, kTileSize - 8}), {0, 0, 0, 0.12f});
    // An id without a row in the table still gets its tile, with an empty picture name, so later
    // tiles keep their index.
    Fill(Widget(tile, "Animal", {}, {kTileSize - 14, kTileSize - 14}), Color::White(),
         row ? "ui_" + std::string(row->name) : std::string{});
    // The first five animals are always playable: their locks never show.
    Fill(Widget(tile, "Lock", {28, -28}, {34, 34}, !IsStartingAnimal(charId)), Color::White(), "lockIcon");
  }
}

void BuildChooseMap(Object& canvas, GameManager& gm) {
  Object* panel = Panel(canvas, "Panel_ChooseMap");
  gm.Panel_ChooseMap = panel;
  Handle<GameManager> h = &gm;
  Translated(Widget(panel, "Title", {0, 420}, {1400, 90}), TextKey::kChooseMap, 60, kGold, UiAlignment::MiddleCenter, true);
  Object* list = Widget(panel, "Panel_MapsToChooseList", {0, kMapButtonsY}, {kMapPitch * kMapCount, kMapButtonSize.y});
  gm.Panel_MapsToChooseList = list;
  for (int32_t map = 1; map <= kMapCount; ++map) {
    // Map 3 is the middle one: maps 1 to 5 stand at -680, -340, 0, 340 and 680. The 3 is fixed, so
    // another number of maps would be off centre.
    const float x = (static_cast<float>(map) - 3.0f) * kMapPitch;
    Object* button = Widget(list, "Map" + std::to_string(map), {x, 0}, kMapButtonSize);
    Fill(button, kPanelEdge, {}, true);
    auto* b = button->AddComponent<Button>();
    // The map number is captured by value, so each button keeps its own while the loop goes on.
    b->onClick = [h, map] {
      if (GameManager* g = h.get()) g->PressThisMap(map);
    };
    button->AddComponent<OnlyButton>();
    auto* selection = button->AddComponent<MapSelectionScript>();
    selection->manager = h;
    selection->mapSelection = map;
    Fill(Widget(button, "Picture", {0, 34}, {270, 150}), Color::White(), "map" + std::to_string(map));
    Fill(Widget(button, "Eyes", {0, 34}, {70, 34}), Color::White(), "mapEyes");
    // Hidden until the map is to be shown as won.
    Fill(Widget(button, "WonMark", {118, 83}, {50, 50}, false), Color::White(), "trophy");
    Translated(Widget(button, "Name", {0, -78}, {290, 68}), MapTextKey(map, MapText::Name), kSmallFont,
               kTextColor, UiAlignment::MiddleCenter, true);
  }
  // Information: 0 name, 1 divider, 2 description, 3 (spacer), 4 end text.
  Object* info = Widget(panel, "Panel_MapInfo", kMapInfoCenter, kMapInfoSize);
  gm.Panel_MapInfo = info;
  Fill(info, kPanelColor);
  Label(Widget(info, "Name", {0, 140}, {980, 70}), 48, kGold, UiAlignment::MiddleLeft, true);
  Fill(Widget(info, "Divider", {0, 98}, {980, 4}), kPanelEdge);
  Label(Widget(info, "Description", {0, 10}, {980, 150}), 32, kTextColor, UiAlignment::UpperLeft);
  // Draws nothing; it keeps the end text at index 4.
  Widget(info, "Spacer", {0, -80}, {980, 10});
  Label(Widget(info, "EndText", {0, -140}, {980, 60}), 30, kDimText, UiAlignment::MiddleLeft);
  // Winners: 0 the total, 1 one slot per character id (picture, mark).
  Object* beat = Widget(panel, "Panel_MapBeatInfo", kBeatCenter, kBeatSize);
  gm.Panel_MapBeatInfo = beat;
  Fill(beat, kPanelColor);
  Label(Widget(beat, "Total", {0, 150}, {580, 60}), 36, kGold, UiAlignment::MiddleCenter, true);
  Object* slots = Widget(beat, "Winners", {0, -35}, {580, 280});
  auto* grid = slots->AddComponent<GridLayoutGroup>();
  grid->cellSize = kBeatSlotSize;
  grid->spacing = {8, 8};
  grid->constraint = GridConstraint::FixedColumnCount;
  // Eight columns take 8 * 64 + 7 * 8 = 568 of the 580 width. Four rows take 4 * 64 + 3 * 8 = 280,
  // the full height, so there is room for 32 winners.
  grid->constraintCount = 8;
  grid->childAlignment = UiAlignment::UpperCenter;
  // Both ends are included, and an id without a table row still gets a slot, so the slot for an id
  // is always child id - kFirstAnimal. Slots start hidden, each with its mark already in it.
  for (int id = CharacterTable::kFirstAnimal; id <= CharacterTable::kLastAnimal; ++id) {
    const AnimalRow* row = CharacterTable::FindAnimal(id);
    Object* slot = Widget(slots, "Winner" + std::to_string(id), {}, kBeatSlotSize, false);
    Fill(Widget(slot, "Picture", {}, kBeatSlotSize), Color::White(), row ? "head_" + std::string(row->name) : "");
    Fill(Widget(slot, "Mark", {22, -22}, {24, 24}), Color::White(), "trophy");
  }
  // Starts hidden, while the back button below is visible whenever the screen is.
  gm.Panel_ChooseMapReadyButton = &MakeButton(panel, "Panel_ChooseMapReadyButton", {600, kBottomButtonsY},
                                              kBottomButtonSize, TextKey::kReady, [h] {
                                                if (GameManager* g = h.get()) g->PressReadyOnMapChoice();
                                              }, false)->object();
  MakeButton(panel, "BackButton", {-600, kBottomButtonsY}, kBottomButtonSize, TextKey::kBack, [h] {
    if (GameManager* g = h.get()) g->PressBackFromMapChoose();
  });
}

}  // namespace

void BuildLobbyPanels(Engine& engine, Object& canvas, GameManager& gm) {
  // Fills an empty list only; colours set by the scene are kept, even if there are fewer than
  // four.
  if (gm.playerColors.empty()) gm.playerColors.assign(std::begin(kDefaultPlayerColors), std::end(kDefaultPlayerColors));
  // The picture of a locked map follows the five maps' own.
  if (gm.difficultySprites.size() == static_cast<size_t>(kMapCount)) gm.difficultySprites.push_back("mapLocked");
  BuildNewGame(canvas, gm);
  BuildChooseCharacters(canvas, gm);
  BuildChooseMap(canvas, gm);

  // The join service makes every player object; the lobby's own joins register them,
  // so its joined notice stays unbound (one registration per player).
  Object* service = engine.CreateObject("PlayerInputManager");
  auto* joins = service->AddComponent<PlayerInputManager>();
  // The template has to be set before the first join, because joined players are made from it.
  joins->playerPrefab = PlayerObjectTemplate(InputActionAsset::Load("input_actions"));
  // Pressing a button does not create a player by itself; a join has to be asked for in code.
  joins->joinBehavior = PlayerJoinBehavior::JoinPlayersManually;
  joins->joiningAtStart = false;
  // The same limit as the number of slots built above, so a joined player always has a slot.
  joins->maxPlayerCount = GameManager::kMaxLobbyPlayers;
  gm.playerInputManager = joins;
  // Shares the service's object and gets the GameManager directly, after the service has been
  // handed over.
  service->AddComponent<LobbyJoinControl>()->manager = &gm;
}

}  // namespace horde
