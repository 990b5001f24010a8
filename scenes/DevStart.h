// Development start (test equipment, not a game feature): joins one to four
// players with given devices and animals through the player-join service and
// drops their characters on an empty map, so that moving, facing, sorting and the
// camera can be tried without the menus. Backs the executable's
// `--players sheep:keyboard,wolf:gamepad --map N`.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"

namespace horde {

enum class DevDevice : uint8_t { Keyboard, Gamepad, Touch, Joystick };

struct DevPlayer {
  int charId = 0;  // character id 0 to 23
  DevDevice device = DevDevice::Keyboard;
};

inline constexpr int kDevMaxPlayers = 4;
inline constexpr int kDevFirstMap = 1, kDevLastMap = 5;

// Parses "animal:device,..." (animal names as in the character table, devices
// keyboard|gamepad|touch|joystick, case-insensitive). Nothing, with error filled,
// for an empty list, more than four players, an unknown animal or device.
std::optional<std::vector<DevPlayer>> ParseDevPlayers(std::string_view list, std::string& error);

// Joins the players and places their characters on map 1 to 5. Call once the
// scene "gameplay" has run its first frame (its start steps show the main menu).
// Each player takes a connected device of its kind that no player has yet, else a
// new one (a keyboard player also a mouse). False, with an error logged, on a bad
// list or map, a scene without GameManager or MapManager, or a refused join.
bool StartDevelopmentRun(Engine& engine, std::string_view playersList, int map);
bool StartDevelopmentRun(Engine& engine, std::span<const DevPlayer> players, int map);

}  // namespace horde
