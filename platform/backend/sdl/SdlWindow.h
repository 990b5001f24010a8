// The game window: an SDL2 window with a GL 3.3 core context (GLES 3.0 where only
// that exists) loaded through libepoxy, and its size in pixels (the GL drawable,
// which can differ from the window size on high-density screens). Screen mode,
// resolution, vsync and the display's modes are the application platform's
// (SdlAppPlatform applies them to this window).
#pragma once

#include <SDL.h>

#include <string>

namespace horde::sdl {

struct WindowDesc {
  std::string title = "horde";
  int width = 1280;   // pixels of the window (not of the drawable)
  int height = 720;
  bool resizable = true;
};

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Initialises SDL video, opens the window and makes its context current. False
  // with the reason in error (no display, no GL 3.3 or GLES 3.0).
  bool Open(const WindowDesc& desc, std::string& error);
  SDL_Window* handle() const { return window_; }

  // The drawable's size in pixels, as last read.
  int pixelWidth() const { return pixelW_; }
  int pixelHeight() const { return pixelH_; }
  // Re-reads the drawable size (once a frame: resizes and screen modes show up
  // here); true when it changed.
  bool RefreshSize();

  void Swap() { SDL_GL_SwapWindow(window_); }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool sdlVideo_ = false;
  int pixelW_ = 0, pixelH_ = 0;
};

}  // namespace horde::sdl
