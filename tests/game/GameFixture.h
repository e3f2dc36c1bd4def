#pragma once

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"
#include "game/config/LoadedContent.h"
#include "game/config/SoundID.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameManager.h"
#include "game/core/ui/UIManager.h"
#include "game/data/DataManager.h"
#include "game/wiring/GameSetup.h"

// The game as the program sets it up (core object, every window, the audio manager and
// GameManager) in a deterministic headless World. The preferences are in memory unless a path is
// given, so two Worlds over one path stand for two launches of the game.
struct GameWorld {
  explicit GameWorld(const std::string& prefsPath = {}) {
    world = std::make_unique<engine::World>();
    world->time().deterministic = true;
    world->log().SetConsoleOutput(false);
    if (!prefsPath.empty())
      world->Provide(std::make_unique<engine::Preferences>(*world, prefsPath));
    // The front end registers the generated clips; here every sound lasts half a second.
    for (auto& [id, name] : Valdrin::EnumTraits<Tessary::Audio::SoundID>::entries)
      world->Get<engine::Audio>().RegisterClip(std::string(name), 0.5);
    // The program loads the authored story; here a first launch reads one long sentence, typed
    // for ten seconds, so a test sees the story until it skips it.
    world->Get<Valdrin::Content::LoadedContent>().content.story.sentences = {
        {Valdrin::Conversations::CharacterConversation::Character1, "Elder Moss",
         std::string(400, 'a')}};
  }

  // Builds the game; `beforeStart` may change stored flags before GameManager's first frame.
  Valdrin::GameManager* SetUp() {
    engine::World& w = *world;
    engine::GameObject* core = w.CreateObject("GameCore");
    w.DontDestroyOnLoad(core);
    auto* dispatcher = core->AddComponent<Tessary::DesignPatterns::Observers::EventDispatcher>();
    data = core->AddComponent<Tessary::Data::DataManager>();
    data->eventDispatcher = dispatcher;
    gm = Valdrin::SetUpGame(w, *core);
    ui = gm->uiManager.Get();
    return gm;
  }

  engine::HeadlessAudioBackend& Heard() { return *world->Get<engine::Audio>().Recorder(); }
  int HeardCount(const std::string& clip) {
    int n = 0;
    for (auto& p : Heard().Heard()) n += p.clip == clip;
    return n;
  }
  void Seconds(float s) { world->RunFrames(static_cast<int>(s * 60 + 0.5f)); }

  std::unique_ptr<engine::World> world;
  Tessary::Data::DataManager* data = nullptr;
  Valdrin::GameManager* gm = nullptr;
  Tessary::UI::UIManager* ui = nullptr;
};

// A scratch preferences file removed with the test.
struct ScratchStore {
  ScratchStore() {
    dir = std::filesystem::temp_directory_path() /
          ("valdrin-" + std::to_string(::getpid()) + "-" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ~ScratchStore() { std::filesystem::remove_all(dir); }
  std::string Path() const { return (dir / "prefs.sqlite3").string(); }
  std::filesystem::path dir;
};
