// The screen effects: the world is drawn into an offscreen colour target, then a
// post pass applies the main camera's profile (chromatic aberration, lens
// distortion, colour saturation: -100 is grey scale), then each queued full-screen
// pass draws the image through its material's shader with the material's four
// floats, and the result lands on the window. Steps that would change nothing
// (no profile, neutral values) are skipped; at least one copy to the window runs.
//
// Pass shaders by name: "Hidden/FocusEffect" (dims the screen outside "_Eyes"
// round windows around "_CenterX", "_CenterY", viewport fractions, of radius
// 1 / "_Size" of the screen's height); any other name copies the image through.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/RenderPipeline.h"

namespace horde::sdl {

// The post values the shader gets: the profile's overrides, else neutral.
struct PostValues {
  float chromatic = 0;        // 0..1
  float lensIntensity = 0;    // -1..1
  float lensScale = 1;        // 0.01..5
  float saturation = 0;       // -100..100
  bool neutral() const { return chromatic == 0 && lensIntensity == 0 && lensScale == 1 && saturation == 0; }
};
// Reads a profile (null: neutral). Effects switched off or values not overridden
// are neutral.
PostValues ReadPostValues(const VolumeProfile* profile);

class PostProcess {
 public:
  PostProcess();
  ~PostProcess();
  PostProcess(const PostProcess&) = delete;
  PostProcess& operator=(const PostProcess&) = delete;

  // Builds the shaders; false when one does not compile (logged).
  bool Create();
  // Binds the scene target, cleared to the background colour (r, g, b): the
  // offscreen one (made to match width x height) or, without effects, the window's.
  void BeginScene(int width, int height, float r, float g, float b, bool offscreen);
  // Runs the profile and the passes and leaves the image on the window's
  // framebuffer (bound on return). Returns the number of full-screen draws.
  int Finish(const VolumeProfile* profile, const std::vector<const FullScreenPass*>& passes);
  // False when the profile and the passes would leave the image as it is: the
  // world can then be drawn straight onto the window.
  static bool Needed(const VolumeProfile* profile, const std::vector<const FullScreenPass*>& passes);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace horde::sdl
