#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "engine/animation/AnimationState.h"
#include "engine/animation/Skeleton.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/config/CharacterSo.h"
#include "game/core/AudioManager.h"
#include "game/core/Controls.h"
#include "game/player/CharacterBase.h"
#include "game/prefabs/HeroTemplates.h"
#include "game/wiring/GameSetup.h"

namespace hero_test {

using Valdrin::Player::Controller::CharacterBase;

// A headless World with a small map of static colliders, in the game's units (the hero is 8 tall):
//   ground: top at y = 0 for x in [-100, 20]; a pit floor 30 lower beyond it;
//   a wall with its right face at x = -66, and a cling area in front of it (x in [-66, -63],
//   y in [10, 44]) tagged "wallCling".
class HeroTest : public ::testing::Test {
 protected:
  static constexpr float kLedgeX = 20;
  static constexpr float kWallFace = -66;
  static constexpr float kPitFloor = -30;

  HeroTest() {
    world.time().deterministic = true;
    world.log().SetConsoleOutput(false);
    for (const char* clip : {"PlayerHardFall", "PlayerDash", "PlayerChar1Skill"})
      world.Get<engine::Audio>().RegisterClip(clip, 0.2);
    // The hero's sounds go through the run's audio manager, as in every run of the program.
    audio = Valdrin::BuildAudioManager(world, *world.CreateObject("GameCore"));
    Box("Ground", {-40, -1}, {120, 2});
    Box("Pit floor", {60, kPitFloor - 1}, {200, 2});
    Box("Wall", {kWallFace - 2, 30}, {4, 80});
    Box("Cling", {kWallFace + 1.5f, 27}, {3, 34}, true)->gameObject().tag = "wallCling";
  }

  engine::BoxCollider* Box(const std::string& name, glm::vec2 center, glm::vec2 size,
                           bool trigger = false) {
    engine::GameObject* o = world.CreateObject(name);
    o->layer = 8;
    o->transform().SetPosition({center, 0});
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return box;
  }

  // The hero of `record` (Luna Shadow's skeleton) with its feet at `feet`.
  CharacterBase* Spawn(glm::vec2 feet, Valdrin::Datas::CharacterSo record = {}) {
    // A record without health would start the hero dead.
    if (record.baseHp == 0) record.baseHp = 100;
    engine::GameObject* root = world.CreateObject("Hero", nullptr, false);
    root->transform().SetPosition({feet.x, feet.y - Valdrin::Prefabs::HeroTemplates::kFeet, 0});
    Valdrin::Prefabs::HeroTemplates::Build(*root, record, "hero.lunaShadow");
    root->SetActive(true);
    hero = root->GetComponent<CharacterBase>();
    return hero;
  }
  // Spawns just above the ground at `x` and lets the hero settle.
  CharacterBase* SpawnStanding(float x, Valdrin::Datas::CharacterSo record = {}) {
    Spawn({x, 0.2f}, std::move(record));
    Frames(10);
    EXPECT_TRUE(Grounded());
    return hero;
  }

  void Frames(int n) { world.RunFrames(n); }
  // Runs frames until `done` holds (checked after each); the count, or -1 after `limit` frames.
  int FramesUntil(const std::function<bool()>& done, int limit = 300) {
    for (int i = 1; i <= limit; ++i) {
      world.Tick();
      if (done()) return i;
    }
    return -1;
  }

  // Runs a dash to its end, calling `duringDash` with the dash's frame number while it lasts;
  // returns the frames it lasted after the current one.
  int DashFrames(const std::function<void(int)>& duringDash) {
    int frames = 0;
    while (frames < 120) {
      world.Tick();
      if (!hero->isDashing) break;
      duringDash(++frames);
    }
    return frames;
  }

  void Stick(float x) { world.Get<engine::Input>().SetAxis(Valdrin::Controls::kHorizontal, x); }
  // A press and release: the button shows as pressed on the next frame.
  void Press(std::string_view control) {
    auto& input = world.Get<engine::Input>();
    input.SetButton(control, true);
    input.SetButton(control, false);
  }

  glm::vec3 Pos() const { return hero->transform().Position(); }
  float Feet() const { return Pos().y + Valdrin::Prefabs::HeroTemplates::kFeet; }
  bool Grounded() const { return hero->controller && hero->controller->isGrounded(); }
  engine::SkeletonAnimation* Skeleton() const {
    return hero->GetComponentInChildren<engine::SkeletonAnimation>();
  }
  std::string Anim(int track = 0) const {
    engine::TrackEntry* e = Skeleton()->state()->GetCurrent(track);
    return e && e->animation ? e->animation->name : std::string();
  }
  float FacingScale() const { return Skeleton()->skeleton()->scaleX; }
  int Heard(std::string_view clip) {
    int n = 0;
    for (auto& played : world.Get<engine::Audio>().Recorder()->Heard()) n += played.clip == clip;
    return n;
  }
  // Volume of the last start of `clip` (-1: never heard).
  float HeardVolume(std::string_view clip) {
    float volume = -1;
    for (auto& played : world.Get<engine::Audio>().Recorder()->Heard())
      if (played.clip == clip) volume = played.volume;
    return volume;
  }
  // Gravity's change of speed in one airborne frame.
  float GravityStep() {
    return world.Get<engine::Physics>().gravity.y * hero->characterData.gravityScale * (1.0f / 60);
  }

  engine::World world;
  Tessary::Audio::AudioManager* audio = nullptr;
  CharacterBase* hero = nullptr;
};

}  // namespace hero_test
