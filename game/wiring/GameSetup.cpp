#include "game/wiring/GameSetup.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "game/config/StaticValue.h"
#include "game/core/AudioManager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameManager.h"
#include "game/core/ui/UIManager.h"
#include "game/data/DataManager.h"
#include "game/player/BoosterManager.h"
#include "game/prefabs/TutorialPrefabs.h"
#include "game/prefabs/WindowPrefabs.h"
#include "game/services/AdServices.h"
#include "game/services/LoadingSceneController.h"
#include "game/ui/LevelQuestManager.h"
#include "game/ui/touch/TouchFeedback.h"
#include "game/wiring/GameLevelHost.h"
#include "game/wiring/GameScreens.h"

namespace Valdrin {

namespace {

void AddMainCamera(engine::World& world) {
  engine::GameObject* camera = world.CreateObject("Main Camera");
  camera->tag = "MainCamera";
  camera->AddComponent<engine::Camera>();
}

// The boot scene holds only the camera the menus draw over.
void BuildBootScene(engine::World& world) {
  AddMainCamera(world);
}
void BuildGamePlayScene(engine::World& world) {
  AddMainCamera(world);
  BuildLevelExtras(world);
}

}  // namespace

Tessary::Audio::AudioManager* BuildAudioManager(engine::World& world, engine::GameObject& parent) {
  engine::GameObject* audio = world.CreateObject("AudioManager", &parent);
  engine::GameObject* music = world.CreateObject("MusicSource", audio);
  engine::GameObject* effects = world.CreateObject("EffectSource", audio);
  // Sources first: enabling the manager applies the stored mute flags to them.
  audio->SetActive(false);
  auto* manager = audio->AddComponent<Tessary::Audio::AudioManager>();
  manager->m_MusicSource = music->AddComponent<engine::AudioSource>();
  manager->m_EffectSource = effects->AddComponent<engine::AudioSource>();
  audio->SetActive(true);
  return manager;
}

namespace {

// The game started on one level instead of the home menu.
class DirectLevelGameManager : public GameManager {
 public:
  int act = 0;
  int level = 0;

 protected:
  void OpenFirstScreen() override {
    ActSelected = act;
    LevelSelected = level;
    if (dataManager) dataManager->CurrentLevel = act * StaticValue::levelAmountInAct + level;
    UpdateState(GameState::gamePlay);
  }
};

}  // namespace

void BuildLevelExtras(engine::World& world) {
  world.CreateObject("LevelQuestManager")->AddComponent<UI::LevelQuestManager>();
  world.CreateObject("BoosterManager")->AddComponent<Player::Controller::BoosterManager>();
  Prefabs::BuildLevelGuides(world);
}

namespace {

// The run-long objects of the menus: the UI root, the audio manager and GameManager on `core`.
GameManager* BuildGame(engine::World& world, engine::GameObject& core,
                       std::optional<std::pair<int, int>> directLevel) {
  engine::GameObject* uiRoot = Prefabs::BuildUIRoot(world);
  world.DontDestroyOnLoad(uiRoot);
  Tessary::Audio::AudioManager* audio = BuildAudioManager(world, core);

  GameManager* game = nullptr;
  if (directLevel) {
    auto* direct = core.AddComponent<DirectLevelGameManager>();
    direct->act = directLevel->first;
    direct->level = directLevel->second;
    game = direct;
  } else {
    game = core.AddComponent<GameManager>();
  }
  core.AddComponent<GameLevelHost>();
  game->eventDispatcher = core.GetComponent<Tessary::DesignPatterns::Observers::EventDispatcher>();
  game->dataManager = core.GetComponent<Tessary::Data::DataManager>();
  game->uiManager = uiRoot->GetComponent<Tessary::UI::UIManager>();
  game->audioManager = audio;
  UI::InstallTouchFeedback(world);
  game->screens = std::make_unique<GameScreens>(world, game->uiManager);
  return game;
}

void RegisterGamePlayScene(engine::World& world) {
  // The program registers the real level scene first; without it a bare scene stands in.
  if (!world.HasScene(GameManager::kGamePlayScene))
    world.RegisterScene(std::string(GameManager::kGamePlayScene), &BuildGamePlayScene);
}

}  // namespace

GameManager* SetUpGame(engine::World& world, engine::GameObject& core,
                       std::optional<std::pair<int, int>> directLevel) {
  world.RegisterScene(std::string(GameManager::kBootScene), &BuildBootScene);
  RegisterGamePlayScene(world);
  ThirdPartySDK::AdServices::SetUp(world);
  GameManager* game = BuildGame(world, core, directLevel);
  world.LoadScene(GameManager::kBootScene);
  return game;
}

void SetUpGameBehindLoadingScreen(engine::World& world, engine::GameObject& core) {
  engine::Ref<engine::GameObject> coreRef = &core;
  // The first build of "Boot" is the game's main scene: it brings the menus' run-long objects,
  // which later builds (each return home) find in place.
  world.RegisterScene(std::string(GameManager::kBootScene), [coreRef](engine::World& w) {
    BuildBootScene(w);
    if (!GameManager::Existing() && coreRef) BuildGame(w, *coreRef, std::nullopt);
  });
  RegisterGamePlayScene(world);
  ThirdPartySDK::AdServices::SetUp(world);
  ThirdPartySDK::LoadingSceneController::Register(world, std::string(GameManager::kBootScene));
  world.LoadScene(ThirdPartySDK::LoadingSceneController::kScene);
}

}  // namespace Valdrin
