// A test's own temporary folder: made fresh and empty under the temp dir with
// mkdtemp, so two test runs at once (or two tests of one run) never share a name,
// and removed with everything in it when the folder object goes.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace horde {

class TempFolder {
 public:
  // tag names the test in the folder name ("horde-<tag>-XXXXXX"), so a folder left by
  // a crashed run says where it came from.
  explicit TempFolder(std::string_view tag) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("horde-" + std::string(tag) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // A path inside the folder.
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace horde
