// Scene data: the template of the following business beaver (character id 200),
// laid out as world/AllyCharacter.h reads it by position.
#pragma once

#include "platform/Engine.h"

namespace horde {

const Template& BusinessBeaverTemplate();

}  // namespace horde
