// Scene data of the run's end and pause on the gameplay canvas: the pause menu with
// its resume, options and exit buttons, the loss's blood overlay, the ten off-screen
// markers, and each player's end statistics block inside its level-up parts. Laid out
// on the 1920 x 1080 reference canvas.
#pragma once

#include "platform/Engine.h"

namespace horde {

class Camera;
class GameManager;
class PlayerUISetup;

// The pause menu (PauseGamePanel) under canvas, its buttons bound to gm.
void BuildPauseMenu(Engine& engine, Object& canvas, GameManager& gm);
// The blood overlay (bloodEffect), hidden; under the screen fader.
void BuildBloodEffect(Engine& engine, Object& canvas, GameManager& gm);
void BuildUnlockBanner(Engine& engine, Object& canvas, GameManager& gm);
// The ten off-screen markers, switched off, watching through camera.
void BuildOffScreenMarkers(Engine& engine, Object& canvas, GameManager& gm, Camera& camera);
// Child 6 of every level-up part of the player's panel positions: the statistics
// block with its five rows (earlier children filled with empty parts where missing).
void BuildEndStatistics(PlayerUISetup& ui);

}  // namespace horde
