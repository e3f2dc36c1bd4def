#pragma once

#include "engine/core/System.h"
#include "game/config/ContentLoader.h"

namespace engine {
class World;
}

namespace Valdrin::Content {

// The authored records of this run, kept in the World for the builders of the windows that list
// heroes, guns and acts. Empty until the start-up fills it.
struct LoadedContent : engine::Service {
  explicit LoadedContent(engine::World&) {}
  GameContent content;
};

}  // namespace Valdrin::Content
