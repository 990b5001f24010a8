#include "world/CharacterBoxes.h"

#include "platform/Object.h"
#include "platform/physics/Physics.h"
#include "run/PlayerUISetup.h"

namespace horde {

void CharacterBoxes::LookUp(const Handle<Object>& player, Kept& kept) {
  kept = {};
  kept.player = player;
  Object* p = player.get();
  PlayerUISetup* ui = p ? p->GetComponent<PlayerUISetup>() : nullptr;
  kept.ui = ui;
  Object* character = ui ? ui->MyCharacter.get() : nullptr;
  kept.character = character;
  kept.box = character ? character->GetComponent<BoxCollider>() : nullptr;
}

std::span<const CharacterBoxes::Entry> CharacterBoxes::Of(const std::vector<Handle<Object>>& players) {
  kept_.resize(players.size());
  entries_.resize(players.size());
  for (size_t i = 0; i < players.size(); ++i) {
    Kept& k = kept_[i];
    const PlayerUISetup* ui = k.ui.get();
    // The same live player with the same live character: what was found still holds,
    // unless the character's box went away (then it is looked for again).
    const bool same = k.player == players[i] && players[i] && ui && ui->MyCharacter == k.character &&
                      (!k.character || k.box);
    if (!same) LookUp(players[i], k);
    entries_[i] = {k.character.get(), k.box.get()};
  }
  return entries_;
}

}  // namespace horde
