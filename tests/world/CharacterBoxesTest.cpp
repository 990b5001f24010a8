// The zombie shots' shared list of the players' characters and their boxes: kept
// between looks, it must still answer as fresh look-ups would, extents included.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Engine.h"
#include "platform/physics/Physics.h"
#include "run/PlayerUISetup.h"
#include "world/CharacterBoxes.h"

namespace horde {
namespace {

// Each case builds its own Scene, so a change made in one case can't leak into the next. Empty
// handles may stay in players, and each still stands for one player slot in the answers compared
// below.
struct Scene {
  Engine e;
  std::vector<Handle<Object>> players;
  Object* Character() {
    Object* o = e.CreateObject("character");
    o->AddComponent<BoxCollider>();
    return o;
  }
  // The character stands under its player, as in a run.
  Object* Player(Object* character) {
    Object* p = e.CreateObject("player");
    p->AddComponent<PlayerUISetup>()->MyCharacter = character;
    character->SetParent(p);
    players.emplace_back(p);
    return p;
  }
};

// What a shot found by walking the components itself.
std::vector<CharacterBoxes::Entry> Fresh(const std::vector<Handle<Object>>& players) {
  // One entry is pushed per player, also when the player, its character or its box is gone, so
  // index i means the same player here and in the list under test. Extents are left unset, as the
  // test measures them from the live box.
  std::vector<CharacterBoxes::Entry> out;
  for (const Handle<Object>& h : players) {
    const PlayerUISetup* ui = h ? h->GetComponent<PlayerUISetup>() : nullptr;
    Object* c = ui ? ui->MyCharacter.get() : nullptr;
    out.push_back({c, c ? c->GetComponent<BoxCollider>() : nullptr});
  }
  return out;
}

TEST(CharacterBoxesTest, AnswersAsFreshLookUpsAfterEveryChange) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas can't capture; the scene and both players come in
    // as arguments.
    void (*change)(Scene& s, Object& first, Object& second);
  };
  const Case cases[] = {
      {"nothing", [](Scene&, Object&, Object&) {}},
      {"another character", [](Scene& s, Object& first, Object&) {
         first.GetComponent<PlayerUISetup>()->MyCharacter = s.Character();
       }},
      {"no character", [](Scene&, Object& first, Object&) { first.GetComponent<PlayerUISetup>()->MyCharacter = nullptr; }},
      {"character destroyed", [](Scene& s, Object& first, Object&) {
         s.e.Destroy(first.GetComponent<PlayerUISetup>()->MyCharacter.get());
         // The frame gives the engine a step to carry out the destruction before the list is
         // looked at again.
         s.e.Frame(0.016);
       }},
      {"player destroyed", [](Scene& s, Object& first, Object&) {
         s.e.Destroy(&first);
         s.e.Frame(0.016);
       }},
      {"players reordered", [](Scene& s, Object& first, Object& second) {
         // The list keeps its length and its members here, so only a comparison slot by slot can
         // notice the change.
         s.players = {Handle<Object>(&second), Handle<Object>(&first)};
       }},
      {"a player joined", [](Scene& s, Object&, Object&) { s.Player(s.Character()); }},
      {"a player left", [](Scene& s, Object&, Object&) { s.players.pop_back(); }},
      {"character moved", [](Scene&, Object& first, Object&) {
         first.GetComponent<PlayerUISetup>()->MyCharacter->SetPosition({40, -30, 0});
       }},
      {"player moved", [](Scene&, Object& first, Object&) { first.SetPosition({-70, 10, 0}); }},
      {"player scaled", [](Scene&, Object& first, Object&) { first.SetLocalScale({2, 3, 1}); }},
      {"box resized", [](Scene&, Object& first, Object&) {
         first.GetComponent<PlayerUISetup>()->MyCharacter->GetComponent<BoxCollider>()->SetSize({5, 9});
       }},
      {"box moved on its object", [](Scene&, Object& first, Object&) {
         first.GetComponent<PlayerUISetup>()->MyCharacter->GetComponent<BoxCollider>()->SetOffset({3, 4});
       }},
  };
  for (const Case& c : cases) {
    Scene s;
    Object* first = s.Player(s.Character());
    Object* second = s.Player(s.Character());
    CharacterBoxes boxes;
    // This first look fills the kept list. Without it the look after the change would be the first
    // one, and nothing kept could be out of date.
    boxes.Of(s.players);
    c.change(s, *first, *second);
    const std::vector<CharacterBoxes::Entry> expected = Fresh(s.players);
    const auto got = boxes.Of(s.players);
    // This stops the test on a mismatch, because the loop indexes expected by the size of got.
    ASSERT_EQ(got.size(), expected.size()) << c.what;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].character, expected[i].character) << c.what << ", player " << i;
      EXPECT_EQ(got[i].box, expected[i].box) << c.what << ", player " << i;
      if (!got[i].box) continue;
      // Moving, scaling or resizing leaves both pointers equal, so only an extent measured anew
      // from the live box can show that a kept one is stale.
      const BoxExtent now = ExtentOf(*got[i].box);
      EXPECT_EQ(got[i].extent.at, now.at) << c.what << ", player " << i;
      EXPECT_EQ(got[i].extent.half, now.half) << c.what << ", player " << i;
    }
  }
}

}  // namespace
}  // namespace horde
