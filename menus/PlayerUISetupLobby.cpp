// PlayerUISetup in the lobby: the player's animal grid over the shared roster, its
// pick mark, the unlock and bought panels, and the character sheet with its stat
// rows, starting weapon block and stat tooltip.
#include <algorithm>
#include <optional>
#include <string>

#include "core/CharacterStats.h"
#include "core/GameManager.h"
#include "core/Item.h"
#include "core/LocalizationManager.h"
#include "core/TextKeys.h"
#include "descriptions/ItemTexts.h"
#include "descriptions/NumberTexts.h"
#include "menus/LobbyLayout.h"
#include "menus/SelectAnimalScript.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRectTransform.h"
#include "platform/ui/UiSelectable.h"
#include "platform/ui/UiText.h"
#include "run/PlayerUISetup.h"
#include "world/MapManager.h"

namespace horde {

namespace {

using namespace menu_state;

// A character id, compared with characterPick; it is not a grid position.
constexpr int32_t kUnicorn = 23;
// Valid positions run from 0 to 23. CursorAnimalButton clamps to this range and PressThisButton
// rejects what lies outside it.
constexpr int32_t kGridPositions = 24;
constexpr int kFramePictureChild = 0, kFrameLabelChild = 1;
constexpr int kUnlockPortraitChild = 1, kUnlockPriceChild = 2, kBoughtPortraitChild = 1;
// The buttons that take the player's focus when the panels open.
constexpr int kUnlockBuyChild = 2, kBoughtCloseChild = 2;
// The weapon panel: the block (its child 0 the rows), the picture and the rank;
// on the limited sheet these sit under the weapon part.
constexpr int kWeaponBlockChild = 0, kWeaponPictureChild = 2, kWeaponRankChild = 3;
// These are child indices of the weapon rows. Damage to range must stay consecutive, because the
// unicorn branch of SetWeaponStats reaches them as kRowDamage + i.
constexpr int kRowName = 0, kRowDamage = 1, kRowCrit = 2, kRowCooldown = 3, kRowKnockback = 4, kRowRange = 5,
              kRowDescription = 6;
constexpr int kKeyboardHintChild = 0, kGamepadHintChild = 1;
constexpr int kTooltipBodyChild = 0, kTooltipTitleChild = 0, kTooltipTextChild = 1;
// The negative y puts the tooltip below the row. DisplayStatTooltip uses the same value again when
// it flips the tooltip above the row.
constexpr float kTooltipOffsetX = 32, kTooltipOffsetY = -50;  // canvas units from the row's pivot
// A stat row in the player's colour: faint under the pointer, clearer under the focus.
constexpr float kRowHoverAlpha = 0.15f, kRowFocusAlpha = 0.35f;

// A plain function, so that it can be handed to CharacterStats and numbers drawn through it come
// from the game's generator.
int GameRange(int lo, int hi) { return GameRandom().Range(lo, hi); }

// A null parent gives a null child, and the helpers below accept null as well. Nested lookups such
// as Child(Child(sheet, a), b) therefore need no check at each level, and a missing parent just
// leaves its part of the screen untouched.
Object* Child(Object* o, int i) { return o ? o->GetChild(i) : nullptr; }
Object* Child(const Handle<Object>& h, int i) { return Child(h.get(), i); }

void Show(Object* o, bool on) {
  if (o) o->SetActive(on);
}
void Show(const Handle<Object>& h, bool on) { Show(h.get(), on); }

void SetText(Object* o, const std::string& text) {
  if (Text* t = o ? o->GetComponent<Text>() : nullptr) t->SetText(text);
}

void SetPicture(Object* o, const std::string& sprite) {
  if (Image* i = o ? o->GetComponent<Image>() : nullptr) i->sprite = sprite;
}

void SetColor(Object* o, Color c) {
  if (Image* i = o ? o->GetComponent<Image>() : nullptr) i->color = c;
}

RectTransform* RectOf(Object* o) { return o ? o->GetComponent<RectTransform>() : nullptr; }

// One row of the stat sheet: the stat block's value, its neutral value and its text.
struct SheetRow {
  // The table index is also the child index in the stat panel, so entries and row objects must be
  // kept in the same order. A null value function makes SetStats skip the row, which is why its
  // text function may be null too.
  float (*value)(const CharacterStats&);
  float neutral;
  std::string (*text)(float);
  const char* unit;
};
// clang-format off
const SheetRow kSheetRows[PlayerUISetup::kStatRows] = {
    {[](const CharacterStats& s) { return s.GetCharacterMaxTotalHealth(); }, CharacterStats::kStandardStartingHealth, PlainNumberText, ""},
    {[](const CharacterStats& s) { return s.HealthRegen; },    0, PlainNumberText, ""},
    {[](const CharacterStats& s) { return s.LifeSteal; },      0, PlainNumberText, ""},
    {[](const CharacterStats& s) { return s.Defense; },        0, PlainNumberText, ""},
    {[](const CharacterStats& s) { return s.MoveSpeed; },      0, PlainNumberText, ""},
    {[](const CharacterStats& s) { return s.BonusMelee; },     0, PlainNumberText, ""},
    {[](const CharacterStats& s) { return s.BonusRanged; },    0, PlainNumberText, ""},
    {[](const CharacterStats& s) { return s.BonusMagic; },     0, PlainNumberText, ""},
    {[](const CharacterStats& s) { return s.Cooldown; },       0, PlainNumberText, ""},
    {[](const CharacterStats& s) { return s.CriticalChance; }, 0, OneDecimalText, ""},
    {[](const CharacterStats& s) { return s.CriticalDamage; }, 0, OneDecimalText, "x"},
    {[](const CharacterStats& s) { return s.Knockback; },      0, PlainNumberText, ""},
    {[](const CharacterStats& s) { return s.Range; },          0, PlainNumberText, ""},
    {[](const CharacterStats& s) { return s.Luck; },           0, PlainNumberText, ""},
    {nullptr, 0, nullptr, ""},  // the bonus XP row, always hidden
    {[](const CharacterStats& s) { return s.BonusEssense; },   0, PlainNumberText, ""},
    {[](const CharacterStats& s) { return s.EssenseMagnet; },  0, PlainNumberText, ""},
    {[](const CharacterStats& s) { return s.Wildsmithing; },   0, PlainNumberText, ""},
};
// clang-format on

}  // namespace

// --- the grid ------------------------------------------------------------------------

void PlayerUISetup::EnablePlayerChooseCharacters() {
  // Opens the grid in a state with no visible pick: the sheets, the pick mark, the next button,
  // the tooltip and the unlock panel are all hidden. A caller that wants an animal shown as picked
  // has to call PressThisButton afterwards, as SetCharacterThatWasBought does.
  Object* panel = Panel_PlayerChooseCharacters.get();
  if (!panel) {
    log::Error("Panel_PlayerChooseCharacters is null!");
    return;
  }
  panel->SetActive(true);
  // From the stored base every time: each opening puts the panel at the same depth.
  Vec3 p = chooseCharactersBasePosition;
  p.z += static_cast<float>(myPlayerNumber) * lobby::kChooseDepthPerPlayer;
  panel->SetLocalPosition(p);
  // Player 0 gets order 10 and player 3 gets 13, so the players' canvases have distinct orders.
  if (Canvas* canvas = panel->GetComponentInParent<Canvas>()) canvas->sortingOrder = 10 + myPlayerNumber;
  GameManager* gm = manager.get();
  const Color color = gm ? gm->GetPlayerColor(myPlayerNumber).value_or(Color::White()) : Color::White();
  if (Object* grid = Panel_PlayerChooseCharactersContent.get())
    for (int i = 0; i < grid->childCount(); ++i) {
      Object* button = grid->GetChild(i);
      // The script's index follows the child order of the grid, so moving a button in the grid
      // changes the index it gets here.
      if (auto* script = button->GetComponent<SelectAnimalScript>()) script->myIndex = i;
      ChangeSelectedColor(button, color);
    }
  for (Object* sheet : {PlayerFullInfoStats.get(), PlayerLimitedInfoStats.get()})
    if (Object* rows = Child(sheet, kSheetStatsChild))
      for (Object* row : rows->children())
        if (Selectable* s = row->GetComponent<Selectable>()) {
          // Only red, green and blue come from the player's colour; the alpha is fixed, so
          // hovering stays fainter than focus for every player colour.
          s->colors.highlightedColor = {color.r, color.g, color.b, kRowHoverAlpha};
          s->colors.selectedColor = s->colors.pressedColor = {color.r, color.g, color.b, kRowFocusAlpha};
        }
  if (gm) gm->RefreshAnimalSelections();
  Show(Panel_CharacterChoosenFullDescription, false);
  Show(Panel_CharacterChoosenLimitedDescription, false);
  Show(CharSelectedMark, false);
  Show(CharacterChoosen_ButtonNext, false);
  // Only player 0 gets a back button; the next button starts hidden for everyone.
  Show(CharacterChoosen_ButtonBack, myPlayerNumber == 0);
  PlaceLobbyPanels();
  StartRoutine(DelayIsInteractableButtons(true));
  Show(CharSelectionStatTooltip, false);
  // The bought panel is deliberately absent from this list of hidden parts:
  // SetCharacterThatWasBought shows it before calling this method and needs it to stay open.
  Show(Child(panel, kUnlockPanelChild), false);
}

void PlayerUISetup::DisablePlayerChooseCharacters() {
  if (Object* panel = Panel_PlayerChooseCharacters.get()) panel->SetActive(false);
  else log::Error("Panel_PlayerChooseCharacters is null!");
  StartRoutine(DelayIsInteractableButtons(false));
}

// Sets the hover and the selected colour alike, so a grid button looks the same under the pointer
// as under the focus. The other colours of the button are left alone.
void PlayerUISetup::ChangeSelectedColor(Object* button, Color color) {
  if (Selectable* s = button ? button->GetComponent<Selectable>() : nullptr) {
    s->colors.highlightedColor = color;
    s->colors.selectedColor = color;
  }
}

void PlayerUISetup::ChangeSelectedAnimalSprite(Object* button, const std::string& picture) { SetPicture(button, picture); }

void PlayerUISetup::SetSelectedAnimalButton(const std::string& picture) {
  if (Object* grid = Panel_PlayerChooseCharactersContent.get())
    for (Object* button : grid->children()) ChangeSelectedAnimalSprite(button, picture);
}

Routine PlayerUISetup::DelayIsInteractableButtons(bool value) {
  // Everything below runs a frame later, after the method that started the routine has finished.
  // The state must therefore be read afresh here and not assumed from the moment of the call.
  co_await NextFrame();
  if (Object* grid = Panel_PlayerChooseCharactersContent.get())
    for (Object* button : grid->children())
      if (Selectable* s = button->GetComponent<Selectable>()) s->SetInteractable(value);
  UiFocus* focus = GetComponent<UiFocus>();
  if (!focus) co_return;
  if (!value) {
    // Only a selection left on the closed grid: the next screen may have given the
    // player's focus its own first button in the meantime.
    Object* selected = focus->selectedObject();
    if (selected && Panel_PlayerChooseCharacters && selected->IsChildOf(Panel_PlayerChooseCharacters.get()))
      focus->SetSelected(nullptr);
    co_return;
  }
  // The player's cursor starts where it was left.
  if (Selectable* s = CursorAnimalButton()) {
    // firstSelected is set along with the selection because PressCloseBuyChar and
    // CloseCharThatWasBought return the focus to it when their panels close.
    focus->firstSelected = s;
    focus->SetSelected(s);
  }
}

Selectable* PlayerUISetup::CursorAnimalButton() const {
  const GameManager* gm = manager.get();
  // A stored cursor of -1 becomes 0 and one of 40 becomes 23, so the lookup stays within the grid
  // positions. Without a manager the cursor falls back to the first button.
  const int32_t cursor = gm ? std::clamp(gm->GetCharSel(myPlayerNumber), 0, kGridPositions - 1) : 0;
  Object* button = Child(Panel_PlayerChooseCharactersContent, cursor);
  return button ? button->GetComponent<Selectable>() : nullptr;
}

// Down from the grid's lower row, and from next and back beside the grid, enters the
// sheet at its first shown stat row.
void PlayerUISetup::PointGridIntoSheet(Object* statsPanel) {
  // Must run after SetStats, which decides which rows are hidden on the limited sheet. If no
  // active row has a Selectable, first stays null and the earlier down targets are cleared, so no
  // link to a hidden row remains.
  Object* grid = Panel_PlayerChooseCharactersContent.get();
  if (!grid || !statsPanel) return;
  Selectable* first = nullptr;
  for (Object* row : statsPanel->children())
    if (row->activeSelf() && (first = row->GetComponent<Selectable>())) break;
  // Starts at the first button of the last row: a roster of 12 columns and 2 rows, for example,
  // would start at index 12. The rows above keep their own navigation.
  for (int i = lobby::kRosterColumns * (lobby::kRosterRows - 1); i < grid->childCount(); ++i)
    if (Selectable* s = grid->GetChild(i)->GetComponent<Selectable>()) s->navigation.selectOnDown = first;
  for (const Handle<Object>* side : {&CharacterChoosen_ButtonNext, &CharacterChoosen_ButtonBack})
    if (Selectable* s = side->get() ? (*side)->GetComponent<Selectable>() : nullptr) s->navigation.selectOnDown = first;
}

// With three or more players the limited sheet is used, with one or two the full one. A missing
// manager or map also means the full sheet. The methods that fill or toggle a sheet ask here, so
// that they agree on which one is in use.
bool PlayerUISetup::UsesLimitedSheet() const {
  const GameManager* gm = manager.get();
  const MapManager* map = gm ? gm->mapManager.get() : nullptr;
  return map && map->GetNumberOfPlayers() >= 3;
}

void PlayerUISetup::PlaceLobbyPanels() {
  const GameManager* gm = manager.get();
  // At least one player is assumed, so FrameCenter is not asked to divide the screen among none.
  const int32_t players = gm ? std::max(gm->GetNumberOfPlayers(), 1) : 1;
  const Vec2 center = lobby::FrameCenter(players, myPlayerNumber);
  // Both sheets and both panels are moved, hidden ones included, so whichever is shown next is
  // already in the player's frame.
  for (const Handle<Object>* h : {&Panel_CharacterChoosenFullDescription, &Panel_CharacterChoosenLimitedDescription})
    if (RectTransform* r = RectOf(h->get())) r->anchoredPosition = center;
  for (int child : {kUnlockPanelChild, kBoughtPanelChild})
    if (RectTransform* r = RectOf(Child(Panel_PlayerChooseCharacters, child))) r->anchoredPosition = center;
}

// --- the pick --------------------------------------------------------------------------

void PlayerUISetup::PressThisButton(int32_t position) {
  // Takes a grid position, not a character id. A locked animal opens the unlock panel and ends
  // there; a playable one becomes the pick, gets the mark and fills the sheet.
  GameManager* gm = manager.get();
  Object* button = Child(Panel_PlayerChooseCharactersContent, position);
  if (!gm || !button || position < 0 || position >= kGridPositions) return;
  auto* script = button->GetComponent<SelectAnimalScript>();
  // The button's own script decides which animal it stands for; the fixed position table is used
  // only when the button has no script.
  const int32_t charId = script ? script->myCharacter : GameManager::CharIdAtPosition(position);
  // This branch returns before characterPick changes, so looking at a locked animal leaves an
  // earlier pick, its mark and its sheet as they were.
  if (!gm->IsPositionPlayable(position)) {
    Object* unlock = Child(Panel_PlayerChooseCharacters, kUnlockPanelChild);
    Show(unlock, true);
    RefreshCharacterToUnlock(charId);
    // The focus moves to the buy button, since the selection would otherwise stay on the grid
    // button behind the panel.
    if (UiFocus* focus = GetComponent<UiFocus>())
      if (Object* buy = Child(unlock, kUnlockBuyChild)) focus->SetSelected(buy->GetComponent<Selectable>());
    return;
  }
  characterPick = charId;
  const int32_t players = std::max(gm->GetNumberOfPlayers(), 1);
  const Color color = gm->GetPlayerColor(myPlayerNumber).value_or(Color::White());
  if (Object* mark = CharSelectedMark.get()) {
    SetColor(mark, color);
    RectTransform* markRect = RectOf(mark);
    RectTransform* buttonRect = RectOf(button);
    if (markRect && buttonRect) {
      // The position is copied first and the player's offset added second; in the other order the
      // copy would overwrite the offset. Adding it to anchoredPosition keeps the offset in the
      // mark's own layout units. It depends on the player, so marks of several players on one
      // animal can be told apart.
      markRect->SetPosition(buttonRect->position());
      markRect->anchoredPosition = markRect->anchoredPosition + lobby::PickMarkOffset(players, myPlayerNumber);
    }
    const float scale = lobby::PickMarkScale(players);
    mark->SetLocalScale({scale, scale, 1});
    mark->SetActive(true);
  }
  const bool limited = UsesLimitedSheet();
  Object* frame = limited ? Panel_CharacterChoosenLimitedDescription.get() : Panel_CharacterChoosenFullDescription.get();
  // The other variant is hidden so that a sheet left from a different number of players doesn't
  // stay next to the current one.
  Show(limited ? Panel_CharacterChoosenFullDescription : Panel_CharacterChoosenLimitedDescription, false);
  PlaceLobbyPanels();
  if (frame) {
    frame->SetActive(true);
    SetColor(Child(frame, kFramePictureChild), color);
    SetText(Child(frame, kFrameLabelChild), Translate(PlayerLabelKey(myPlayerNumber)));
  }
  // The sheet is filled after its frame is active, and the manager's check comes last, when
  // characterPick already holds the new animal.
  RefreshCharacterSelected();
  gm->CheckForNextGameAfterCharPick();
}

void PlayerUISetup::RefreshCharacterToUnlock(int32_t charId) {
  // Remembers the animal on offer for PressBuyCharWithGems and SetCharacterThatWasBought. It is
  // stored before the checks, so it is set even when there is no panel to fill.
  tempCharSelected = charId;
  GameManager* gm = manager.get();
  Object* unlock = Child(Panel_PlayerChooseCharacters, kUnlockPanelChild);
  if (!gm || !unlock) return;
  SetPicture(Child(unlock, kUnlockPortraitChild), gm->GetCharDisplayUISprites(charId));
  // An animal without a gem price gets an empty price text, and PressBuyCharWithGems then does
  // nothing for it.
  const std::optional<int32_t> price = gm->GetGemPriceForAnimal(charId);
  SetText(Child(Child(unlock, kUnlockPriceChild), 0), price ? std::to_string(*price) : std::string{});
}

void PlayerUISetup::PressBuyCharWithGems() {
  GameManager* gm = manager.get();
  if (!gm || tempCharSelected < 0) return;
  const std::optional<int32_t> price = gm->GetGemPriceForAnimal(tempCharSelected);
  if (!price) return;
  // Having exactly the price is enough: 50 gems buy an animal that costs 50, while 49 only play
  // the reject sound and change nothing.
  if (gm->totalGems < *price) {
    gm->PlaySound("rejectSound");
    return;
  }
  gm->SpendGems(*price);  // writes "totalGems"
  gm->RefreshGemsAndLoot();
  // Must come before SetCharacterThatWasBought, because that presses the animal's button, and
  // PressThisButton asks again whether the position is playable. An animal still counted as locked
  // would bring the unlock panel back instead of being picked.
  gm->UnlockCharacter(tempCharSelected, false);
  // Only the buyer's panel shows the bought animal and picks it.
  SetCharacterThatWasBought();
}

void PlayerUISetup::PressCloseBuyChar() {
  if (GameManager* gm = manager.get()) gm->PlaySound("soundClick");
  Show(Child(Panel_PlayerChooseCharacters, kUnlockPanelChild), false);
  if (UiFocus* focus = GetComponent<UiFocus>()) focus->SetSelected(focus->firstSelected.get());
}

void PlayerUISetup::SetCharacterThatWasBought() {
  GameManager* gm = manager.get();
  // The value -1 means that no animal has been offered yet.
  if (!gm || tempCharSelected == -1) return;
  Show(Child(Panel_PlayerChooseCharacters, kUnlockPanelChild), false);
  Object* bought = Child(Panel_PlayerChooseCharacters, kBoughtPanelChild);
  Show(bought, true);
  SetPicture(Child(bought, kBoughtPortraitChild), gm->GetCharDisplayUISprites(tempCharSelected));
  // The grid is addressed by position while the purchase is kept as a character id, so the id is
  // converted before the button is pressed.
  const int32_t position = GameManager::PositionOfCharId(tempCharSelected);
  gm->RefreshCharacterToBeUsed();
  // Reopening hides the sheets and the pick mark, so it has to come before the press that shows
  // them again for the new animal.
  EnablePlayerChooseCharacters();
  PressThisButton(position);
  // The bought panel lies over the grid, so its close button is selected after the press.
  if (UiFocus* focus = GetComponent<UiFocus>())
    if (Object* close = Child(bought, kBoughtCloseChild)) focus->SetSelected(close->GetComponent<Selectable>());
}

void PlayerUISetup::CloseCharThatWasBought() {
  Show(Child(Panel_PlayerChooseCharacters, kBoughtPanelChild), false);
  if (UiFocus* focus = GetComponent<UiFocus>()) focus->SetSelected(focus->firstSelected.get());
}

void PlayerUISetup::HideUnlockTooltip() { Show(CharSelection_InfoOnLock, false); }

void PlayerUISetup::PressNextFromChooseCharacters() {
  if (GameManager* gm = manager.get()) gm->PressNextFromChooseCharacters();
}

void PlayerUISetup::PressBackFromChooseCharacters() {
  if (GameManager* gm = manager.get()) gm->PressBackFromPlayerChooseChar();
}

// --- the character sheet ------------------------------------------------------------------

void PlayerUISetup::RefreshCharacterSelected() {
  // Fills the sheet for characterPick and does nothing while that is negative, which stands for no
  // pick. It changes only the sheet in use; PressThisButton shows and hides the frames.
  GameManager* gm = manager.get();
  if (!gm || characterPick < 0) return;
  const CharacterStats stats(characterPick, GameRange);
  const bool limited = UsesLimitedSheet();
  Object* sheet = limited ? PlayerLimitedInfoStats.get() : PlayerFullInfoStats.get();
  if (!sheet) return;
  SetText(Child(sheet, kSheetNameChild), Translate(stats.Name));
  Object* portrait = Child(sheet, kSheetPortraitChild);
  SetColor(portrait, gm->GetPlayerColor(myPlayerNumber).value_or(Color::White()));
  SetPicture(Child(portrait, 0), gm->GetCharDisplayUISprites(characterPick));
  // The description key is the name key with Desc appended, so renaming a character's key means
  // renaming both.
  SetText(Child(Child(sheet, kSheetDescChild), 0), Translate(stats.Name + "Desc"));
  Object* weaponPanel = Child(sheet, kSheetWeaponChild);
  // On the full sheet the weapon's picture, rank and rows are direct children of the panel. On the
  // limited sheet they sit one level deeper, beside the key hints that share the panel.
  Object* weaponPart = limited ? Child(weaponPanel, kWeaponPartChild) : weaponPanel;
  if (!stats.WeaponItems.empty())
    SetPicture(Child(weaponPart, kWeaponPictureChild), gm->GetItemWeaponAccordingToItem(stats.WeaponItems.front()->ItemID));
  // The order matters: SetStats settles which rows are visible, then PointGridIntoSheet links the
  // grid to the first of them.
  SetStats(Child(sheet, kSheetStatsChild), stats, limited);
  PointGridIntoSheet(Child(sheet, kSheetStatsChild));
  SetWeaponStats(weaponPanel, stats);
  if (limited) {
    // Each hint appears only for its own kind of input; for any other value of MyKeyHints both
    // stay hidden.
    const KeyHints keys = MyKeyHints();
    Object* hints = Child(weaponPanel, kHintPartChild);
    Show(Child(hints, kKeyboardHintChild), keys == KeyHints::kKeyboard);
    Show(Child(hints, kGamepadHintChild), keys == KeyHints::kGamepad);
  }
}

void PlayerUISetup::SetStats(Object* statsPanel, const CharacterStats& stats, bool limited) {
  if (!statsPanel) return;
  // All rows are switched on first, because the previous animal may have hidden some on the
  // limited sheet. Without this a row hidden once would stay hidden for the next animal.
  for (Object* row : statsPanel->children()) row->SetActive(true);
  for (int i = 0; i < kStatRows; ++i) {
    const SheetRow& r = kSheetRows[i];
    Object* row = statsPanel->GetChild(i);
    if (!row || !r.value) continue;
    const float v = r.value(stats);
    const std::string number = r.text(v) + r.unit;
    // The colour comes from the comparison with the neutral value, but the text shows the stat
    // itself and not the difference. A defence of 5 reads 5 in the positive colour and -3 reads -3
    // in the negative one. A 0 is plain on the full sheet, while the limited sheet drops the row
    // to save room.
    if (v > r.neutral) SetText(Child(row, 0), PositiveColor + number + EndColor);
    else if (v < r.neutral) SetText(Child(row, 0), NegativeColor + number + EndColor);
    else if (limited) row->SetActive(false);
    else SetText(Child(row, 0), number);
  }
  // Needed after the loops, since the first one switches this row on and the second skips it.
  Show(statsPanel->GetChild(kBonusXPRow), false);
}

std::string PlayerUISetup::GetWeaponClassFormatted(const Item& weapon) const {
  return ClassText(static_cast<int32_t>(weapon.ClassWeapon()));
}

void PlayerUISetup::SetWeaponStats(Object* weaponPanel, const CharacterStats& stats) {
  GameManager* gm = manager.get();
  // Without a weapon the rows keep their earlier contents. Only the first weapon of the animal is
  // described, though the list may hold more.
  if (!weaponPanel || !gm || stats.WeaponItems.empty()) return;
  const Item& w = *stats.WeaponItems.front();
  const bool limited = UsesLimitedSheet();
  Object* part = limited ? Child(weaponPanel, kWeaponPartChild) : weaponPanel;
  SetText(Child(part, kWeaponRankChild), gm->GetWeaponRankFormatted(w));
  Object* rows = Child(Child(part, kWeaponBlockChild), 0);
  const ColorTags tags{PositiveColor, NegativeColor, EndColor};
  auto row = [&](int i) { return Child(rows, i); };
  auto bold = [](const std::string& label, const std::string& value) { return label + ": <b>" + value + "</b>"; };

  SetText(row(kRowName), "<b>" + Translate(w.Name) + "</b> (" + GetWeaponClassFormatted(w) + ")");
  // The animal's own stats from its fresh stat block: the table's values, no items.
  float bonus = 0;
  // The class picks which stat counts, and the weapon's multiplier scales it. With BonusMelee 10,
  // a multiplier of 0.5 and a weapon damage of 20, the bonus is 5 and the damage row compares 20
  // with 25. A class not listed gets no bonus.
  switch (w.ClassWeapon()) {
    case Item::WeaponClass::MELEE: bonus = stats.BonusMelee * w.WeaponDamageMultiplier(); break;
    case Item::WeaponClass::RANGED: bonus = stats.BonusRanged * w.WeaponDamageMultiplier(); break;
    case Item::WeaponClass::MAGIC: bonus = stats.BonusMagic * w.WeaponDamageMultiplier(); break;
    case Item::WeaponClass::PLACEABLE:
      // No penalty divides nothing.
      if (gm->wildSmithingAttackPenalty > 0) bonus = stats.Wildsmithing / gm->wildSmithingAttackPenalty;
      break;
  }
  const float base = w.WeaponDamage, effective = w.WeaponDamage + bonus;
  SetText(row(kRowDamage), bold(Translate(TextKey::kDamage),
                                ComparedValue(base, effective, Better::Higher, WholeNumberText, PlainNumberText, "", tags)));
  // Critical damage and chance are plain sums of the weapon's and the animal's values, not
  // products.
  const std::string critDamage = ComparedValue(w.CriticalDamage, w.CriticalDamage + stats.CriticalDamage, Better::Higher,
                                               OneDecimalText, OneDecimalText, "x", tags);
  const std::string critChance = ComparedValue(w.CriticalChance, w.CriticalChance + stats.CriticalChance, Better::Higher,
                                               OneDecimalText, OneDecimalText, "%", tags);
  SetText(row(kRowCrit), bold(Translate(TextKey::kCritSmall), critDamage + " " + critChance));
  // The stat is a percentage taken off the weapon's time: 2 seconds with a stat of 25 become 1.5,
  // and a stat of -10 makes them 2.2. Fewer seconds are an improvement, hence Better::Lower in the
  // comparison.
  const float cooldown = w.Cooldown - w.Cooldown * stats.Cooldown / 100;
  SetText(row(kRowCooldown), bold(Translate(TextKey::kCooldownWeapon),
                                  ComparedValue(w.Cooldown, cooldown, Better::Lower, TwoDecimalText, TwoDecimalText, "s", tags)));
  SetText(row(kRowKnockback), bold(Translate(TextKey::kKnockback),
                                   ComparedValue(w.Knockback, w.Knockback + stats.Knockback, Better::Higher, WholeNumberText,
                                                 WholeNumberText, "", tags)));
  // The weapon's own value decides, not the sum. A weapon with knockback 0 keeps the row hidden
  // even if the animal adds 5; the range row below follows the same rule.
  Show(row(kRowKnockback), w.Knockback > 0);
  SetText(row(kRowRange), bold(Translate(TextKey::kRange), ComparedValue(w.Range, w.Range + stats.Range, Better::Higher,
                                                                          WholeNumberText, WholeNumberText, "", tags)));
  Show(row(kRowRange), w.Range > 0);
  const std::string desc = Translate(w.Name + "Desc");
  SetText(row(kRowDescription), desc);
  Show(row(kRowDescription), !desc.empty());

  // Has to come after the normal filling, because it overwrites both the rows above and the
  // picture that RefreshCharacterSelected set before calling this method.
  if (characterPick == kUnicorn) {
    // The unicorn's weapon stays a surprise until the run.
    SetPicture(Child(part, kWeaponPictureChild), gm->unknow_misterySprite);
    SetText(row(kRowName), "???");
    const TextKey keys[] = {TextKey::kDamage, TextKey::kCritSmall, TextKey::kCooldownWeapon, TextKey::kKnockback,
                            TextKey::kRange};
    // The keys are listed in row order from damage to range. Only the texts change, so a knockback
    // or range row hidden above stays hidden.
    for (int i = 0; i < 5; ++i) SetText(row(kRowDamage + i), Translate(keys[i]) + ": ???");
    Show(row(kRowDescription), false);
  }
  RefreshItemsTooltips(weaponPanel);
}

void PlayerUISetup::RefreshItemsTooltips(Object* panel) {
  if (panel) StartRoutine(RefreshPanelRoutine(panel));
}

// Activates the panel, forces a layout and hides it, then repeats this a frame later and leaves
// the panel active. The panel is taken as a handle and fetched again after the wait, so one
// destroyed in between is skipped.
Routine PlayerUISetup::RefreshPanelRoutine(Handle<Object> panel) {
  Engine& e = engine();
  if (Object* p = panel.get()) {
    p->SetActive(true);
    Canvas::ForceUpdateCanvases(e);
    p->SetActive(false);
  }
  co_await NextFrame();
  if (Object* p = panel.get()) {
    p->SetActive(true);
    Canvas::ForceUpdateCanvases(e);
    p->SetActive(false);
    p->SetActive(true);
  }
}

void PlayerUISetup::DisplayStatTooltip(const std::string& statKey, Vec3 position) {
  Object* tooltip = CharSelectionStatTooltip.get();
  if (!tooltip) return;
  tooltip->SetActive(true);
  if (RectTransform* rect = RectOf(tooltip)) {
    const Canvas* canvas = tooltip->GetComponentInParent<Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // The offset is in canvas units while the position is not, so it is multiplied by the canvas
    // scale: at a scale of 1.5 the tooltip sits 48 to the right and 75 down.
    rect->SetPosition({position.x + kTooltipOffsetX * scale, position.y + kTooltipOffsetY * scale});
    // Kept inside the player's own frame (the other players' sheets lie around it):
    // a row near its right edge opens it inwards, one near its bottom above the row.
    const RectTransform* frame = nullptr;
    for (const Handle<Object>* h : {&Panel_CharacterChoosenFullDescription, &Panel_CharacterChoosenLimitedDescription})
      if (h->get() && (*h)->activeInHierarchy()) frame = RectOf(h->get());
    if (canvas) {
      // Both rectangles are in canvas units, like the shift that is added to anchoredPosition.
      // With no visible frame the whole canvas is the limit.
      const Rect area = frame ? frame->canvasRect() : canvas->rect(), r = rect->canvasRect();
      Vec2 shift{};
      // In an area from 0 to 400, a tooltip from 350 to 450 moves by -50. One from 100 to 600 is
      // wider than the area, so max picks -100 over -200 and its left edge stops at 0.
      if (r.xMax() > area.xMax()) shift.x = std::max(area.xMax() - r.xMax(), area.xMin() - r.xMin());
      // Raises the tooltip by its height plus twice the 50-unit drop: a height of 80 gives 180.
      // The min stops it at the top of the area when there is less room than that.
      if (r.yMin() < area.yMin()) shift.y = std::min(r.height - 2 * kTooltipOffsetY, area.yMax() - r.yMax());
      rect->anchoredPosition = rect->anchoredPosition + shift;
    }
  }
  Object* body = Child(tooltip, kTooltipBodyChild);
  SetText(Child(body, kTooltipTitleChild), Translate(statKey));
  SetText(Child(body, kTooltipTextChild), Translate(statKey + "Desc"));
  RefreshTooltipStat();
}

void PlayerUISetup::RefreshTooltipStat() {
  if (Object* tooltip = CharSelectionStatTooltip.get()) StartRoutine(RefreshPanelRoutine(tooltip));
}

void PlayerUISetup::HideStatTooltip() { Show(CharSelectionStatTooltip, false); }

void PlayerUISetup::Press_HoldActionX(int32_t playerIndex) {
  // The call names a player, and a press by another player must not switch this one's sheet.
  if (playerIndex == myPlayerNumber) ShowWeaponPart(true);
}

void PlayerUISetup::Press_StopHoldActionX(int32_t playerIndex) {
  if (playerIndex == myPlayerNumber) ShowWeaponPart(false);
}

void PlayerUISetup::ShowWeaponPart(bool shown) {
  const GameManager* gm = manager.get();
  // Holding the action matters only on the limited sheet in the character menu, as the full sheet
  // shows its weapon at all times.
  if (!gm || gm->currentMenuDisplaying != kChooseCharacter || !UsesLimitedSheet()) return;
  Object* weaponPanel = Child(PlayerLimitedInfoStats, kSheetWeaponChild);
  // The weapon part and the key hints take turns in the same panel, so the two calls must use
  // opposite values.
  Show(Child(weaponPanel, kWeaponPartChild), shown);
  Show(Child(weaponPanel, kHintPartChild), !shown);
}

}  // namespace horde
