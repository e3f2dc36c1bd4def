/*
 * Prepares the level scene in two stages. Register loads the section catalog, logs its issues and
 * registers the section templates together with a scene builder; Build, called by that builder,
 * creates the camera, the follow rig and the LevelController, which is handed the rig as its
 * virtualCamera.
 */
#include "game/level/GamePlayScene.h"

#include "engine/camera/CameraRig.h"
#include "engine/camera/CameraShake.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "game/level/LevelController.h"
#include "game/level/Parallax.h"
#include "game/level/SectionCatalog.h"
#include "game/prefabs/SectionBuilder.h"

namespace Valdrin::Maps {

void GamePlayScene::Register(engine::World& world, const std::filesystem::path& assetsDir,
                             std::function<void(engine::World&)> alsoBuild) {
  SectionCatalog catalog = SectionCatalog::LoadFolder(assetsDir / "sections");
  for (auto& issue : catalog.issues()) {
    if (issue.IsError())
      world.log().Error("{}", issue.ToString());
    else
      world.log().Warning("{}", issue.ToString());
  }
  Prefabs::RegisterSectionTemplates(world, catalog);
  // The callback is moved into the builder because the builder outlives this call. It runs after
  // Build, so what it adds can find the camera and the LevelController already in the world.
  world.RegisterScene(std::string(kName), [alsoBuild = std::move(alsoBuild)](engine::World& w) {
    Build(w);
    if (alsoBuild) alsoBuild(w);
  });
}

void GamePlayScene::Build(engine::World& world) {
  engine::GameObject* cameraObject = world.CreateObject("Main Camera");
  cameraObject->tag = "MainCamera";
  cameraObject->transform().SetPosition({0, 0, -10});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->orthographicSize = 18;
  camera->background = engine::Color::Rgb(0x1B1F3B);
  cameraObject->AddComponent<engine::CameraImpulseListener>();
  cameraObject->AddComponent<Enviroments::ParallaxCamera>();

  engine::GameObject* rigObject = world.CreateObject("FollowCamera");
  auto* rig = rigObject->AddComponent<engine::CameraRig>();
  // The same size as the main camera's above, so change the two together to keep the same view.
  rig->orthographicSize = 18;
  auto* composer = rigObject->AddComponent<engine::FramingComposer>();
  // The hero a little below the middle, so more of what lies ahead and above shows.
  composer->screenY = 0.42f;
  composer->deadZoneHeight = 0.2f;
  composer->yDamping = 0.3f;

  engine::GameObject* levelObject = world.CreateObject("LevelController");
  auto* level = levelObject->AddComponent<LevelController>();
  level->virtualCamera = rig;
}

}  // namespace Valdrin::Maps
