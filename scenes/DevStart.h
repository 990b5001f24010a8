// Development start (test equipment, not a game feature): joins one to four
// players with given devices and animals through the player-join service, as the
// lobby would, and starts the run through GameManager::StartRun, the path the map
// choice takes: the black cover, the map, the characters and the starting zombies
// (1.61 s of game time later), then play and the music. Backs the executable's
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
// Game seconds from the start until play begins (the characters are made at 1.61 s).
inline constexpr double kDevRunStartSeconds = 1.7;

// Parses "animal:device,..." (animal names as in the character table, devices
// keyboard|gamepad|touch|joystick, case-insensitive). Nothing, with error filled,
// for an empty list, more than four players, an unknown animal or device.
std::optional<std::vector<DevPlayer>> ParseDevPlayers(std::string_view list, std::string& error);

// Joins the players and starts the run on map 1 to 5; the characters exist once the
// run start has made them (kDevRunStartSeconds). Call once the scene "gameplay" has
// run its first frame (its start steps show the main menu).
// Each player takes a connected device of its kind that no player has yet, else a
// new one (a keyboard player also a mouse). False, with an error logged, on a bad
// list or map, a scene without GameManager or MapManager, or a refused join.
// After a level-up the development key marks the players ready (DevReady.h); with
// autoReady (headless runs) they also mark themselves ready a moment later.
bool StartDevelopmentRun(Engine& engine, std::string_view playersList, int map, bool autoReady = false);
bool StartDevelopmentRun(Engine& engine, std::span<const DevPlayer> players, int map, bool autoReady = false);

}  // namespace horde
