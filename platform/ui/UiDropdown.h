// A drop-down: a list of option texts, the chosen index and a caption that shows
// the chosen text. Clicking or submitting opens the list for that focus context;
// while open, up and down move the highlight, submit (or a click on an option)
// chooses it and closes, cancel or a press outside closes. The list is drawn
// below the drop-down, itemHeight canvas units per option, on top of everything.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/UiSelectable.h"

namespace horde {

class Text;

class Dropdown : public Selectable {
 public:
  std::vector<std::string> options;
  Handle<Text> captionText;          // shows the chosen option
  float itemHeight = 40.0f;          // canvas units per option of the open list
  Color listColor{0.15f, 0.15f, 0.15f, 1};
  Color itemHighlightColor{0.35f, 0.35f, 0.35f, 1};
  Color itemTextColor = Color::White();
  std::function<void(int)> onValueChanged;

  int value() const { return value_; }
  // Clamps into the options (0 with none); onValueChanged runs when it changed.
  // Refreshes the caption either way.
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  // Changes one option's text; an index outside the list is ignored (false).
  bool SetOptionText(int index, std::string_view text);
  // Writes the chosen option's text into the caption (empty with no options).
  void RefreshShownValue();

  // --- the open list -------------------------------------------------------------
  bool isExpanded() const;
  int highlightedOption() const { return highlighted_; }
  // Opens the list for focus (closing another list it had open).
  void Show(UiFocus& focus);
  void Hide();
  // The rectangle of option i of the open list, in this drop-down's local space.
  Rect OptionRect(int index) const;
  // The option under a screen point, or -1.
  int OptionAt(Vec2 screenPoint) const;

  void Created() override { RefreshShownValue(); }
  void Disabled() override;
  bool Move(MoveDirection dir, UiFocus& focus) override;
  void OnPointerClick(const UiEvent& e) override;
  void OnSubmit(const UiEvent& e) override;
  void OnCancel(const UiEvent& e) override;

 private:
  friend class UiFocus;
  // Pointer input while open: true when the list took it.
  bool ListPointerMove(Vec2 screenPoint);
  bool ListPointerDown(Vec2 screenPoint);
  void Choose(int index);
  int value_ = 0;
  int highlighted_ = 0;
  Handle<UiFocus> openFor_;
};

}  // namespace horde
