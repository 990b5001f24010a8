// Small builders the lobby's panel trees share: a centred rectangle, full-screen
// panels, a translated label, buttons bound to a call and a dialog's two answers,
// beside the pictures and labels of PanelWidgets.h.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/TextKeys.h"
#include "core/TranslateObject.h"
#include "platform/Engine.h"
#include "platform/Handle.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRectTransform.h"
#include "platform/ui/UiText.h"
#include "run/OnlyButton.h"
#include "scenes/PanelWidgets.h"

namespace horde::lobby {

inline constexpr Vec2 kCenter{0.5f, 0.5f};
inline constexpr Color kPanelColor{0.10f, 0.08f, 0.08f, 0.94f};
inline constexpr Color kPanelEdge{0.22f, 0.18f, 0.16f, 1};
inline constexpr Color kTextColor{0.96f, 0.94f, 0.9f, 1};
inline constexpr Color kDimText{0.78f, 0.75f, 0.7f, 1};
inline constexpr Color kGold{1, 0.835f, 0, 1};
inline constexpr Color kButtonColor{0.93f, 0.74f, 0.2f, 1};
inline constexpr Color kButtonText{0.08f, 0.06f, 0.04f, 1};
inline constexpr Color kClear{1, 1, 1, 0};
// The smallest text: 18 pixels on a 1280 x 720 screen.
inline constexpr float kSmallFont = 27;
// A dialog's two answers, side by side under its question.
inline constexpr Vec2 kAnswerSize{340, 100};
inline constexpr float kAnswerX = 210, kAnswerY = -110;

// A rectangle centred at position (canvas units from the parent's centre).
inline Object* Widget(Object* parent, std::string_view name, Vec2 position, Vec2 size, bool active = true) {
  Object* o = panel::Centred(parent, name, position, size);
  o->SetActive(active);
  return o;
}

using panel::Fill;
using panel::Label;
// A panel over the whole of its parent.
using panel::Stretched;

// A hidden full-screen panel in colour back; it takes the pointer, so nothing behind
// it is pressed through it.
inline Object* Cover(Object* parent, std::string_view name, Color back) {
  Object* o = Stretched(parent, name, false);
  Fill(o, back, {}, true);
  return o;
}

// A call on target that does nothing once target has gone.
template <class T, class... Args>
std::function<void()> Call(T& target, void (T::*op)(Args...), std::type_identity_t<Args>... args) {
  Handle<T> h = &target;
  return [h, op, args...] {
    if (T* t = h.get()) (t->*op)(args...);
  };
}

// A label showing the text of a key in the current language (and after a change of it).
inline Text* Translated(Object* o, std::string key, float fontSize, Color c, UiAlignment alignment,
                        bool bold = false) {
  Text* text = Label(o, fontSize, c, alignment, bold);
  o->AddComponent<TranslateObject>()->valueTranslation = std::move(key);
  return text;
}
inline Text* Translated(Object* o, TextKey key, float fontSize, Color c, UiAlignment alignment, bool bold = false) {
  return Translated(o, std::string(TextKeyName(key)), fontSize, c, alignment, bold);
}

// A button with the press feel and its call, in colour c; the caller adds its content.
inline Button* PlainButton(Object* parent, std::string_view name, Vec2 position, Vec2 size, Color c,
                           std::function<void()> onClick, bool active = true) {
  Object* o = Widget(parent, name, position, size, active);
  Fill(o, c, {}, true);
  auto* button = o->AddComponent<Button>();
  button->onClick = std::move(onClick);
  o->AddComponent<OnlyButton>();
  return button;
}

// A button with the press feel, its label (child 0) and its call.
inline Button* MakeButton(Object* parent, std::string_view name, Vec2 position, Vec2 size, TextKey label,
                          std::function<void()> onClick, bool active = true) {
  Button* button = PlainButton(parent, name, position, size, kButtonColor, std::move(onClick), active);
  Translated(Widget(&button->object(), "Text", {}, {size.x - 16, size.y - 8}), label, 34, kButtonText,
             UiAlignment::MiddleCenter, true);
  return button;
}

// One of a dialog's two answers.
struct Answer {
  std::string_view name;
  TextKey label;
  std::function<void()> onClick;
};
struct AnswerButtons {
  Button* left;
  Button* right;
};
// The two answers side by side under a dialog box's question, left one first.
inline AnswerButtons MakeAnswers(Object* box, Answer left, Answer right) {
  Button* l = MakeButton(box, left.name, {-kAnswerX, kAnswerY}, kAnswerSize, left.label, std::move(left.onClick));
  Button* r = MakeButton(box, right.name, {kAnswerX, kAnswerY}, kAnswerSize, right.label, std::move(right.onClick));
  return {l, r};
}

}  // namespace horde::lobby
