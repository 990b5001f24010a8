// The headless backend's interface output: the interface draw list and world-text
// list of an engine, so tests can read what the screen would show. Built when
// asked for after each frame, so runs that never look pay nothing.
#pragma once

#include <vector>

#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiWorldText.h"

namespace horde {

class HeadlessUi {
 public:
  explicit HeadlessUi(Engine& engine) : engine_(engine) {}

  // A frame ended: the lists are rebuilt on their next use.
  void FrameEnded() { stale_ = true; }
  // Rebuilds both lists from the scene now.
  void Capture() {
    BuildUiDrawList(engine_, drawList_);
    worldChars_.Clear();
    BuildWorldTextList(engine_, worldTexts_, worldChars_);
    stale_ = false;
  }
  const UiDrawList& drawList() { Fresh(); return drawList_; }
  // World texts; their runs and strings live in worldChars().
  const std::vector<WorldTextDraw>& worldTexts() { Fresh(); return worldTexts_; }
  const UiDrawList& worldChars() { Fresh(); return worldChars_; }

 private:
  void Fresh() {
    if (stale_) Capture();
  }
  Engine& engine_;
  bool stale_ = true;
  UiDrawList drawList_;
  std::vector<WorldTextDraw> worldTexts_;
  UiDrawList worldChars_;
};

}  // namespace horde
