// One reel of the slot machine: a column of symbols that scrolls in real time, eases
// onto symbol 1 (the pay line) and shows there the weapon its entry of the last roll
// holds. A reel that cannot spin (fewer than two symbols, or symbols without
// height) says so and stays still.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"

namespace horde {

class GameManager;
class RectTransform;

class ReelSlotMachine : public Component {
 public:
  static constexpr int kPayLine = 1;          // the symbol every spin stops on
  static constexpr float kScrollPart = 0.8f;  // of spinDuration; the ease takes the rest
  static constexpr float kEasePart = 0.2f;
  static constexpr float kReelGap = 10;       // interface units added to the column's height

  Handle<GameManager> manager;  // found by the tag "manager" when created
  int32_t reelNumber = 0;       // 0 to 2: which of itemInReel1 to itemInReel3 it shows
  std::vector<Handle<RectTransform>> reel;  // the symbols in order; each one's child 0 its picture
  float spinSpeed = 800;        // interface units per second of real time
  float spinDuration = 2;       // seconds of real time
  float symbolHeight = 0;
  float reelHeight = 0;
  float currentY = 0;           // scroll offset within (-reelHeight, 0]

  void Created() override;
  // Measures the reel and starts its spin onto the pay line; false (logged) when the
  // reel cannot spin.
  bool PressSlotMachineButton(int32_t player);
  Routine SpinReel(int32_t targetIndex, std::vector<Handle<RectTransform>> symbols);
  void UpdateSymbolPositions(const std::vector<Handle<RectTransform>>& symbols);
  // Every symbol shows the blank picture.
  void ResetReel();
  // The pay line's picture object, or null.
  Object* PayLinePicture() const;

 private:
  GameManager* FindManager();
};

}  // namespace horde
