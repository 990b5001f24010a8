/*
 * Builds the tree of the beaver ally from fixed positions and sizes in world units.
 * BusinessBeaverTemplate wraps BuildBeaver, which gives the root its physics and AllyCharacter
 * settings, then adds the animated body with head and limbs, the shadow and the health bar.
 * Children are read by position, so the order of the AddChild calls and of kParts must hold.
 */
#include "scenes/BeaverTemplate.h"

#include <memory>
#include <string>

#include "platform/physics/Physics.h"
#include "platform/render/Animator.h"
#include "scenes/TemplateParts.h"
#include "world/AllyCharacter.h"

namespace horde {

namespace {

// Also the prefix of the body, head and limb sprites and of the states, as in
// businessBeaver_arm_near and businessBeaver_stand, so a change here renames them all.
constexpr const char* kName = "businessBeaver";  // the character table's Name of id 200
constexpr Vec2 kBodySize{44, 52};
constexpr float kRadius = 24;
constexpr float kHeadSide = 34;
constexpr Vec3 kHeadAt{0, 38, 0};
constexpr Vec3 kEyePositions[2] = {{-7, 3, 0}, {5, 4, 0}};
constexpr Vec2 kEyeSize{7, 9};
// The parts in the order of the beaver's draw offsets (after body, head and eyes).
struct PartAt { const char* kind; Vec3 at; Vec2 size; };
constexpr PartAt kParts[] = {
    {"leg_near", {-9, -30, 0}, {12, 20}}, {"arm_near", {-20, 2, 0}, {10, 26}},
    {"leg_far", {9, -30, 0}, {12, 20}},   {"arm_far", {18, 4, 0}, {10, 26}},
    {"tail", {24, -18, 0}, {30, 16}},
};
constexpr Vec3 kShadowAt{0, -42, 0};
constexpr Vec2 kShadowSize{50, 14};
constexpr Vec3 kBarAt{0, 66, 0};
constexpr Vec2 kBarBackground{60, 9}, kBar{56, 6};
constexpr Color kShadowColor{0, 0, 0, 0.5f};
constexpr Color kBarBackgroundColor{0.15f, 0.1f, 0.05f, 1};
constexpr Color kBarColor{0.3f, 0.85f, 0.3f, 1};
constexpr const char* kCharacterLayer = "Characters";
constexpr const char* kOverlayLayer = "Foreground";
constexpr float kFlashDuration = 0.1f;
constexpr Color kHitColor{1, 0.3f, 0.3f, 1};

std::shared_ptr<const AnimatorController> BeaverStates() {
  // Made once and shared by every beaver. The default state has to be one of those pushed below.
  static const auto c = [] {
    auto controller = std::make_shared<AnimatorController>();
    const std::string name = kName;
    controller->name = name;
    controller->defaultState = name + "_stand";
    for (const char* s : {"_stand", "_move"}) controller->states.push_back({name + s, "", 0.6f, true, 1.0f, ""});
    return controller;
  }();
  return c;
}

void BuildBeaver(Object& root) {
  const std::string name = kName;
  root.name = name;
  root.SetTag("ally");
  auto* body = root.AddComponent<RigidBody>();
  body->SetGravityScale(0);
  body->SetFreezeRotation(true);
  root.AddComponent<CircleCollider>()->SetRadius(kRadius);
  auto* ally = root.AddComponent<AllyCharacter>();
  ally->flashDuration = kFlashDuration;
  ally->hitEffectColor = kHitColor;

  Object* bodyRoot = AddChild(root, "BodyRoot");
  Object* main = AddChild(*bodyRoot, "MainBody");
  main->AddComponent<Animator>()->controller = BeaverStates();
  AddSprite(*main, name + "_body", kBodySize, kCharacterLayer);
  Object* head = AddChild(*main, "Head", kHeadAt);
  AddSprite(*head, name + "_head", {kHeadSide, kHeadSide}, kCharacterLayer);
  for (const Vec3& p : kEyePositions) AddSprite(*AddChild(*head, "Eye", p), "eye", kEyeSize, kCharacterLayer);
  // Head already holds index 0 under MainBody, so these become 1 to 5: leg_near, arm_near,
  // leg_far, arm_far, tail.
  for (const PartAt& part : kParts) AddSprite(*AddChild(*main, part.kind, part.at), name + "_" + part.kind, part.size, kCharacterLayer);

  // Attached to the root, as the bar is, so turning BodyRoot moves neither of them.
  Object* shadow = AddChild(root, "Shadow", kShadowAt);
  AddSprite(*shadow, "shadow", kShadowSize, kCharacterLayer)->color = kShadowColor;
  Object* bg = AddChild(root, "HealthBackground", kBarAt);
  AddSprite(*bg, "health_bar_bg", kBarBackground, kOverlayLayer)->color = kBarBackgroundColor;
  Object* bar = AddChild(*bg, "HealthBar");
  auto* fill = AddSprite(*bar, "health_bar_fill", kBar, kOverlayLayer);
  fill->color = kBarColor;
  // The fill shares its background's layer and would have no fixed place above it without the
  // higher order.
  fill->sortingOrder = 1;
  // Copies wait switched off until the run director hands one out.
  root.SetActive(false);
}

}  // namespace

const Template& BusinessBeaverTemplate() {
  static const Template t{kName, BuildBeaver};
  return t;
}

}  // namespace horde
