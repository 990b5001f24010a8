// The text keys the game looks up: the fixed ones by name, and those that callers
// build at run time from data. Every text table must hold all of them (a test walks
// this list over the seven tables, and fails on a lookup that spells its key out in
// the game's code instead of naming it here). Code that looks up a new key adds a
// TextKey and its row in TextKeys.cpp, and the key to all seven tables.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace horde {

// Keys looked up as they are written.
enum class TextKey : uint8_t {
  // The stat names of the stat rows and the item descriptions.
  kHealth, kHealRate, kLifeSteal, kDefense, kSpeed, kCriticalChance, kCriticalDamage,
  kKnockback, kRange, kLuck, kMeleeDamage, kRangedDamage, kMagicDamage, kAllDamage,
  kCooldown, kBonusXP, kBonusEssence, kEssenceMag, kWildsmithing,
  // The weapon block's labels.
  kDamage, kCritSmall, kCooldownWeapon, kMelee, kRanged, kMagic, kPlaceable,
  // The team level on the team panel ("level" and the number).
  kLevel,
  // The end panels: the final team essence, the titles and the continue button.
  kFinalEssence, kLoseTitle, kWinTitle, kContinue,
  // The pause menu: its title and buttons.
  kPaused, kResume, kOptionsButton, kExitToMenu,
  // The end statistics' row labels.
  kEndDamage, kEndKills, kEndEssenceCollected, kEndEssenceSpent, kEndItems, kNewAnimalUnlocked,
  // The lobby: joining screen, animal choice, unlock panels, character sheet, map choice.
  kJoinTitle, kPressToJoin, kNext, kBack, kReady, kChooseAnimal, kChooseMap, kUnlockAnimal,
  kAnimalUnlocked, kClose, kHoldToSeeWeapon, kTimesBeaten, kStartingWeapon,
  kDeviceKeyboard, kDeviceGamepad, kDeviceOther,
  // The main menu, exit confirmation, rate prompt, intro, options and library.
  kPlay, kLibrary, kAchievements, kExitGame, kExitQuestion, kYes, kNo, kRateQuestion, kRateYes,
  kRateLater, kIntroText, kTabGeneral, kTabVideo, kTabAudio, kOptTutorialTooltips,
  kOptPlayerHighlight, kOptLanguage, kOptHitValues, kOptExtraBlood, kOptMouseMovement,
  kOptAutoDeploy, kOptJoystick, kOptFrameRate, kOptFullScreen, kOptResolution, kOptGrayscale,
  kOptSoundFx, kOptMusic, kOptUIScale, kOn, kOff, kHitNone, kHitNormal, kHitCritical, kHitAll,
  kCursorLocked, kCursorFree, kMonitorRate, kLibraryUpgrades,
  // The special trees: the slot machine's results and buttons, the shop owner's and
  // the banker's speech, the bank's texts and buttons, the shop's goods, the chat.
  kSlotLose, kSlotWin1, kSlotWin2, kSlotWin3, kSlotRoll, kSlotBuyTicket, kSlotTickets,
  kShopChatEnter, kShopOwnerChat, kBanksterTalkFirst, kBanksterTalk, kTotalBalance, kGenerates,
  kDeposit, kWithdraw, kTreeBack, kAdrenalineGood, kPillsGood, kTeamLoot, kChatAccept, kChatReject,
  // The level-up part: reroll and its free count, the page toggle and the
  // remove-weapon question.
  kReroll, kFree, kStatsPage, kInventoryPage, kRemoveWeaponQuestion,
  // Gems and loot boxes: the box screen, the advertisement offer and the notices; the
  // library's essence and upgrade rows; the unlock shop.
  kLootBoxTitle, kLootBoxOpen, kLootBoxCollect, kFreeLootBox, kUnlockShop, kAdOfferQuestion, kAdOfferWatch,
  kAdOfferLater, kNoticeGems, kNoticeLootBox, kNoticeStarterBoost, kBankedEssence, kUnlockAbilities,
  kUnlockBonuses, kUnlockButton, kUpgradeExtraRerolls, kUpgradeExtraLoot, kUpgradeLevelUpProtection,
  kUpgradeSuperMagnet, kUpgradeApples, kUpgradeOvereating, kUpgradeAdrenaline, kUpgradeExtraWeapons,
  kUpgradePills, kUpgradeFlamethrower, kUpgradeAssaultRifle, kUpgradeBankInterest,
  // The weapon card's upgrade hint: the next level, or the top level reached.
  kUpdateWeaponInfo1, kUpdateWeaponInfo2,
  kCount
};

// The labels of the 18 stat sheet rows, in row order (row 14, the bonus XP, is
// always hidden on the lobby's sheets); a row's explanation is its key + "Desc".
inline constexpr TextKey kSheetStatKeys[] = {
    TextKey::kHealth,       TextKey::kHealRate,     TextKey::kLifeSteal,      TextKey::kDefense,
    TextKey::kSpeed,        TextKey::kMeleeDamage,  TextKey::kRangedDamage,   TextKey::kMagicDamage,
    TextKey::kCooldown,     TextKey::kCriticalChance, TextKey::kCriticalDamage, TextKey::kKnockback,
    TextKey::kRange,        TextKey::kLuck,         TextKey::kBonusXP,        TextKey::kBonusEssence,
    TextKey::kEssenceMag,   TextKey::kWildsmithing};

// The names of the library's upgrade rows, by upgrade index 0 to 11.
inline constexpr TextKey kUpgradeNameKeys[] = {
    TextKey::kUpgradeExtraRerolls, TextKey::kUpgradeExtraLoot,    TextKey::kUpgradeLevelUpProtection,
    TextKey::kUpgradeSuperMagnet,  TextKey::kUpgradeApples,       TextKey::kUpgradeOvereating,
    TextKey::kUpgradeAdrenaline,   TextKey::kUpgradeExtraWeapons, TextKey::kUpgradePills,
    TextKey::kUpgradeFlamethrower, TextKey::kUpgradeAssaultRifle, TextKey::kUpgradeBankInterest};

// The key as the tables hold it ("level" for kLevel).
std::string_view TextKeyName(TextKey key);

// Keys built at run time: a player's label ("player" + number + 1, for player
// number 0 to 3) and a map's texts ("map" + N + "Name", "Desc1", "Desc2" and
// "endMapAt" + N for map N).
std::string PlayerLabelKey(int32_t playerNumber);
enum class MapText : uint8_t { Name, Desc1, Desc2, End };
std::string MapTextKey(int32_t map, MapText part);

// The text of key in the current language (Translate of its name).
std::string Translate(TextKey key);

// The later greetings: "shopChatAfter" or "shopOwnerChatAfter" followed by 0 to 2.
inline constexpr std::string_view kShopChatAfter = "shopChatAfter", kShopOwnerChatAfter = "shopOwnerChatAfter";
inline constexpr int kLaterGreetings = 3;
std::string LaterGreetingKey(std::string_view prefix, int n);

// Every fixed key's name, in TextKey order.
std::span<const std::string_view> FixedTextKeys();

// Every key in use: the fixed ones, then the keys built at run time so far (each
// catalogue item's name, a weapon's name followed by "Desc", the extra description
// line of the character items and items 310 and 311, and the lobby's player labels,
// map texts and stat explanations). No duplicates.
std::vector<std::string> TextKeysInUse();

}  // namespace horde
