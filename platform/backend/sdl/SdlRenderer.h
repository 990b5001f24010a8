// The world renderer: each frame the engine's draw list (BuildDrawList, already in
// draw order) and its world texts become one batch, drawn through the main
// camera's orthographic projection. Sprites take their picture from the sprite
// atlas, so runs of sprites on one sorting layer are one draw call; texts use the
// glyph atlas; particle systems draw their particles as soft dots from the sprite
// atlas (the engine keeps only their timing, so their motion is made up here from
// the system's time). A sprite whose object plays an animator bobs with the
// state's time: the placeholder's stand-in for an animation clip.
#pragma once

#include <memory>
#include <vector>

#include "platform/Math.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiWorldText.h"
#include "platform/backend/sdl/SdlBatch.h"
#include "platform/backend/sdl/SdlText.h"

namespace horde {
class Camera;
class Engine;
}

namespace horde::sdl {

class BatchDrawer;
class SpriteAtlas;

// What the last frame drew.
struct RenderStats {
  int worldDrawCalls = 0;  // sprite, text and particle batches
  int uiDrawCalls = 0;     // interface batches
  int postDraws = 0;       // full-screen draws (post-processing, passes, the final copy)
  int sprites = 0;         // sprites drawn, after culling
  int culled = 0;          // sprites outside the camera's view
  int texts = 0;           // text labels and world texts
  int particles = 0;       // particles drawn
  int drawCalls() const { return worldDrawCalls + uiDrawCalls + postDraws; }
};

class SceneRenderer {
 public:
  static constexpr int kParticlesPerSystem = 16;
  static constexpr float kMinParticleSize = 6.0f;     // world units: a size-1 particle still shows
  static constexpr float kParticleSpeed = 90.0f;      // world units a second, on average
  static constexpr float kAnimationBob = 0.06f;       // of the sprite's height

  SceneRenderer(Engine& engine, SpriteAtlas& atlas, TextRenderer& text, BatchDrawer& drawer);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Draws the world as the main camera sees it into the bound framebuffer, a
  // target of width x height pixels. Without a main camera nothing is drawn.
  void Draw(int width, int height, RenderStats& stats);

  const std::vector<DrawItem>& lastDrawList() const { return drawList_; }

 private:
  void AddSprite(const DrawItem& d);
  void AddParticles(const DrawItem& d);
  void AddLabel(const DrawItem& d);
  void AddWorldText(const WorldTextDraw& w);
  void AddBlock(Vec2 origin, float angleDeg, Vec2 scale, float alignX, float alignY, int layer);

  Engine& engine_;
  SpriteAtlas& atlas_;
  TextRenderer& text_;
  BatchDrawer& drawer_;
  std::vector<DrawItem> drawList_;
  std::vector<WorldTextDraw> worldTexts_;
  std::vector<uint32_t> worldOrder_;
  UiDrawList worldChars_;
  std::vector<TextSpan> spans_;
  TextBlock block_;
  Batch batch_;
  // This frame's view: world rectangle and pixels per world unit.
  Vec2 viewMin_, viewMax_;
  float pixelsPerUnit_ = 1;
  RenderStats* stats_ = nullptr;
};

}  // namespace horde::sdl
