// GL helpers of the windowed backend: shader programs written once in the GLES 3.0
// subset (desktop GL 3.3 core gets the same body under its own version line), the
// batched vertex format and the stream buffer that carries it. Only the backend's
// .cpp files include this header.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend/sdl/SdlBatch.h"

namespace horde::sdl {

// True when the current context is OpenGL ES (the shaders then get "#version 300 es").
bool IsGles();

// Compiles and links a program from vertex and fragment bodies (without a version
// line). Returns 0 and logs the compiler's message on failure. Attribute locations:
// 0 position, 1 uv, 2 colour, 3 hue.
GLuint BuildProgram(const char* name, const char* vertexBody, const char* fragmentBody);

// Colour to the packed byte order the vertex format reads (r lowest).
uint32_t PackColor(float r, float g, float b, float a);

// A vertex array over one streamed vertex buffer and index buffer. Upload
// replaces the contents each frame (orphaning the old storage).
class StreamMesh {
 public:
  StreamMesh() = default;
  ~StreamMesh();
  StreamMesh(const StreamMesh&) = delete;
  StreamMesh& operator=(const StreamMesh&) = delete;
  void Create();
  void Upload(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices);
  void Bind() const { glBindVertexArray(vao_); }

 private:
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
};

// The sprite program ("Sprites/Default": texture x vertex colour, with the
// material's hue shift) and the stream mesh it draws batches from.
class BatchDrawer {
 public:
  BatchDrawer() = default;
  ~BatchDrawer();
  BatchDrawer(const BatchDrawer&) = delete;
  BatchDrawer& operator=(const BatchDrawer&) = delete;
  // False when the program does not build (logged).
  bool Create();
  // Uploads the batch and issues one draw per command with straight-alpha
  // blending into the bound framebuffer; glyph vertices sample glyphs (the
  // glyph atlas, 0 for none). Returns the number of draw calls.
  int Draw(const Batch& batch, const float projection[16], uint32_t glyphs);

 private:
  GLuint program_ = 0;
  GLint uProj_ = -1, uTex_ = -1, uGlyphs_ = -1;
  StreamMesh mesh_;
};

// An orthographic projection in column-major order: (left, bottom) to (right, top).
void Ortho(float left, float right, float bottom, float top, float out[16]);

}  // namespace horde::sdl
