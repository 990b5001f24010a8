#include "scenes/GameplayScene.h"

#include <memory>
#include <utility>
#include <vector>

#include "core/CameraEffects.h"
#include "core/EffectManager.h"
#include "core/FocusEffectController.h"
#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/SoundTable.h"
#include "menus/GamesServiceManager.h"
#include "menus/RewardAdManager.h"
#include "menus/TimerAdLoader.h"
#include "platform/render/Camera.h"
#include "platform/input/InputAction.h"
#include "platform/render/RenderPipeline.h"
#include "platform/ui/UiButton.h"
#include "run/BlackfaderScript.h"
#include "player/SmoothFollow2D.h"
#include "scenes/AnimalTemplates.h"
#include "scenes/BeaverTemplate.h"
#include "scenes/EffectPool.h"
#include "scenes/LobbyPanels.h"
#include "scenes/LootBoxPanels.h"
#include "scenes/MainMenuPanels.h"
#include "scenes/MapDressing.h"
#include "scenes/PlacedWeaponPool.h"
#include "scenes/PlayerPanels.h"
#include "scenes/TreePanels.h"
#include "scenes/RunEndPanels.h"
#include "scenes/RunPanels.h"
#include "scenes/Tooltips.h"
#include "scenes/WeaponTemplates.h"
#include "scenes/ZombieTemplates.h"
#include "world/MapManager.h"

namespace horde {

namespace {

// The camera follow's tuning: seconds of its glide, the widest zoom (half height in
// world units) and the spread beyond 250 units that reaches it.
constexpr float kCameraSmoothTime = 0.3f, kCameraMaxZoom = 900, kCameraZoomLimiter = 1000;

Object* Tagged(Engine& engine, const char* name, const char* tag) {
  Object* o = engine.CreateObject(name);
  o->SetTag(tag);
  return o;
}

}  // namespace

void BuildGameplayScene(Engine& engine) {
  // Before GameManager, which loads the text table when created; coming from the
  // start-up scene this copy gives way to the one made there.
  engine.CreateObject("LocalizationManager")->AddComponent<LocalizationManager>();
  SetMapSortingLayers();
  SetMapPhysicsLayers(engine);
  SetWeaponPhysicsLayers(engine);
  SetPlacedWeaponPhysicsLayers(engine);
  std::vector<EffectManager::EffectConfig> effects = BuildEffectPool();
  AddWorldBehaviours(effects);
  AddPlacedWeaponBehaviours(effects);
  Tagged(engine, "EffectManager", "effectManager")->AddComponent<EffectManager>()->effectConfigs =
      std::move(effects);
  // The main camera carries the screen effects: the boosts' overrides, the grey
  // scale and the focus pass (off unless switched on).
  Object* camera = Tagged(engine, "Main Camera", Camera::kMainCameraTag);
  auto* view = camera->AddComponent<Camera>();
  AddPillsOverlay(*camera);
  view->postProcess = std::make_shared<VolumeProfile>();
  camera->AddComponent<CameraEffects>()->profile = view->postProcess;
  camera->AddComponent<FocusEffectController>()->SetEnabled(false);
  auto* follow = camera->AddComponent<SmoothFollow2D>();
  follow->smoothTime = kCameraSmoothTime;
  follow->minZoom = Camera::kDefaultOrthographicSize;
  follow->maxZoom = kCameraMaxZoom;
  follow->zoomLimiter = kCameraZoomLimiter;
  auto* map = Tagged(engine, "MapManager", "mapmanager")->AddComponent<MapManager>();
  // The run director makes each player's animal from these at run start.
  for (const AnimalTemplateRow& row : AnimalTemplateRows()) *map->CharacterTemplateField(row.id) = AnimalTemplate(row.id);
  // Its zombie pool copies these by kind.
  for (const ZombieTemplateRow& row : ZombieTemplateRows()) *map->ZombieTemplateField(row.id) = ZombieTemplate(row.id);
  map->BusinessBeaverTemplate = BusinessBeaverTemplate();
  // And each loadout's weapon objects from these.
  FillWeaponTemplates(map->weaponTemplates);
  FillPlacedWeaponPictures(map->weaponTemplates);
  // Its props, their pictures and the maps' grounds.
  DressMapManager(engine, *map);
  auto* ads = engine.CreateObject("RewardAdManager")->AddComponent<RewardAdManager>();
  // Before the first report; signs in as it is created.
  engine.CreateObject("GamesServiceManager")->AddComponent<GamesServiceManager>();
  auto* timer = engine.CreateObject("TimerAdLoader")->AddComponent<TimerAdLoader>();

  auto* gm = Tagged(engine, "GameManager", "manager")->AddComponent<GameManager>();
  gm->AdManager = ads;
  gm->timerLoader = timer;
  // The menus' copy of the action map hears every device; the interface keeps its
  // "UI" map on, so the back key (GameManager's cancel) arrives.
  if (std::shared_ptr<InputActionAsset> actions = InputActionAsset::Load("input_actions")) {
    if (InputActionMap* ui = actions->FindActionMap("UI")) ui->Enable();
    gm->inputActions = std::move(actions);
  }
  CreateSoundSources(*gm, *engine.CreateObject("Sounds"));

  Object* canvas = engine.CreateObject("Canvas");
  gm->canvas = canvas;
  BuildRunPanels(engine, *canvas, *gm);
  FillItemPictures(*gm);
  BuildMainMenuPanels(engine, *canvas, *gm);
  BuildMetaPanels(engine, *canvas, *gm);
  BuildLevelUpPanels(engine, *canvas, *gm);
  BuildPlayerItemTooltips(engine, *gm);
  // After the level-up panels, which give the players their colours.
  BuildLobbyPanels(engine, *canvas, *gm);
  BuildPauseMenu(engine, *canvas, *gm);
  BuildTreePanels(engine, *canvas, *gm);
  BuildOffScreenMarkers(engine, *canvas, *gm, *view);
  BuildBloodEffect(engine, *canvas, *gm);
  BuildUnlockBanner(engine, *canvas, *gm);
  // Over every other panel.
  gm->BackfaderTransition = BuildBackfader(engine, *canvas);
  // The end panels' continue takes the run back to the main menu.
  Object* endFrame = gm->BackfaderTransition->GetChild(BlackfaderScript::kFrameChild);
  if (auto* button = endFrame && endFrame->childCount() > 0 ? endFrame->GetChild(0)->GetComponent<Button>() : nullptr)
    button->onClick = [manager = Handle<GameManager>(gm)] {
      if (GameManager* m = manager.get()) m->PressContinueAfterWinLose();
    };
}

void RegisterGameplayScene(Engine& engine) { engine.RegisterScene("gameplay", BuildGameplayScene); }

}  // namespace horde
