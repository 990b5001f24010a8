/*
 * Looks up a frame rate by option index: 3 gives 60, 0 gives refreshRate, 7 none.
 */
#include "core/FrameRateTable.h"

namespace horde {

std::optional<int32_t> FrameRateForOption(int32_t index, int32_t refreshRate) {
  if (index < 0 || index >= static_cast<int32_t>(kTargetFrameRates.size())) return std::nullopt;
  return index == 0 ? refreshRate : kTargetFrameRates[static_cast<size_t>(index)];
}

}  // namespace horde
