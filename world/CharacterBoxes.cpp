#include "world/CharacterBoxes.h"

#include "platform/Object.h"
#include "platform/physics/Physics.h"
#include "run/PlayerUISetup.h"

namespace horde {

void CharacterBoxes::LookUp(const Handle<Object>& player, Kept& kept) {
  kept = {};  // the extent is worked out afresh too
  kept.player = player;
  Object* p = player.get();
  PlayerUISetup* ui = p ? p->GetComponent<PlayerUISetup>() : nullptr;
  kept.ui = ui;
  Object* character = ui ? ui->MyCharacter.get() : nullptr;
  kept.character = character;
  kept.box = character ? character->GetComponent<BoxCollider>() : nullptr;
}

CharacterBoxes::Pose CharacterBoxes::PoseOf(const Object& character, const BoxCollider& box) {
  Pose pose;
  pose.size = box.size();
  pose.offset = box.offset();
  int depth = 0;
  for (const Object* o = &character; o; o = o->parent(), ++depth) {
    if (depth == kKeptDepth) return pose;  // not kept: worked out at every look
    pose.chain[depth] = o;
    pose.changes[depth] = o->changeCount();
  }
  pose.kept = true;
  return pose;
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
    if (!character || !box) {
      entries_[i] = {character, nullptr, {}};
      continue;
    }
    const Pose pose = PoseOf(*character, *box);
    if (!pose.kept || !(pose == k.pose)) {
      k.extent = ExtentOf(*box);
      k.pose = pose;
    }
    entries_[i] = {character, box, k.extent};
  }
  return entries_;
}

}  // namespace horde
