// GameManager: the level-up pause. Opening it, dealing and flipping the cards of the
// shared display, card faces, locks, shared-pick markers and owner heads, the reroll's
// flip, the ready test, the protection countdown and the one resume of each level-up.
//
// A card turns about its vertical axis; on the flat interface canvas that reads as
// its width shrinking and growing again, so the turn is drawn as the card's width
// times |cos(angle)|, and the card is flat (its own scale) whenever no flip runs.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "core/CharacterStats.h"
#include "core/GameManager.h"
#include "menus/RewardAdManager.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiInputModule.h"
#include "platform/ui/UiText.h"
#include "player/CharacterObject.h"
#include "player/PlayerController.h"
#include "run/CardNumber.h"
#include "run/PlayerUISetup.h"
#include "world/MapManager.h"

namespace horde {

namespace {

using namespace menu_state;

constexpr float kOpeningTurnTime = 0.5f;  // seconds of real time of the opening's one turn
// The 270 degrees are counted back from the end of a card's last turn, which leaves 90 degrees
// into that turn, where the cosine is 0 and the card is edge-on. With 3 turns that is 1080 - 270 =
// 810, or two full turns and 90 degrees.
constexpr float kFullTurn = 360, kQuarterTurn = 270;

// A null object is ignored, so the result of a Child or Card lookup can be passed straight in
// without a test at each call.
void Show(Object* o, bool on) {
  if (o) o->SetActive(on);
}

// Passes null through, which lets calls be nested: Child(Child(card, a), b) gives null when the
// card itself is gone.
Object* Child(Object* o, int index) { return o ? o->GetChild(index) : nullptr; }

template <class T>
T* ComponentOf(Object* o) {
  return o ? o->GetComponent<T>() : nullptr;
}

// Null when the player object is gone or carries no PlayerUISetup; the loops over the players skip
// such a player.
PlayerUISetup* PanelsOf(const Handle<Object>& player) { return ComponentOf<PlayerUISetup>(player.get()); }

// The character of a player object, through its controls.
CharacterObject* CharacterOf(const Handle<Object>& player) {
  // The character is a separate object reached through the controls, so either link may be empty
  // and then the result is null.
  PlayerController* controls = ComponentOf<PlayerController>(player.get());
  return controls ? ComponentOf<CharacterObject>(controls->MyCharacter.get()) : nullptr;
}

// Bounds-checked lookup that gives null for a negative or too large index. The pointer leads into
// the table itself, so use it at once and do not keep it across a change to the table.
const std::string* Entry(const std::vector<std::string>& table, int32_t index) {
  return index >= 0 && index < static_cast<int32_t>(table.size()) ? &table[static_cast<size_t>(index)] : nullptr;
}

// A null picture means there is no table entry: the frame keeps the sprite it had, but still takes
// the new colour.
void SetFrame(Object* card, const std::string* picture, Color color) {
  if (Image* frame = ComponentOf<Image>(card)) {
    if (picture) frame->sprite = *picture;
    frame->color = color;
  }
}

void SetPicture(Object* card, const std::string& sprite) {
  if (Image* image = ComponentOf<Image>(Child(card, GameManager::kCardPictureChild))) image->sprite = sprite;
}

// The offer a card shows: its CardNumber, else its place in the display.
int32_t OfferIndex(Object* card, int place) {
  // The number on the card wins over its place, so a card that carries a CardNumber finds its
  // offer even when its place among its siblings differs.
  const CardNumber* number = ComponentOf<CardNumber>(card);
  return number ? number->cardNumber : place;
}

// --- each player's level-up part ---------------------------------------------------------
void RefreshPlayerStats(PlayerUISetup& ui) { ui.RefreshPlayerStats(); }
void RefreshMyLevelButtons(PlayerUISetup& ui) { ui.RefreshMyLevelButtons(); }
void EnableButtonsUponLevelUp(PlayerUISetup& ui) { ui.EnableButtonsUponLevelUp(); }
void EnablePlayerChooseItems(PlayerUISetup& ui) { ui.EnablePlayerChooseItems(); }
void SetMyDisplayMyItemsOrStats(PlayerUISetup& ui) { ui.SetMyDisplayMyItemsOrStats(); }
void EnableDisableCharSelectionOfWeapons(PlayerUISetup& ui, bool on) { ui.EnableDisableCharSelectionOfWeapons(on); }
void RefreshSelectableItemsInChoose(PlayerUISetup& ui) { ui.RefreshSelectableItemsInChoose(); }
void ResetSelectedItemToUpgrade(PlayerUISetup& ui) { ui.ResetSelectedItemToUpgrade(); }

}  // namespace

// --- opening ---------------------------------------------------------------------------------

void GameManager::SetLevelUpPanel() {
  MapManager* map = mapManager.get();
  // Any flip still running from an earlier pause is ended first. It would otherwise go on changing
  // flipCards_, and the new deal could read a half-turned card's narrow width as its full scale.
  StopFlips();
  // Arms the single resume that ContinueGameAfterAllReady will take; without this, ready presses
  // would do nothing.
  levelUpAwaitsResume_ = true;
  if (Object* joystick = joystickDisplay.get()) {
    if (Image* image = joystick->GetComponent<Image>()) image->SetEnabled(false);
    if (Image* image = ComponentOf<Image>(joystick->GetChild(0))) image->SetEnabled(false);
  }
  if (auto* module = ComponentOf<UiInputModule>(globalEventSystem.get())) module->SetEnabled(true);
  if (map)
    for (const Handle<Object>& player : map->playerObjects)
      if (PlayerUISetup* ui = PanelsOf(player)) Show(ui->Show_SettingsOnGame.get(), false);
  UI_PLayersProtectBadStroke();
  PlayRandom(levelUpSounds);
  PauseSoundsOfGameplay();
  isLevelUpPause = true;
  Show(GamePausedBackground.get(), true);
  // Child 0 of the background holds the protection countdown's text. The countdown leaves it
  // active when it ends, so it is hidden here before the panel is seen again.
  Show(Child(GamePausedBackground.get(), 0), false);
  LowerMusicVolumeToHalf(currentMusicPlaying.get(), kMusicLowerSeconds);
  currentMenuDisplaying = kLevelUp;
  ApplyTimeScale();
  EnableDisablePlayersSelectionOfWeapon(true);
  Show(Child(PlayersInfoCollectedStuffPanel.get(), kXpBarChild), false);
  for (Handle<Object>* tooltip : {&ItemTooltip_Player1, &ItemTooltip_Player2, &ItemTooltip_Player3, &ItemTooltip_Player4})
    Show(tooltip->get(), false);
  for (int p = 0; p < 4; ++p) ClearSelections(p);
  Show(ChooseUpgradesPanel.get(), true);
  if (map) {
    // The pool of possible items is filled before the loot is drawn, the same order the reroll
    // uses.
    map->FillThePossibleItemsToGenerate();
    map->GenerateRandomLootBasedOnCatch(-1);
  }
  RefreshPlayersWeapons();
  if (map) map->AddTotalEssenceBonus();
  RefreshCollectedStuff();
  // Set only now because StopFlips above clears it. It stays true until TurnCards finishes or
  // StopFlips cuts the deal short.
  isRerolling = true;
  if (map)
    for (const Handle<Object>& player : map->playerObjects)
      if (PlayerUISetup* ui = PanelsOf(player)) ui->EnableDisablePlayerChooseItems(false);
  RefreshUpgradesPanelOnEnter();
  DisplayPlayersChooseItems();
  // The advertisement is tied to levels that divide evenly by kLevelUpAdEvery and runs as its own
  // routine, so its delay does not hold up the deal.
  if (map && map->currentLevel % kLevelUpAdEvery == 0) StartRoutine("LevelUpAd");
}

void GameManager::UI_PLayersProtectBadStroke() {
  if (MapManager* map = mapManager.get())
    for (const Handle<Object>& player : map->playerObjects)
      if (PlayerUISetup* ui = PanelsOf(player)) ui->SetProtectBadStrokeFromLevelUp();
}

void GameManager::PauseSoundsOfGameplay() {
  // Only sources that are playing get paused. ContinueSoundsOfGameplay goes through the same three
  // when play resumes, so a looping gameplay sound added to one list belongs in the other too.
  for (Handle<AudioSource>* s : {&superMagnetSound, &flamethrowerSound, &adrenalineBoostHeartBeat})
    if (AudioSource* source = s->get(); source && source->isPlaying()) source->Pause();
}

void GameManager::ContinueSoundsOfGameplay() {
  for (Handle<AudioSource>* s : {&superMagnetSound, &flamethrowerSound, &adrenalineBoostHeartBeat})
    if (AudioSource* source = s->get(); source && !source->isPlaying()) source->UnPause();
}

void GameManager::EnableDisablePlayersSelectionOfWeapon(bool on) {
  if (MapManager* map = mapManager.get())
    for (const Handle<Object>& player : map->playerObjects)
      if (PlayerUISetup* ui = PanelsOf(player)) EnableDisableCharSelectionOfWeapons(*ui, on);
}

void GameManager::RefreshPlayersWeapons() {
  if (MapManager* map = mapManager.get())
    for (const Handle<Object>& player : map->playerObjects)
      if (PlayerUISetup* ui = PanelsOf(player)) ui->RefreshWeaponsUI();
}

void GameManager::DisplayPlayersChooseItems() {
  MapManager* map = mapManager.get();
  if (!map) return;
  for (const Handle<Object>& player : map->playerObjects) {
    PlayerUISetup* ui = PanelsOf(player);
    if (!ui) continue;
    EnablePlayerChooseItems(*ui);
    RefreshPlayerStats(*ui);
    // Clears the ready state left from the last level-up; a stale one would count at once in
    // GetAllAvailablePlayersAreReady.
    ui->ResetSetReady();
    SetMyDisplayMyItemsOrStats(*ui);
  }
}

Routine GameManager::LevelUpAd() {
  co_await WaitReal{kLevelUpAdDelay};
  ShowInterstitialAd();
}

// Gives null for a missing display or an index outside 0 to kMaxCards - 1, so callers can loop
// over the full range of cards and hand the result to the null-tolerant helpers.
Object* GameManager::Card(int index) const {
  Object* display = InstinctsToChooseContent.get();
  return display && index >= 0 && index < kMaxCards ? display->GetChild(index) : nullptr;
}

// --- flips ------------------------------------------------------------------------------------

void GameManager::RefreshUpgradesPanelOnEnter() {
  // The new routine replaces the one held in flipRoutine_, after which the old one can no longer
  // be stopped through it. Call StopFlips before this, as SetLevelUpPanel does.
  flipRoutine_ = StartRoutine(RefreshUpgradesPanelOnEnterRoutine(), "RefreshUpgradesPanelOnEnter");
}

Routine GameManager::RefreshUpgradesPanelOnEnterRoutine() {
  MapManager* map = mapManager.get();
  if (!map) co_return;
  for (const Handle<Object>& player : map->playerObjects)
    if (PlayerUISetup* ui = PanelsOf(player)) {
      RefreshPlayerStats(*ui);
      RefreshMyLevelButtons(*ui);
      EnableButtonsUponLevelUp(*ui);
    }
  const int32_t fromDraw = map->GetLevelUpItemsNumber();
  const int shown = std::min<int>(static_cast<int>(map->lootedItemsToBePicked.size()), kMaxCards);
  // Every card is reset, not just those about to be shown, because the last level-up may have had
  // more offers, locks or coloured frames than this one.
  for (int k = 0; k < kMaxCards; ++k) {
    Object* card = Card(k);
    Show(card, false);
    Show(Child(card, kCardLockChild), false);
    SetFrame(card, Entry(cardsRarity, PlayerUISetup::kPlainFrame), normalItemColor);
  }
  for (int k = 0; k < shown; ++k) {
    Object* card = Card(k);
    const Item* offer = map->lootedItemsToBePicked[static_cast<size_t>(k)].get();
    Show(card, true);
    // A locked offer was already seen, so it shows its face at once. The others start hidden: with
    // fromDraw at 4 and 6 offers, cards 0 to 3 show the item back and cards 4 and 5 the loot icon.
    if (offer && offer->tempLock) SetItemInfo(card, *offer);
    else SetPicture(card, k < fromDraw ? uiDisplay_back_of_item : uiDisplay_loot_icon_item);
  }
  co_await WaitReal{kDealWait};
  // The map is looked up again because it may have gone away during the wait; the pointer from
  // before the wait must not be used.
  map = mapManager.get();
  if (!map) co_return;
  flipCards_.clear();
  for (int k = 0; k < kMaxCards; ++k) {
    Object* card = Card(k);
    if (!card || !card->activeSelf()) continue;
    const size_t offer = static_cast<size_t>(k);
    // Locked offers already lie face up and do not turn. If every offer is locked the list stays
    // empty, and TurnCards goes straight to its closing steps.
    if (offer < map->lootedItemsToBePicked.size() && map->lootedItemsToBePicked[offer] &&
        map->lootedItemsToBePicked[offer]->tempLock)
      continue;
    flipCards_.push_back({card, card->localScale(), 1, kOpeningTurnTime / std::sqrt(1.0f)});
  }
  co_await TurnCards(false);
}

void GameManager::RandomNewItems() {
  // The locks go before the redraw because the reroll turns every active card without looking at
  // tempLock, and a lock mark left on would then sit on a different offer.
  RemoveAllLocks();
  isRerolling = true;
  RotateCardsOnReroll();
  if (AudioSource* roll = rollSound.get()) roll->PlayDelayed(kRerollSoundDelay);
}

void GameManager::RotateCardsOnReroll() {
  // Lays the cards flat before new flips are set up. The routine stores each card's current scale
  // as its start scale, so a card caught mid-turn would stay narrow for good.
  StopFlips();
  // StopFlips has just cleared this flag, so it must be set again after that call.
  isRerolling = true;
  flipRoutine_ = StartRoutine(RotateCardsOnRerollRoutine(), "RotateCardsOnReroll");
}

Routine GameManager::RotateCardsOnRerollRoutine() {
  MapManager* map = mapManager.get();
  if (!map) co_return;
  // Taken before the loot is drawn again, so that the generator is told how many offers the
  // display held before the reroll.
  const int32_t count = static_cast<int32_t>(map->lootedItemsToBePicked.size());
  map->FillThePossibleItemsToGenerate();
  map->GenerateRandomLootBasedOnCatch(count);
  // The new offers are already in place during this wait, while the cards still show the old
  // faces; TurnCards brings in the new ones edge-on.
  co_await WaitReal{kRerollWait};
  flipCards_.clear();
  for (int k = 0; k < kMaxCards; ++k) {
    Object* card = Card(k);
    if (!card || !card->activeSelf()) continue;
    const int turns = GameRandom().Range(kMinRerollTurns, kMaxRerollTurns + 1);
    // A turn takes 1/sqrt(turns) seconds, so the whole flip lasts sqrt(turns) seconds: 4 turns
    // take 0.5 s each and 2 s in all, 9 turns take 3 s. Cards with more turns spin faster yet stop
    // later, which staggers the reveals.
    flipCards_.push_back({card, card->localScale(), turns, 1.0f / std::sqrt(static_cast<float>(turns))});
  }
  co_await TurnCards(true);
}

// Every frame each card still turning moves on by the frame's real time. A card's face
// is drawn on the first frame at or past its face angle (and a reroll's back on the
// first frame at or past 70 degrees), so a long frame that carries a card across the
// whole window still shows the face.
Routine GameManager::TurnCards(bool showBacks) {
  for (;;) {
    bool turned = false;
    const float dt = Time::unscaledDeltaTime();
    for (FlipCard& f : flipCards_) {
      const float span = static_cast<float>(f.turns) * f.turnTime;
      // A finished card is left alone while others go on. Its last step was clamped to whole
      // turns, where |cos| is 1, so it already lies flat.
      if (f.elapsed >= span) continue;
      turned = true;
      // Time is added before the card is tested for null. A card whose object is gone must still
      // run out its span, or turned would be set on every frame and the loop would not end.
      f.elapsed += dt;
      const float total = static_cast<float>(f.turns) * kFullTurn;
      // Progress from 0 to 1 times the total angle: with 4 turns over 2 s, 1 s in gives 0.5 * 1440
      // = 720 degrees. The clamp stops a long frame from carrying the card past its last turn.
      const float angle = math::Clamp01(f.elapsed / span) * total;
      Object* card = f.card.get();
      if (!card) continue;
      const float squash = std::fabs(std::cos(angle * kDeg2Rad));
      card->SetLocalScale({f.startScale.x * squash, f.startScale.y, f.startScale.z});
      // The back is handled before the face, so when one long frame reaches both angles the face
      // is drawn last and stays.
      if (showBacks && !f.backShown && angle >= kBackAngleMin) {
        f.backShown = true;
        SetPicture(card, uiDisplay_back_of_item);
      }
      // The face is swapped in up to kFaceWindow degrees before the card is edge-on in its last
      // turn, when it is too narrow for the change to stand out. For one turn the test is angle >=
      // 90 - kFaceWindow.
      if (!f.faceShown && angle >= total - kQuarterTurn - kFaceWindow) {
        f.faceShown = true;
        MapManager* map = mapManager.get();
        // The offer is looked up at the moment of the reveal, not when the flip was set up, so the
        // face matches what the map holds now; an empty or missing offer leaves the picture as it
        // is.
        const int32_t offer = OfferIndex(card, card->siblingIndex());
        if (map && offer >= 0 && offer < static_cast<int32_t>(map->lootedItemsToBePicked.size()) &&
            map->lootedItemsToBePicked[static_cast<size_t>(offer)])
          SetItemInfo(card, *map->lootedItemsToBePicked[static_cast<size_t>(offer)]);
      }
    }
    // Reached on the first pass that finds no card still turning, or at once for an empty list.
    // Either way the steps below run, so the buttons come back even when nothing was flipped.
    if (!turned) break;
    co_await NextFrame();
  }
  for (FlipCard& f : flipCards_)
    if (Object* card = f.card.get()) card->SetLocalScale(f.startScale);
  flipCards_.clear();
  // Runs only at the natural end of a flip. It gives the buttons back and starts the search for
  // owner heads, which stay hidden while the faces are still unknown.
  EnablePlayersChooseItemsForReroll();
  isRerolling = false;
}

// A flip cut short lays its cards flat; its end (the card buttons shown) never comes.
void GameManager::StopFlips() {
  // The routine is stopped before the list is emptied. Calling this with no flip running is
  // harmless to the cards, since the list is then empty, and the resume path does call it more
  // than once.
  StopRoutine(flipRoutine_);
  for (FlipCard& f : flipCards_)
    if (Object* card = f.card.get()) card->SetLocalScale(f.startScale);
  flipCards_.clear();
  isRerolling = false;
}

void GameManager::EnablePlayersChooseItemsForReroll() {
  if (MapManager* map = mapManager.get())
    for (const Handle<Object>& player : map->playerObjects)
      if (PlayerUISetup* ui = PanelsOf(player)) ui->EnableDisablePlayerChooseItems(true);
  // Child 0 of the picture is the owner's head. All are hidden first, and DisplayMatchingWeapons
  // then shows those that apply to the new offers.
  for (int k = 0; k < kMaxCards; ++k) Show(Child(Child(Card(k), kCardPictureChild), 0), false);
  DisplayMatchingWeapons();
}

void GameManager::DisablePlayersChooseItemsForReroll() {
  if (MapManager* map = mapManager.get())
    for (const Handle<Object>& player : map->playerObjects)
      if (PlayerUISetup* ui = PanelsOf(player)) ui->EnableDisablePlayerChooseItems(false);
  for (int k = 0; k < kMaxCards; ++k) Show(Child(Child(Card(k), kCardPictureChild), 0), false);
}

void GameManager::DisplayMatchingWeapons() { StartRoutine(DisplayMatchingWeaponsRoutine(), "DisplayMatchingWeapons"); }

Routine GameManager::DisplayMatchingWeaponsRoutine() {
  MapManager* map = mapManager.get();
  Object* display = InstinctsToChooseContent.get();
  if (!map || !display) co_return;
  // This reference into the map is used only before the routine's single wait, so the list cannot
  // be replaced from outside while the loop reads it.
  const std::vector<ItemRef>& offers = map->lootedItemsToBePicked;
  const int marked = std::min({static_cast<int>(offers.size()), kMaxCards, display->childCount()});
  for (int k = 0; k < kMaxCards; ++k) {
    Object* head = Child(Child(Card(k), kCardPictureChild), 0);
    const Item* offer = k < marked ? offers[static_cast<size_t>(k)].get() : nullptr;
    // Cards past the last offer, empty offers and locked offers show no owner head.
    if (!offer || offer->tempLock) {
      Show(head, false);
      continue;
    }
    // An optional rather than a special number, so that no character id has to stand for "nobody".
    std::optional<int32_t> owner;
    for (const Handle<Object>& player : map->playerObjects) {
      const PlayerUISetup* ui = PanelsOf(player);
      const CharacterStats* stats = ui ? ui->myCharacterStats.get() : nullptr;
      const auto carries = [offer](const ItemRef& w) { return w && w->ItemID == offer->ItemID; };
      // A match means the same ItemID among a player's WeaponItems. The search stops at the first
      // player in list order, so when two players carry the weapon only the earlier one's head is
      // shown.
      if (stats && std::any_of(stats->WeaponItems.begin(), stats->WeaponItems.end(), carries)) {
        owner = stats->ID_character;
        break;
      }
    }
    if (!owner) {
      Show(head, false);
      continue;
    }
    Show(head, true);
    const std::string picture = GetCharHeadAccordingToId(*owner);
    // An id outside the head table gives an empty name; the head then keeps the sprite it had.
    if (Image* image = ComponentOf<Image>(head); image && !picture.empty()) image->sprite = picture;
  }
  co_await NextFrame();
}

// Gives an empty string for an id outside the table, which callers must test before using it as a
// sprite.
std::string GameManager::GetCharHeadAccordingToId(int32_t charId) const {
  const std::string* p = Entry(charsHeadUIDisplaySprites, charId);
  return p ? *p : std::string{};
}

// --- card faces and redraws ----------------------------------------------------------------------

void GameManager::SetItemInfo(Object* o, const Item& item) {
  if (!o) return;
  const std::string* frame = nullptr;
  Color color = normalItemColor;
  std::string picture;
  // Weapons, explosives and character items share the plain frame and differ by colour. Everything
  // else picks its frame by rarity and keeps the normal colour; a rarity outside cardsRarity
  // leaves the frame's old sprite.
  switch (item.TypeOfItem) {
    case Item::kWeapon:
    case Item::kExplosiveItem:
      frame = Entry(cardsRarity, PlayerUISetup::kPlainFrame);
      color = weaponItemColor;
      picture = GetItemWeaponAccordingToItem(item.ItemID);
      break;
    case Item::kCharacterItem:
      frame = Entry(cardsRarity, PlayerUISetup::kPlainFrame);
      color = animalItemColor;
      picture = GetCharDisplayUISprites(item.ItemID);
      break;
    default:
      frame = Entry(cardsRarity, item.ItemRarity);
      picture = GetItemImageAccordingToItem(item.ItemID);
      break;
  }
  SetFrame(o, frame, color);
  SetPicture(o, picture);
  Show(Child(o, kCardCountChild), false);
  // Only objects with a CardNumber are cards of the shared display. Anything else passed in gets
  // the frame and picture but no lock mark and no blanking once bought.
  const bool isCard = o->GetComponent<CardNumber>() != nullptr;
  if (item.tempLock && isCard) {
    Object* lock = Child(o, kCardLockChild);
    Show(lock, true);
    // A lock without an owner in the colour table keeps the mark's own colour.
    if (Image* mark = ComponentOf<Image>(lock))
      if (item.tempPlayerLock >= 0 && item.tempPlayerLock < static_cast<int32_t>(playerColors.size()))
        mark->color = playerColors[static_cast<size_t>(item.tempPlayerLock)];
  }
  const MapManager* map = mapManager.get();
  // With two or more players a bought card is blanked to a plain empty frame. This comes after the
  // picture and lock steps so that it overrides them; with one player the bought card keeps its
  // face.
  if (isCard && item.wasBough && map && map->playerObjects.size() >= 2) {
    SetFrame(o, Entry(cardsRarity, PlayerUISetup::kPlainFrame), normalItemColor);
    for (int c : {kCardPictureChild, kCardCountChild, kCardLockChild}) Show(Child(o, c), false);
    return;
  }
  // Undoes the blanking, as the picture child may still be hidden from an earlier bought offer on
  // this card.
  Show(Child(o, kCardPictureChild), true);
}

void GameManager::RefreshUpgradesPanel() {
  MapManager* map = mapManager.get();
  if (!map) return;
  for (const Handle<Object>& player : map->playerObjects)
    if (PlayerUISetup* ui = PanelsOf(player)) {
      RefreshPlayerStats(*ui);
      RefreshMyLevelButtons(*ui);
      EnableButtonsUponLevelUp(*ui);
    }
  // Hiding every card first drops those left over when there are now fewer offers. Unlike the
  // opening deal, this redraw shows the faces at once, with no flips.
  for (int k = 0; k < kMaxCards; ++k) {
    Show(Card(k), false);
    Show(Child(Card(k), kCardLockChild), false);
  }
  const int shown = std::min<int>(static_cast<int>(map->lootedItemsToBePicked.size()), kMaxCards);
  for (int k = 0; k < shown; ++k) {
    Object* card = Card(k);
    Show(card, true);
    // An empty offer still shows its card, with whatever face it had before.
    if (const Item* offer = map->lootedItemsToBePicked[static_cast<size_t>(k)].get()) SetItemInfo(card, *offer);
  }
  for (int k = 0; k < kMaxCards; ++k) Show(Child(Child(Card(k), kCardPictureChild), 0), false);
}

void GameManager::RefreshAllMyLevelUpButtons() {
  if (MapManager* map = mapManager.get())
    for (const Handle<Object>& player : map->playerObjects)
      if (PlayerUISetup* ui = PanelsOf(player)) RefreshMyLevelButtons(*ui);
}

void GameManager::ResetSelectedItemsOnUpgradeForAll() {
  if (MapManager* map = mapManager.get())
    for (const Handle<Object>& player : map->playerObjects)
      if (PlayerUISetup* ui = PanelsOf(player)) {
        RefreshSelectableItemsInChoose(*ui);
        ResetSelectedItemToUpgrade(*ui);
      }
}

void GameManager::ResetAfterBuyingItem() {
  ResetSelectedItemsOnUpgradeForAll();
  Show(ItemTooltip_Player1.get(), false);
}

// --- locks ------------------------------------------------------------------------------------------

void GameManager::ShowLockMark(int card, bool on, int32_t player) {
  // When on, the mark takes the player's colour; a player number outside playerColors shows the
  // mark in the colour it last had. When off, the player number is not used, so callers pass -1.
  Object* lock = Child(Card(card), kCardLockChild);
  Show(lock, on);
  if (!on) return;
  if (Image* mark = ComponentOf<Image>(lock))
    if (player >= 0 && player < static_cast<int32_t>(playerColors.size())) mark->color = playerColors[static_cast<size_t>(player)];
}

void GameManager::LockItemByPlayer(int32_t player, int32_t card) {
  PlaySound("soundClick");
  MapManager* map = mapManager.get();
  if (!map || card < 0 || card >= static_cast<int32_t>(map->lootedItemsToBePicked.size())) return;
  Item* offer = map->lootedItemsToBePicked[static_cast<size_t>(card)].get();
  if (!offer) return;
  // A second press takes the lock off, whichever player set it, since only tempLock is tested. The
  // flag, the owner and the mark change together here and in UnlockItem; keep them in step.
  if (offer->tempLock) {
    offer->tempLock = false;
    offer->tempPlayerLock = -1;
    ShowLockMark(card, false, -1);
  } else {
    offer->tempLock = true;
    offer->tempPlayerLock = player;
    ShowLockMark(card, true, player);
  }
}

void GameManager::UnlockItem(int32_t card) {
  MapManager* map = mapManager.get();
  if (!map || card < 0 || card >= static_cast<int32_t>(map->lootedItemsToBePicked.size())) return;
  if (Item* offer = map->lootedItemsToBePicked[static_cast<size_t>(card)].get()) {
    offer->tempLock = false;
    offer->tempPlayerLock = -1;
  }
  // Also hides the mark when the offer is empty, so a mark cannot outlast its offer.
  ShowLockMark(card, false, -1);
}

void GameManager::RemoveAllLocks() {
  MapManager* map = mapManager.get();
  if (map)
    for (const ItemRef& offer : map->lootedItemsToBePicked)
      if (offer) {
        offer->tempLock = false;
        offer->tempPlayerLock = -1;
      }
  // The marks are cleared for all cards even without a map or offers, so none is left showing on a
  // card that is out of use.
  for (int k = 0; k < kMaxCards; ++k) ShowLockMark(k, false, -1);
  if (map) map->lootedItemsLocked.clear();
}

void GameManager::SaveLockedItems() {
  MapManager* map = mapManager.get();
  if (!map) return;
  // The list is rebuilt from scratch on each resume, so a lock taken off during this level-up does
  // not carry over from the last one.
  map->lootedItemsLocked.clear();
  for (const ItemRef& offer : map->lootedItemsToBePicked)
    if (offer && offer->tempLock) map->lootedItemsLocked.push_back(offer);
}

// --- shared-pick markers ---------------------------------------------------------------------------

std::array<int, 4> GameManager::SharedPickMarkers(const std::array<int32_t, 4>& cursors, int count) {
  std::array<int, 4> markers{};
  // Keeps both loops inside the four-entry arrays whatever the caller passes.
  count = std::clamp(count, 0, 4);
  for (int p = 0; p < count; ++p) {
    int group = 0, place = 0;
    for (int q = 0; q < count; ++q) {
      if (cursors[static_cast<size_t>(q)] != cursors[static_cast<size_t>(p)]) continue;
      if (q < p) ++place;
      ++group;
    }
    // Marker 0 is for a player alone on a pick, 1 and 2 for a pair, 3 to 6 for three or four
    // sharing, in player order within the group. Cursors {5, 2, 5, 5} give {3, 0, 4, 5}, and four
    // equal cursors give {3, 4, 5, 6}.
    markers[static_cast<size_t>(p)] = group == 1 ? 0 : group == 2 ? 1 + place : 3 + place;
  }
  return markers;
}

void GameManager::RefreshItemSelections() {
  MapManager* map = mapManager.get();
  if (!map) return;
  const int count = std::min<int>(static_cast<int>(map->playerObjects.size()), 4);
  std::array<int32_t, 4> cursors{};
  for (int p = 0; p < count; ++p) cursors[static_cast<size_t>(p)] = GetItemSelected(p);
  // The count goes along with the cursors because the unused places hold 0 and would otherwise
  // look like players sharing pick 0.
  const std::array<int, 4> markers = SharedPickMarkers(cursors, count);
  for (int p = 0; p < count; ++p)
    if (PlayerUISetup* ui = PanelsOf(map->playerObjects[static_cast<size_t>(p)]))
      if (const std::string* marker = Entry(selectionOfStuffSprites, markers[static_cast<size_t>(p)]))
        ui->SetSelectedItemButton(*marker);
}

// --- ready and resume -----------------------------------------------------------------------------------

bool GameManager::GetAllAvailablePlayersAreReady() const {
  const MapManager* map = mapManager.get();
  if (!map) return true;
  for (const Handle<Object>& player : map->playerObjects) {
    // A player whose object is gone is passed over, so it cannot hold up the others. One that is
    // present but has no panel counts as not ready. With no map or no players the answer is true.
    if (!player) continue;
    const PlayerUISetup* ui = PanelsOf(player);
    if (!ui || !ui->isReadyToPlay) return false;
  }
  return true;
}

void GameManager::ContinueGameAfterAllReady() {
  // One resume per level-up: ready presses that arrive together find it taken.
  if (!levelUpAwaitsResume_) return;
  // Lowered before the countdown starts, since the countdown spans many frames and a ready press
  // during it would otherwise start a second one.
  levelUpAwaitsResume_ = false;
  if (levelUpProtection > 0) {
    StartRoutine(SetLevelUpProtectionTimer(), "SetLevelUpProtectionTimer");
    return;
  }
  ResumeAfterLevelUp(false);
}

void GameManager::HidePanelsForResume() {
  StopFlips();
  Show(Child(PlayersInfoCollectedStuffPanel.get(), kXpBarChild), true);
  for (Handle<Object>* tooltip : {&ItemTooltip_Player1, &ItemTooltip_Player2, &ItemTooltip_Player3, &ItemTooltip_Player4})
    Show(tooltip->get(), false);
  Show(ChooseUpgradesPanel.get(), false);
  TakeOutPlayersChooseItemsAndPlayersInfos();
}

Routine GameManager::SetLevelUpProtectionTimer() {
  // The panels go away before the first number, so the countdown is not covered by the choices and
  // nothing more can be picked from them.
  HidePanelsForResume();
  Object* countdown = Child(GamePausedBackground.get(), 0);
  Text* text = ComponentOf<Text>(countdown);
  // Without a text to count in there is no countdown at all, and play resumes at once.
  if (text) {
    Show(countdown, true);
    for (int32_t t = levelUpProtection; t >= 1; --t) {
      // The text is looked up again after each wait because it may have been destroyed meanwhile;
      // the count then simply goes on unseen. With levelUpProtection at 3 it shows 3, 2, 1 and
      // then kGoText, and takes three countdown steps plus kGoHold.
      if (Text* live = ComponentOf<Text>(Child(GamePausedBackground.get(), 0))) live->SetText(std::to_string(t));
      co_await WaitReal{kCountdownStep};
    }
    if (Text* live = ComponentOf<Text>(Child(GamePausedBackground.get(), 0))) live->SetText(kGoText);
    co_await WaitReal{kGoHold};
  }
  ResumeAfterLevelUp(true);
}

// Both ways out of the pause end here: straight from the last ready press, or after the countdown,
// which has already hidden the panels and passes true.
void GameManager::ResumeAfterLevelUp(bool panelStepsDone) {
  MapManager* map = mapManager.get();
  StopFlips();
  isLevelUpPause = false;
  Show(GamePausedBackground.get(), false);
  // The shop owner's chat may still be open over the pause: its buttons keep the input.
  SetSharedInput(ShopOwnerChat && ShopOwnerChat->activeSelf());
  // Gathers the locked offers into lootedItemsLocked before ResetCollectedLoot and the other map
  // steps below run.
  SaveLockedItems();
  ApplyTimeScale();
  if (map)
    for (const Handle<Object>& player : map->playerObjects)
      if (PlayerUISetup* ui = PanelsOf(player)) Show(ui->Show_SettingsOnGame.get(), true);
  if (Object* joystick = joystickDisplay.get()) {
    if (Image* image = joystick->GetComponent<Image>()) image->SetEnabled(true);
    if (Image* image = ComponentOf<Image>(joystick->GetChild(0))) image->SetEnabled(true);
  }
  ResumeMusicVolume(currentMusicPlaying.get(), kMusicResumeSeconds, kSoundMusic);
  if (map) {
    map->ResetCollectedLoot();
    map->RessurrectDeathPlayersAndFullHP();
  }
  currentMenuDisplaying = kGameplay;
  EnableDisablePlayersSelectionOfWeapon(false);
  // Skipped after a countdown, where these steps were done before the first number.
  if (!panelStepsDone) HidePanelsForResume();
  UpdataPlayersAfterUpgradePanel();
  if (map) {
    map->RefreshXP();
    map->CheckForEvents();
  }
  ContinueSoundsOfGameplay();
}

void GameManager::TakeOutPlayersChooseItemsAndPlayersInfos() {
  if (MapManager* map = mapManager.get())
    for (const Handle<Object>& player : map->playerObjects)
      if (PlayerUISetup* ui = PanelsOf(player)) ui->DisablePlayerChooseItemsAndInfos();
}

void GameManager::UpdataPlayersAfterUpgradePanel() {
  // Players without controls or a character are skipped, as CharacterOf gives null for them.
  if (MapManager* map = mapManager.get())
    for (const Handle<Object>& player : map->playerObjects)
      if (CharacterObject* c = CharacterOf(player)) c->UpdateAfterUpgradePanel();
}

// --- the shared buttons: every player in player order -----------------------------------------------

void GameManager::PressTryPurchaseItemOnGameplay() {
  if (MapManager* map = mapManager.get())
    for (size_t p = 0; p < map->playerObjects.size(); ++p)
      if (PlayerUISetup* ui = PanelsOf(map->playerObjects[p])) ui->TryToBuyItem();
}

void GameManager::PressTryLockItemOnGameplay() {
  if (MapManager* map = mapManager.get())
    for (size_t p = 0; p < map->playerObjects.size(); ++p)
      if (PlayerUISetup* ui = PanelsOf(map->playerObjects[p])) ui->PressLockUnlockItem();
}

void GameManager::PressTryRemoveWeaponAbilityOnGameplay() { PressTryLockItemOnGameplay(); }

// --- calls into the advertising service -------------------------------------------------------------------

// Waits for RewardAdManager::ShowInterstitialAd (the full-screen advertisement).
void GameManager::ShowInterstitialAd() {
  log::Message("GameManager: full-screen advertisement requested after level {}", mapManager ? mapManager->currentLevel : 0);
  if (RewardAdManager* ads = AdManager.get()) ads->ShowInterstitialAd();
}

}  // namespace horde
