// Contact notices reach only the components that listen: a touching pair that no
// one heard is skipped, and must be heard again as soon as a listener appears.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/Time.h"

namespace horde {
namespace {

class StayCounter : public Component {
 public:
  int stays = 0;
  void OnTriggerStay(const Contact&) override { ++stays; }
};
class Deaf : public Component {};

enum class Change { AddListener, EnableListener, EnableBodyListener, JoinListeningBody };

// Fault guarded: a pair found unheard was kept skipped after a listener was
// added, switched on (on a collider's own object or on its body's), or its
// collider moved onto a body whose object listens.
TEST(ContactListenerTest, UnheardPairIsHeardOnceAListenerAppears) {
  struct Case {
    const char* what;
    Change change;
  };
  const Case cases[] = {
      {"a listener added to the zone", Change::AddListener},
      {"the zone's listener switched on", Change::EnableListener},
      {"a listener on the mover's body switched on", Change::EnableBodyListener},
      {"the mover's collider moved under a listening body", Change::JoinListeningBody},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine engine;
    Object* zone = engine.CreateObject("zone");
    auto* trigger = zone->AddComponent<CircleCollider>();
    trigger->SetTrigger(true);
    trigger->SetRadius(50);
    zone->AddComponent<Deaf>();
    StayCounter* waiting = nullptr;
    if (c.change == Change::EnableListener) {
      waiting = zone->AddComponent<StayCounter>();
      waiting->SetEnabled(false);
    }

    // The mover: a body on one object, its collider on a child; a second body
    // (with a listener) stands apart for the collider to move under.
    Object* mover = engine.CreateObject("mover");
    mover->AddComponent<RigidBody>();
    mover->AddComponent<Deaf>();
    StayCounter* moverListener = nullptr;
    if (c.change == Change::EnableBodyListener) {
      moverListener = mover->AddComponent<StayCounter>();
      moverListener->SetEnabled(false);
    }
    Object* part = engine.CreateObject("part", mover);
    part->AddComponent<CircleCollider>()->SetRadius(20);
    Object* other = engine.CreateObject("other");
    other->AddComponent<RigidBody>();
    auto* bodyListener = other->AddComponent<StayCounter>();

    for (int i = 0; i < 5; ++i) engine.Frame(kFixedDeltaTime);  // touching, heard by no one
    ASSERT_EQ(bodyListener->stays, 0);

    StayCounter* listener = nullptr;
    switch (c.change) {
      case Change::AddListener: listener = zone->AddComponent<StayCounter>(); break;
      case Change::EnableListener:
        waiting->SetEnabled(true);
        listener = waiting;
        break;
      case Change::EnableBodyListener:
        moverListener->SetEnabled(true);
        listener = moverListener;
        break;
      case Change::JoinListeningBody:
        part->SetParent(other);
        listener = bodyListener;
        break;
    }
    for (int i = 0; i < 3; ++i) engine.Frame(kFixedDeltaTime);
    EXPECT_GE(listener->stays, 1);
  }
}

}  // namespace
}  // namespace horde
