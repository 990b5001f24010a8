#include "scenes/PlayerPanels.h"

#include <string>

#include "core/GameManager.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRectTransform.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiPlayerInput.h"
#include "run/CardNumber.h"
#include "run/PlayerUISetup.h"
#include "run/WeaponCooldownUI.h"
#include "run/WeaponSelectionScript.h"
#include "scenes/LevelUpParts.h"
#include "scenes/PanelWidgets.h"

namespace horde {

namespace {

using namespace panel;

// Sizes in canvas units of the 1920 x 1080 reference canvas. Texts are at least 28
// units: 18 pixels on a 1280 x 720 screen.
constexpr Vec2 kPositionSize{620, 150};
constexpr float kScreenMargin = 20;
// A slot is a card: the weapon's picture at the top, its rank numeral on a line of its
// own under it, so the numeral never covers the picture.
constexpr Vec2 kSlotSize{70, 86};
constexpr float kSlotStep = 75;
constexpr float kSlotPicture = 48, kSlotInset = 4, kRankLine = 34;  // a 28-unit line
static_assert(kSlotInset + kSlotPicture + kRankLine <= kSlotSize.y);
constexpr float kSlotRowTop = 60;  // under the name and health
constexpr float kSelectionMargin = 4;  // the selection frame around a slot, still inside the panel
static_assert(kSlotRowTop + kSlotSize.y + kSelectionMargin <= kPositionSize.y);
constexpr int kSlots = 8;  // five starting places and three from the permanent upgrade
constexpr Vec2 kBoostSize{184, 50};  // the boost's picture, then its count and time on a plate
constexpr float kBoostPicture = 50, kBoostGap = 8;
constexpr float kTeamPanel = 540;  // between the top positions, 640 units apart on 16:9
constexpr float kEssenceWidth = 170, kCounterGap = 14;
constexpr Vec2 kCardSize{124, 165};
constexpr float kCardStepX = 136, kCardStepY = 179;
constexpr int kCardColumns = 8;
constexpr int kPlayerCanvasOrder = 1;  // over the gameplay canvas and its level-up cards

constexpr Color kPanelBack{0.05f, 0.05f, 0.07f, 0.62f};
constexpr Color kHealthBack{0.45f, 0.06f, 0.08f, 0.85f};
constexpr Color kSlotTint{0.85f, 0.85f, 0.9f, 1};  // over the frame picture
constexpr Color kCooldownShade{0, 0, 0, 0.6f};
constexpr Color kSelectionFrame{1, 0.85f, 0.2f, 0.9f};
constexpr Color kBarBack{0.12f, 0.1f, 0.1f, 0.9f};
constexpr Color kXpFill{1, 0.835f, 0, 1};
constexpr Color kDim{0, 0, 0, 0.6f};
constexpr Color kWhite = Color::White();
constexpr const char* kSlotFrameShape = "cardPlain";  // the frame of a carried weapon

// Anchor and pivot of each panel position's corner: top-left, top-right, bottom-left,
// bottom-right, and the direction from the corner into the screen.
struct Corner {
  Vec2 anchor;
  Vec2 inward;
};
constexpr Corner kCorners[PlayerUISetup::kPanelPositions] = {
    {{0, 1}, {1, -1}}, {{1, 1}, {-1, -1}}, {{0, 0}, {1, 1}}, {{1, 0}, {-1, 1}}};

constexpr Vec2 kCentre{0.5f, 0.5f};

// A weapon slot: frame, picture, rank, cooldown overlay, two place hints, selection frame.
void BuildSlot(Object* row, int k, PlayerUISetup& ui) {
  Object* slot = Placed(row, "WeaponSlot", {static_cast<float>(k) * kSlotStep, 0}, kSlotSize);
  Picture(slot, "", kSlotTint, true);
  // During a level-up a press on a carried weapon asks to remove it.
  Handle<PlayerUISetup> self(&ui);
  Button* press = slot->AddComponent<Button>();
  press->onClick = [self] {
    if (PlayerUISetup* p = self.get()) p->PressLockUnlockItem();
  };
  // In play no slot takes a press, and its frame keeps its own look.
  press->colors.disabledColor = press->colors.normalColor;
  slot->AddComponent<WeaponSelectionScript>()->myIndex = k;
  // Pivot in the picture's centre: an evolution's punch swells it about its middle.
  Picture(Widget(slot, "WeaponPicture", {0.5f, 1}, kCentre, {0, -kSlotInset - kSlotPicture / 2},
                 {kSlotPicture, kSlotPicture}),
          "");
  Label(Widget(slot, "Rank", {0.5f, 0}, {0.5f, 0}, {0, 0}, {kSlotSize.x - kSlotInset, kRankLine}), 28,
        UiAlignment::LowerCenter, true);
  Object* cooldown = Centred(slot, "Cooldown", {}, kSlotSize);
  // The shade takes the frame's own shape, so it darkens the slot, not a square around it.
  Image* shade = Picture(cooldown, kSlotFrameShape, kCooldownShade);
  shade->fillMethod = FillMethod::Radial360;
  shade->fillOrigin = 2;
  shade->fillAmount = 0;
  cooldown->AddComponent<WeaponCooldownUI>();
  Picture(Hidden(Placed(slot, "GamepadHint", {-6, 6}, {30, 30})), "");
  Picture(Hidden(Placed(slot, "KeyboardHint", {-6, 6}, {30, 30})), "");
  Picture(Hidden(Centred(slot, "SelectionFrame", {}, kSlotSize + Vec2{2 * kSelectionMargin, 2 * kSelectionMargin})), "slotSelection", kSelectionFrame);
  slot->SetActive(false);
}

// A boost button: the button is the boost's picture, which shows what it is even with
// none in stock; then two key hints on its corner and, to its right, the plate that
// comes up with a count or a running boost, the time left and the count.
Object* BuildBoost(Object* parent, const char* name, Vec2 topLeft, const char* picture, const char* gamepadKey,
                   const char* keyboardKey) {
  Object* b = Placed(parent, name, topLeft, {kBoostPicture, kBoostPicture});
  Picture(b, picture, kWhite, true);
  b->AddComponent<Button>();
  Picture(Hidden(Placed(b, "GamepadHint", {-8, 8}, {28, 28})), gamepadKey);
  Picture(Hidden(Placed(b, "KeyboardHint", {-8, 8}, {28, 28})), keyboardKey);
  const float plate = kBoostSize.x - kBoostPicture - 4;
  Picture(Hidden(Placed(b, "Plate", {kBoostPicture + 4, 0}, {plate, kBoostSize.y})), "", kPanelBack);
  // The time left in gold, apart from the white count beside it.
  Label(Hidden(Placed(b, "TimeLeft", {kBoostSize.x - 84, -2}, {80, 46})), 28, UiAlignment::MiddleRight, true)->color =
      kXpFill;
  Label(Hidden(Placed(b, "Count", {kBoostPicture + 10, -2}, {40, 46})), 28, UiAlignment::MiddleLeft, true);
  return b;
}

Object* BuildPosition(Object* canvas, int index, PlayerUISetup& ui) {
  static const char* kNames[] = {"PlayerInfoPanel_Pos1", "PlayerInfoPanel_Pos2", "PlayerInfoPanel_Pos3",
                                 "PlayerInfoPanel_Pos4"};
  const Corner& c = kCorners[index];
  Object* pos = Widget(canvas, kNames[index], c.anchor, c.anchor,
                       {c.inward.x * kScreenMargin, c.inward.y * kScreenMargin}, kPositionSize);
  Picture(pos, "", kPanelBack);
  // 0 name, 1 health box (0 text, 1 heart), 2 slot row.
  Label(Placed(pos, "Name", {16, -8}, {330, 48}), 32, UiAlignment::MiddleLeft, true);
  Object* health = Placed(pos, "Health", {352, -8}, {122, 48});
  Picture(health, "", kHealthBack);
  Label(Widget(health, "HealthText", {1, 0.5f}, {1, 0.5f}, {-8, 0}, {76, 44}), 32, UiAlignment::MiddleRight, true);
  Picture(Widget(health, "Heart", {0, 0.5f}, {0, 0.5f}, {6, 0}, {34, 34}), "heart");
  Object* row = Placed(pos, "WeaponSlots", {12, -kSlotRowTop}, {kSlotStep * kSlots, kSlotSize.y});
  for (int k = 0; k < kSlots; ++k) BuildSlot(row, k, ui);
  // 3 to 5: the level-up parts and the remove-ability confirmation.
  BuildLevelUpParts(*pos, index, ui);
  pos->SetActive(false);
  return pos;
}

}  // namespace

void BuildPlayerPanels(Object& root, PlayerUISetup& ui) {
  Object* canvas = root.engine().CreateObject("PlayerCanvas", &root);
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>()->sortingOrder = kPlayerCanvasOrder;
  ui.myCanvas = canvas;
  Handle<PlayerUISetup> self(&ui);

  Object* positions[PlayerUISetup::kPanelPositions];
  for (int i = 0; i < PlayerUISetup::kPanelPositions; ++i) positions[i] = BuildPosition(canvas, i, ui);
  ui.PlayerInfoPanel_Pos1 = positions[0];
  ui.PlayerInfoPanel_Pos2 = positions[1];
  ui.PlayerInfoPanel_Pos3 = positions[2];
  ui.PlayerInfoPanel_Pos4 = positions[3];

  // Player 1's boost buttons, in a row under position 1.
  Object* boosts = Placed(positions[0], "BoostButtons", {0, -kPositionSize.y - kBoostGap},
                          {2 * kBoostSize.x + kBoostGap, kBoostSize.y});
  Object* adrenaline = BuildBoost(boosts, "ButtonAdrenaline", {0, 0}, "adrenalineBoost", "left bumper", "Q");
  Object* pills = BuildBoost(boosts, "ButtonPills", {kBoostSize.x + kBoostGap, 0}, "pillsBoost", "right bumper", "E");
  adrenaline->GetComponent<Button>()->onClick = [self] {
    if (PlayerUISetup* p = self.get()) p->PressUseAdrenaline();
  };
  pills->GetComponent<Button>()->onClick = [self] {
    if (PlayerUISetup* p = self.get()) p->PressUsePills();
  };
  ui.ButtonAdrenaline = adrenaline;
  ui.ButtonPills = pills;

  Object* settings = Widget(canvas, "Show_SettingsOnGame", {0.5f, 0}, {0.5f, 0}, {0, kScreenMargin}, {72, 72});
  Picture(settings, "settingsGear", kWhite, true);
  settings->AddComponent<Button>()->onClick = [self] {
    if (PlayerUISetup* p = self.get()) p->PressSettings();
  };
  settings->SetActive(false);
  ui.Show_SettingsOnGame = settings;

  // The player's card buttons lie over the shared display.
  Object* cards = Hidden(Centred(canvas, "Panel_PlayerChooseItems", {}, {kCardStepX * kCardColumns, kCardStepY * 3}));
  BuildCardButtons(*cards, ui, kCardStepX, kCardStepY, kCardColumns, kCardSize);
  ui.Panel_PlayerChooseItems = cards;

  // The player's own focus, limited to its canvas, driven by its own "UI" actions.
  auto* focus = root.AddComponent<UiFocus>();
  focus->root = canvas;
  root.AddComponent<UiPlayerInput>();
}

// --- the gameplay canvas's run panels -----------------------------------------------------------

namespace {

void BuildTeamPanel(Object* canvas, GameManager& gm) {
  Object* panel = Widget(canvas, "PlayersInfoCollectedStuffPanel", {0.5f, 1}, {0.5f, 1}, {0, -16}, {kTeamPanel, 132});
  Picture(panel, "", kPanelBack);
  // 0 essence and 1 loot: an icon with its text as child 0.
  auto counter = [panel](const char* name, float x, const char* icon, float width) {
    Object* o = Placed(panel, name, {x, -82}, {40, 40});
    Picture(o, icon);
    Label(Widget(o, "Value", {1, 0.5f}, {0, 0.5f}, {6, 0}, {width, 40}), 30, UiAlignment::MiddleLeft, true);
    return o;
  };
  // Seven digits of essence in the widest digits of any language's font, four of loot.
  counter("Essence", 12, "essenceIcon", kEssenceWidth);
  counter("Loot", 12 + 40 + 6 + kEssenceWidth + kCounterGap, "lootIcon", 90);
  // 2 level text and 3 XP bar.
  constexpr float kInner = kTeamPanel - 40;
  Label(Placed(panel, "Level", {20, -6}, {kInner, 42}), 32, UiAlignment::MiddleCenter, true);
  Object* bar = Placed(panel, "XpBar", {20, -54}, {kInner, 16});
  Picture(bar, "", kBarBack);
  Image* fill = Picture(Centred(bar, "Fill", {}, {kInner, 16}), "", kXpFill);
  fill->fillMethod = FillMethod::Horizontal;
  fill->fillAmount = 0;
  // 4 free rerolls: the text, its icon as its child 0.
  Object* rerolls = Placed(panel, "FreeRerolls", {kTeamPanel - 80, -82}, {70, 40});
  Label(rerolls, 30, UiAlignment::MiddleLeft, true);
  Picture(Widget(rerolls, "Icon", {0, 0.5f}, {1, 0.5f}, {-6, 0}, {40, 40}), "rerollIcon");
  panel->SetActive(false);
  gm.PlayersInfoCollectedStuffPanel = panel;
}

void BuildCard(Object* display, int k) {
  const float x = (static_cast<float>(k % kCardColumns) - (kCardColumns - 1) * 0.5f) * kCardStepX;
  const float y = (1 - static_cast<float>(k / kCardColumns)) * kCardStepY;
  Object* card = Centred(display, "Card", {x, y}, kCardSize);
  Picture(card, "", kWhite);
  card->AddComponent<CardNumber>()->cardNumber = k;
  Object* picture = Centred(card, "Picture", {0, 10}, {104, 104});
  Picture(picture, "");
  Picture(Hidden(Widget(picture, "OwnerHead", {1, 1}, {0.5f, 0.5f}, {0, 0}, {46, 46})), "");
  Label(Hidden(Widget(card, "Count", {0.5f, 0}, {0.5f, 0}, {0, 4}, {120, 32})), 28, UiAlignment::LowerCenter, true);
  Picture(Hidden(Widget(card, "Lock", {0, 1}, {0.5f, 0.5f}, {4, -4}, {44, 44})), "lockMark");
  card->SetActive(false);
}

}  // namespace

void BuildLevelUpPanels(Engine& engine, Object& canvas, GameManager& gm) {
  Object* dim = engine.CreateObject("GamePausedBackground", &canvas);
  dim->AddComponent<RectTransform>()->Set({0, 0}, {1, 1}, kCentre, {}, {});
  Picture(dim, "", kDim, true);
  Label(Hidden(Centred(dim, "Countdown", {0, 60}, {600, 220})), 180, UiAlignment::MiddleCenter, true);
  dim->SetActive(false);
  gm.GamePausedBackground = dim;

  BuildTeamPanel(&canvas, gm);

  Object* panel = engine.CreateObject("ChooseUpgradesPanel", &canvas);
  panel->AddComponent<RectTransform>()->Set({0, 0}, {1, 1}, kCentre, {}, {});
  Object* display = Centred(panel, "InstinctsToChooseContent", {}, {kCardStepX * kCardColumns, kCardStepY * 3});
  for (int k = 0; k < GameManager::kMaxCards; ++k) BuildCard(display, k);
  panel->SetActive(false);
  gm.ChooseUpgradesPanel = panel;
  gm.InstinctsToChooseContent = display;

  // Players 1 to 4: blue, red, green, yellow.
  gm.uiDisplay_loot_icon_item = "cardLootBack";  // "lootIcon" is the team panel's coin
  gm.playerColors = {{0.3f, 0.62f, 1, 1}, {1, 0.36f, 0.33f, 1}, {0.38f, 0.9f, 0.4f, 1}, {1, 0.86f, 0.25f, 1}};
  // The place actions' keys and buttons (the "UI" map's ActionA to ActionY).
  gm.keyboardKeysSprite = {"1", "2", "3", "4"};
  gm.gamepadButtonSprite = {"A", "B", "X", "Y"};
  // The level-up part's keys: the page toggle (Q, entry 4), the lock (E) and ready (R, entry 6).
  gm.keyboardKeysSprite.insert(gm.keyboardKeysSprite.end(), {"Q", "E", "R"});
}

}  // namespace horde
