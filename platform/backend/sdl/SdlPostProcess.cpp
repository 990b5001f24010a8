/*
 * Filters the rendered frame through a chain of full-screen draws that bounce between two textures
 * of equal size until the last draw lands on the window. Create must run first with a GL context
 * current, as it builds the programs and the vertex array that Run uses. In a frame, Needed tells
 * whether the chain has work, BeginScene with offscreen set sizes the targets and binds the first,
 * and Finish turns profile and passes into steps and runs them. Finish reads that first target and
 * the size stored by Resize, so it belongs after an offscreen BeginScene.
 */
#include "platform/backend/sdl/SdlPostProcess.h"


#include "platform/Log.h"
#include "platform/render/Shader.h"
#include "platform/backend/sdl/SdlGl.h"

namespace horde::sdl {
namespace {

// A full-screen triangle from gl_VertexID: no vertex buffer needed.
constexpr const char* kFullScreenVertex = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Alpha is written as 1 whatever the scene left in the target, as in the other fragment shaders
// here.
constexpr const char* kCopyFragment = R"(
in vec2 vUv;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uTex, vUv).rgb, 1.0); }
)";

// uEffect: chromatic intensity, lens intensity, lens scale, saturation.
constexpr const char* kPostFragment = R"(
in vec2 vUv;
uniform sampler2D uTex;
uniform vec4 uEffect;
uniform float uAspect;
out vec4 fragColor;
void main() {
  vec2 c = vUv - 0.5;
  vec2 q = vec2(c.x * uAspect, c.y);
  float r2 = dot(q, q);
  // Lens: positive intensity bulges the middle out (barrel), negative pinches it.
  vec2 uv = 0.5 + c * (1.0 - uEffect.y * 0.5 * r2) / uEffect.z;
  // Chromatic aberration: red and blue pulled apart along the radius.
  vec2 shift = (uv - 0.5) * uEffect.x * 0.03;
  vec3 col = vec3(texture(uTex, uv - shift).r, texture(uTex, uv).g, texture(uTex, uv + shift).b);
  float inside = step(0.0, uv.x) * step(uv.x, 1.0) * step(0.0, uv.y) * step(uv.y, 1.0);
  float lum = dot(col, vec3(0.2126, 0.7152, 0.0722));
  col = mix(vec3(lum), col, max(0.0, 1.0 + uEffect.w / 100.0));
  fragColor = vec4(col * inside, 1.0);
}
)";

// uParams: _CenterX, _CenterY, _Size, _Eyes.
constexpr const char* kFocusFragment = R"(
in vec2 vUv;
uniform sampler2D uTex;
uniform vec4 uParams;
uniform float uAspect;
out vec4 fragColor;
void main() {
  float radius = 1.0 / max(uParams.z, 0.1);
  int eyes = int(clamp(uParams.w, 1.0, 4.0) + 0.5);
  vec2 p = vec2((vUv.x - uParams.x) * uAspect, vUv.y - uParams.y);
  float lit = 0.0;
  for (int i = 0; i < 4; ++i) {
    if (i >= eyes) break;
    // Windows side by side, touching, centred on the focus point.
    float off = (float(i) - (float(eyes) - 1.0) * 0.5) * radius * 1.6;
    float d = length(p - vec2(off, 0.0));
    lit = max(lit, 1.0 - smoothstep(radius * 0.85, radius, d));
  }
  vec3 col = texture(uTex, vUv).rgb;
  fragColor = vec4(col * mix(0.12, 1.0, lit), 1.0);
}
)";

// Ties a shader name, matched exactly against the material's shader, to its fragment source. The
// order of params is the order of uParams' components: params[2] ends up in uParams.z.
struct PassShader {
  const char* name;
  const char* fragment;
  const char* params[4];  // the material floats that fill uParams
};
// Row i is built into Impl::passes[i], so the table and that array must keep the same order and
// length.
constexpr PassShader kPassShaders[] = {
    {"Hidden/FocusEffect", kFocusFragment, {"_CenterX", "_CenterY", "_Size", "_Eyes"}},
};

// A location stays -1 for a uniform the shader does not have, which is how Finish and Run know
// what to set. A failed Build leaves id at 0, and Finish passes over a queued pass with that id.
struct Program {
  GLuint id = 0;
  GLint tex = -1, effect = -1, params = -1, aspect = -1;
  bool Build(const char* name, const char* fragment) {
    id = BuildProgram(name, kFullScreenVertex, fragment);
    if (!id) return false;
    tex = glGetUniformLocation(id, "uTex");
    effect = glGetUniformLocation(id, "uEffect");
    params = glGetUniformLocation(id, "uParams");
    aspect = glGetUniformLocation(id, "uAspect");
    return true;
  }
};

struct Target {
  GLuint fbo = 0, color = 0;
};

}  // namespace

PostValues ReadPostValues(const VolumeProfile* profile) {
  PostValues v;
  if (!profile) return v;
  // A parameter counts when its own override is on, even inside an active effect. The neutral
  // scale is 1, not 0, because the shader divides by it.
  auto value = [](const FloatParameter& p, float neutral) { return p.overrideState ? p.value : neutral; };
  if (const auto* ca = profile->TryGet<ChromaticAberration>(); ca && ca->active)
    v.chromatic = value(ca->intensity, 0);
  if (const auto* ld = profile->TryGet<LensDistortion>(); ld && ld->active) {
    v.lensIntensity = value(ld->intensity, 0);
    v.lensScale = value(ld->scale, 1);
  }
  if (const auto* cc = profile->TryGet<ColorAdjustments>(); cc && cc->active)
    v.saturation = value(cc->saturation, 0);
  return v;
}

struct PostProcess::Impl {
  Program copy, post;
  Program passes[std::size(kPassShaders)];
  Target targets[2];
  GLuint vao = 0;
  int width = 0, height = 0;

  // Deletes GL objects, so the context that made them must still be current here.
  ~Impl() {
    for (Target& t : targets) Release(t);
    if (vao) glDeleteVertexArrays(1, &vao);
    for (Program* p : {&copy, &post}) if (p->id) glDeleteProgram(p->id);
    for (Program& p : passes) if (p.id) glDeleteProgram(p.id);
  }
  // Resetting the names to 0 lets Resize fill the target again and makes a second release do
  // nothing.
  static void Release(Target& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.color) glDeleteTextures(1, &t.color);
    t = {};
  }
  // The fbo test forces the first allocation; after that an unchanged size returns at once. A new
  // size discards both images, so this has to happen before the scene is drawn.
  void Resize(int w, int h) {
    if (w == width && h == height && targets[0].fbo) return;
    width = w;
    height = h;
    for (Target& t : targets) {
      Release(t);
      glGenTextures(1, &t.color);
      glBindTexture(GL_TEXTURE_2D, t.color);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
      // The default minifying filter expects mipmaps, which these textures do not have, so leaving
      // it would make them incomplete for sampling.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      // The shifted red and blue samples can fall outside 0..1 near the border. Clamping repeats
      // the edge texel there, where wrapping would bring in colour from the opposite side.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glGenFramebuffers(1, &t.fbo);
      glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
      if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        log::Error("offscreen target {}x{} is incomplete", w, h);
    }
  }
  // One full-screen draw from a texture into a framebuffer (0: the window).
  void Run(const Program& p, GLuint from, GLuint into) {
    glBindFramebuffer(GL_FRAMEBUFFER, into);
    glViewport(0, 0, width, height);
    // The pass replaces the old pixels; the scene's blending must not mix them in.
    glDisable(GL_BLEND);
    glUseProgram(p.id);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, from);
    glUniform1i(p.tex, 0);
    if (p.aspect >= 0) glUniform1f(p.aspect, height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f);
    glBindVertexArray(vao);
    // Vertices 0, 1 and 2 land at (-1,-1), (3,-1) and (-1,3) in clip space, so one triangle covers
    // the screen and vUv runs 0..1 over the visible part.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
  }
};

PostProcess::PostProcess() : impl_(std::make_unique<Impl>()) {}
PostProcess::~PostProcess() = default;

// A failed copy program skips building post, but each pass shader is still tried because Build
// stands left of the && here.
bool PostProcess::Create() {
  bool ok = impl_->copy.Build("copy", kCopyFragment) && impl_->post.Build("post-processing", kPostFragment);
  for (size_t i = 0; i < std::size(kPassShaders); ++i)
    ok = impl_->passes[i].Build(kPassShaders[i].name, kPassShaders[i].fragment) && ok;
  glGenVertexArrays(1, &impl_->vao);
  return ok;
}

namespace {
// Also true for a pass without a material or shader, so Finish can follow those pointers unchecked
// once this has returned false.
bool CopiesOnly(const FullScreenPass* pass) {
  if (!pass || !pass->material || !pass->material->shader()) return true;
  for (const PassShader& s : kPassShaders)
    if (pass->material->shader()->name() == s.name) return false;
  return true;
}
}  // namespace

bool PostProcess::Needed(const VolumeProfile* profile, const std::vector<const FullScreenPass*>& passes) {
  if (!ReadPostValues(profile).neutral()) return true;
  for (const FullScreenPass* p : passes)
    if (!CopiesOnly(p)) return true;
  return false;
}

void PostProcess::BeginScene(int width, int height, float r, float g, float b, bool offscreen) {
  // Resize may replace the framebuffer, so it comes before targets[0].fbo is read.
  if (offscreen) impl_->Resize(width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, offscreen ? impl_->targets[0].fbo : 0);
  glViewport(0, 0, width, height);
  glClearColor(r, g, b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
}

int PostProcess::Finish(const VolumeProfile* profile, const std::vector<const FullScreenPass*>& passes) {
  Impl& m = *impl_;
  PostValues post = ReadPostValues(profile);
  // The steps in order; each reads the last one's image, the last writes the window.
  struct Step {
    const Program* program;
    float params[4];
  };
  Step steps[16];
  int count = 0;
  if (!post.neutral()) {
    // The order must match uEffect: x chromatic, y lens intensity, z lens scale, w saturation.
    steps[count++] = {&m.post, {post.chromatic, post.lensIntensity, post.lensScale, post.saturation}};
  }
  for (const FullScreenPass* pass : passes) {
    // A copy step changes nothing: only the last one (onto the window) is kept.
    if (CopiesOnly(pass) || count == static_cast<int>(std::size(steps)) - 1) continue;
    for (size_t i = 0; i < std::size(kPassShaders); ++i) {
      if (pass->material->shader()->name() != kPassShaders[i].name || !m.passes[i].id) continue;
      Step s{&m.passes[i], {0, 0, 0, 0}};
      for (int k = 0; k < 4; ++k) s.params[k] = pass->material->GetFloat(kPassShaders[i].params[k]);
      steps[count++] = s;
    }
  }
  if (count == 0) steps[count++] = {&m.copy, {0, 0, 0, 0}};

  // The scene was drawn into targets[0]. Three steps run 0 to 1, 1 to 0, then 0 to the window, so
  // a draw does not sample the texture it writes.
  int from = 0;
  for (int i = 0; i < count; ++i) {
    const Program& p = *steps[i].program;
    // glUniform calls act on the program in use, so it is bound here before Run binds it again.
    glUseProgram(p.id);
    if (p.effect >= 0) glUniform4fv(p.effect, 1, steps[i].params);
    if (p.params >= 0) glUniform4fv(p.params, 1, steps[i].params);
    bool last = i == count - 1;
    m.Run(p, m.targets[from].color, last ? 0 : m.targets[1 - from].fbo);
    from = 1 - from;
  }
  return count;
}

}  // namespace horde::sdl
