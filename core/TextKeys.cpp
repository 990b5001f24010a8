/*
 * Gives every text of the game its lookup name and can list all the names in use. Fixed texts go
 * from a TextKey through a table checked at compile time, while texts that depend on a number,
 * such as a player, a map or a greeting, have their names put together by small functions.
 * TextKeysInUse joins both sorts with the names and descriptions of the items. A new family of
 * built names therefore has to be added there as well, or the list will lack it.
 */
#include "core/TextKeys.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>

#include "core/Item.h"
#include "core/LocalizationManager.h"

namespace horde {

namespace {

using K = TextKey;
// The key is stored beside the name only so that the order can be checked at compile time; lookups
// go by position. A name need not resemble its enumerator: kPlay is "menuPlay" and kBankedEssence
// is "libraryEssence".
struct KeyRow { TextKey key; std::string_view name; };
// clang-format off
constexpr KeyRow kRows[] = {
    {K::kHealth, "health"},           {K::kHealRate, "healrate"},         {K::kLifeSteal, "lifeSteal"},
    {K::kDefense, "defense"},         {K::kSpeed, "speed"},               {K::kCriticalChance, "criticalChance"},
    {K::kCriticalDamage, "criticalDamage"}, {K::kKnockback, "knockback"}, {K::kRange, "range"},
    {K::kLuck, "luck"},               {K::kMeleeDamage, "meleeDamage"},   {K::kRangedDamage, "rangedDamage"},
    {K::kMagicDamage, "magicDamage"}, {K::kAllDamage, "allDamage"},       {K::kCooldown, "cooldown"},
    {K::kBonusXP, "bonusXP"},         {K::kBonusEssence, "bonusEssence"}, {K::kEssenceMag, "essenceMag"},
    {K::kWildsmithing, "wildsmithing"},
    {K::kDamage, "damage"},           {K::kCritSmall, "critSmall"},       {K::kCooldownWeapon, "cooldownWeapon"},
    {K::kMelee, "melee"},             {K::kRanged, "ranged"},             {K::kMagic, "magic"},
    {K::kPlaceable, "placeable"},
    {K::kLevel, "level"},
    {K::kFinalEssence, "finalEssence"}, {K::kLoseTitle, "loseTitle"},   {K::kWinTitle, "winTitle"},
    {K::kContinue, "continue"},
    {K::kPaused, "paused"},
    {K::kResume, "resume"},
    {K::kOptionsButton, "options"},
    {K::kExitToMenu, "exitToMenu"},
    {K::kEndDamage, "endDamageDone"},
    {K::kEndKills, "endZombiesKilled"},
    {K::kEndEssenceCollected, "endEssenceCollected"},
    {K::kEndEssenceSpent, "endEssenceSpent"},
    {K::kEndItems, "endItemsCollected"},
    {K::kNewAnimalUnlocked, "newAnimalUnlocked"},
    {K::kJoinTitle, "joinTitle"},     {K::kPressToJoin, "pressToJoin"},   {K::kNext, "next"},
    {K::kBack, "back"},               {K::kReady, "ready"},               {K::kChooseAnimal, "chooseAnimal"},
    {K::kChooseMap, "chooseMap"},     {K::kUnlockAnimal, "unlockAnimal"}, {K::kAnimalUnlocked, "animalUnlocked"},
    {K::kClose, "close"},             {K::kHoldToSeeWeapon, "holdToSeeWeapon"},
    {K::kTimesBeaten, "timesBeaten"}, {K::kStartingWeapon, "startingWeapon"},
    {K::kDeviceKeyboard, "deviceKeyboard"}, {K::kDeviceGamepad, "deviceGamepad"}, {K::kDeviceOther, "deviceOther"},
    {K::kPlay, "menuPlay"},
    {K::kLibrary, "menuLibrary"},
    {K::kAchievements, "menuAchievements"},
    {K::kExitGame, "menuExit"},
    {K::kExitQuestion, "exitQuestion"},
    {K::kYes, "yes"},
    {K::kNo, "no"},
    {K::kRateQuestion, "rateQuestion"},
    {K::kRateYes, "rateYes"},
    {K::kRateLater, "rateLater"},
    {K::kIntroText, "introText"},
    {K::kTabGeneral, "optionsGeneral"},
    {K::kTabVideo, "optionsVideo"},
    {K::kTabAudio, "optionsAudio"},
    {K::kOptTutorialTooltips, "optTutorialTooltips"},
    {K::kOptPlayerHighlight, "optPlayerHighlight"},
    {K::kOptLanguage, "optLanguage"},
    {K::kOptHitValues, "optHitValues"},
    {K::kOptExtraBlood, "optExtraBlood"},
    {K::kOptMouseMovement, "optMouseMovement"},
    {K::kOptAutoDeploy, "optAutoDeploy"},
    {K::kOptJoystick, "optJoystick"},
    {K::kOptFrameRate, "optFrameRate"},
    {K::kOptFullScreen, "optFullScreen"},
    {K::kOptResolution, "optResolution"},
    {K::kOptGrayscale, "optGrayscale"},
    {K::kOptSoundFx, "optSoundFx"},
    {K::kOptMusic, "optMusic"},
    {K::kOptUIScale, "optUIScale"},
    {K::kOn, "optOn"},
    {K::kOff, "optOff"},
    {K::kHitNone, "hitNone"},
    {K::kHitNormal, "hitNormal"},
    {K::kHitCritical, "hitCritical"},
    {K::kHitAll, "hitAll"},
    {K::kCursorLocked, "cursorLocked"},
    {K::kCursorFree, "cursorFree"},
    {K::kMonitorRate, "monitorRate"},
    {K::kLibraryUpgrades, "libraryUpgrades"},
    {K::kSlotLose, "slotLose"}, {K::kSlotWin1, "slotWin1"}, {K::kSlotWin2, "slotWin2"}, {K::kSlotWin3, "slotWin3"},
    {K::kSlotRoll, "slotRoll"}, {K::kSlotBuyTicket, "slotBuyTicket"}, {K::kSlotTickets, "slotTickets"},
    {K::kShopChatEnter, "shopChat_enter"}, {K::kShopOwnerChat, "shopOwnerChat"},
    {K::kBanksterTalkFirst, "banksterTalkFirst"}, {K::kBanksterTalk, "banksterTalk"},
    {K::kTotalBalance, "totalBalance"}, {K::kGenerates, "generates"},
    {K::kDeposit, "deposit"}, {K::kWithdraw, "withdraw"}, {K::kTreeBack, "treeBack"},
    {K::kAdrenalineGood, "adrenalineGood"}, {K::kPillsGood, "pillsGood"}, {K::kTeamLoot, "teamLoot"},
    {K::kChatAccept, "chatAccept"}, {K::kChatReject, "chatReject"},
    {K::kReroll, "reroll"},           {K::kFree, "free"},
    {K::kStatsPage, "statsPage"},     {K::kInventoryPage, "inventoryPage"},
    {K::kRemoveWeaponQuestion, "removeWeaponQuestion"},
    {K::kLootBoxTitle, "lootBoxTitle"},         {K::kLootBoxOpen, "lootBoxOpen"},
    {K::kLootBoxCollect, "lootBoxCollect"},     {K::kFreeLootBox, "menuFreeLootBox"},
    {K::kUnlockShop, "menuUnlockShop"},         {K::kAdOfferQuestion, "adOfferQuestion"},
    {K::kAdOfferWatch, "adOfferWatch"},         {K::kAdOfferLater, "adOfferLater"},
    {K::kNoticeGems, "noticeGems"},             {K::kNoticeLootBox, "noticeLootBox"},
    {K::kNoticeStarterBoost, "noticeStarterBoost"}, {K::kBankedEssence, "libraryEssence"},
    {K::kUnlockAbilities, "unlockAbilities"},   {K::kUnlockBonuses, "unlockBonuses"},
    {K::kUnlockButton, "unlockButton"},
    {K::kUpgradeExtraRerolls, "upgradeExtraRerolls"}, {K::kUpgradeExtraLoot, "upgradeExtraLoot"},
    {K::kUpgradeLevelUpProtection, "upgradeLevelUpProtection"}, {K::kUpgradeSuperMagnet, "upgradeSuperMagnet"},
    {K::kUpgradeApples, "upgradeApples"},       {K::kUpgradeOvereating, "upgradeOvereating"},
    {K::kUpgradeAdrenaline, "upgradeAdrenaline"}, {K::kUpgradeExtraWeapons, "upgradeExtraWeapons"},
    {K::kUpgradePills, "upgradePills"},         {K::kUpgradeFlamethrower, "upgradeFlamethrower"},
    {K::kUpgradeAssaultRifle, "upgradeAssaultRifle"}, {K::kUpgradeBankInterest, "upgradeBankInterest"},
    {K::kUpdateWeaponInfo1, "updateWeaponInfo1"}, {K::kUpdateWeaponInfo2, "updateWeaponInfo2"},
};
// clang-format on

constexpr bool RowsInKeyOrder() {
  // The count is compared first because the loop alone would miss rows lacking at the end: the
  // rows that are there would still sit at their own numbers. This relies on kCount standing
  // directly after the last real key.
  if (std::size(kRows) != static_cast<size_t>(TextKey::kCount)) return false;
  for (size_t i = 0; i < std::size(kRows); ++i)
    if (static_cast<size_t>(kRows[i].key) != i) return false;
  return true;
}
// TextKeyName uses the key's number as an index, so one row out of place would give wrong texts
// for the keys around it. A key inserted in the middle of TextKey needs its row at the same place
// in kRows, or the build stops here.
static_assert(RowsInKeyOrder(), "one row per TextKey, in TextKey order");

// Copies the names out of the rows at compile time, because FixedTextKeys needs them side by side
// in memory to return them as a span. The views point at string literals, so they stay valid
// throughout the program.
constexpr auto kFixedTextKeys = [] {
  std::array<std::string_view, std::size(kRows)> names{};
  for (size_t i = 0; i < names.size(); ++i) names[i] = kRows[i].name;
  return names;
}();

constexpr int kLobbyPlayers = 4, kLobbyMaps = 5;

// Every item id with a catalogue row lies below this.
constexpr int kItemIdsEnd = 500;

}  // namespace

// A key outside the table, kCount included, gives an empty name instead of reading past the end. A
// negative number cast to TextKey becomes a huge size_t and fails the same test.
std::string_view TextKeyName(TextKey key) {
  const auto i = static_cast<size_t>(key);
  return i < std::size(kFixedTextKeys) ? kFixedTextKeys[i] : std::string_view{};
}

// Calls the overload that takes a name, not itself. A key outside the table is looked up as an
// empty name.
std::string Translate(TextKey key) { return Translate(TextKeyName(key)); }

// Takes the player's number counted from 0 and writes it counted from 1: player 0 gets "player1".
std::string PlayerLabelKey(int32_t playerNumber) { return "player" + std::to_string(playerNumber + 1); }

// The map number goes in as given, with no shift and no range check: map 3 gives "map3Name",
// "map3Desc1", "map3Desc2" and, for its end text, "endMapAt3".
std::string MapTextKey(int32_t map, MapText part) {
  const std::string n = std::to_string(map);
  switch (part) {
    case MapText::Name: return "map" + n + "Name";
    case MapText::Desc1: return "map" + n + "Desc1";
    case MapText::Desc2: return "map" + n + "Desc2";
    case MapText::End: break;
  }
  // MapText::End breaks out of the switch to get here, since its name carries the number last. A
  // value outside the enum would end here too.
  return "endMapAt" + n;
}
// Unlike the player labels, n is appended unchanged, so the first later greeting ends in "0".
// TextKeysInUse spells these names out itself, and the two have to keep the same form.
std::string LaterGreetingKey(std::string_view prefix, int n) { return std::string(prefix) + std::to_string(n); }

// These come in TextKey order, not sorted, unlike the result of TextKeysInUse.
std::span<const std::string_view> FixedTextKeys() { return kFixedTextKeys; }

// Collects the fixed names first, then those built from items, players, maps, stats and greetings,
// and returns them sorted with each name once. The list is built anew on each call, which includes
// constructing an Item for every id below kItemIdsEnd, so a caller needing it often should keep
// the result.
std::vector<std::string> TextKeysInUse() {
  std::vector<std::string> keys(std::begin(kFixedTextKeys), std::end(kFixedTextKeys));
  // Ids are simply tried one after another, so gaps between them do no harm. An item given an id
  // of 500 or more would be left out without any error until kItemIdsEnd is raised.
  for (int id = 0; id < kItemIdsEnd; ++id) {
    Item item(id);
    if (item.Name.empty()) continue;  // no row for this id
    keys.push_back(item.Name);
    // A weapon has a description key made from its name, in addition to the one that ItemDesc may
    // hold.
    if (item.TypeOfItem == Item::kWeapon) keys.push_back(item.Name + "Desc");
    // ItemDesc is itself a key, not the finished text; the test keeps an empty key out of the
    // list.
    if (!item.ItemDesc.empty()) keys.push_back(item.ItemDesc);
  }
  // The lobby's: "player" + 1 to 4, the map texts of maps 1 to 5, and each stat
  // row's explanation (its label key + "Desc").
  for (int n = 0; n < kLobbyPlayers; ++n) keys.push_back(PlayerLabelKey(n));
  for (int n = 1; n <= kLobbyMaps; ++n)
    for (MapText part : {MapText::Name, MapText::Desc1, MapText::Desc2, MapText::End}) keys.push_back(MapTextKey(n, part));
  for (TextKey stat : kSheetStatKeys) keys.push_back(std::string(TextKeyName(stat)) + "Desc");
  // The later greetings of the shop owner, in the shop and on its tree.
  for (int n = 0; n < kLaterGreetings; ++n) {
    keys.push_back(std::string(kShopChatAfter) + std::to_string(n));
    keys.push_back(std::string(kShopOwnerChatAfter) + std::to_string(n));
  }
  // unique drops only equal neighbours, so the sort has to come first: "b", "a", "b" becomes "a",
  // "b", "b" and then "a", "b". Repeats arise, for example, when two items share a description
  // key.
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  return keys;
}

}  // namespace horde
