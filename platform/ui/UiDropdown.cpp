/*
 * Holds a drop-down's chosen index and the state of its open list. An open list is a pair of
 * links, openFor_ here and open_ in the focus context, which Show sets together and Hide clears.
 * While it is open, moves and hovering change only highlighted_; Choose then closes the list and
 * commits an index through SetValue. Hit tests and drawing share OptionRect, so what is seen is
 * what is hit.
 */
#include "platform/ui/UiDropdown.h"

#include "platform/ui/UiFocus.h"
#include "platform/ui/UiText.h"

namespace horde {

void Dropdown::SetValueWithoutNotify(int index) {
  int count = static_cast<int>(options.size());
  // With three options, 7 becomes 2 and -1 becomes 0. No options is a separate case because the
  // upper bound would be -1.
  value_ = count == 0 ? 0 : math::Clamp(index, 0, count - 1);
  RefreshShownValue();
}

void Dropdown::SetValue(int index) {
  int before = value_;
  SetValueWithoutNotify(index);
  // Compares after clamping, so asking for index 9 while the last of three options is chosen
  // notifies nobody.
  if (value_ != before && onValueChanged) onValueChanged(value_);
}

// Leaves the caption alone; call RefreshShownValue after changing the text of the chosen option.
bool Dropdown::SetOptionText(int index, std::string_view text) {
  if (index < 0 || index >= static_cast<int>(options.size())) return false;
  options[static_cast<size_t>(index)].assign(text);
  return true;
}

void Dropdown::RefreshShownValue() {
  Text* caption = captionText.get();
  if (!caption) return;
  // options is public and can shrink without value_ following, so the index is checked again here.
  bool has = value_ >= 0 && value_ < static_cast<int>(options.size());
  caption->SetText(has ? std::string_view(options[static_cast<size_t>(value_)]) : std::string_view());
}

bool Dropdown::isExpanded() const {
  // Both links must agree: once the context points at another list, this one counts as closed.
  UiFocus* f = openFor_.get();
  return f && f->open_.get() == this;
}

void Dropdown::Show(UiFocus& focus) {
  if (options.empty() || !IsInteractable()) return;
  // A context has room for one open list, so another one is closed before its link is overwritten.
  if (Dropdown* other = focus.openDropdown(); other && other != this) other->Hide();
  // Moving to a different context first frees the link held by the old one.
  if (UiFocus* f = openFor_.get(); f && f != &focus) Hide();
  openFor_ = &focus;
  focus.open_ = this;
  highlighted_ = value_;
}

void Dropdown::Hide() {
  // Clears the context's link only if it still points here, so that hiding this drop-down cannot
  // close another one's list.
  if (UiFocus* f = openFor_.get(); f && f->open_.get() == this) f->open_ = nullptr;
  openFor_ = nullptr;
}

void Dropdown::Choose(int index) {
  // Closing first means that an onValueChanged handler finds the list closed and may open it
  // again.
  Hide();
  SetValue(index);
}

Rect Dropdown::OptionRect(int index) const {
  const auto* rt = GetComponent<RectTransform>();
  Rect own = rt ? rt->rect() : Rect{};
  // Option 0 hangs from the bottom edge: with that edge at -20 and an itemHeight of 40, it spans
  // -60 to -20 and option 1 spans -100 to -60.
  return {own.xMin(), own.yMin() - itemHeight * static_cast<float>(index + 1), own.width, itemHeight};
}

int Dropdown::OptionAt(Vec2 screenPoint) const {
  const auto* rt = GetComponent<RectTransform>();
  Vec2 local;
  if (!isExpanded() || !rt || !ScreenPointToLocalPointInRectangle(*rt, screenPoint, local)) return -1;
  for (int i = 0; i < static_cast<int>(options.size()); ++i)
    if (OptionRect(i).Contains(local)) return i;
  return -1;
}

bool Dropdown::Move(MoveDirection dir, UiFocus& focus) {
  if (!isExpanded()) return Selectable::Move(dir, focus);
  int count = static_cast<int>(options.size());
  int before = highlighted_;
  if (dir == MoveDirection::Up) highlighted_ = math::Clamp(highlighted_ - 1, 0, count - 1);
  if (dir == MoveDirection::Down) highlighted_ = math::Clamp(highlighted_ + 1, 0, count - 1);
  return highlighted_ != before;
}

void Dropdown::OnPointerClick(const UiEvent& e) {
  if (!e.focus || !IsInteractable()) return;
  if (isExpanded()) Hide();
  else Show(*e.focus);
}

void Dropdown::OnSubmit(const UiEvent& e) {
  if (!e.focus || !IsInteractable()) return;
  if (isExpanded()) Choose(highlighted_);
  else Show(*e.focus);
}

void Dropdown::OnCancel(const UiEvent&) { Hide(); }

void Dropdown::Disabled() {
  Hide();
  Selectable::Disabled();
}

bool Dropdown::ListPointerMove(Vec2 screenPoint) {
  int i = OptionAt(screenPoint);
  if (i < 0) return false;
  highlighted_ = i;
  return true;
}

bool Dropdown::ListPointerDown(Vec2 screenPoint) {
  int i = OptionAt(screenPoint);
  if (i >= 0) {
    Choose(i);
    return true;
  }
  // A press outside closes the list and goes on to whatever it hit, unless it
  // hit the drop-down itself (which would open the list again).
  Hide();
  const auto* rt = GetComponent<RectTransform>();
  return rt && RectangleContainsScreenPoint(*rt, screenPoint);
}

}  // namespace horde
