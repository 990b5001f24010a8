/*
 * Opens an SDL window with a GL context and keeps track of its drawable size. Open tries the
 * context kinds in table order, makes the first that works current and then reads the size;
 * RefreshSize repeats that reading and reports a change. The destructor takes down whatever Open
 * got done, so a failed Open leaves no cleanup to the caller.
 */
#include "platform/backend/sdl/SdlWindow.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/Log.h"

namespace horde::sdl {
namespace {

// Desktop GL 3.3 core first, then GLES 3.0 (what phones and some drivers offer).
struct ContextKind {
  int profile, major, minor;
};
constexpr ContextKind kContexts[] = {
    {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3},
    {SDL_GL_CONTEXT_PROFILE_ES, 3, 0},
};

}  // namespace

Window::~Window() {
  // The context goes before its window and the video subsystem last; each step runs only if Open
  // got that far.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdlVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::Open(const WindowDesc& desc, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("SDL video: ") + SDL_GetError();
    return false;
  }
  sdlVideo_ = true;
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (desc.resizable ? SDL_WINDOW_RESIZABLE : 0);
  // The attributes only affect windows created afterwards, so each kind gets a new window.
  for (const ContextKind& k : kContexts) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, k.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, k.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, k.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    window_ = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(1, desc.width), std::max(1, desc.height), flags);
    if (!window_) continue;
    context_ = SDL_GL_CreateContext(window_);
    if (context_) break;
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  if (!window_) {
    error = std::string("no GL 3.3 core or GLES 3.0 window: ") + SDL_GetError();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  // Needs the current context; epoxy gives ten times major plus minor, so 3.3 reads as 33.
  if (epoxy_gl_version() < 30) {
    error = "the GL context is older than 3.0";
    return false;
  }
  RefreshSize();
  log::Message("window {}x{} pixels, {}", pixelW_, pixelH_,
               reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  return true;
}

bool Window::RefreshSize() {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  if (w == pixelW_ && h == pixelH_) return false;
  pixelW_ = w;
  pixelH_ = h;
  return true;
}

}  // namespace horde::sdl
