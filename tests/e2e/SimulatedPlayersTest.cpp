// Whole runs played by the simulated players (`horde --headless --bots`), and what
// they leave in the profile for the next launch.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "core/GameManager.h"
#include "core/ProfileKeys.h"
#include "core/UpgradePrices.h"
#include "platform/Engine.h"
#include "platform/Store.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/UiText.h"
#include "scenes/GameScenes.h"
#include "tests/support/RunProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfileFolder.h"

namespace horde {
namespace {

std::string SummaryOf(const std::string& output) {
  const size_t at = output.find("summary: ");
  return at == std::string::npos ? std::string() : output.substr(at, output.find('\n', at) - at);
}

// The whole number after "name=" in the summary line, -1 without it.
long Field(const std::string& summary, const std::string& name) {
  const size_t at = summary.find(" " + name + "=");
  return at == std::string::npos ? -1 : std::stol(summary.substr(at + name.size() + 2));
}

// What the next launch on the profile folder shows: the gems, and the animals and
// maps it lets the players take.
struct NextLaunch {
  int32_t gems = 0;
  bool gemsShown = false;
  std::array<bool, kMapCount> maps{};
  std::array<bool, kAnimalCount> animals{};
  std::array<bool, kAnimalCount> trophies{};
  int winnersOfMap1 = 0;  // characters recorded as having won map 1
  std::vector<int32_t> upgrades;  // the permanent upgrades' levels, by upgrade index
};

NextLaunch OpenNextLaunch() {
  Engine engine;
  HeadlessBackend backend(engine);
  RegisterGameScenes(engine);
  engine.LoadScene("gameplay");
  engine.Advance(0.5);
  const GameManager* gm = engine.FindWithTag("manager")->GetComponent<GameManager>();
  NextLaunch next{gm->totalGems, gm->Show_Gems->activeInHierarchy(), gm->hasUnlockChapter, gm->hasUnlocked,
                  gm->hasTrophyChar};
  for (int32_t won : gm->charsBeatMap[0]) next.winnersOfMap1 += won == 1;
  for (const UpgradeRow& row : Upgrades()) next.upgrades.push_back(gm->*row.level);
  if (const Text* shown = gm->Show_Gems->GetComponent<Text>()) next.gemsShown &= shown->text() == std::to_string(gm->totalGems);
  return next;
}

// The lobby from the main menu, by device events: Play with Enter brings in the
// keyboard player, three gamepads join with A, each picks its own animal (the
// keyboard one the first, each gamepad one more step to the right), the first
// player takes Next, map 1 and Ready. The seconds count from the Play press.
constexpr const char* kLobbyLines = R"(0.0 1 key down enter
0.1 1 key up enter
0.2 2 device gamepad
0.2 3 device gamepad
0.2 4 device gamepad
0.5 2 button down buttonSouth
0.6 2 button up buttonSouth
0.8 3 button down buttonSouth
0.9 3 button up buttonSouth
1.1 4 button down buttonSouth
1.2 4 button up buttonSouth
2.0 1 key down enter
2.1 1 key up enter
2.0 2 button down dpad/right
2.1 2 button up dpad/right
2.0 3 button down dpad/right
2.1 3 button up dpad/right
2.3 3 button down dpad/right
2.4 3 button up dpad/right
2.0 4 button down dpad/right
2.1 4 button up dpad/right
2.3 4 button down dpad/right
2.4 4 button up dpad/right
2.6 4 button down dpad/right
2.7 4 button up dpad/right
3.0 2 button down buttonSouth
3.1 2 button up buttonSouth
3.0 3 button down buttonSouth
3.1 3 button up buttonSouth
3.0 4 button down buttonSouth
3.1 4 button up buttonSouth
3.6 1 key down enter
3.7 1 key up enter
4.1 1 key down enter
4.2 1 key up enter
4.6 1 key down enter
4.7 1 key up enter
)";
// The start-up screen hands over to the main menu at 11.7 s: Play soon after.
constexpr double kPlayAt = 13.0;

// The input script: the keyboard and the mouse from the start, the lobby with its
// Play press at `playAt` seconds.
std::string LobbyScript(double playAt) {
  std::string script = "0 1 device keyboard\n0 1 device mouse\n";
  std::istringstream lines(kLobbyLines);
  for (std::string line; std::getline(lines, line);) {
    const size_t space = line.find(' ');
    script += fmt::format("{:.2f}{}\n", playAt + std::stod(line.substr(0, space)), line.substr(space));
  }
  return script;
}

// Fault guarded: a game that cannot be played from its start-up screen to the end of
// a run and back, or whose lost run pays nothing, or pays twice. The whole game by
// device events: the start-up screen, the main menu, four players joining (a
// keyboard and three gamepads), their picks, the map; the simulated players play
// through level-ups and the special trees until the team is dead, take the
// continue to the main menu, and the next launch shows the gems paid once.
TEST(SimulatedPlayers, WholeGameFromTheStartUpScreenLosesAndPaysOnce) {
  TempFolder folder{"bots-whole-game"};
  std::ofstream(folder / "lobby.txt") << LobbyScript(kPlayAt);
  TempProfileFolder profile{"bots-whole-game-profile"};
  const std::string horde = std::string(HORDE_BINARY_DIR) + "/app/horde";
  const ProcessResult r = RunProcess(ShellQuoted(horde) + " --headless --bots --seed 5 --seconds 3000 --script " +
                                     ShellQuoted((folder / "lobby.txt").string()) + " --profile-dir " +
                                     ShellQuoted(profile.path().string()));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::string summary = SummaryOf(r.output);
  ASSERT_NE(summary.find(" end=lost "), std::string::npos) << summary;
  EXPECT_EQ(Field(summary, "team"), 4) << summary;
  const long reached = Field(summary, "reached");
  // Past the bank tree (2), the beaver (5) and the slot machine (8).
  EXPECT_GE(reached, 8) << summary;
  EXPECT_GE(Field(summary, "trees"), 2) << "special-tree panels answered: " << summary;
  EXPECT_GE(Field(summary, "cards"), reached - 1) << summary;
  EXPECT_EQ(Field(summary, "rewards"), 50 * (reached / 5)) << summary;

  const NextLaunch next = OpenNextLaunch();
  EXPECT_EQ(next.gems, Field(summary, "rewards"));
  EXPECT_TRUE(next.gemsShown);
  EXPECT_TRUE(next.maps[0]);
  EXPECT_FALSE(next.maps[1]) << "a loss opens no map";
}

// The gems of a profile that has played for a while: every permanent upgrade to its
// highest level but the level-up countdown (which only delays the players). The
// simulated players buy them in the library before Play, a level at a time.
constexpr std::string_view kCountdownUpgrade = "levelUpProtection";
int32_t GemsForTheUpgrades() {
  int32_t gems = 0;
  for (const UpgradeRow& row : Upgrades())
    if (row.key != kCountdownUpgrade)
      for (int32_t price : row.builtInPrices) gems += price;
  return gems;
}
// Play after the shopping: some forty presses in the library.
constexpr double kPlayAfterShopping = 60.0;
// A seed whose run the team wins (about a third of the seeds do; any change to the
// game's course may need another).
constexpr int kWinningSeed = 2;

// Fault guarded: a game whose run cannot be won from its start-up screen, or whose
// win is not kept: the upgrades bought in the library lost, the win panel's continue
// leading nowhere, the gems, the map win, the next map or the trophies missing in
// the next launch. A profile with gems from earlier runs; by device events the
// simulated players buy the permanent upgrades in the library, then the same lobby
// as above; they buy the cards worth most to them, level up to 30 through the bank
// tree, the beaver and the slot machine, and kill the boss. Nothing is raised by
// hand: the team grows only by the upgrades and the cards it buys. About nineteen
// minutes of game time, about a minute of wall time in the release build and several
// minutes in debug: it runs on the release build only (.ci/run).
TEST(SimulatedPlayers, WholeGameFromTheStartUpScreenKillsTheBossAndKeepsTheWin) {
#ifndef NDEBUG
  GTEST_SKIP() << "a whole won run: release build only";
#endif
  TempFolder folder{"bots-win"};
  std::ofstream(folder / "lobby.txt") << LobbyScript(kPlayAfterShopping);
  TempProfileFolder profile{"bots-win-profile"};
  Store::Open(profile.path(), kSettingsFile)->SetInt("totalGems", GemsForTheUpgrades());
  const std::string horde = std::string(HORDE_BINARY_DIR) + "/app/horde";
  const ProcessResult r = RunProcess(ShellQuoted(horde) + " --headless --bots --seed " + std::to_string(kWinningSeed) +
                                     " --seconds 3000 --script " + ShellQuoted((folder / "lobby.txt").string()) +
                                     " --profile-dir " + ShellQuoted(profile.path().string()));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::string summary = SummaryOf(r.output);
  ASSERT_NE(summary.find(" end=won "), std::string::npos) << summary;
  EXPECT_EQ(Field(summary, "team"), 4) << summary;
  EXPECT_EQ(Field(summary, "reached"), 30) << summary;
  EXPECT_GE(Field(summary, "trees"), 3) << "special-tree panels answered: " << summary;
  EXPECT_GE(Field(summary, "cards"), 29) << summary;
  EXPECT_GT(Field(summary, "rewards"), 50 * (30 / 5)) << "a win pays more than a loss at 30: " << summary;
  EXPECT_EQ(summary.find(" players=0 "), summary.find(" players=")) << "back at the main menu: " << summary;

  const NextLaunch next = OpenNextLaunch();
  EXPECT_EQ(next.gems, Field(summary, "rewards")) << "the upgrades took every gem saved";
  for (size_t k = 0; k < Upgrades().size(); ++k) {
    const UpgradeRow& row = Upgrades()[k];
    EXPECT_EQ(next.upgrades[k], row.key == kCountdownUpgrade ? 0 : static_cast<int32_t>(row.builtInPrices.size()))
        << row.key;
  }
  EXPECT_TRUE(next.gemsShown);
  EXPECT_TRUE(next.maps[1]) << "the win opens map 2";
  EXPECT_FALSE(next.maps[2]);
  EXPECT_EQ(next.winnersOfMap1, 4) << "each of the four animals won map 1";
  int trophies = 0;
  for (bool t : next.trophies) trophies += t;
  EXPECT_EQ(trophies, 4) << "a first win's trophy for each animal";
}

// Fault guarded: a lost run whose gems are not paid, or paid twice, or a run the
// simulated players cannot finish (a panel they cannot answer stands it still).
// Four players lose a run on map 1; the next launch on the same profile shows the
// gems the summary says were paid, once.
TEST(SimulatedPlayers, LostRunPaysItsGemsOnceForTheNextLaunch) {
  TempProfileFolder profile{"bots-lose"};
  const std::string horde = std::string(HORDE_BINARY_DIR) + "/app/horde";
  const ProcessResult r =
      RunProcess(ShellQuoted(horde) + " --headless --bots --seed 3 --seconds 3000 --map 1 --players " +
                 "sheep:keyboard,wolf:gamepad,rabbit:gamepad,duck:gamepad --profile-dir " +
                 ShellQuoted(profile.path().string()));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::string summary = SummaryOf(r.output);
  ASSERT_NE(summary.find(" end=lost "), std::string::npos) << summary;
  const long reached = Field(summary, "reached");
  EXPECT_GE(reached, 5) << summary;
  EXPECT_EQ(Field(summary, "rewards"), 50 * (reached / 5)) << summary;
  EXPECT_GE(Field(summary, "cards"), reached - 1) << "a card at each level-up: " << summary;
  EXPECT_EQ(summary.find(" players=0 "), summary.find(" players=")) << "back at the main menu: " << summary;

  const NextLaunch next = OpenNextLaunch();
  EXPECT_EQ(next.gems, Field(summary, "rewards"));
  EXPECT_TRUE(next.gemsShown);
}

// Fault guarded: a headless run that ends in the middle of play with a stick and keys
// held and frees the devices before the scene lets go of them (the sanitizer build
// reports it). The time runs out first: the summary says so.
TEST(SimulatedPlayers, TimeRunningOutMidRunEndsCleanly) {
  TempProfileFolder profile{"bots-timeout"};
  const std::string horde = std::string(HORDE_BINARY_DIR) + "/app/horde";
  const ProcessResult r = RunProcess(ShellQuoted(horde) + " --headless --bots --seconds 20 --map 2 --players " +
                                     "sheep:keyboard,wolf:gamepad --profile-dir " + ShellQuoted(profile.path().string()));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::string summary = SummaryOf(r.output);
  EXPECT_NE(summary.find(" players=2 alive=2 "), std::string::npos) << summary;
  EXPECT_NE(summary.find(" end=timeout team=2 reached=0 rewards=0 "), std::string::npos) << summary;
}

}  // namespace
}  // namespace horde
