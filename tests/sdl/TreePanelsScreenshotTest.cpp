// The special trees' panels seen through screenshots of the windowed game: the slot
// machine with the player's buttons, the tree shop, the bank and the shop owner's
// chat, at 1280 x 720 in all seven languages and on larger and phone screens with
// several players: every text inside the screen and its own rectangle, none over
// another, none covered by a picture, none too small.
// Set HORDE_KEEP_SHOTS to a folder to keep the screenshots for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "platform/Engine.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlText.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiText.h"
#include "run/PlayerUISetup.h"
#include "scenes/DevStart.h"
#include "scenes/GameplayScene.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfileFolder.h"
#include "world/MapManager.h"

namespace horde {
namespace {

constexpr double kFrame = 1.0 / 60.0, kLongFrame = 0.1;
constexpr int kLanguages = 7;
constexpr float kMinTextPixels = 18;

bool HasDisplay() {
  const char* d = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (d && *d) || (w && *w);
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

bool Under(const Object* o, const std::vector<Object*>& roots) {
  for (; o; o = o->parent())
    for (const Object* r : roots)
      if (o == r) return true;
  return false;
}

struct Screen {
  int width, height;
  const char* players;
  bool allLanguages;
};

class TreePanelsScreenshotTest : public ::testing::TestWithParam<Screen> {
 protected:
  void SetUp() override {
    if (!HasDisplay()) GTEST_SKIP() << "no display (install xvfb to run the window tests under xvfb-run)";
    const Screen s = GetParam();
    WindowedRunOptions o;
    o.width = s.width;
    o.height = s.height;
    o.vsync = false;
    o.fixedFrameSeconds = kFrame;
    o.title = "horde trees";
    backend = std::make_unique<SdlBackend>(engine, o);
    ASSERT_TRUE(backend->ok()) << backend->error();
    RegisterGameplayScene(engine);
    engine.LoadScene("gameplay");
    Run(0.1);
    ASSERT_TRUE(StartDevelopmentRun(engine, s.players, 1));
    Run(kDevRunStartSeconds + 1.0);
    gm = engine.FindWithTag("manager")->GetComponent<GameManager>();
    map = gm->mapManager.get();
    std::string error;
    ASSERT_TRUE(text.Open(error)) << error;
  }
  void Run(double seconds) { engine.Advance(seconds, kLongFrame); }
  void Draw() { ASSERT_TRUE(backend->Step(kFrame)); }
  PlayerUISetup* Player(int n) const { return map->playerObjects.at(static_cast<size_t>(n))->GetComponent<PlayerUISetup>(); }
  int LastPlayer() const { return static_cast<int>(map->playerObjects.size()) - 1; }
  void Shoot(const std::string& name) {
    const Screen s = GetParam();
    std::string file = (shots / (name + "-" + std::to_string(s.width) + "x" + std::to_string(s.height) + ".png")).string();
    if (const char* keep = std::getenv("HORDE_KEEP_SHOTS"))
      file = (std::filesystem::path(keep) / std::filesystem::path(file).filename()).string();
    backend->RequestScreenshot(file);
    EXPECT_TRUE(backend->Step(kFrame));
    EXPECT_TRUE(backend->screenshotWritten());
  }
  void ExpectTextsLegible(const std::string& what, const std::vector<Object*>& roots) {
    const UiDrawList& ui = backend->lastUiList();
    const Rect screen{0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
    std::vector<const UiDrawItem*> texts;
    for (const UiDrawItem& item : ui.items)
      if (item.kind == UiDrawKind::Text && Under(item.object, roots) && !ui.PlainText(item).empty()) texts.push_back(&item);
    ASSERT_GE(texts.size(), 2u) << what;
    sdl::TextBlock block;
    std::vector<sdl::TextSpan> spans;
    std::vector<Rect> glyphs;
    for (const UiDrawItem* t : texts) {
      const std::string name = t->object->name;
      EXPECT_GE(t->fontSize, kMinTextPixels) << what << ": " << name;
      EXPECT_TRUE(t->screenRect.x >= 0 && t->screenRect.y >= 0 && t->screenRect.xMax() <= screen.width &&
                  t->screenRect.yMax() <= screen.height)
          << what << ": " << name << " leaves the screen";
      spans.clear();
      for (uint32_t i = 0; i < t->runCount; ++i) {
        const UiTextRunDraw& run = ui.runs[t->firstRun + i];
        spans.push_back({ui.RunText(run), run.color, run.bold});
      }
      text.Layout(spans.data(), static_cast<int>(spans.size()), t->fontSize, 1.0f, t->screenRect.width, block);
      EXPECT_LE(block.height, t->screenRect.height + 1) << what << ": " << name << " \"" << ui.PlainText(*t)
                                                          << "\" overflows its rectangle";
      EXPECT_LE(block.width, t->screenRect.width + 1) << what << ": " << name << " is wider than its rectangle";
      const Rect& r = t->screenRect;
      const Rect drawn{r.x + (r.width - block.width) * AlignmentX(t->alignment),
                       r.yMax() - block.height - (r.height - block.height) * AlignmentY(t->alignment), block.width,
                       block.height};
      for (size_t i = 0; i < glyphs.size(); ++i)
        EXPECT_FALSE(Overlap(drawn, glyphs[i])) << what << ": " << name << " over " << texts[i]->object->name;
      glyphs.push_back(drawn);
      for (const UiDrawItem* later = t + 1; later < ui.items.data() + ui.items.size(); ++later) {
        if (later->kind != UiDrawKind::Image || !Under(later->object, roots)) continue;
        EXPECT_FALSE(Overlap(drawn, later->screenRect)) << what << ": " << later->object->name << " covers " << name;
      }
    }
  }
  // Legible in every language on the 16:9 screen, in English on the others; then a shot.
  void Check(const char* name, const std::vector<Object*>& roots, const std::function<void()>& refill) {
    const int languages = GetParam().allLanguages ? kLanguages : 1;
    for (int language = languages - 1; language >= 0; --language) {
      gm->language = language;
      gm->ReloadLanguage();
      refill();
      Draw();
      ExpectTextsLegible(std::string(name) + " in language " + std::to_string(language), roots);
    }
    Shoot(name);
  }

  TempProfileFolder profile{"trees-shot"};
  TempFolder shots{"trees-shot"};
  InputSystem input;
  Engine engine;
  std::unique_ptr<SdlBackend> backend;
  sdl::TextRenderer text;
  GameManager* gm = nullptr;
  MapManager* map = nullptr;
};

TEST_P(TreePanelsScreenshotTest, SlotMachine) {
  const int n = LastPlayer();
  PlayerUISetup* ui = Player(n);
  gm->currentFreeRerolls = 2;
  gm->SetSlotMachinePanel(n);
  Object* result = gm->SlotMachinePanel->GetChild(GameManager::kMachineBodyChild)->GetChild(GameManager::kResultTextChild);
  result->SetActive(true);
  gm->SlotMachinePanel->GetChild(GameManager::kTicketCounterChild)->GetComponent<Text>()->SetText("12");
  Check("slot-machine", {gm->SlotMachinePanel.get(), ui->Panel_SlotMachineButtons.get()},
        [&] { result->GetComponent<Text>()->SetText(Translate("slotWin1")); });
}

TEST_P(TreePanelsScreenshotTest, TreeShop) {
  const int n = LastPlayer();
  PlayerUISetup* ui = Player(n);
  map->totalLootCollectedUponLevelUp = 1234;
  gm->SetShopTreePanel(n);
  Check("tree-shop", {ui->Panel_ShopPanel.get()}, [&] {
    ui->Panel_ShopPanel->GetChild(0)->GetChild(5)->GetChild(0)->GetComponent<Text>()->SetText(Translate("shopChat_enter"));
  });
}

TEST_P(TreePanelsScreenshotTest, Bank) {
  const int n = LastPlayer();
  PlayerUISetup* ui = Player(n);
  map->currentBalanceOnBank = 123450;
  gm->bankExtraInterestBonus = 5;
  gm->SetBankPanel(n);
  Check("bank", {ui->Panel_BankPanel.get()}, [&] {
    ui->PressWithdraw();
    map->currentBalanceOnBank = 123450;
    ui->Panel_BankPanel->GetChild(0)->GetChild(0)->GetChild(0)->GetComponent<Text>()->SetText(Translate("banksterTalkFirst"));
    ui->EnableBankButtons();
    ui->Panel_BankPanel->GetChild(0)->GetChild(0)->GetChild(0)->GetComponent<Text>()->SetText(Translate("banksterTalkFirst"));
  });
}

TEST_P(TreePanelsScreenshotTest, ShopOwnerChat) {
  PlayerUISetup* ui = Player(0);
  ui->OpenShopOwnerOnTreeChat();
  Object* balloonText = gm->ShopOwnerChat->GetChild(1)->GetChild(0);
  Check("chat", {gm->ShopOwnerChat.get(), ui->Panel_BusinessBeaverChatButtons.get()},
        [&] { balloonText->GetComponent<Text>()->SetText(Translate("shopOwnerChat")); });
}

INSTANTIATE_TEST_SUITE_P(Screens, TreePanelsScreenshotTest,
                         ::testing::Values(Screen{1280, 720, "sheep:keyboard", true},
                                           Screen{1920, 1080, "sheep:keyboard,wolf:gamepad,duck:gamepad,pig:gamepad", false},
                                           Screen{2340, 1080, "rabbit:touch,wolf:gamepad", false}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace horde
