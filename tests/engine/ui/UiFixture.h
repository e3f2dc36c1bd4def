#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

// A World with one full-size canvas and helpers that place elements by their canvas rectangle.
class UiFixture : public ::testing::Test {
 public:
  UiFixture() {
    world.time().deterministic = true;
    world.log().SetConsoleOutput(false);
    canvasObject = world.CreateObject("Canvas");
    canvas = canvasObject->AddComponent<engine::Canvas>();
  }

  // An element with its top-left corner at `topLeft` (relative to the parent's top-left).
  engine::GameObject* Element(const std::string& name, glm::vec2 topLeft, glm::vec2 size,
                              engine::GameObject* parent = nullptr) {
    auto* o = world.CreateObject(name, parent ? parent : canvasObject);
    auto* r = o->AddComponent<engine::UiRect>();
    r->anchorMin = r->anchorMax = {0, 0};
    r->pivot = {0, 0};
    r->anchoredPosition = topLeft;
    r->sizeDelta = size;
    return o;
  }
  engine::Image* Panel(const std::string& name, glm::vec2 topLeft, glm::vec2 size,
                       engine::GameObject* parent = nullptr) {
    return Element(name, topLeft, size, parent)->AddComponent<engine::Image>();
  }
  // A button with an image; counts its clicks into `clicks`.
  engine::Button* MakeButton(const std::string& name, glm::vec2 topLeft, glm::vec2 size, int& clicks,
                             engine::GameObject* parent = nullptr) {
    auto* o = Element(name, topLeft, size, parent);
    o->AddComponent<engine::Image>();
    auto* b = o->AddComponent<engine::Button>();
    b->onClick.AddListener([&clicks] { ++clicks; });
    return b;
  }
  // Pointer events; with `frameBetween` a frame runs before each, as in the running game, where
  // pointers come between frames and hit what the last frame drew.
  void Down(int id, glm::vec2 p) {
    if (frameBetween) world.Tick();
    ui.PointerDown(id, p);
  }
  void Move(int id, glm::vec2 p) {
    if (frameBetween) world.Tick();
    ui.PointerMove(id, p);
  }
  void Up(int id, glm::vec2 p) {
    if (frameBetween) world.Tick();
    ui.PointerUp(id, p);
  }
  void Tap(glm::vec2 p, int id = 0) {
    Down(id, p);
    Up(id, p);
  }
  void Press(std::string_view button) {
    input.SetButton(button, true);
    world.Tick();
    input.SetButton(button, false);
    world.Tick();
  }

  engine::World world;
  engine::UiSystem& ui = world.Get<engine::UiSystem>();
  engine::Input& input = world.Get<engine::Input>();
  engine::GameObject* canvasObject = nullptr;
  engine::Canvas* canvas = nullptr;
  bool frameBetween = false;
};
