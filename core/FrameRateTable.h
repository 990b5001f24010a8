// The frame-rate table of the option "targetFramerateValue", shared by the start-up
// scene, the settings applied at start and the options' frame-rate choice.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace horde {

// Target frame rates by option index; 0 stands for the display's refresh rate.
inline constexpr std::array<int32_t, 7> kTargetFrameRates = {0, 30, 45, 60, 120, 144, 999};

// The frame rate of option `index`, with refreshRate for option 0; none for an index
// outside the table (the frame rate is then left as it is).
std::optional<int32_t> FrameRateForOption(int32_t index, int32_t refreshRate);

}  // namespace horde
