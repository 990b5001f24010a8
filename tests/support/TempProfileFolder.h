// A test's own profile folder: a fresh TempFolder that the profile points at while
// alive. Declare it before the Engine member: members are destroyed in reverse
// order, and the engine writes the profile (the lifetime counters) when it closes,
// so the engine must go first or the store would recreate the removed folder and
// leave it behind.
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/Profile.h"
#include "tests/support/TempFolder.h"

namespace horde {

class TempProfileFolder {
 public:
  explicit TempProfileFolder(std::string_view tag) : folder_(tag) { SetProfileFolder(folder_.path()); }
  ~TempProfileFolder() { SetProfileFolder({}); }
  TempProfileFolder(const TempProfileFolder&) = delete;
  TempProfileFolder& operator=(const TempProfileFolder&) = delete;

  const std::filesystem::path& path() const { return folder_.path(); }

 private:
  TempFolder folder_;
};

}  // namespace horde
