// What the fuzz targets share: a scratch folder of the process (in memory where the
// machine has one, so the store's flushes cost nothing), a quiet log, and a way to
// report a broken promise as a crash that libFuzzer keeps.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/Log.h"

namespace horde::fuzz {

// Aborts with the message: libFuzzer saves the input that broke the promise.
[[noreturn]] inline void Fail(std::string_view what) {
  std::fprintf(stderr, "fuzz: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

inline void Check(bool ok, std::string_view what) {
  if (!ok) Fail(what);
}

// An empty folder of this process, removed when the process ends normally.
class Scratch {
 public:
  explicit Scratch(std::string_view tag) {
    std::error_code ec;
    std::filesystem::path base = "/dev/shm";
    if (!std::filesystem::is_directory(base, ec) || ::access(base.c_str(), W_OK) != 0)
      base = std::filesystem::temp_directory_path();
    std::string pattern = (base / ("horde-fuzz-" + std::string(tag) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) Fail("cannot make a scratch folder");
    path_ = pattern;
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Removes every file in the folder but `keep`.
  void Clear(std::string_view keep = {}) const {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(path_, ec), end; !ec && it != end; it.increment(ec))
      if (keep.empty() || it->path().filename() != keep) std::filesystem::remove_all(it->path(), ec);
  }

  void Write(std::string_view name, std::string_view bytes) const {
    std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) Fail("cannot write a scratch file");
  }

 private:
  std::filesystem::path path_;
};

// The log of the whole process, recorded instead of printed (a fuzz run would spend
// its time writing lines) and emptied at the start of each input.
inline log::Capture& QuietLog() {
  static log::Capture* capture = new log::Capture;  // never ends: the log outlives every input
  capture->Clear();
  return *capture;
}

}  // namespace horde::fuzz
