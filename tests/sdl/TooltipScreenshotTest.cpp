// The players' item tooltips seen through screenshots of the windowed game during a
// level-up, with one to four players on 1280 x 720 and 1920 x 1080 screens and on
// 19.5:9 and 20:9 phones: a weapon card with its upgrade hint, a passive card with the
// most stat lines, equipped weapons with their descriptions, an animal's item and a
// stat's explanation, each the longest of its kind in English, German and French.
// Every text of a tooltip inside the screen and its own rectangle, none over another,
// none too small; no tooltip over another's, a player's panel, part, boost buttons or
// the team panel, and with one or two players none over the cards' top row, which
// the offer fills first.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/CharacterStats.h"
#include "core/CharacterTable.h"
#include "core/GameManager.h"
#include "core/Item.h"
#include "core/LocalizationManager.h"
#include "core/TextKeys.h"
#include "descriptions/ItemTexts.h"
#include "platform/ui/UiRectTransform.h"
#include "player/CharacterObject.h"
#include "run/PlayerUISetup.h"
#include "tests/support/ScreenCheck.h"
#include "world/MapManager.h"

namespace horde {
namespace {

constexpr int kLanguagesLooked[] = {0, 5, 6};  // English, German, French: the longest texts
constexpr int32_t kFirstWeapon = 100, kLastOfferedWeapon = 138, kMostStatLines = 309, kWithDescription = 310;
constexpr int kVariants = 8;
constexpr int kTopRowCards = 8;
constexpr size_t kPlayersBesideTopRow = 2;  // more tooltips than that take the screen's whole height

// The id in [first, last] whose text is longest in the current language.
int32_t Longest(int32_t first, int32_t last, const std::function<std::string(int32_t)>& textOf) {
  int32_t best = first;
  size_t length = 0;
  for (int32_t id = first; id <= last; ++id)
    if (const size_t n = textOf(id).size(); n > length) {
      length = n;
      best = id;
    }
  return best;
}

class TooltipScreenshotTest : public ScreenTest<::testing::TestWithParam<ScreenParam>> {
 protected:
  TooltipScreenshotTest() : ScreenTest("tooltip-shot") {}

  void SetUp() override {
    if (!OpenWindowWithRun(GetParam(), "horde tooltips", 1.0)) return;
    map = gm->mapManager.get();
    for (const Handle<Object>& player : map->playerObjects) ui.push_back(player->GetComponent<PlayerUISetup>());
    map->AddXP(map->RequiredXP(map->currentLevel));
    ASSERT_TRUE(gm->isLevelUpPause);
    Run(2.5);
    ASSERT_FALSE(gm->isRerolling);
    map->totalEssenceCollectedUponLevelUp = 5;  // every price in the negative colour
  }
  CharacterStats& Stats(int player) {
    return *ui[static_cast<size_t>(player)]->MyCharacter->GetComponent<CharacterObject>()->GetCharacterStats();
  }
  void Card(int player, int32_t id, int32_t heldLevel) {
    map->lootedItemsToBePicked[static_cast<size_t>(player)] = std::make_shared<Item>(id);
    Stats(player).WeaponItems.resize(1);
    if (heldLevel > 0) {
      auto held = std::make_shared<Item>(id);
      held->WeaponLevel = heldLevel;
      Stats(player).WeaponItems.push_back(held);
    }
    gm->SetItemSelected(player, player);
    gm->RefreshItemsTooltips(player);
  }
  void Equipped(int player, int32_t id) {
    Stats(player).WeaponItems.resize(1);
    Stats(player).WeaponItems.push_back(std::make_shared<Item>(id));
    gm->SetWeaponSelected(player, 1);
    gm->RefreshWeaponTooltip(player, 1);
  }
  void Inventory(int player, int32_t id) {
    ui[static_cast<size_t>(player)]->myCharacterStats->BonusItems = {std::make_shared<Item>(id)};
    ui[static_cast<size_t>(player)]->RefreshMyItemsInventory();
    gm->SetItemInventorySelected(player, 0);
    gm->RefreshItemInventoryTooltip(player, 0);
  }
  // Variant v of what player shows, the longest of its kind in the current language.
  void Show(int player, int v) {
    const auto name = [](int32_t id) { return NameLine(Item(id), NameStyle::Plain, {}); };
    const auto description = [](int32_t id) { return Translate(Item(id).Name + "Desc"); };
    switch (v) {
      case 0: Card(player, Longest(kFirstWeapon, kLastOfferedWeapon, name), 3); break;
      case 1: Card(player, kMostStatLines, 0); break;
      case 2: Equipped(player, Longest(kFirstWeapon, kLastOfferedWeapon, description)); break;
      case 3: Inventory(player, Longest(0, CharacterTable::kLastAnimal, description)); break;
      case 4: {
        std::string key = std::string(TextKeyName(kSheetStatKeys[0]));
        for (TextKey k : kSheetStatKeys)
          if (Translate(std::string(TextKeyName(k)) + "Desc").size() > Translate(key + "Desc").size())
            key = TextKeyName(k);
        gm->RefreshStatTooltip(player, key);
        break;
      }
      case 5: Card(player, kWithDescription, 0); break;
      case 6: Card(player, Longest(kFirstWeapon, kLastOfferedWeapon, description), 10); break;
      default: Inventory(player, kMostStatLines); break;
    }
  }
  std::vector<Object*> Tooltips() const {
    std::vector<Object*> out;
    for (size_t n = 0; n < ui.size(); ++n) out.push_back(gm->ItemTooltipOf(static_cast<int32_t>(n)));
    return out;
  }
  // Each shown section on the screen and clear of the panels and of each other.
  void ExpectTooltipsApart(const std::string& what) {
    const UiDrawList& list = backend->lastUiList();
    std::vector<Rect> panels, shown;
    for (const PlayerUISetup* p : ui) {
      if (const UiDrawItem* d = list.Find(p->MyPanelPosition())) panels.push_back(d->screenRect);
      // What the part and the boost buttons draw, their pieces included.
      for (Object* o : {p->MyLevelUpPart(), p->ButtonAdrenaline.get(), p->ButtonPills.get()})
        if (const std::optional<Rect> d = o ? DrawnBounds(list, o) : std::nullopt) panels.push_back(*d);
    }
    if (const UiDrawItem* team = list.Find(gm->PlayersInfoCollectedStuffPanel.get())) panels.push_back(team->screenRect);
    const Rect screen = ScreenRect();
    for (Object* tooltip : Tooltips()) {
      ASSERT_TRUE(tooltip && tooltip->activeInHierarchy()) << what;
      for (Object* section : tooltip->children()) {
        if (!section->activeSelf()) continue;
        const UiDrawItem* d = list.Find(section);
        ASSERT_NE(d, nullptr) << what << ": " << tooltip->name;
        const Rect& r = d->screenRect;
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.xMax() <= screen.width && r.yMax() <= screen.height)
            << what << ": " << tooltip->name << " leaves the screen";
        for (const Rect& o : panels) EXPECT_FALSE(Overlap(r, o)) << what << ": " << tooltip->name << " over a panel";
        for (const Rect& o : shown) EXPECT_FALSE(Overlap(r, o)) << what << ": " << tooltip->name << " over another";
        shown.push_back(r);
        if (ui.size() > kPlayersBesideTopRow) continue;
        for (int k = 0; k < kTopRowCards; ++k)
          EXPECT_FALSE(Overlap(r, gm->Card(k)->GetComponent<RectTransform>()->screenRect()))
              << what << ": " << tooltip->name << " over card " << k;
      }
    }
  }

  MapManager* map = nullptr;
  std::vector<PlayerUISetup*> ui;
};

// Fault guarded: a tooltip's name, stat lines, weapon lines, hint or description cut
// off, run over each other or off the screen, or a tooltip over a player's panels.
TEST_P(TooltipScreenshotTest, LongestTextsOfEveryKind) {
  const std::vector<Object*> tooltips = Tooltips();
  TextRules rules;
  rules.take = [&](const UiDrawItem& t) { return Under(t.object, tooltips); };
  rules.least = ui.size() * 2;
  for (int language : kLanguagesLooked) {
    gm->language = language;
    gm->ReloadLanguage();
    for (int v = 0; v < kVariants; ++v) {
      for (size_t p = 0; p < ui.size(); ++p) Show(static_cast<int>(p), (v + static_cast<int>(p)) % kVariants);
      Draw();
      const std::string what = "variant " + std::to_string(v) + " in language " + std::to_string(language);
      ExpectTextsLegible(what, rules);
      ExpectTooltipsApart(what);
      if (language == 0 && v < 2) Shoot("tooltips-" + std::to_string(v) + "-" + ScreenName(GetParam(), true));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, TooltipScreenshotTest,
                         ::testing::Values(ScreenParam{1280, 720, "sheep:keyboard", true},
                                           ScreenParam{1280, 720, "porcupine:keyboard,wolf:gamepad,armadillo:gamepad,meerkat:gamepad", true},
                                           ScreenParam{1920, 1080, "wolf:keyboard,sheep:gamepad", true},
                                           ScreenParam{1920, 1080, "wolf:keyboard,sheep:gamepad,bear:gamepad", true},
                                           ScreenParam{2340, 1080, "rabbit:touch,wolf:gamepad", true},
                                           ScreenParam{2340, 1080, "rabbit:touch,wolf:gamepad,bear:gamepad,cat:gamepad", true},
                                           ScreenParam{2400, 1080, "cat:touch", true}),
                         [](const auto& info) { return ScreenName(info.param, true); });

// The unlock shop's tooltip over the main menu, for every ability and bonus.
class UnlockShopTooltipScreenshotTest : public ScreenTest<::testing::TestWithParam<ScreenParam>> {
 protected:
  UnlockShopTooltipScreenshotTest() : ScreenTest("unlock-tooltip-shot") {}
  void SetUp() override {
    if (!OpenWindow(GetParam().width, GetParam().height, "horde unlock shop")) return;
    RegisterGameplayScene(engine);
    engine.LoadScene("gameplay");
    Run(0.5);
    FindManager();
    gm->PressAbilitiesAndBonus();
  }
};

// Fault guarded: an ability's weapon lines or a bonus's stat lines cut off, over each
// other or over the shop's own texts.
TEST_P(UnlockShopTooltipScreenshotTest, EveryEntry) {
  Object* shop = gm->Panel_AbilitiesAndBonus.get();
  ASSERT_NE(shop, nullptr);
  Object* tooltip = shop->GetChild(6);
  TextRules rules;
  rules.take = [&](const UiDrawItem& t) { return Under(t.object, {tooltip}); };
  rules.least = 2;
  const int abilities = static_cast<int>(gm->gemPriceAbilitiesToBuy.size());
  const int bonuses = static_cast<int>(gm->gemPriceBonusToBuy.size());
  for (int language : kLanguagesLooked) {
    gm->language = language;
    gm->ReloadLanguage();
    for (int entry = 0; entry < abilities + bonuses; ++entry) {
      if (entry < abilities) gm->PressAbilityToBuy(entry);
      else gm->PressBonusToBuy(entry - abilities);
      Draw();
      const std::string what = "entry " + std::to_string(entry) + " in language " + std::to_string(language);
      ASSERT_TRUE(tooltip->activeInHierarchy()) << what;
      ExpectTextsLegible(what, rules);
      if (language == 0 && (entry == 0 || entry == abilities + bonuses - 1))
        Shoot("unlock-tooltip-" + std::to_string(entry) + "-" + ScreenName(GetParam(), false));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, UnlockShopTooltipScreenshotTest,
                         ::testing::Values(ScreenParam{1280, 720, nullptr, true}, ScreenParam{2340, 1080, nullptr, true}),
                         [](const auto& info) { return ScreenName(info.param, false); });

}  // namespace
}  // namespace horde
