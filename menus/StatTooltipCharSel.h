// A stat row of the lobby character sheet: the pointer over it (or its focus) shows
// the stat's explanation beside the row; leaving hides it.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/ui/UiEvents.h"

namespace horde {

class PlayerUISetup;

class StatTooltipCharSel : public Component, public UiEventHandler {
 public:
  std::string myStatString;  // the stat's text key (the row's label)
  Handle<PlayerUISetup> myPlayerUIViewer;

  void Created() override;
  void OnSelect(const UiEvent&) override { Shown(); }
  void OnPointerEnter(const UiEvent&) override { Shown(); }
  void OnDeselect(const UiEvent&) override { Hidden(); }
  void OnPointerExit(const UiEvent&) override { Hidden(); }

 private:
  void Shown();
  void Hidden();
};

}  // namespace horde
