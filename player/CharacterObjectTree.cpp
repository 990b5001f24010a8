// The player character's part of the business beaver's rescue: where the beaver it
// talked to waits, and taking that beaver off its tree once the chat is accepted.
#include "player/CharacterObject.h"
#include "world/CharacterOnTree.h"
#include "world/TreeScript.h"

namespace horde {

namespace {

CharacterOnTree* Waiting(const Handle<Object>& talking) {
  Object* o = talking.get();
  return o ? o->GetComponent<CharacterOnTree>() : nullptr;
}

}  // namespace

Vec3 CharacterObject::GetCharOnTreeLocation() const {
  const CharacterOnTree* waiting = Waiting(currentCharTalking);
  const Object* tree = waiting ? waiting->treeUsing.get() : nullptr;
  return tree ? tree->position() : Vec3{};
}

void CharacterObject::RemoveCharOnTree() {
  if (CharacterOnTree* waiting = Waiting(currentCharTalking)) {
    if (Object* tree = waiting->treeUsing.get())
      if (TreeScript* script = tree->GetComponent<TreeScript>()) script->RemoveCharacterOnTree();
    waiting->treeUsing = nullptr;
    waiting->object().SetActive(false);
  }
  currentCharTalking = nullptr;
}

}  // namespace horde
