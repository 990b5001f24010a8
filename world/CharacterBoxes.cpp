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
    // The same live player with the same character: what was found still holds,
    // unless the character's box went away (then it is looked for again).
    Object* player = players[i].get();
    const PlayerUISetup* ui = player && k.player.get() == player ? k.ui.get() : nullptr;
    Object* character = ui ? ui->MyCharacter.get() : nullptr;
    const BoxCollider* box = k.box.get();
    if (!ui || character != k.character.get() || (character && !box)) {
      LookUp(players[i], k);
      character = k.character.get();
      box = k.box.get();
    }
    entries_[i] = {character, character ? box : nullptr};
  }
  return entries_;
}

}  // namespace horde
