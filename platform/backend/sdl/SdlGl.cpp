/*
 * Builds the GL side of batched 2D drawing: shader programs, a streamed vertex array and the
 * drawer that joins them. BatchDrawer::Create builds the sprite program and then the mesh; Draw
 * uploads a batch into that mesh and walks its commands. The vertex layout is shared by number:
 * attribute locations 0 to 3 are bound in BuildProgram and filled in StreamMesh::Create, so the
 * two must change together. Everything here, destructors included, needs the GL context to be
 * current.
 */
#include "platform/backend/sdl/SdlGl.h"

#include "platform/Log.h"

namespace horde::sdl {
namespace {

// The version line is put in front here because GLSL wants it before any other code, so bodies
// must not carry their own. The name serves the log alone. On failure the shader object is deleted
// and 0 comes back, which BuildProgram tests.
GLuint Compile(const char* name, GLenum kind, const char* body) {
  // GLES 3.0 guarantees highp in both stages: world positions reach thousands of
  // units and atlas uvs need more than half floats.
  std::string src = IsGles() ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
  src += body;
  GLuint s = glCreateShader(kind);
  const char* text = src.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char msg[1024] = {};
    glGetShaderInfoLog(s, sizeof msg, nullptr, msg);
    log::Error("shader {} ({}): {}", name, kind == GL_VERTEX_SHADER ? "vertex" : "fragment", msg);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

bool IsGles() { return !epoxy_is_desktop_gl(); }

GLuint BuildProgram(const char* name, const char* vertexBody, const char* fragmentBody) {
  GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexBody);
  GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentBody);
  // Both stages are compiled before this test, so errors in both reach the log in one run. The
  // stage that did compile is freed here.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  // Locations take effect at link time, so these calls must come before glLinkProgram.
  glBindAttribLocation(p, 0, "aPos");
  glBindAttribLocation(p, 1, "aUv");
  glBindAttribLocation(p, 2, "aColor");
  glBindAttribLocation(p, 3, "aHue");
  glLinkProgram(p);
  // The shaders are still attached, so GL only marks them here and frees them together with the
  // program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char msg[1024] = {};
    glGetProgramInfoLog(p, sizeof msg, nullptr, msg);
    log::Error("shader {} (link): {}", name, msg);
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// Channels are clamped to 0..1 and rounded to the nearest byte: (1, 0.5, 0, 1) gives 255, 128, 0,
// 255 and packs to 0xFF0080FF.
uint32_t PackColor(float r, float g, float b, float a) {
  auto byte = [](float v) {
    v = v < 0 ? 0 : (v > 1 ? 1 : v);
    return static_cast<uint32_t>(v * 255.0f + 0.5f);
  };
  return byte(r) | (byte(g) << 8) | (byte(b) << 16) | (byte(a) << 24);
}

StreamMesh::~StreamMesh() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
}

void StreamMesh::Create() {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The index buffer binding is stored in the vertex array, so it must be made while vao_ is
  // bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  // GL_TRUE normalises the bytes, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, rgba)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, hue)));
  glBindVertexArray(0);
}

void StreamMesh::Upload(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices) {
  // Bound first, because the index uploads below go to the buffer this vertex array holds. It
  // stays bound on return, and BatchDrawer::Draw relies on that.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  auto vbytes = static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex));
  // Null data asks for fresh storage, so the driver need not wait for draws that still read the
  // old contents.
  glBufferData(GL_ARRAY_BUFFER, vbytes, nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, vbytes, vertices.data());
  auto ibytes = static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t));
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, ibytes, nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, ibytes, indices.data());
}

namespace {

constexpr const char* kSpriteVertex = R"(
in vec2 aPos;
in vec2 aUv;
in vec4 aColor;
in float aHue;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
out float vHue;
void main() {
  vUv = aUv;
  vColor = aColor;
  vHue = aHue;
  gl_Position = uProj * vec4(aPos, 0.0, 1.0);
}
)";

// Hue shift as a rotation of the chroma plane in YIQ: -1..1 turns half a circle
// either way.
constexpr const char* kSpriteFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vHue;
uniform sampler2D uTex;
uniform sampler2D uGlyphs;
out vec4 fragColor;
vec3 HueShift(vec3 c, float h) {
  const mat3 toYiq = mat3(0.299, 0.596, 0.211, 0.587, -0.274, -0.523, 0.114, -0.322, 0.312);
  const mat3 toRgb = mat3(1.0, 1.0, 1.0, 0.956, -0.272, -1.106, 0.621, -0.647, 1.703);
  vec3 yiq = toYiq * c;
  float a = h * 3.14159265;
  float cs = cos(a);
  float sn = sin(a);
  yiq.yz = vec2(yiq.y * cs - yiq.z * sn, yiq.y * sn + yiq.z * cs);
  return clamp(toRgb * yiq, 0.0, 1.0);
}
void main() {
  vec4 t;
  if (vHue > 1.5) {
    t = vec4(1.0, 1.0, 1.0, texture(uGlyphs, vUv).a);
  } else {
    t = texture(uTex, vUv);
    if (vHue != 0.0) t.rgb = HueShift(t.rgb, vHue);
  }
  fragColor = t * vColor;
}
)";

}  // namespace

BatchDrawer::~BatchDrawer() {
  if (program_) glDeleteProgram(program_);
}

bool BatchDrawer::Create() {
  program_ = BuildProgram("Sprites/Default", kSpriteVertex, kSpriteFragment);
  if (!program_) return false;
  uProj_ = glGetUniformLocation(program_, "uProj");
  uTex_ = glGetUniformLocation(program_, "uTex");
  uGlyphs_ = glGetUniformLocation(program_, "uGlyphs");
  mesh_.Create();
  return true;
}

int BatchDrawer::Draw(const Batch& batch, const float projection[16], uint32_t glyphs) {
  // An empty batch or a failed Create leaves before any GL state is touched.
  if (batch.commands.empty() || !program_) return 0;
  mesh_.Upload(batch.vertices, batch.indices);
  glUseProgram(program_);
  glUniformMatrix4fv(uProj_, 1, GL_FALSE, projection);
  glUniform1i(uTex_, 0);
  glUniform1i(uGlyphs_, 1);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, glyphs);
  // Unit 0 must be active again before the loop, whose binds are meant for uTex.
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that the target's coverage adds up: 0.5 over an opaque pixel
  // gives 0.5 + 1 x 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  uint32_t bound = 0;
  int calls = 0;
  for (const BatchCommand& c : batch.commands) {
    // Glyph commands need no bind, since the atlas already sits on unit 1 and the vertex hue
    // (above 1.5) selects it. Skipping them also keeps the last sprite texture bound for the
    // commands that follow.
    if (c.texture != bound && c.texture != kGlyphTexture) {
      glBindTexture(GL_TEXTURE_2D, c.texture);
      bound = c.texture;
    }
    // GL wants a byte offset here, so firstIndex 6 becomes 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(c.firstIndex) * sizeof(uint32_t)));
    ++calls;
  }
  glBindVertexArray(0);
  return calls;
}

// Maps l..r and b..t to -1..1. With l = 0 and r = 800, m[0] is 0.0025 and m[12] is -1, so x = 400
// lands on 0. The paired edges must differ, as their difference is a divisor.
void Ortho(float l, float r, float b, float t, float m[16]) {
  for (int i = 0; i < 16; ++i) m[i] = 0;
  m[0] = 2.0f / (r - l);
  m[5] = 2.0f / (t - b);
  m[10] = -1.0f;
  m[12] = -(r + l) / (r - l);
  m[13] = -(t + b) / (t - b);
  m[15] = 1.0f;
}

}  // namespace horde::sdl
