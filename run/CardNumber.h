// Marks an object as a card of the shared level-up display and names the offer it
// shows: card k of the display shows offer k (scene data).
#pragma once

#include <cstdint>

#include "platform/Component.h"

namespace horde {

class CardNumber : public Component {
 public:
  int32_t cardNumber = 0;
};

}  // namespace horde
