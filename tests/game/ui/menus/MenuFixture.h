#pragma once

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "game/GameFixture.h"
#include "game/config/ContentLoader.h"
#include "game/config/LoadedContent.h"

// The game with its authored records (heroes, guns, acts) as the program starts it, story seen.
// Start() runs the first frame (the saves load then) and lets home settle.
struct MenuWorld : GameWorld {
  explicit MenuWorld(const std::string& prefsPath = {}) : GameWorld(prefsPath) {
    static const Valdrin::Content::GameContent content =
        Valdrin::Content::LoadContent(VALDRIN_ASSETS_DIR).content;
    world->Get<Valdrin::Content::LoadedContent>().content = content;
    log = std::make_unique<engine::LogCapture>(world->log());
    SetUp();
    data->UseContent(content);
    data->HasShowStory(true);
  }
  void Start(bool upgradeTutorialDone = true) {
    data->HasShowUpgradeTutorial(upgradeTutorialDone);
    world->RunFrames(1);
    Seconds(0.7f);
  }
  void Open(GameState state) {
    gm->UpdateState(state);
    Seconds(0.7f);
  }
  template <class T>
  T* View() {
    return ui->GetView<T>();
  }

  std::unique_ptr<engine::LogCapture> log;
};
