/*
 * Moves a camera and checks how far the background layers follow. On a tick the camera compares
 * its position with the last one and, if it changed, raises the old position minus the new to its
 * listeners. The background is one of these: it shifts each layer sideways against that delta,
 * scaled by the layer's factor.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "game/level/Parallax.h"

namespace Valdrin::Enviroments {
namespace {

class ParallaxTest : public testing::Test {
 protected:
  void SetUp() override {
    auto* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<engine::Camera>();
    camera = cam->AddComponent<ParallaxCamera>();
    cam->transform().SetPosition({0, 4, 0});
    background = world.CreateObject("Background");
    for (int i = 0; i < 3; ++i) {
      auto* child = world.CreateObject("child", background);
      // Child 1 gets no layer, so layers[1] sits on child 2.
      if (i != 1) layers.push_back(child->AddComponent<ParallaxLayer>());
    }
    layers[0]->parallaxFactor = 0.5f;
    layers[1]->parallaxFactor = 1;
    bg = background->AddComponent<ParallaxBackground>();
  }
  void MoveCamera(float x, float y) {
    camera->transform().SetPosition({x, y, 0});
    world.Tick();
  }

  engine::World world;
  ParallaxCamera* camera = nullptr;
  engine::GameObject* background = nullptr;
  ParallaxBackground* bg = nullptr;
  std::vector<ParallaxLayer*> layers;
};

TEST_F(ParallaxTest, LayersAreNamedByChildIndexSkippingChildrenWithoutLayer) {
  world.Tick();
  ASSERT_EQ(bg->parallaxLayers.size(), 2u);
  EXPECT_EQ(background->transform().GetChild(0)->gameObject().name, "Layer-0");
  EXPECT_EQ(background->transform().GetChild(1)->gameObject().name, "child");
  EXPECT_EQ(background->transform().GetChild(2)->gameObject().name, "Layer-2");
}

TEST_F(ParallaxTest, LayersMoveByTheirFactorOfTheCameraMovement) {
  std::vector<std::pair<float, float>> raised;
  world.Tick();
  EXPECT_EQ(layers[0]->transform().LocalPosition().x, 0) << "the first-frame height change moves no layer";
  // Added after the first tick, so the initial height change from 0 to 4 is not recorded.
  camera->AddListener(ParallaxCamera::TranslateCallback::From([&](float dx, float dy) { raised.push_back({dx, dy}); }));
  MoveCamera(10, 4);
  // The camera went 10 to the right and the factor is 0.5, so the layer moves 5 the same way.
  EXPECT_FLOAT_EQ(layers[0]->transform().LocalPosition().x, 5);
  EXPECT_FLOAT_EQ(layers[1]->transform().LocalPosition().x, 10);
  EXPECT_EQ(layers[0]->transform().LocalPosition().y, 0);
  MoveCamera(10, 4);
  MoveCamera(10, 4);
  ASSERT_EQ(raised.size(), 1u) << "a camera that does not move raises nothing";
  // Old minus new: 0 - 10 = -10 across and 4 - 4 = 0 in height.
  EXPECT_EQ(raised[0], std::make_pair(-10.0f, 0.0f));
}

TEST_F(ParallaxTest, FirstMoveAtAHeightReportsTheVerticalDelta) {
  std::vector<std::pair<float, float>> raised;
  // Added before the first tick, to catch the delta 0 - 4 = -4 that the layers ignore.
  camera->AddListener(ParallaxCamera::TranslateCallback::From([&](float dx, float dy) { raised.push_back({dx, dy}); }));
  world.Tick();
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0], std::make_pair(0.0f, -4.0f)) << "the old y starts at 0";
  EXPECT_EQ(layers[0]->transform().LocalPosition(), glm::vec3(0, 0, 0));
}

TEST_F(ParallaxTest, DestroyedBackgroundUnsubscribes) {
  world.Tick();
  EXPECT_EQ(camera->onCameraTranslate.size(), 1u);
  world.Destroy(background);
  world.Tick();
  EXPECT_TRUE(camera->onCameraTranslate.empty());
  // A move after the background is gone must not reach it through a leftover listener.
  MoveCamera(3, 4);
}

}  // namespace
}  // namespace Valdrin::Enviroments
