// The drawing model: draw order, poses, sorting helpers, camera conversions,
// animators, particle lifetimes and the screen-effect values the backend reads.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RenderWorld.h"
#include "platform/Screen.h"
#include "platform/render/Shader.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/backend/headless/HeadlessBackend.h"

namespace horde {
namespace {

class DrawTest : public ::testing::Test {
 protected:
  void TearDown() override {
    SortingLayers::Reset();
    RenderPipeline::SetCurrent(RenderPipeline::MakeDefault());
  }

  SpriteRenderer* Sprite(const std::string& name, const char* layer, int32_t order, Object* parent = nullptr) {
    Object* o = engine.CreateObject(name, parent);
    auto* s = o->AddComponent<SpriteRenderer>();
    s->sprite = name;
    s->SetSortingLayerName(layer);
    s->sortingOrder = order;
    return s;
  }
  std::vector<std::string> DrawnNames() {
    engine.Frame(1.0 / 60.0);
    std::vector<std::string> names;
    for (const DrawItem& d : backend.renderer().lastDrawList()) names.push_back(d.renderer->object().name);
    return names;
  }

  Engine engine;
  HeadlessBackend backend{engine};
};

// Fault guarded: the backend must draw by layer rank first, then order, then the
// order renderers went live, and skip hidden ones; the layer table's order, not
// the order renderers were made, decides.
TEST_F(DrawTest, DrawListSortsByLayerThenOrderThenSequence) {
  Sprite("ui", "UI", -1000);
  Sprite("char5", "Characters", 5);
  Sprite("bg", "Background", 100);
  Sprite("charA", "Characters", -3);
  Sprite("charB", "Characters", -3);  // ties with charA: went live later, drawn later
  Sprite("hidden", "Default", 0)->SetEnabled(false);
  Sprite("off", "Default", 0)->object().SetActive(false);
  Sprite("noSprite", "Default", 0)->sprite.clear();
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"bg", "charA", "charB", "char5", "ui"}));

  SortingLayers::Set({"UI", "Characters", "Background"});  // "Default" is put first
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"ui", "charA", "charB", "char5", "bg"}));
}

// Fault guarded: a view must leave out only sprites wholly outside it (one that
// pokes in by its size stays), and keep texts; culled ones are counted.
TEST_F(DrawTest, ViewLeavesOutOnlySpritesWhollyOutsideIt) {
  auto place = [](SpriteRenderer* s, Vec2 p) {
    s->SetSize({100, 100});
    s->object().SetPosition(p);
  };
  place(Sprite("inside", "Default", 0), {0, 0});
  place(Sprite("edge", "Default", 0), {560, 0});  // centre outside, quad reaching in
  place(Sprite("far", "Default", 0), {3000, 0});
  Object* label = engine.CreateObject("label");
  label->SetPosition({3000, 0});
  label->AddComponent<TextLabel>()->text = "far text";
  std::vector<DrawItem> list;
  const DrawView view{{-500, -300}, {500, 300}};
  int culled = 0;
  BuildDrawList(engine, list, &view, &culled);
  std::vector<std::string> names;
  for (const DrawItem& d : list) names.push_back(d.renderer->object().name);
  EXPECT_EQ(names, (std::vector<std::string>{"inside", "edge", "label"}));
  EXPECT_EQ(culled, 1);
}

// Fault guarded: the finer sorter's -100 x y on a map reaching +-4,220 gives
// orders of +-422,000; they must keep their sign and their order (no 16-bit
// or float truncation on the way to the draw list).
TEST_F(DrawTest, YSortedOrdersAcrossTheWholeMapStayInOrder) {
  const float ys[] = {4220.0f, -4220.0f, 0.125f, 0.375f, -0.125f, 1000.5f};
  for (float y : ys) {
    std::string name = "y";  // appended, not "y" + ...: that trips a false -Wrestrict in GCC 12
    name += std::to_string(y);
    SpriteRenderer* s = Sprite(name, "Characters", math::RoundToInt(-100.0f * y));
    s->object().SetPosition({0, y, 0});
  }
  engine.Frame(1.0 / 60.0);
  const auto& list = backend.renderer().lastDrawList();
  ASSERT_EQ(list.size(), 6u);
  EXPECT_EQ(list.front().order, -422000);
  EXPECT_EQ(list.back().order, 422000);
  for (size_t i = 1; i < list.size(); ++i) EXPECT_GT(list[i - 1].position.y, list[i].position.y);
  EXPECT_EQ(list[2].order, -38);  // 0.375: -37.5 rounds to the even -38
  EXPECT_EQ(list[3].order, -12);  // 0.125: -12.5 rounds to the even -12
}

TEST_F(DrawTest, UnknownSortingLayerWarnsAndUsesDefault) {
  log::Capture logs;
  SpriteRenderer* s = Sprite("a", "mapLevel9", 0);
  EXPECT_TRUE(logs.Contains(LogLevel::Warning, "mapLevel9"));
  EXPECT_EQ(s->sortingLayerName(), "Default");
}

// Fault guarded: a mirrored character (negative x scale, or turned half about y)
// must reach the backend mirrored, at its world position under a rotated,
// scaled parent.
TEST_F(DrawTest, DrawPoseCarriesWorldTransformAndMirrors) {
  SpriteRenderer* parent = Sprite("parent", "Default", 0);
  parent->object().SetPosition({100, 50, 0});
  parent->object().SetLocalEulerAngles({0, 0, 90});
  parent->object().SetLocalScale({2, 2, 1});
  SpriteRenderer* child = Sprite("child", "Default", 1, &parent->object());
  child->object().SetLocalPosition({10, 0, 0});
  child->object().SetLocalScale({-1, 1, 1});
  SpriteRenderer* turned = Sprite("turned", "Default", 2);
  turned->object().SetLocalEulerAngles({0, 180, 0});
  turned->SetSize({30, 40});

  engine.Frame(1.0 / 60.0);
  const auto& list = backend.renderer().lastDrawList();
  ASSERT_EQ(list.size(), 3u);
  const DrawItem& c = list[1];
  EXPECT_NEAR(c.position.x, 100.0f, 1e-3f);
  EXPECT_NEAR(c.position.y, 70.0f, 1e-3f);
  EXPECT_NEAR(c.scale.x, -2.0f, 1e-4f);
  EXPECT_NEAR(c.scale.y, 2.0f, 1e-4f);
  EXPECT_NEAR(c.angle, 90.0f, 1e-3f);
  EXPECT_EQ(c.size, SpriteCatalog::kDefaultSpriteSize);
  const DrawItem& t = list[2];
  EXPECT_NEAR(t.scale.x, -1.0f, 1e-4f);
  EXPECT_NEAR(t.scale.y, 1.0f, 1e-4f);
  EXPECT_NEAR(t.angle, 0.0f, 1e-3f);
  EXPECT_EQ(t.size, (Vec2{30, 40}));
}

// Fault guarded: a pooled effect is sorted while still switched off; renderers
// on inactive children and disabled renderers must take the order too.
TEST_F(DrawTest, SortingOrderReachesEveryChildRendererIncludingInactive) {
  SpriteRenderer* root = Sprite("root", "Default", 0);
  SpriteRenderer* off = Sprite("off", "Default", 0, &root->object());
  SpriteRenderer* deep = Sprite("deep", "Default", 0, &off->object());
  off->object().SetActive(false);
  auto* label = engine.CreateObject("label", &root->object())->AddComponent<TextLabel>();
  label->SetEnabled(false);
  auto* puff = engine.CreateObject("puff", &deep->object())->AddComponent<ParticleSystem>();
  root->object().SetActive(false);

  SetSortingOrderInChildren(root->object(), -422000);
  for (Renderer* r : std::vector<Renderer*>{root, off, deep, label, puff}) EXPECT_EQ(r->sortingOrder, -422000);
}

// Fault guarded: touch and mouse positions are turned into world points through
// the camera; a round trip must land where it started, and zoom must scale
// distances on screen about the screen's centre.
TEST_F(DrawTest, CameraRoundTripsWorldScreenWorldAndZooms) {
  Object* camObj = engine.CreateObject("cam");
  camObj->SetTag(Camera::kMainCameraTag);
  camObj->SetPosition({300, -200, -10});
  auto* cam = camObj->AddComponent<Camera>();
  engine.CreateObject("other")->AddComponent<Camera>();
  ASSERT_EQ(Camera::main(), cam);
  ASSERT_EQ(Screen::width(), 1920);
  ASSERT_EQ(Screen::height(), 1080);
  cam->SetOrthographicSize(540);  // one world unit per pixel

  Vec3 centre = cam->WorldToScreenPoint({300, -200, 0});
  EXPECT_NEAR(centre.x, 960.0f, 1e-3f);
  EXPECT_NEAR(centre.y, 540.0f, 1e-3f);
  EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
  Vec3 corner = cam->ScreenToWorldPoint({0, 0, 10});
  EXPECT_NEAR(corner.x, 300.0f - 960.0f, 1e-3f);
  EXPECT_NEAR(corner.y, -200.0f - 540.0f, 1e-3f);

  for (Vec3 w : {Vec3{0, 0, 0}, Vec3{-4220, 4220, 0}, Vec3{310.5f, -190.25f, 0}}) {
    Vec3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(w));
    EXPECT_NEAR(back.x, w.x, 1e-2f);
    EXPECT_NEAR(back.y, w.y, 1e-2f);
  }
  cam->SetOrthographicSize(270);  // zoomed in twice
  Vec3 p = cam->WorldToScreenPoint({400, -200, 0});
  EXPECT_NEAR(p.x, 960.0f + 200.0f, 1e-3f);
  Vec3 v = cam->WorldToViewportPoint({300, 70, 0});
  EXPECT_NEAR(v.y, 1.0f, 1e-5f);

  cam->SetEnabled(false);
  EXPECT_NE(Camera::main(), nullptr);  // the untagged camera stands in
  EXPECT_NE(Camera::main(), cam);
}

std::shared_ptr<AnimatorController> Controller() {
  auto c = std::make_shared<AnimatorController>();
  c->states = {{"stand", "", 2.0f, true, 1.0f, ""},
               {"attack", "bite_clip", 0.5f, false, 1.0f, "stand"},
               {"die", "", 1.0f, false, 1.0f, ""}};
  return c;
}

// Fault guarded: timed behaviour reads clip lengths and waits for a state to end;
// a non-looping state must end after its length (scaled by speed) and hand over
// to its next state, or hold.
TEST_F(DrawTest, AnimatorPlaysStatesEndsNonLoopingOnesAndReportsLengths) {
  auto* anim = engine.CreateObject("zombie")->AddComponent<Animator>();
  anim->controller = Controller();
  std::vector<std::string> ended;
  anim->onStateEnd = [&](const std::string& s) { ended.push_back(s); };
  anim->object().SetActive(false);
  anim->object().SetActive(true);
  EXPECT_EQ(anim->currentState(), "stand");  // default: the first state
  EXPECT_FLOAT_EQ(anim->GetClipLength("bite_clip"), 0.5f);
  EXPECT_FLOAT_EQ(anim->GetClipLength("die"), 1.0f);

  anim->Play("attack");
  anim->speed = 2.0f;
  EXPECT_FLOAT_EQ(anim->currentClipLength(), 0.5f);
  engine.Advance(0.1, 0.05);  // two frames of 0.05 s at speed 2
  EXPECT_NEAR(anim->normalizedTime(), 0.4f, 1e-4f);
  engine.Advance(0.2, 0.05);
  EXPECT_EQ(ended, std::vector<std::string>{"attack"});
  EXPECT_EQ(anim->currentState(), "stand");

  anim->Play("die");
  engine.Advance(1.0, 0.05);
  EXPECT_TRUE(anim->hasEnded());
  EXPECT_EQ(anim->currentState(), "die");
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 1.0f);

  log::Capture logs;
  anim->Play("fly");
  EXPECT_TRUE(logs.Contains(LogLevel::Warning, "fly"));
  EXPECT_EQ(anim->currentState(), "die");
}

// Fault guarded: menus animate at time scale 0; an unscaled animator must run
// through the pause, a scaled one must stand still.
TEST_F(DrawTest, AnimatorClockFollowsGameOrRealTime) {
  auto* scaled = engine.CreateObject("a")->AddComponent<Animator>();
  auto* unscaled = engine.CreateObject("b")->AddComponent<Animator>();
  for (Animator* a : {scaled, unscaled}) {
    a->controller = Controller();
    a->Play("die");
  }
  unscaled->useUnscaledTime = true;
  engine.SetTimeScale(0);
  engine.Advance(0.5, 0.05);
  EXPECT_FLOAT_EQ(scaled->normalizedTime(), 0.0f);
  EXPECT_NEAR(unscaled->normalizedTime(), 0.5f, 1e-4f);
}

// Fault guarded: effects are switched off when their particles are done; a
// system must read as playing for duration + lifetime and stop at once on Stop.
TEST_F(DrawTest, ParticleSystemPlaysForDurationPlusLifetime) {
  Object* o = engine.CreateObject("fx");
  o->SetActive(false);
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->loop = false;
  ps->duration = 0.5f;
  ps->startLifetime = 0.25f;
  o->SetActive(true);  // plays on enable
  EXPECT_TRUE(ps->isPlaying());
  engine.Advance(0.6, 0.05);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());
  engine.Advance(0.2, 0.05);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(backend.renderer().lastDrawList().empty());

  ps->loop = true;
  ps->Play();
  engine.Advance(3.0, 0.05);
  EXPECT_TRUE(ps->isEmitting());
  ASSERT_EQ(backend.renderer().lastDrawList().size(), 1u);
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isAlive());  // the last particles fade out
  engine.Advance(0.3, 0.05);
  EXPECT_FALSE(ps->isAlive());
}

// Fault guarded: the hue cycle writes its own sprite's material; the instance
// must not change the shared material or other sprites, and the full-screen pass
// must write its four values under their names each frame.
TEST_F(DrawTest, MaterialsShadersAndFullScreenPassCarryFloatParameters) {
  auto shared = std::make_shared<Material>(Shader::Find(kDefaultSpriteShader), "hue");
  SpriteRenderer* a = Sprite("a", "Default", 0);
  SpriteRenderer* b = Sprite("b", "Default", 0);
  a->sharedMaterial = b->sharedMaterial = shared;
  a->material().SetFloat("_Hue", 0.5f);
  EXPECT_FLOAT_EQ(a->drawMaterial()->GetFloat("_Hue"), 0.5f);
  EXPECT_FALSE(shared->HasFloat("_Hue"));
  EXPECT_EQ(b->drawMaterial(), shared.get());

  {
    log::Capture logs;
    EXPECT_EQ(Shader::Find("Custom/Missing"), nullptr);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Custom/Missing"));
  }
  Shader* focus = Shader::Find("Hidden/FocusEffect");
  ASSERT_NE(focus, nullptr);

  engine.CreateObject("cam")->AddComponent<Camera>();
  auto feature = std::make_shared<MaterialPassFeature>();
  feature->material = std::make_shared<Material>(focus);
  feature->parameterNames = {"_CenterX", "_CenterY", "_Size", "_Eyes"};
  feature->values = {0.5f, 0.25f, 5.0f, 2.0f};
  feature->pass.tempTexture = "FocusTemp";
  RendererData& data = *RenderPipeline::current()->rendererData[0];
  ASSERT_TRUE(data.AddFeature(feature));
  EXPECT_FALSE(data.AddFeature(feature));
  engine.Frame(1.0 / 60.0);
  ASSERT_EQ(backend.renderer().lastPasses().size(), 1u);
  const Material* m = backend.renderer().lastPasses()[0]->material;
  EXPECT_FLOAT_EQ(m->GetFloat("_CenterY"), 0.25f);
  EXPECT_FLOAT_EQ(m->GetFloat("_Eyes"), 2.0f);
  EXPECT_EQ(backend.renderer().passTexture().width, 1920);
  feature->isActive = false;
  engine.Frame(1.0 / 60.0);
  EXPECT_TRUE(backend.renderer().lastPasses().empty());
  EXPECT_TRUE(data.RemoveFeature(feature.get()));
}

// Fault guarded: the grey-scale option writes -100 x v and the boosts animate
// overrides; values must stay in each effect's range and effects appear only
// once added.
TEST_F(DrawTest, PostProcessOverridesAreAddedOnceAndClamped) {
  VolumeProfile profile;
  EXPECT_EQ(profile.TryGet<LensDistortion>(), nullptr);
  LensDistortion& lens = profile.Add<LensDistortion>();
  EXPECT_EQ(&profile.Add<LensDistortion>(), &lens);
  lens.intensity.Override(-0.4f);
  EXPECT_TRUE(lens.intensity.overrideState);
  EXPECT_FLOAT_EQ(profile.TryGet<LensDistortion>()->intensity.value, -0.4f);

  ColorAdjustments& colour = profile.Add<ColorAdjustments>();
  colour.saturation.Override(-200.0f);
  EXPECT_FLOAT_EQ(colour.saturation.value, -100.0f);
  ChromaticAberration& ca = profile.Add<ChromaticAberration>();
  ca.intensity.Override(1.5f);
  EXPECT_FLOAT_EQ(ca.intensity.value, 1.0f);
}

}  // namespace
}  // namespace horde
