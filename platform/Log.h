// The diagnostic log: three levels, English messages, never shown to players.
// Tests capture it to check that a fault was reported.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace horde {

enum class LogLevel { Message, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string text;
};

namespace log {

// Writes one line at the given level to the sink (stderr unless captured).
void Write(LogLevel level, std::string_view text);
// Whether a line of that level goes anywhere (captured, or not below the minimum):
// a dropped one is not even formatted, so it costs play no allocation.
bool Kept(LogLevel level);

template <class... Args>
void Message(fmt::format_string<Args...> f, Args&&... args) {
  if (Kept(LogLevel::Message)) Write(LogLevel::Message, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void Warning(fmt::format_string<Args...> f, Args&&... args) {
  if (Kept(LogLevel::Warning)) Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void Error(fmt::format_string<Args...> f, Args&&... args) {
  if (Kept(LogLevel::Error)) Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
}

// Messages below this level are dropped (the headless runner keeps plain
// messages quiet). Default: Message.
void SetMinimumLevel(LogLevel level);

// While alive, every entry is recorded here instead of printed.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  const std::vector<LogEntry>& entries() const { return entries_; }
  // True when some entry of that level contains the text.
  bool Contains(LogLevel level, std::string_view text) const;
  int Count(LogLevel level) const;
  void Clear() { entries_.clear(); }

 private:
  friend void Write(LogLevel, std::string_view);
  std::vector<LogEntry> entries_;
  Capture* previous_;
};

}  // namespace log
}  // namespace horde
