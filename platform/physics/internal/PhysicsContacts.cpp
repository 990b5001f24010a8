// Contact notices. Box2D's begin/end callbacks only queue events; after the step
// the events update our pair set and the notices go out: enters for new pairs,
// stays for every pair still touching (also while nothing moves), exits for
// pairs that parted.
//
// Ends caused by a rebuild (a shape grown, a static collider moved, a body's
// type changed) are soft: the pair is kept, and after the next step it either
// touches again (nothing is reported) or gets its exit then. Ends caused by a
// collider going away (switched off, deactivated, destroyed) are hard: the exit
// is sent at once, before the call that removed the collider returns, while
// both objects still exist, so `other` is always a live object. Exits carry
// handles and each side is checked again before it is called.
//
// Game code may switch, deactivate or destroy colliders inside a notice: enters
// and stays go from snapshots by pair reference and each call first checks that
// its pair still stands.
#include <exception>

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/physics/internal/PhysicsImpl.h"

namespace horde {
using namespace physics;

namespace {
enum class Notice { Enter, Stay, Exit };

Collider::Impl* ImplOf(b2Fixture* f) { return reinterpret_cast<Collider::Impl*>(f->GetUserData().pointer); }

void Call(Component* c, Notice n, bool trigger, const Contact& contact) {
  // Game code raises no exceptions by design; one that escapes is logged and
  // the other notices still go out.
  try {
    if (trigger) {
      switch (n) {
        case Notice::Enter: c->OnTriggerEnter(contact); break;
        case Notice::Stay: c->OnTriggerStay(contact); break;
        case Notice::Exit: c->OnTriggerExit(contact); break;
      }
    } else {
      switch (n) {
        case Notice::Enter: c->OnCollisionEnter(contact); break;
        case Notice::Stay: c->OnCollisionStay(contact); break;
        case Notice::Exit: c->OnCollisionExit(contact); break;
      }
    }
  } catch (const std::exception& e) {
    log::Error("{}: contact notice failed: {}", c->TypeName(), e.what());
  } catch (...) {
    log::Error("{}: contact notice failed", c->TypeName());
  }
}

unsigned NoticeBit(Notice n, bool trigger) {
  static constexpr unsigned kBits[2][3] = {
      {notices::kCollisionEnter, notices::kCollisionStay, notices::kCollisionExit},
      {notices::kTriggerEnter, notices::kTriggerStay, notices::kTriggerExit}};
  return kBits[trigger][static_cast<int>(n)];
}

// The enabled components of an active object that listen to the notice, while
// still() holds. Indexed, since a handler may add components.
template <class Still>
void Send(Object* o, Notice n, bool trigger, const Contact& contact, Still&& still) {
  if (!o) return;
  const unsigned bit = NoticeBit(n, trigger);
  const auto& comps = o->components();
  for (size_t i = 0; i < comps.size(); ++i) {
    if (!o->activeInHierarchy() || !still()) return;
    Component* c = comps[i].get();
    if (c->enabled() && c->Hears(bit)) Call(c, n, trigger, contact);
  }
}

// Which of the notice bits some enabled component of o listens to.
unsigned Heard(const Object* o, unsigned bits) {
  unsigned heard = 0;
  if (!o) return heard;
  for (const auto& c : o->components())
    if (c->enabled() && (heard |= c->Hears(bits)) == bits) break;
  return heard;
}

// Average of the manifold's points and its normal, oriented from collider a.
bool ReadManifold(b2Contact* c, uint32_t a, Vec2& point, Vec2& normal) {
  int n = c->GetManifold()->pointCount;
  if (n == 0) return false;
  b2WorldManifold wm;
  c->GetWorldManifold(&wm);
  b2Vec2 p = wm.points[0];
  if (n > 1) p = 0.5f * (wm.points[0] + wm.points[1]);
  point = FromB2(p);
  normal = {wm.normal.x, wm.normal.y};
  if (ImplOf(c->GetFixtureA())->id != a) normal = -normal;
  return true;
}
}  // namespace

void PhysicsWorld::Impl::OnContact(b2Contact* contact, bool begin) {
  Collider::Impl* ca = ImplOf(contact->GetFixtureA());
  Collider::Impl* cb = ImplOf(contact->GetFixtureB());
  if (!ca || !cb) return;
  ContactEvent e;
  e.a = ca->id < cb->id ? ca->id : cb->id;
  e.b = ca->id < cb->id ? cb->id : ca->id;
  e.begin = begin;
  e.sensor = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  e.mode = static_cast<uint8_t>(endMode);
  e.contact = contact;
  if (begin && !e.sensor) ReadManifold(contact, e.a, e.point, e.normal);
  events.push_back(e);
}

bool PhysicsWorld::Impl::ShouldCollide(b2Fixture* fa, b2Fixture* fb) const {
  const Collider::Impl* a = ImplOf(fa);
  const Collider::Impl* b = ImplOf(fb);
  if (!a || !b) return true;
  if (a->body && a->body == b->body) return false;  // a rider and its own body, as one body
  return (layerMask[a->layer] >> b->layer) & 1u;
}

void PhysicsWorld::Impl::ProcessEvents(bool inStep) {
  for (size_t i = 0; i < events.size(); ++i) {
    const ContactEvent& e = events[i];
    int index = pairs.Find(e.a, e.b);
    if (e.begin) {
      if (index < 0) {
        index = pairs.Add(e.a, e.b);
        Pair& fresh = pairs[index];
        fresh.trigger = e.sensor;
        fresh.enterPending = true;
        fresh.enteredStep = step;
        enters.push_back(pairs.Ref(index));
      }
      Pair& p = pairs[index];
      p.pending = false;  // a rebuilt pair touching again carries on silently
      ++p.count;
      if (!e.sensor) {
        p.contact = e.contact;
        p.point = e.point;
        p.normal = e.normal;
      }
      continue;
    }
    if (index < 0) continue;
    Pair& p = pairs[index];
    if (p.contact == e.contact) p.contact = nullptr;
    if (--p.count > 0) continue;
    switch (static_cast<EndMode>(e.mode)) {
      case EndMode::Soft:
        if (!p.pending) {
          p.pending = true;
          pendingEnds.push_back(pairs.Ref(index));
        }
        break;
      case EndMode::Silent: pairs.Remove(index); break;
      case EndMode::Hard: EndPair(index, inStep ? stepExits : exits); break;
    }
  }
  events.clear();
}

void PhysicsWorld::Impl::EndPair(int index, std::vector<ExitNotice>& to) {
  Pair& p = pairs[index];
  // A pair whose enter was never sent ends without an exit.
  if (!p.enterPending) {
    const Collider::Impl* a = colliders[p.a];
    const Collider::Impl* b = colliders[p.b];
    ExitNotice n;
    n.a = a->owner;
    n.b = b->owner;
    if (a->bodyObject) n.bodyA = a->bodyObject;
    if (b->bodyObject) n.bodyB = b->bodyObject;
    n.skipA = a->dying;
    n.skipB = b->dying;
    n.trigger = p.trigger;
    n.point = p.point;
    n.normal = p.normal;
    to.push_back(n);
  }
  pairs.Remove(index);
}

void PhysicsWorld::Impl::EndPendingOf(const Collider::Impl& c, EndMode mode) {
  if (mode == EndMode::Soft) return;
  for (const PairRef& r : pendingEnds) {
    if (!pairs.Alive(r) || !pairs[r.index].pending) continue;
    if (pairs[r.index].a != c.id && pairs[r.index].b != c.id) continue;
    if (mode == EndMode::Silent) pairs.Remove(r.index);
    else EndPair(r.index, exits);
  }
}

void PhysicsWorld::Impl::ResolvePending() {
  for (const PairRef& r : pendingEnds)
    if (pairs.Alive(r) && pairs[r.index].pending) EndPair(r.index, stepExits);
  pendingEnds.clear();
}

namespace {
void SendExit(const ExitNotice& n) {
  auto always = [] { return true; };
  if (Collider* a = n.a.get(); a && !n.skipA) {
    Collider* b = n.b.get();
    Contact c{b ? &b->object() : nullptr, b, a, n.point, n.normal};
    Object* own = &a->object();
    Send(own, Notice::Exit, n.trigger, c, always);
    if (Object* body = n.bodyA.get(); body && body != own) Send(body, Notice::Exit, n.trigger, c, always);
  }
  if (Collider* b = n.b.get(); b && !n.skipB) {
    Collider* a = n.a.get();
    Contact c{a ? &a->object() : nullptr, a, b, n.point, -n.normal};
    Object* own = &b->object();
    Send(own, Notice::Exit, n.trigger, c, always);
    if (Object* body = n.bodyB.get(); body && body != own) Send(body, Notice::Exit, n.trigger, c, always);
  }
}
}  // namespace

void PhysicsWorld::Impl::DeliverImmediateExits() {
  if (deliveringExits) return;  // the outer loop below sends the new ones too
  deliveringExits = true;
  while (exitCursor < exits.size()) {
    ExitNotice n = exits[exitCursor++];  // a copy: handlers may append
    SendExit(n);
  }
  exits.clear();
  exitCursor = 0;
  deliveringExits = false;
}

void PhysicsWorld::Impl::Dispatch() {
  auto notify = [this](PairRef r, Notice kind) {
    Pair& p = pairs[r.index];
    Collider::Impl* a = colliders[p.a];
    Collider::Impl* b = colliders[p.b];
    auto ownOf = [](const Collider::Impl* c) { return c->object; };
    auto bodyOf = [](const Collider::Impl* c) { return c->bodyObject; };
    if (kind == Notice::Stay) {
      // Most touching pairs have no one listening to their stays. The point is
      // kept up to date while someone may hear the exit that carries it. What a
      // pair's sides hear holds until a component on one of its objects is
      // switched on or off or added, a class is found to leave a notice empty,
      // or a side moves to another body: till then it costs no look at their
      // components.
      const unsigned stay = NoticeBit(Notice::Stay, p.trigger), exit = NoticeBit(Notice::Exit, p.trigger);
      const Object* oa = ownOf(a);
      const Object* ba = bodyOf(a);
      const Object* ob = ownOf(b);
      const Object* bb = bodyOf(b);
      if (ba == oa) ba = nullptr;
      if (bb == ob) bb = nullptr;
      HeardKey key;
      key.own[0] = oa->noticeEpoch();
      key.own[1] = ob->noticeEpoch();
      key.body[0] = ba ? ba->noticeEpoch() : 0;
      key.body[1] = bb ? bb->noticeEpoch() : 0;
      key.shared = SharedNoticeEpoch();
      if (!(key == p.heardKey)) {
        p.heard = Heard(oa, stay | exit) | Heard(ob, stay | exit) | Heard(ba, stay | exit) | Heard(bb, stay | exit);
        p.heardKey = key;
      }
      if (!p.heard) return;
      if (!p.trigger && p.contact) ReadManifold(static_cast<b2Contact*>(p.contact), p.a, p.point, p.normal);
      if (!(p.heard & stay)) return;
    }
    Object* ownA = ownOf(a);
    Object* bodyA = bodyOf(a);
    Object* ownB = ownOf(b);
    Object* bodyB = bodyOf(b);
    bool trigger = p.trigger;
    Vec2 point = p.point, normal = p.normal;
    auto still = [this, r] { return pairs.Alive(r); };
    Contact ca{ownB, b->owner, a->owner, point, normal};
    Send(ownA, kind, trigger, ca, still);
    if (bodyA != ownA) Send(bodyA, kind, trigger, ca, still);
    Contact cb{ownA, a->owner, b->owner, point, -normal};
    Send(ownB, kind, trigger, cb, still);
    if (bodyB != ownB) Send(bodyB, kind, trigger, cb, still);
  };

  for (size_t i = 0; i < enters.size(); ++i) {
    PairRef r = enters[i];
    if (!pairs.Alive(r)) continue;
    pairs[r.index].enterPending = false;
    notify(r, Notice::Enter);
  }
  enters.clear();

  // Every pair still touching, except those that entered in this step.
  stays.clear();
  for (int index : pairs.touching())
    if (pairs[index].enteredStep != step) stays.push_back(pairs.Ref(index));
  for (const PairRef& r : stays)
    if (pairs.Alive(r)) notify(r, Notice::Stay);

  for (size_t i = 0; i < stepExits.size(); ++i) {
    ExitNotice n = stepExits[i];
    SendExit(n);
  }
  stepExits.clear();
}

}  // namespace horde
