#include "platform/Log.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {
int g_formatted = 0;  // how many times a Counted argument was formatted
struct Counted {};
}  // namespace

template <>
struct fmt::formatter<Counted> : fmt::formatter<std::string_view> {
  auto format(Counted, format_context& ctx) const {
    ++g_formatted;
    return fmt::formatter<std::string_view>::format("counted", ctx);
  }
};

namespace horde {
namespace {

// Fault guarded: a line below the minimum level costs nothing (not formatted, so
// no allocation in a frame of play), while a test's capture still gets every line.
TEST(Log, DroppedLinesAreNotFormattedCapturedOnesAre) {
  log::SetMinimumLevel(LogLevel::Error);
  g_formatted = 0;
  log::Message("{}", Counted{});
  log::Warning("{}", Counted{});
  EXPECT_EQ(g_formatted, 0);
  {
    log::Capture capture;
    log::Message("{}", Counted{});
    EXPECT_EQ(g_formatted, 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Message, "counted"));
  }
  log::SetMinimumLevel(LogLevel::Message);
}

}  // namespace
}  // namespace horde
