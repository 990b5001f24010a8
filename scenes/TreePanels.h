// The special trees' interface: on the gameplay canvas the shared slot machine (three
// reels, lights, handle, result text, reward pictures) and the shop owner's chat
// balloon; on each player's canvas that player's buttons of the slot machine, the
// tree shop, the bank and the chat answers.
#pragma once

namespace horde {

class Engine;
class GameManager;
class Object;
class PlayerUISetup;

void BuildTreePanels(Engine& engine, Object& canvas, GameManager& gm);
void BuildPlayerTreePanels(Object& canvas, PlayerUISetup& ui);

}  // namespace horde
