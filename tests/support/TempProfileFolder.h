// A test's own profile folder: owns a fresh empty folder under the temp dir, points
// the profile at it while alive, and removes it when it goes. Declare it before the
// Engine member: members are destroyed in reverse order, and the engine writes the
// profile (the lifetime counters) when it closes, so the engine must go first or the
// store would recreate the removed folder and leave it behind.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/Profile.h"

namespace horde {

class TempProfileFolder {
 public:
  // tag names the test file in the folder name ("horde-<tag>-<pid>-<n>"), so a folder
  // left by a crashed run says where it came from.
  explicit TempProfileFolder(std::string_view tag)
      : path_(std::filesystem::temp_directory_path() /
              ("horde-" + std::string(tag) + "-" + std::to_string(::getpid()) + "-" +
               std::to_string(NextNumber()))) {
    std::filesystem::remove_all(path_);  // a stale one from an earlier process with this pid
    std::filesystem::create_directories(path_);
    SetProfileFolder(path_);
  }
  ~TempProfileFolder() {
    SetProfileFolder({});
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempProfileFolder(const TempProfileFolder&) = delete;
  TempProfileFolder& operator=(const TempProfileFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  static int NextNumber() {
    static std::atomic<int> counter{0};
    return counter++;
  }

  std::filesystem::path path_;
};

}  // namespace horde
