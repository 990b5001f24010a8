// The game's reading of its profile: the input is the profile file ("settings.txt")
// as the game finds it on start. The start-up scene and the gameplay scene (whose
// GameManager reads every key into its state, with the ranges of the key table) are
// loaded over it and run their first frames; every stored value of any type, any
// range and any list length must give a game that starts.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/ProfileKeys.h"
#include "fuzz/FuzzSupport.h"
#include "platform/Engine.h"
#include "platform/Profile.h"
#include "scenes/GameScenes.h"

namespace {

constexpr double kFirstFrames = 0.1;  // seconds: creation, start and the first routines

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace horde;
  static fuzz::Scratch scratch("profile");
  fuzz::QuietLog();
  SetProfileFolder(scratch.path());
  for (const char* scene : {"Loading", "gameplay"}) {
    // Each scene finds the file as it was: the first one's repairs are not the input.
    scratch.Clear(Store::kLockFileName);
    scratch.Write(kSettingsFile, std::string_view(reinterpret_cast<const char*>(data), size));
    Engine engine;
    RegisterGameScenes(engine);
    engine.LoadScene(scene);
    engine.Advance(kFirstFrames);
  }
  return 0;
}
