/*
 * Sends each line to the newest live Capture, or else to stderr, through one global pointer that
 * captures swap in and out.
 */
#include "platform/Log.h"

#include <cstdio>

namespace horde::log {
namespace {
Capture* g_capture = nullptr;
LogLevel g_minimum = LogLevel::Message;
// Indexed by the numeric LogLevel, so the order must match the enum.
const char* const kPrefix[] = {"", "warning: ", "error: "};
}  // namespace

void Write(LogLevel level, std::string_view text) {
  // Captured entries ignore the minimum level.
  if (g_capture) {
    g_capture->entries_.push_back({level, std::string(text)});
    return;
  }
  if (level < g_minimum) return;
  // The view need not end in a null character, so its length is passed as the precision.
  std::fprintf(stderr, "%s%.*s\n", kPrefix[static_cast<int>(level)], static_cast<int>(text.size()),
               text.data());
}

bool Kept(LogLevel level) { return g_capture || level >= g_minimum; }

void SetMinimumLevel(LogLevel level) { g_minimum = level; }

// Captures nest by restoring the previous one, so they must end in reverse order of creation.
Capture::Capture() : previous_(g_capture) { g_capture = this; }
Capture::~Capture() { g_capture = previous_; }

bool Capture::Contains(LogLevel level, std::string_view text) const {
  for (const LogEntry& e : entries_)
    if (e.level == level && e.text.find(text) != std::string::npos) return true;
  return false;
}

int Capture::Count(LogLevel level) const {
  int n = 0;
  for (const LogEntry& e : entries_) n += e.level == level;
  return n;
}

}  // namespace horde::log
