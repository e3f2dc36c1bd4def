/*
 * Runs one particle burst from start to finish: idle until Play, drawn as shapes in the world's
 * draw list on the next tick, then over once its lifetime has passed.
 */
#include <gtest/gtest.h>

#include <variant>

#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
namespace {

TEST(ParticleSystem, BurstDrawsFadesAndEnds) {
  World world;
  world.time().deterministic = true;
  auto* object = world.CreateObject("butterflies");
  object->transform().SetPosition({4, 2, 0});
  auto* fx = object->AddComponent<ParticleSystem>();
  fx->burstCount = 5;
  fx->lifetime = 0.5f;
  // A tick without Play shows that the effect does not start by itself.
  world.Tick();
  EXPECT_FALSE(fx->IsPlaying());
  fx->Play();
  world.Tick();
  EXPECT_EQ(fx->ParticleCount(), 5u);
  int shapes = 0;
  for (auto& item : world.LastDrawList().world)
    if (auto* shape = std::get_if<ShapeDraw>(&item.data)) {
      ++shapes;
      EXPECT_LT(shape->fill.a, 1.0f) << "fading from the first frame";
    }
  EXPECT_EQ(shapes, 5);
  // 40 frames must outlast the 0.5 s lifetime.
  world.RunFrames(40);
  EXPECT_FALSE(fx->IsPlaying());
}

}  // namespace
}  // namespace engine
