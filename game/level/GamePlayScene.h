#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace engine {
class World;
}

namespace Valdrin::Maps {

// The level scene: the main camera with its parallax and shake listener, the following camera rig
// and the LevelController, which builds the chosen level from its section templates.
struct GamePlayScene {
  static constexpr std::string_view kName = "GamePlay";

  // Reads assets/sections, registers one template per section and the scene. A broken section
  // is reported on the log and left out (a level naming it reports that when it starts).
  // `alsoBuild` adds what the layers above bring to every level (the quest counter).
  static void Register(engine::World& world, const std::filesystem::path& assetsDir,
                       std::function<void(engine::World&)> alsoBuild = {});
  static void Build(engine::World& world);
};

}  // namespace Valdrin::Maps
