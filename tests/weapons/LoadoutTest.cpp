// The loadout: each animal's starting weapon joins it as a weapon object under the
// body root, the two lists stay paired whatever is added or removed, and the
// weapons begin striking one second after their character starts.
#include "tests/weapons/WeaponScene.h"

#include "weapons/AreaDamage.h"

namespace horde {
namespace {

using LoadoutTest = WeaponScene;

constexpr int kWolf = 1, kRabbit = 2, kBear = 7;

// A loadout whose lists drift apart would start, number or remove the wrong weapon.
TEST_F(LoadoutTest, ItemsAndObjectsStayPairedThroughAddsAndRemovals) {
  CharacterObject* c = Join(kWolf, {0, 0, 0});
  WeaponManager& w = Loadout(c);
  ASSERT_EQ(w.weapons.size(), 1u);
  EXPECT_EQ(w.weapons[0], c->myCharStats->WeaponItems[0]) << "the same item object as the stat block's";
  ASSERT_TRUE(w.weaponObjects[0]);
  EXPECT_EQ(w.weaponObjects[0]->parent(), c->object().GetChild(0)) << "under the body root";
  EXPECT_FALSE(w.weaponObjects[0]->activeSelf()) << "idle until started";

  struct Case {
    int id;
    bool joins;
  };
  const Case cases[] = {{112, true}, {99, false}, {139, false}, {142, false}, {105, true}, {-1, false}};
  size_t expected = 1;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.id);
    w.AddWeapon(MakeItem(k.id));
    if (k.joins) ++expected;
    EXPECT_EQ(w.weapons.size(), expected);
    EXPECT_EQ(w.weaponObjects.size(), w.weapons.size());
  }
  // A ranged kind holds its slot with an object of its own kind.
  EXPECT_EQ(w.weapons[2]->ItemID, 105);
  EXPECT_EQ(w.weaponObjects[2]->GetComponent<WeaponMelee>(), nullptr);

  w.RemoveWeaponAt(5);
  w.RemoveWeaponAt(-1);
  EXPECT_EQ(w.weapons.size(), 3u);
  w.RemoveWeaponAt(0);
  engine_.Frame(kTestFrame);
  ASSERT_EQ(w.weapons.size(), 2u);
  EXPECT_EQ(w.weapons[0]->ItemID, 112);
  EXPECT_EQ(w.weaponObjects[0]->GetComponent<WeaponMelee>()->weaponID, 0) << "not started yet";
  EXPECT_EQ(w.weaponObjects.size(), 2u);

  engine_.Advance(1.1);
  EXPECT_EQ(Melee(c)->weaponID, 112) << "started with its own item";
}

// A weapon bought twice must start the copy just bought, not restart the old one.
TEST_F(LoadoutTest, StartThisWeaponStartsTheNewestCopyNotYetStarted) {
  CharacterObject* c = Join(kBear, {0, 0, 0});
  engine_.Advance(1.1);
  WeaponManager& w = Loadout(c);
  ASSERT_TRUE(Melee(c, 0)->HasStarted());
  ItemRef second = MakeItem(112);
  w.AddWeapon(second);
  ASSERT_FALSE(Melee(c, 1)->HasStarted());
  w.StartThisWeapon(second);
  EXPECT_TRUE(Melee(c, 1)->HasStarted());
  EXPECT_EQ(Melee(c, 1)->thisWeapon, second);
  EXPECT_EQ(Melee(c, 0)->thisWeapon, w.weapons[0]);
}

// The attack loop begins one second after the character's start, not before.
TEST_F(LoadoutTest, WeaponsStartOneSecondAfterTheCharacter) {
  CharacterObject* c = Join(kRabbit, {0, 0, 0});
  c->AddWeapon(MakeItem(101));
  engine_.Advance(0.9);
  EXPECT_FALSE(Melee(c, 1)->HasStarted());
  EXPECT_FALSE(Loadout(c).weaponObjects[0]->activeSelf());
  engine_.Advance(0.2);
  EXPECT_TRUE(Melee(c, 1)->HasStarted());
  EXPECT_TRUE(Loadout(c).weaponObjects[0]->activeSelf()) << "the ranged starting weapon's slot is switched on";
}

// Zones left behind by a removed weapon must neither hurt nor call into the gone
// component.
TEST_F(LoadoutTest, AZoneOfARemovedWeaponSkipsItsHit) {
  CharacterObject* c = Join(kBear, {0, 0, 0});
  engine_.Advance(1.1);
  ZombieObject* z = Zombie({2000, 0, 0});
  Object* zone = map_->ReturnOrCreateEffect(WeaponMelee::kEffectMaul);
  ASSERT_NE(zone, nullptr);
  auto* area = zone->GetComponent<AreaDamage>();
  area->weaponIDType = WeaponMelee::kZoneMaul;
  area->thisWeapon = Melee(c);
  Loadout(c).RemoveWeaponAt(0);
  engine_.Frame(kTestFrame);
  EXPECT_FALSE(area->thisWeapon) << "reads as none once the weapon is destroyed";
  zone->SetPosition(z->object().position());
  zone->SetActive(true);
  area->StartGenericAreaDamage();
  EXPECT_TRUE(HitTimes(z, 0.3).empty());
}

}  // namespace
}  // namespace horde
