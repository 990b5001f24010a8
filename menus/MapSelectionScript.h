// A map button of the map choice: its focus shows that map's information and winners
// and moves the button's eyes picture (child 1) to the map's eye point; losing focus
// moves them back. Each move takes kEyeMoveSeconds of real time, so it runs at time
// scale 0 too, and a new focus change stops the move under way and starts from where
// the eyes are. The press is the button's (GameManager::PressThisMap with the map).
#pragma once

#include <array>
#include <cstdint>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/ui/UiEvents.h"

namespace horde {

class GameManager;
class RectTransform;

class MapSelectionScript : public Component, public UiEventHandler {
 public:
  static constexpr int kEyesChild = 1;
  static constexpr float kEyeMoveSeconds = 0.3f;  // real time
  // The eyes' anchored position (canvas units) on each map's picture, by map number - 1.
  static constexpr std::array<Vec2, 5> kEyePoints = {
      Vec2{-10.8f, 6}, Vec2{-13.7f, 8.3f}, Vec2{-14.9f, 13}, Vec2{-17.2f, 8.5f}, Vec2{-18.18f, 11.02f}};

  Handle<GameManager> manager;  // scene data
  int32_t mapSelection = 1;     // the map number 1 to 5 (scene data)
  Vec2 initialPosEyes;          // where the eyes stood when the button was created

  void Created() override;
  void OnSelect(const UiEvent&) override;
  void OnDeselect(const UiEvent&) override;

  // Moves rect's anchored position to target over duration seconds of real time, one
  // step a frame; a duration of 0 or less places it at once.
  Routine MoveToPositionRoutine(Handle<RectTransform> rect, Vec2 target, float duration);

 private:
  void MoveEyes(Vec2 target);
  bool KnownMap() const { return mapSelection >= 1 && mapSelection <= static_cast<int32_t>(kEyePoints.size()); }
};

}  // namespace horde
