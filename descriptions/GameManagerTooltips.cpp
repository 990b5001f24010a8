// The six tooltips: the unlock shop's entry, the golden pin, the level-up card, the
// stat explanation, the equipped weapon and the inventory entry. Each switches its
// tooltip's sections and writes the texts of ItemTexts.h into them; the viewer is the
// player's own character, so the same card reads differently for different players.
#include <array>
#include <string>

#include "core/CharacterStats.h"
#include "core/GameManager.h"
#include "core/Item.h"
#include "core/LocalizationManager.h"
#include "core/TextKeys.h"
#include "descriptions/ItemTexts.h"
#include "platform/Object.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "player/CharacterObject.h"
#include "player/PlayerController.h"
#include "run/PlayerUISetup.h"
#include "scenes/Tooltips.h"
#include "world/MapManager.h"

namespace horde {

namespace {

using G = GameManager;

constexpr int kUnlockShopTooltipChild = 6;  // of Panel_AbilitiesAndBonus
constexpr int32_t kTopWeaponLevel = 10;     // the upgrade hint's last level

// Member pointers rather than handles, so a player number picks the field of whichever GameManager
// is asked; entry 0 is player 1's tooltip.
constexpr std::array<Handle<Object> G::*, 4> kItemTooltips = {&G::ItemTooltip_Player1, &G::ItemTooltip_Player2,
                                                               &G::ItemTooltip_Player3, &G::ItemTooltip_Player4};

bool ValidPlayer(int32_t n) { return n >= 0 && n < static_cast<int32_t>(kItemTooltips.size()); }

// A null parent gives a null child, and the setters below accept null, so a chain of lookups needs
// no check between its steps: a missing part of the tooltip is simply not written.
Object* Child(Object* o, int index) { return o ? o->GetChild(index) : nullptr; }
// Follows child indexes downwards: {3, 0} means child 0 of child 3. An empty path gives o itself.
Object* Path(Object* o, std::initializer_list<int> path) {
  for (int i : path) o = Child(o, i);
  return o;
}

void Show(Object* o, bool on) {
  if (o) o->SetActive(on);
}

// An object without a Text component is skipped as silently as a null one.
void SetText(Object* o, const std::string& text) {
  if (Text* t = o ? o->GetComponent<Text>() : nullptr) t->SetText(text);
}

void SetSprite(Object* o, const std::string& sprite) {
  if (Image* image = o ? o->GetComponent<Image>() : nullptr) image->sprite = sprite;
}

// A player's tooltip switched on where it stands for the run's number of players.
void ShowPlayerTooltip(const GameManager& gm, Object& tooltip, int32_t playerNumber) {
  // Placed before it is switched on, so the tooltip does not become active at its old position.
  PlaceItemTooltip(tooltip, playerNumber, gm.GetNumberOfPlayers());
  tooltip.SetActive(true);
}

// Exactly one of the three sections on.
void ShowSection(Object* tooltip, int section) {
  // Sets all three sections each time, so the one that an earlier tooltip left on goes off. A
  // section number outside the three would hide them all.
  for (int s : {G::kTooltipItemSection, G::kTooltipWeaponSection, G::kTooltipStatSection})
    Show(Child(tooltip, s), s == section);
}

// The result points into the list, so it holds only while the list is neither resized nor
// destroyed. The index is checked while still signed, so -1 gives null instead of turning into a
// huge size_t.
template <class T>
const T* At(const std::vector<T>& list, int32_t i) {
  return i >= 0 && i < static_cast<int32_t>(list.size()) ? &list[static_cast<size_t>(i)] : nullptr;
}

}  // namespace

Object* GameManager::ItemTooltipOf(int32_t playerNumber) const {
  return ValidPlayer(playerNumber) ? (this->*kItemTooltips[static_cast<size_t>(playerNumber)]).get() : nullptr;
}

void GameManager::DisableTooltipPlayer(int32_t playerNumber) { Show(ItemTooltipOf(playerNumber), false); }

namespace {

// The stat block of the character of player number n, or null.
CharacterStats* CharacterStatsOf(const MapManager* map, int32_t n) {
  // Each step needs the one before it, so a missing map, player, controller, character or
  // CharacterObject ends in null. The card and equipped weapon tooltips take null as a reason to
  // hide.
  const Handle<Object>* player = map ? At(map->playerObjects, n) : nullptr;
  const PlayerController* controls = player && *player ? (*player)->GetComponent<PlayerController>() : nullptr;
  Object* character = controls ? controls->MyCharacter.get() : nullptr;
  const CharacterObject* c = character ? character->GetComponent<CharacterObject>() : nullptr;
  return c ? c->GetCharacterStats() : nullptr;
}

}  // namespace

// --- the item section and the weapon section -------------------------------------------------

namespace {

// Picture, its overlay off, the coloured name line and the stat list of a passive item.
void WriteItemSection(const GameManager& gm, Object* section, const Item& item, const ColorTags& tags) {
  Object* header = Child(section, G::kTooltipHeaderChild);
  Object* picture = Child(header, G::kTooltipPictureChild);
  SetSprite(picture, gm.GetItemImageAccordingToItem(item.ItemID));
  Show(Child(picture, G::kTooltipOverlayChild), false);
  SetText(Child(header, G::kTooltipNameChild), NameLine(item, NameStyle::Coloured, tags));
  if (Object* list = Child(section, G::kTooltipBodyChild)) WriteStatList(*list, item, tags);
}

// Picture, name line, class icon and the weapon block as viewer sees it.
void WriteWeaponSection(const GameManager& gm, Object* section, const Item& weapon, const CharacterStats* viewer,
                        NameStyle style, const ColorTags& tags) {
  // A null viewer is allowed and passed on to the weapon block, which then adds no character
  // bonuses.
  Object* header = Child(section, G::kTooltipHeaderChild);
  SetSprite(Child(header, G::kTooltipPictureChild), gm.GetItemWeaponAccordingToItem(weapon.ItemID));
  SetText(Child(header, G::kTooltipNameChild), NameLine(weapon, style, tags));
  // A class outside the table leaves the icon as it was.
  const auto cls = static_cast<int32_t>(weapon.ClassWeapon());
  if (cls >= 0 && cls < static_cast<int32_t>(gm.typeOfWeaponSprite.size()))
    SetSprite(Child(header, G::kWeaponClassIconChild), gm.typeOfWeaponSprite[static_cast<size_t>(cls)]);
  if (Object* block = Child(section, G::kTooltipBodyChild))
    WriteWeaponBlock(*block, weapon, viewer, gm.wildSmithingAttackPenalty, tags);
}

}  // namespace

// --- unlock shop ---------------------------------------------------------------------------------

void GameManager::RefreshItemsTooltips() {
  Object* tooltip = Child(Panel_AbilitiesAndBonus.get(), kUnlockShopTooltipChild);
  if (!tooltip) return;
  const ColorTags tags = ColorTagsOf(*this);
  // The range is checked before either table is read. Outside it both ids become 0, the same value
  // that stands for an empty table entry, so one test below covers both cases.
  const bool row = selectedItemNumber >= 0 && selectedItemNumber < kUnlockRows;
  const int32_t ability = row ? kUnlockAbilities[static_cast<size_t>(selectedItemNumber)] : 0;
  const int32_t bonus = row ? kUnlockBonuses[static_cast<size_t>(selectedItemNumber)] : 0;
  // A row outside the table, or an ability row without an ability, describes nothing.
  if ((hasSelectedAbilityToBuy && ability == 0) || (hasSelectedBonusToBuy && bonus == 0)) {
    Show(tooltip, false);
    return;
  }
  // The two flags are tested separately. If both were set, the bonus would be written second and
  // its section would be the one left on.
  if (hasSelectedAbilityToBuy) {
    const Item weapon(ability);
    ShowSection(tooltip, kTooltipWeaponSection);
    Object* section = Child(tooltip, kTooltipWeaponSection);
    WriteWeaponSection(*this, section, weapon, nullptr, NameStyle::Coloured, tags);
    Show(Path(section, {kTooltipBodyChild, kWeaponNoteChild}), false);
  }
  if (hasSelectedBonusToBuy) {
    const Item item(bonus);
    ShowSection(tooltip, kTooltipItemSection);
    WriteItemSection(*this, Child(tooltip, kTooltipItemSection), item, tags);
  }
  // The overload that takes an object, not a recursive call. It runs after the sections and texts
  // are set.
  RefreshItemsTooltips(tooltip);
}

// --- golden pin ------------------------------------------------------------------------------------

void GameManager::SetGoldenPinStats(Object* tooltipOfItem, const Item& item_selected) {
  // For any other item type nothing is written and the list keeps what it showed. Here
  // tooltipOfItem is itself the container of the stat lines, not a tooltip with sections.
  if (!tooltipOfItem || item_selected.TypeOfItem != Item::kPassiveItem) return;
  WriteStatList(*tooltipOfItem, item_selected, ColorTagsOf(*this));
}

// --- level-up card ---------------------------------------------------------------------------------

void GameManager::RefreshItemsTooltips(int32_t playerNumber) {
  Object* tooltip = ItemTooltipOf(playerNumber);
  if (!tooltip) return;
  const MapManager* map = mapManager.get();
  const int32_t c = GetItemSelected(playerNumber);
  const ItemRef* card = map ? At(map->lootedItemsToBePicked, c) : nullptr;
  const CharacterStats* viewer = CharacterStatsOf(map, playerNumber);
  // No cursor, a cursor past the cards, a bought card or no character: nothing to describe.
  if (!card || !*card || (*card)->wasBough || !viewer) {
    Show(tooltip, false);
    return;
  }
  const Item& item = **card;
  if (item.TypeOfItem != Item::kPassiveItem && item.TypeOfItem != Item::kWeapon) return;
  ShowPlayerTooltip(*this, *tooltip, playerNumber);
  const ColorTags tags = ColorTagsOf(*this);
  // The price is worked out for this viewer's character, then written to the price box of
  // whichever section the branch below shows.
  const std::string price = CardPriceLine(item, *viewer, *map, tags);
  if (item.TypeOfItem == Item::kPassiveItem) {
    ShowSection(tooltip, kTooltipItemSection);
    Object* section = Child(tooltip, kTooltipItemSection);
    // The inventory tooltip uses this same section and switches these parts off, so they must be
    // switched on again here.
    Show(Child(section, kItemCardPartChild), true);
    Show(Child(section, kItemPriceBoxChild), true);
    SetText(Path(section, {kItemPriceBoxChild, 0}), price);
    WriteItemSection(*this, section, item, tags);
  } else {
    ShowSection(tooltip, kTooltipWeaponSection);
    Object* section = Child(tooltip, kTooltipWeaponSection);
    // The equipped weapon tooltip shares this section, so every part is set here whatever its last
    // state: card parts and price box on, slot part off. RefreshWeaponTooltip turns the card parts
    // and price box off and shows the slot part for slots other than 0.
    Show(Child(section, kWeaponCardPartChild), true);
    Show(Child(section, kWeaponSlotPartChild), false);
    Show(Child(section, kWeaponPriceBoxChild), true);
    Object* header = Child(section, kTooltipHeaderChild);
    SetText(Path(header, {kTooltipPictureChild, 0}), "");  // a card shows no rank
    SetText(Path(section, {kWeaponPriceBoxChild, 0}), price);
    Show(Child(header, kWeaponCardPartChild1), true);
    Show(Child(header, kWeaponCardPartChild2), true);
    WriteWeaponSection(*this, section, item, viewer, NameStyle::Coloured, tags);
    Object* hint = Path(section, {kTooltipBodyChild, kWeaponNoteChild});
    const bool held = viewer->HasThisAbility(item);
    Show(hint, held);
    if (held) {
      const int level = viewer->ReturnThisAbilityLevel(item);
      // A held weapon of level 3 shows the first text followed by 4, and one of level 9 shows it
      // followed by 10. From level 10 on the second text stands alone, without a number.
      SetText(hint, level < kTopWeaponLevel
                        ? Translate(TextKey::kUpdateWeaponInfo1) + " " + std::to_string(level + 1)
                        : Translate(TextKey::kUpdateWeaponInfo2));
    }
  }
  RefreshItemsTooltips(tooltip);
}

// --- stat explanation ---------------------------------------------------------------------------------

void GameManager::RefreshStatTooltip(int32_t playerNumber, const std::string& myStatString) {
  Object* tooltip = ItemTooltipOf(playerNumber);
  if (!tooltip) return;
  // A row without a key has nothing to explain.
  if (myStatString.empty()) {
    Show(tooltip, false);
    return;
  }
  ShowPlayerTooltip(*this, *tooltip, playerNumber);
  ShowSection(tooltip, kTooltipStatSection);
  Object* section = Child(tooltip, kTooltipStatSection);
  // One key serves both texts: as it stands it gives the title, and with "Desc" appended the
  // explanation.
  SetText(Child(section, kStatTitleChild), Translate(myStatString));
  SetText(Child(section, kStatBodyChild), Translate(myStatString + "Desc"));
  RefreshItemsTooltips(section);
}

// --- equipped weapon -------------------------------------------------------------------------------------

void GameManager::RefreshWeaponTooltip(int32_t playerNumber, int32_t myIndex) {
  Object* tooltip = ItemTooltipOf(playerNumber);
  if (!tooltip) return;
  const CharacterStats* viewer = CharacterStatsOf(mapManager.get(), playerNumber);
  // myIndex is a position in the viewer's own weapon list. An index outside it or an empty
  // reference hides the tooltip, so the previous weapon's texts do not stay on screen.
  const ItemRef* weapon = viewer ? At(viewer->WeaponItems, myIndex) : nullptr;
  if (!weapon || !*weapon) {
    Show(tooltip, false);
    return;
  }
  const Item& w = **weapon;
  ShowPlayerTooltip(*this, *tooltip, playerNumber);
  ShowSection(tooltip, kTooltipWeaponSection);
  Object* section = Child(tooltip, kTooltipWeaponSection);
  Show(Child(section, kWeaponCardPartChild), false);
  Show(Child(section, kWeaponPriceBoxChild), false);
  // The starting weapon in slot 0 cannot be removed.
  Show(Child(section, kWeaponSlotPartChild), myIndex != 0);
  Object* header = Child(section, kTooltipHeaderChild);
  // The rank goes into the same text that the level-up card empties, so both methods have to write
  // it each time.
  SetText(Path(header, {kTooltipPictureChild, 0}), GetWeaponRankFormatted(w));
  Show(Child(header, kWeaponCardPartChild1), false);
  Show(Child(header, kWeaponCardPartChild2), false);
  const ColorTags tags = ColorTagsOf(*this);
  // With the plain style the name line carries no colour tags, unlike on the card and in the
  // unlock shop.
  WriteWeaponSection(*this, section, w, viewer, NameStyle::Plain, tags);
  Object* block = Child(section, kTooltipBodyChild);
  Object* note = Child(block, kWeaponNoteChild);
  // The description uses the note child that holds the upgrade hint on a level-up card, so it is
  // switched on or off each time. An empty translation hides it.
  const std::string description = Translate(w.Name + "Desc");
  Show(note, !description.empty());
  if (!description.empty()) SetText(note, description);
  RefreshItemsTooltips(block);
}

// --- inventory entry -------------------------------------------------------------------------------------

void GameManager::RefreshItemInventoryTooltip(int32_t playerNumber, int32_t /*myIndex*/) {
  Object* tooltip = ItemTooltipOf(playerNumber);
  if (!tooltip) return;
  const MapManager* map = mapManager.get();
  const Handle<Object>* player = map ? At(map->playerObjects, playerNumber) : nullptr;
  const PlayerUISetup* ui = player && *player ? (*player)->GetComponent<PlayerUISetup>() : nullptr;
  // The entries stand for the items the page drew, in entry order.
  const ItemRef* entry = ui ? At(ui->InventoryShown(), GetItemInventorySelected(playerNumber)) : nullptr;
  if (!entry || !*entry) {
    Show(tooltip, false);
    return;
  }
  const Item& item = **entry;
  if (item.TypeOfItem != Item::kPassiveItem && item.TypeOfItem != Item::kCharacterItem) return;
  ShowPlayerTooltip(*this, *tooltip, playerNumber);
  ShowSection(tooltip, kTooltipItemSection);
  Object* section = Child(tooltip, kTooltipItemSection);
  // The level-up card shares this section and leaves both parts on.
  Show(Child(section, kItemCardPartChild), false);
  Show(Child(section, kItemPriceBoxChild), false);
  const ColorTags tags = ColorTagsOf(*this);
  if (item.TypeOfItem == Item::kPassiveItem) {
    WriteItemSection(*this, section, item, tags);
  } else {
    Object* header = Child(section, kTooltipHeaderChild);
    Object* picture = Child(header, kTooltipPictureChild);
    SetSprite(picture, GetCharDisplayUISprites(item.ItemID));
    Show(Child(picture, kTooltipOverlayChild), false);
    SetText(Child(header, kTooltipNameChild), NameLine(item, NameStyle::Coloured, tags));
    Object* list = Child(section, kTooltipBodyChild);
    // WriteStatList does not run for a character item, so the stat lines that a passive item left
    // on are switched off here. The loop stops before the description child, which is handled on
    // its own.
    for (int k = kStatListFirstChild; k < kStatListDescriptionChild; ++k) Show(Child(list, k), false);
    Object* description = Child(list, kStatListDescriptionChild);
    // ItemDesc is a text key, and an empty one hides the line without asking for a translation.
    Show(description, !item.ItemDesc.empty());
    if (!item.ItemDesc.empty()) SetText(description, Translate(item.ItemDesc));
  }
  RefreshItemsTooltips(tooltip);
}

}  // namespace horde
