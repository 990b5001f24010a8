// The library's upgrades page and the unlock shop seen through screenshots at
// 1280 x 720, 1920 x 1080 and 19.5:9 and 20:9 phones, with levels bought (one upgrade
// at its top level, its price gone), an entry selected and one unlocked; every text
// legible in all seven languages, each shop entry's name inside its button, shots in
// English, German and French (the longest). Set HORDE_KEEP_SHOTS to a folder to keep
// the shots.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "core/GameManager.h"
#include "scenes/GameScenes.h"
#include "tests/support/MenuShotTest.h"

namespace horde {
namespace {

constexpr int kEnglish = 0, kGerman = 5, kFrench = 6;
// The shop's entry groups and an entry's children.
constexpr int kAbilitiesChild = 4, kBonusesChild = 5;
constexpr int kEntryPictureChild = 0, kEntryLockChild = 1, kEntryNameChild = 2;
constexpr int kTooltipChild = 6;
constexpr float kMostLinesUnderText = 3;  // a description's box holds three lines
struct Shot {
  const char* name;
  void (*open)(GameManager&);  // from the main menu (a plain function: GCC's vptr check misreads member pointers)
  double seconds;              // played after it before the look
  // The panels whose texts are looked at (what lies behind is dimmed); none: all.
  std::vector<Object*> (*roots)(GameManager&);
  void (*relook)(GameManager&);  // after each change of language (a tooltip keeps the texts it was filled with)
  bool entries;                  // the unlock shop's entries are looked at
};

void PrintTo(const Shot& s, std::ostream* os) { *os << s.name; }

class LibraryScreenshotTest : public MenuShotTest<Shot> {
 protected:
  LibraryScreenshotTest() : MenuShotTest("library-shot", "horde library") {}
  // Each shop entry's name drawn inside its button and clear of the entry's picture
  // and lock mark: a name wider than its button shows past the button's edge.
  void ExpectEntryNamesInside(const std::string& what) {
    const UiDrawList& list = backend->lastUiList();
    Object* shop = gm->Panel_AbilitiesAndBonus.get();
    sdl::TextBlock block;
    std::vector<sdl::TextSpan> spans;
    for (int group : {kAbilitiesChild, kBonusesChild})
      for (Object* entry : shop->GetChild(group)->children()) {
        const UiDrawItem* button = list.Find(entry);
        const UiDrawItem* name = list.Find(entry->GetChild(kEntryNameChild));
        ASSERT_TRUE(button && name) << what << ": " << entry->name;
        spans.clear();
        for (uint32_t i = 0; i < name->runCount; ++i) {
          const UiTextRunDraw& run = list.runs[name->firstRun + i];
          spans.push_back({list.RunText(run), run.color, run.bold});
        }
        const Rect& r = name->screenRect;
        text.Layout(spans.data(), static_cast<int>(spans.size()), name->fontSize, 1.0f, r.width, block);
        const Rect drawn{r.x + (r.width - block.width) * AlignmentX(name->alignment),
                         r.yMax() - block.height - (r.height - block.height) * AlignmentY(name->alignment),
                         block.width, block.height};
        const Rect& b = button->screenRect;
        const std::string label = what + ": " + entry->parent()->name + "/" + entry->name + " \"" + list.PlainText(*name) + "\"";
        EXPECT_TRUE(drawn.x >= b.x && drawn.xMax() <= b.xMax() && drawn.y >= b.y && drawn.yMax() <= b.yMax())
            << label << " overflows its button";
        for (int part : {kEntryPictureChild, kEntryLockChild}) {
          if (const UiDrawItem* p = list.Find(entry->GetChild(part))) {
            EXPECT_FALSE(Overlap(drawn, p->screenRect)) << label << " runs over " << p->object->name;
          }
        }
      }
  }
  // For every entry, the tooltip's shown section ends just under its last text: a
  // box sized for the longest description leaves a dark field under a short one.
  void ExpectTooltipFitsEachEntry() {
    for (int i = 0; i < static_cast<int>(gm->Panel_AbilitiesAndBonus->GetChild(kAbilitiesChild)->childCount()); ++i)
      ExpectTooltipFits("ability " + std::to_string(i), [i](GameManager& g) { g.PressAbilityToBuy(i); });
    for (int i = 0; i < static_cast<int>(gm->Panel_AbilitiesAndBonus->GetChild(kBonusesChild)->childCount()); ++i)
      ExpectTooltipFits("bonus " + std::to_string(i), [i](GameManager& g) { g.PressBonusToBuy(i); });
  }
  void ExpectTooltipFits(const std::string& what, const std::function<void(GameManager&)>& press) {
    press(*gm);
    Run(0.1);
    Draw();
    const UiDrawList& list = backend->lastUiList();
    Object* tooltip = gm->Panel_AbilitiesAndBonus->GetChild(kTooltipChild);
    int sections = 0;
    sdl::TextBlock block;
    for (Object* section : tooltip->children()) {
      const UiDrawItem* box = section->activeInHierarchy() ? list.Find(section) : nullptr;
      if (!box) continue;
      ++sections;
      float lowest = box->screenRect.yMax(), line = 0;
      for (const UiDrawItem& t : list.items) {
        if (t.kind != UiDrawKind::Text || !t.object || !t.object->IsChildOf(section) || list.PlainText(t).empty()) continue;
        const Rect g = GlyphRect(list, t, block);
        lowest = std::min(lowest, g.y);
        line = std::max(line, block.lineWidths.empty() ? g.height : g.height / static_cast<float>(block.lineWidths.size()));
      }
      EXPECT_LT(lowest - box->screenRect.y, kMostLinesUnderText * line) << what << ": a dark field under the tooltip's lines";
    }
    EXPECT_EQ(sections, 1) << what;
  }
};

// Fault guarded: an upgrade's name, pips, value or price, an entry's name or the
// unlock button's price off the screen, out of their frames or over each other.
TEST_P(LibraryScreenshotTest, LegibleInEveryLanguage) {
  const auto& [size, shot] = GetParam();
  shot.open(*gm);
  Run(shot.seconds);
  const std::string stem = ShotStem(shot.name, size);
  const std::vector<Object*> roots = shot.roots ? shot.roots(*gm) : std::vector<Object*>{};
  EachLanguage(kScreenLanguages, [&](const std::string& inLanguage) {
    if (shot.relook) shot.relook(*gm);
    Run(0.1);
    Draw();
    ExpectMetaTextsLegible(stem + inLanguage, roots);
    if (shot.entries) ExpectEntryNamesInside(stem + inLanguage);
    if (gm->language == kFrench) ExpectSeenAndNew(Shoot(stem + "-fr"), stem + " in French");
    if (gm->language == kGerman) ExpectSeenAndNew(Shoot(stem + "-de"), stem + " in German");
  });
  ASSERT_EQ(gm->language, kEnglish);
  ExpectSeenAndNew(Shoot(stem + "-en"), stem + " in English");
  if (shot.entries) ExpectTooltipFitsEachEntry();
}

void OpenLibrary(GameManager& g) {
  g.totalEssenceToSpend = 12345;
  g.extraRerolls = 2;
  g.appplesMoreHp = 5;  // at its top level: no price
  g.extraWeapons = 1;
  g.PressLibrary();
}

void OpenShop(GameManager& g) {
  g.totalGems = 4000;
  g.hasPurchasableAbilityToBuy[1] = 1;
  g.hasPurchasableBonusToBuy[6] = 1;
  g.RefreshGemsAndLoot();
  g.PressAbilitiesAndBonus();
  g.PressBonusToBuy(2);
}

std::vector<Object*> Library(GameManager& g) { return {g.Panel_Library.get(), g.Show_Gems.get(), g.Show_LootBox.get()}; }
std::vector<Object*> Shop(GameManager& g) {
  return {g.Panel_AbilitiesAndBonus.get(), g.Show_Gems.get(), g.Show_LootBox.get()};
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LibraryScreenshotTest,
    ::testing::Combine(::testing::Values(ShotSize{1280, 720}, ShotSize{1920, 1080}, ShotSize{2340, 1080},
                                         ShotSize{2400, 1080}),
                       ::testing::Values(Shot{"LibraryUpgrades", OpenLibrary, 0.2, Library, nullptr, false},
                                         Shot{"UnlockShop", OpenShop, 0.2, Shop, [](GameManager& g) { g.PressBonusToBuy(2); },
                                              true})),
    [](const auto& info) { return ShotCaseName(info); });

}  // namespace
}  // namespace horde
