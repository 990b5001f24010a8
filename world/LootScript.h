// A loot pickup on the map (coins, apple, medkit, free coupon, magnet, pills,
// adrenaline, flamethrower, assault rifle), dropped by zombies and felled trees. A
// character's touch ("Player") applies it at once through the character's pickup
// operations; the giraffe's neck ("altcol") takes coins and apples only. Pickups
// never expire.
#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace horde {

class CapsuleCollider;
class CharacterObject;
class MapManager;

class LootScript : public Component {
 public:
  // The kinds (TypeOfLoot), with the effect numbers of their pickup templates.
  enum Kind : int32_t {
    kCoins = 0, kApple = 1, kMedkit = 2, kFreeCoupon = 3, kMagnet = 4,
    kPills = 5, kAdrenaline = 6, kFlamethrower = 7, kAssaultRifle = 8,
  };
  struct KindRow {
    int32_t kind;
    int pickupEffect;      // the template droppers take
    int flashEffect;       // LootEffect shown on collection
    float flashOffsetX;    // units right of the pickup
    bool takenByNeck;      // collected by the giraffe's neck swing
  };
  // One row per kind, in kind order.
  static const KindRow* Row(int32_t kind);
  static int32_t KindCount();

  void Created() override;
  void Enabled() override;
  void OnTriggerEnter(const Contact& c) override;

  void SetLootValue(int value) { lootAmmount = value; }

  int lootAmmount = 1;                      // coins a coin pickup gives
  Handle<CapsuleCollider> essenceCollider;  // on each time the pickup is switched on
  int TypeOfLoot = kCoins;                  // set on each pickup template
  Handle<MapManager> mapManager;

 private:
  void Collect(CharacterObject& character, const KindRow& row);
  bool taken_ = false;  // collected in this life (a second touch in the same step)
};

}  // namespace horde
