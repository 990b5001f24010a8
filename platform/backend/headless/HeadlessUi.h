// The headless backend's interface output: keeps the last interface draw list and
// world-text list of an engine so tests can read what the screen would show.
#pragma once

#include <vector>

#include "platform/UiDrawList.h"
#include "platform/UiWorldText.h"

namespace horde {

class HeadlessUi {
 public:
  explicit HeadlessUi(Engine& engine) : engine_(engine) {}

  // Rebuilds both lists from the scene now (call from the draw hook, or in a test).
  void Capture() {
    BuildUiDrawList(engine_, drawList_);
    worldChars_.Clear();
    BuildWorldTextList(engine_, worldTexts_, worldChars_);
  }
  const UiDrawList& drawList() const { return drawList_; }
  // World texts; their runs and strings live in worldChars().
  const std::vector<WorldTextDraw>& worldTexts() const { return worldTexts_; }
  const UiDrawList& worldChars() const { return worldChars_; }

 private:
  Engine& engine_;
  UiDrawList drawList_;
  std::vector<WorldTextDraw> worldTexts_;
  UiDrawList worldChars_;
};

}  // namespace horde
