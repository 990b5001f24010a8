// A horizontal slider (left to right): a value between minValue and maxValue,
// optionally whole numbers. Left and right moves step the value (1 for whole
// numbers, else a tenth of the range) instead of navigating; a press or drag sets
// it from the pointer. fillRect's right anchor and handleRect's anchors follow
// the value.
#pragma once

#include <functional>

#include "platform/ui/UiSelectable.h"

namespace horde {

class Slider : public Selectable {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  Handle<RectTransform> fillRect;    // its anchorMax.x = normalized value
  Handle<RectTransform> handleRect;  // its anchors' x = normalized value
  std::function<void(float)> onValueChanged;

  float value() const { return value_; }
  // Clamps (and rounds for whole numbers); onValueChanged runs when it changed.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // value as 0 to 1 of the range (0 for an empty range).
  float normalizedValue() const;

  void Created() override { UpdateVisuals(); }
  bool Move(MoveDirection dir, UiFocus& focus) override;
  Selectable* FindSelectableOnLeft(const Object* scope) override;
  Selectable* FindSelectableOnRight(const Object* scope) override;
  void OnPointerDown(const UiEvent& e) override;
  void OnDrag(const UiEvent& e) override;

 private:
  float Clean(float v) const;
  void Set(float v, bool notify);
  void SetFromPointer(Vec2 screenPoint);
  void UpdateVisuals();
  float value_ = 0.0f;
};

}  // namespace horde
