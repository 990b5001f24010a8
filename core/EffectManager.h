// The effect pool: found by the scene tag "effectManager"; hands out pooled effect
// objects by effect number. Its table arrives with the effects.
#pragma once

#include "platform/Component.h"

namespace horde {

class EffectManager : public Component {};

}  // namespace horde
