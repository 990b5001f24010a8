// The horde executable's command line, run as a process: bad values and options
// that do not go together are refused with a message that says what is expected,
// and nothing runs on input it cannot honour.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/RunProcess.h"
#include "tests/support/TempFolder.h"

namespace horde {
namespace {

const std::string kHorde = std::string(HORDE_BINARY_DIR) + "/app/horde";

class CommandLineTest : public ::testing::Test {
 protected:
  TempFolder folder{"cli"};

  // The executable with args, on the test's own profile folder.
  ProcessResult Horde(const std::string& args, const std::string& env = {}) {
    return RunProcess(env + " " + ShellQuoted(kHorde) + " --profile-dir " + ShellQuoted((folder / "profile").string()) +
                      " " + args);
  }
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(folder / name, std::ios::binary) << text;
    return ShellQuoted((folder / name).string());
  }
};

// Fault guarded: --seconds of inf or 1e18 overflowed the frame count and quit after
// one frame, 0 quit headless at once yet kept a window open; a picture was asked of
// a run without a window, an unknown scene ran empty, and a folder ran as a script.
TEST_F(CommandLineTest, RefusedCommandLinesSayWhatIsExpected) {
  const std::string script = Write("bad.txt", "0 1 device keyboard\n0.5 1 jump\n0 1 touch began 3e9 1 1\n");
  struct Case {
    std::string args;
    std::vector<std::string> says;
  };
  const std::string seconds = "expected a number of seconds above 0 and at most 1000000";
  const Case cases[] = {
      {"--headless --seconds inf", {"bad value 'inf' for --seconds: " + seconds}},
      {"--headless --seconds 1e18", {"bad value '1e18' for --seconds"}},
      {"--headless --seconds 1e20", {"bad value '1e20' for --seconds"}},
      {"--headless --seconds nan", {"bad value 'nan' for --seconds"}},
      {"--headless --seconds 0", {"bad value '0' for --seconds"}},
      {"--seconds 0", {"bad value '0' for --seconds"}},  // the same rule with the window
      {"--headless --seconds -1", {"bad value '-1' for --seconds"}},
      {"--headless --screenshot shot.png", {"--screenshot needs the window"}},
      {"--headless --scene nosuchscene", {"no scene named 'nosuchscene'", "scenes: Loading, demo, gameplay"}},
      {"--headless --script " + ShellQuoted(folder.path().string()), {"is not a file"}},
      {"--headless --script " + script,
       {"line 2: unknown verb 'jump'", "line 3: '3e9' is not a whole number", "input script", "was refused"}},
      {"--headless --players unknown:keyboard", {"unknown animal 'unknown'", "sheep, wolf,", "unicorn", "maps: 1 to 5"}},
      {"--headless --map 6", {"expected a map from 1 to 5"}},
  };
  for (const Case& c : cases) {
    ProcessResult r = Horde(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.args << "\n" << r.output;
    for (const std::string& text : c.says) EXPECT_NE(r.output.find(text), std::string::npos) << c.args << "\n" << r.output;
    EXPECT_EQ(r.output.find("summary:"), std::string::npos) << c.args << ": nothing may run\n" << r.output;
  }
}

// Fault guarded: --help must tell what a development start accepts and what a
// headless run does when no length is given.
TEST_F(CommandLineTest, HelpListsTheAnimalsTheMapsAndTheHeadlessDefault) {
  ProcessResult r = Horde("--help");
  EXPECT_EQ(r.exitCode, 0);
  for (const char* text : {"animals: sheep, wolf, rabbit,", "kanguru, unicorn", "maps: 1 to 5",
                           "a headless run plays 15 s, prints its", "not with --headless"})
    EXPECT_NE(r.output.find(text), std::string::npos) << text << "\n" << r.output;
}

// Fault guarded: a good headless run still plays its seconds and prints its summary.
TEST_F(CommandLineTest, HeadlessRunPlaysItsSecondsAndPrintsTheSummary) {
  ProcessResult r = Horde("--headless --seconds 0.5");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("summary: scene=Loading time=0.50"), std::string::npos) << r.output;
}

// Fault guarded: a second game on the same profile removed the first one's writes in
// flight; it must play on without writing, and say that its progress is not kept.
TEST_F(CommandLineTest, ASecondGameOnTheProfilePlaysOnAndKeepsNothing) {
  std::filesystem::create_directories(folder / "profile");
  const int first = ::open((folder / "profile" / "profile.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(first, 0);
  ASSERT_EQ(::flock(first, LOCK_EX | LOCK_NB), 0);
  ProcessResult r = Horde("--headless --seconds 0.5");
  ::close(first);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("progress will not be kept"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("summary:"), std::string::npos) << r.output;
  EXPECT_FALSE(std::filesystem::exists(folder / "profile" / "settings.txt"));
}

#ifdef HORDE_HAS_SDL
// Fault guarded: with no display SDL falls back to an invisible window and the
// game ran unseen; it must stop and point at --headless or a virtual display.
TEST_F(CommandLineTest, WithoutADisplayTheWindowedGameSaysWhatToDo) {
  ProcessResult r =
      Horde("--seconds 1", "env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("cannot open the window: no display"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("xvfb-run"), std::string::npos) << r.output;
}
#endif

}  // namespace
}  // namespace horde
