// Where the lobby's parts sit on the 1920 x 1080 reference canvas, in canvas units
// from its centre. Everything stays within 960 units of height, so a 19.5:9 phone
// (whose canvas is some 980 units high) shows it whole. The animal roster lies across
// the top; each player's grid lies exactly over it, and each player's character
// sheet takes that player's part of the screen below: the whole width for one
// player, a half for two, a quarter for three or four.
#pragma once

#include <cstdint>

#include "platform/Math.h"

namespace horde::lobby {

// The roster and every player's grid: 12 columns by 2 rows of 24 positions.
inline constexpr int kRosterColumns = 12, kRosterRows = 2;
inline constexpr float kTileSize = 90, kTilePitch = 96;
inline constexpr Vec2 kRosterCenter{0, 380};
inline constexpr Vec2 kRosterSize{kTilePitch * kRosterColumns, kTilePitch * kRosterRows};
// The centre of a grid position's tile, from the roster's centre.
constexpr Vec2 TileOffset(int position) {
  const int col = position % kRosterColumns, row = position / kRosterColumns;
  return {(static_cast<float>(col) - (kRosterColumns - 1) * 0.5f) * kTilePitch,
          ((kRosterRows - 1) * 0.5f - static_cast<float>(row)) * kTilePitch};
}
// The first player's back and next buttons, left and right of the roster, and the
// screen's title above the back button.
inline constexpr Vec2 kBackButtonCenter{-773, 335}, kNextButtonCenter{773, 380}, kTitleCenter{-773, 440};
inline constexpr Vec2 kSideButtonSize{300, 96}, kNextButtonSize{300, 120};

// A player's part of the screen below the roster (the frame around its sheet).
inline constexpr Vec2 kFullFrameSize{940, 760}, kLimitedFrameSize{940, 365};
inline constexpr float kFrameHeaderHeight = 40;
inline constexpr float kFullFrameY = -100, kLimitedTopY = 87.5f, kLimitedBottomY = -287.5f, kHalfX = 475;

// The centre of player number's frame with that many players (1 to 4).
constexpr Vec2 FrameCenter(int32_t players, int32_t number) {
  if (players <= 1) return {0, kFullFrameY};
  if (players == 2) return {number == 0 ? -kHalfX : kHalfX, kFullFrameY};
  return {number % 2 == 0 ? -kHalfX : kHalfX, number < 2 ? kLimitedTopY : kLimitedBottomY};
}

// The pick mark on the picked tile: its offset by players and player number, and its scale.
constexpr Vec2 PickMarkOffset(int32_t players, int32_t number) {
  if (players <= 1) return {0, 0};
  const float x = number % 2 == 0 ? -15.0f : 15.0f;
  if (players == 2) return {x, 0};
  return {x, number < 2 ? 16.0f : -16.0f};
}
constexpr float PickMarkScale(int32_t players) { return players <= 1 ? 1.0f : 0.8f; }

// The unlock and bought panels, centred in the player's frame.
inline constexpr Vec2 kUnlockPanelSize{640, 300};

// Depth of a player's choice panel above the base: player number x this.
inline constexpr float kChooseDepthPerPlayer = 100;

}  // namespace horde::lobby
