/*
 * Points an arriving ally's playerTarget at this trigger's parent; contacts without the tag or
 * component change nothing.
 */
#include "world/TreeShopEntrance.h"

#include "world/AllyCharacter.h"

namespace horde {

void TreeShopEntrance::OnTriggerEnter(const Contact& c) {
  if (!c.OtherHasTag("ally")) return;
  if (AllyCharacter* beaver = c.other->GetComponent<AllyCharacter>()) beaver->playerTarget = object().parent();
}

}  // namespace horde
