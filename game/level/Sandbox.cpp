#include "game/level/Sandbox.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/SkeletonLibrary.h"
#include "engine/animation/AnimationState.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/CameraRig.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Controls.h"
#include "game/level/Parallax.h"

namespace Valdrin::Maps {

namespace {

using engine::GameObject;
using engine::World;

// Holds an Input button while a pointer is down on it: the on-screen jump, fire, dash buttons.
class HoldControlButton : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  std::string control;
  void OnPointerDown(const engine::PointerEvent&) override { world().Get<engine::Input>().SetButton(control, true); }
  void OnPointerUp(const engine::PointerEvent&) override { world().Get<engine::Input>().SetButton(control, false); }

 protected:
  void OnDisable() override { world().Get<engine::Input>().SetButton(control, false); }
};

engine::SpriteRenderer* AddSprite(World& w, GameObject* parent, const char* name, std::string sprite,
                                  glm::vec2 at, glm::vec2 size, int layer, int order = 0) {
  GameObject* o = w.CreateObject(name, parent);
  o->transform().SetLocalPosition({at.x, at.y, 0});
  auto* s = o->AddComponent<engine::SpriteRenderer>();
  s->spriteId = std::move(sprite);
  s->size = size;
  s->sortingLayer = layer;
  s->orderInLayer = order;
  return s;
}

enum Layers { kBackdrop = -100, kTiles = 0, kProps = 10, kActors = 20 };
constexpr float kHeroScale = 0.3f;

void BuildBackdrop(World& w, GameObject* camera) {
  GameObject* root = w.CreateObject("Backdrop");
  auto* background = root->AddComponent<Valdrin::Enviroments::ParallaxBackground>();
  background->parallaxCamera = camera->GetComponent<Valdrin::Enviroments::ParallaxCamera>();
  struct LayerDef {
    const char* sprite;
    float factor;
    float y;
  };
  // The sky moves with the camera; nearer hills fall behind it faster.
  const LayerDef layers[] = {{"bg.act1.sky", 1, 4}, {"bg.act1.far", 0.85f, 4.5f}, {"bg.act1.mid", 0.65f, 4},
                             {"bg.act1.near", 0.4f, 3.2f}};
  int order = 0;
  for (const LayerDef& def : layers) {
    GameObject* layer = w.CreateObject(def.sprite, root);
    layer->AddComponent<Valdrin::Enviroments::ParallaxLayer>()->parallaxFactor = def.factor;
    int copies = def.factor >= 1 ? 1 : 5;
    for (int i = 0; i < copies; ++i)
      AddSprite(w, layer, "Tile", def.sprite, {Sandbox::kSpawn.x + (i - 1) * 24.0f, def.y}, {24, 13.5f}, kBackdrop, order);
    ++order;
  }
}

void BuildHud(World& w) {
  GameObject* canvasObject = w.CreateObject("SandboxHud");
  canvasObject->AddComponent<engine::Canvas>();
  auto place = [&](GameObject* parent, const char* name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
    GameObject* o = w.CreateObject(name, parent);
    auto* rect = o->AddComponent<engine::UiRect>();
    rect->SetAnchors(anchor, anchor);
    rect->anchoredPosition = pos;
    rect->sizeDelta = size;
    return o;
  };
  GameObject* stick = place(canvasObject, "Joystick", {0, 1}, {230, -230}, {300, 300});
  stick->AddComponent<engine::Image>()->spriteId = "ui.joystick.base";
  GameObject* knob = place(stick, "Knob", {0.5f, 0.5f}, {0, 0}, {140, 140});
  auto* knobImage = knob->AddComponent<engine::Image>();
  knobImage->spriteId = "ui.joystick.knob";
  knobImage->raycastTarget = false;
  auto* joystick = stick->AddComponent<engine::Joystick>();
  joystick->name = std::string(Controls::kPlayerJoystick);
  joystick->handle = knob->GetComponent<engine::UiRect>();
  joystick->handleRange = 0.6f;
  joystick->deadZone = 0.15f;

  struct ButtonDef {
    const char* sprite;
    std::string_view control;
    glm::vec2 pos;
    float size;
  };
  const ButtonDef buttons[] = {
      {"ui.button.jump", Controls::kJump, {-150, -150}, 190},   {"ui.button.fire", Controls::kFire, {-360, -120}, 170},
      {"ui.button.dash", Controls::kDash, {-150, -360}, 150},   {"ui.button.skill", Controls::kSkill, {-340, -320}, 140},
      {"ui.button.reload", Controls::kReload, {-520, -110}, 110}, {"ui.button.changeGun", Controls::kChangeGun, {-520, -240}, 110},
  };
  for (const ButtonDef& b : buttons) {
    GameObject* o = place(canvasObject, b.sprite, {1, 1}, b.pos, {b.size, b.size});
    o->AddComponent<engine::Image>()->spriteId = b.sprite;
    o->AddComponent<HoldControlButton>()->control = std::string(b.control);
  }
  const char* items[] = {"ui.item.health", "ui.item.shield", "ui.item.invisibilityCloak", "ui.item.molotov",
                         "ui.item.freezeBomb"};
  for (int i = 0; i < 5; ++i) {
    GameObject* slot = place(canvasObject, items[i], {0.5f, 1}, {(i - 2) * 130.0f, -90}, {116, 116});
    slot->AddComponent<engine::Image>()->spriteId = "ui.button.item";
    slot->AddComponent<HoldControlButton>()->control = std::string(Controls::kItems[i]);
    GameObject* icon = place(slot, "Icon", {0.5f, 0.5f}, {0, 0}, {76, 76});
    auto* image = icon->AddComponent<engine::Image>();
    image->spriteId = items[i];
    image->raycastTarget = false;
  }
  GameObject* pause = place(canvasObject, "Pause", {1, 0}, {-90, 90}, {110, 110});
  pause->AddComponent<engine::Image>()->spriteId = "ui.button.pause";
  pause->AddComponent<HoldControlButton>()->control = std::string(Controls::kPause);

  GameObject* title = place(canvasObject, "Title", {0, 0}, {330, 60}, {600, 60});
  auto* text = title->AddComponent<engine::Text>();
  text->text = "Sandbox";
  text->fontSize = 44;
  text->alignment = engine::TextAlign::Left;
  text->outline = engine::Color::Rgb(0x15182B);
  text->outlineWidth = 3;
  GameObject* hint = place(canvasObject, "Hint", {0, 0}, {630, 112}, {1200, 40});
  auto* hintText = hint->AddComponent<engine::Text>();
  hintText->text = "Arrows or WASD move, Space jumps, Shift dashes, J fires";
  hintText->fontSize = 26;
  hintText->alignment = engine::TextAlign::Left;
  hintText->color = engine::Color::Rgb(0xF4F4F8, 0.8f);
}

}  // namespace

void Sandbox::Register(World& world) { world.RegisterScene(std::string(kScene), &Sandbox::Build); }

void Sandbox::Build(World& w) {
  GameObject* camera = w.CreateObject("Main Camera");
  camera->tag = "MainCamera";
  camera->transform().SetPosition({kSpawn.x, 3, 0});
  auto* cam = camera->AddComponent<engine::Camera>();
  cam->orthographicSize = 6;
  cam->background = engine::Color::Rgb(0x1B1F3B);
  camera->AddComponent<Valdrin::Enviroments::ParallaxCamera>();
  auto* music = camera->AddComponent<engine::AudioSource>();
  music->clip = "Music1";
  music->loop = true;
  music->volume = 0.7f;
  camera->AddComponent<SandboxMusic>();

  BuildBackdrop(w, camera);

  GameObject* map = w.CreateObject("Map");
  for (int x = static_cast<int>(kGround.x0); x < static_cast<int>(kGround.x1); ++x) {
    AddSprite(w, map, "Ground", "tile.act1.top", {x + 0.5f, kGround.y - 0.5f}, {1, 1}, kTiles);
    for (int depth = 1; depth < 4; ++depth)
      AddSprite(w, map, "Earth", "tile.act1.fill", {x + 0.5f, kGround.y - 0.5f - depth}, {1, 1}, kTiles);
  }
  for (const Ledge& p : kPlatforms)
    for (float x = p.x0; x < p.x1; x += 1)
      AddSprite(w, map, "Platform", "tile.act1.platform", {x + 0.5f, p.y - 0.19f}, {1, 0.375f}, kTiles);
  AddSprite(w, map, "Grass", "prop.grass", {5, 0.25f}, {1, 0.5f}, kProps);
  AddSprite(w, map, "Flower", "prop.flower", {6.2f, 0.5f}, {0.75f, 1}, kProps);
  AddSprite(w, map, "Mushroom", "prop.mushroom", {21, 0.5f}, {1, 1}, kProps);
  AddSprite(w, map, "Crate", "prop.crate", {30, 0.5f}, {1, 1}, kProps);
  AddSprite(w, map, "Gate", "prop.gate", {54, 2}, {2, 4}, kProps);

  auto* coin = AddSprite(w, nullptr, "Coin", "pickup.coin", kCoin, {0.8f, 0.8f}, kActors);
  coin->gameObject().AddComponent<SandboxCoinSpin>();

  GameObject* hero = nullptr;
  auto& templates = w.Get<engine::Templates>();
  if (templates.Has(kHeroTemplate)) {
    hero = templates.Instantiate(kHeroTemplate, {kSpawn.x, kSpawn.y, 0});
  } else {
    hero = w.CreateObject("SandboxRunner");
    hero->transform().SetPosition({kSpawn.x, kSpawn.y, 0});
    hero->AddComponent<SandboxRunner>();
    hero->AddComponent<engine::AudioSource>();
    auto& skeletons = w.Get<engine::SkeletonLibrary>();
    if (skeletons.Root().empty()) skeletons.SetRoot(VALDRIN_ASSETS_DIR "/skeletons");
    auto data = skeletons.TryGet("hero.lunaShadow");
    GameObject* body = w.CreateObject("Skeleton", hero);
    // The hero's skeleton is about seven units tall; in the world the hero stands two units high.
    body->transform().SetLocalScale({kHeroScale, kHeroScale, 1});
    auto* skeleton = data ? body->AddComponent<engine::SkeletonAnimation>() : nullptr;
    if (skeleton && skeleton->Initialize(data, "default")) {
      skeleton->sortingLayer = kActors;
    } else {
      if (skeleton) w.Destroy(skeleton);
      hero->AddComponent<SandboxRunnerView>()->sortingLayer = kActors;
    }
  }
  auto* rig = camera->AddComponent<engine::CameraRig>();
  rig->orthographicSize = 6;
  rig->Follow = hero;
  auto* framing = camera->AddComponent<engine::FramingComposer>();
  framing->screenX = 0.4f;
  framing->screenY = 0.35f;
  framing->deadZoneWidth = 0.15f;
  framing->deadZoneHeight = 0.3f;
  framing->xDamping = 0.3f;
  framing->yDamping = 0.5f;

  BuildHud(w);
}

void SandboxRunner::Update() {
  float dt = world().time().DeltaTime();
  if (dt <= 0) return;
  auto& input = world().Get<engine::Input>();
  float move = input.GetAxis(Controls::kHorizontal);
  if (auto* stick = world().Get<engine::UiSystem>().FindJoystick(Controls::kPlayerJoystick)) move = stick->Horizontal();
  if (std::abs(move) > 0.1f) facingRight = move > 0;
  velocity.x = move * runSpeed;
  if (input.GetButtonDown(Controls::kDash) && dashLeft_ <= 0) {
    dashLeft_ = dashTime;
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->PlayOneShot("PlayerDash");
  }
  if (dashLeft_ > 0) {
    dashLeft_ -= dt;
    velocity.x = facingRight ? dashSpeed : -dashSpeed;
  }
  if (grounded && input.GetButtonDown(Controls::kJump)) {
    velocity.y = jumpSpeed;
    grounded = false;
  }
  velocity.y -= gravity * dt;
  glm::vec3 p = transform().Position();
  glm::vec2 next{p.x + velocity.x * dt, p.y + velocity.y * dt};
  next.x = std::clamp(next.x, Sandbox::kGround.x0 + 0.5f, Sandbox::kGround.x1 - 0.5f);
  grounded = false;
  // Land on the highest ledge crossed from above this step (platforms are one-way).
  auto land = [&](const Sandbox::Ledge& l) {
    if (next.x < l.x0 || next.x > l.x1 || velocity.y > 0) return;
    if (p.y >= l.y - 1e-4f && next.y <= l.y) {
      next.y = l.y;
      velocity.y = 0;
      grounded = true;
    }
  };
  land(Sandbox::kGround);
  for (const auto& l : Sandbox::kPlatforms) land(l);
  if (next.y < -10) next = Sandbox::kSpawn;  // fell off the map
  transform().SetPosition({next.x, next.y, 0});
  Animate();
}

void SandboxRunner::Animate() {
  auto* skeleton = GetComponentInChildren<engine::SkeletonAnimation>();
  if (!skeleton || !skeleton->state()) return;
  skeleton->transform().SetLocalScale({facingRight ? kHeroScale : -kHeroScale, kHeroScale, 1});
  std::string want = dashLeft_ > 0                   ? "dash"
                     : !grounded                      ? (velocity.y > 0 ? "jump" : "fall")
                     : std::abs(velocity.x) > 0.1f ? "run"
                                                      : "idle";
  if (want == playing_) return;
  playing_ = want;
  skeleton->state()->SetAnimation(0, want, want != "jump" && want != "dash");
}

void SandboxRunnerView::Draw(engine::DrawList& list) {
  auto* runner = GetComponent<SandboxRunner>();
  glm::vec3 p = transform().Position();
  float face = runner && !runner->facingRight ? -1.0f : 1.0f;
  float t = static_cast<float>(world().time().TimeSinceStart());
  bool running = runner && runner->grounded && std::abs(runner->velocity.x) > 0.1f;
  float swing = running ? std::sin(t * 14) * 0.18f : 0;
  auto at = [&](glm::vec2 local) { return engine::Affine2::Translation({p.x + local.x * face, p.y + local.y}); };
  const engine::Color ink = engine::Color::Rgb(0x15182B), violet = engine::Color::Rgb(0x7B4FC9),
                      violetDark = engine::Color::Rgb(0x4A2C82), silver = engine::Color::Rgb(0xC9CED8),
                      skin = engine::Color::Rgb(0xF1C9A5);
  auto shape = [&](engine::ShapeKind kind, glm::vec2 local, glm::vec2 size, engine::Color fill, float radius = 0) {
    engine::ShapeDraw s;
    s.kind = kind;
    s.transform = at(local);
    s.size = size;
    s.fill = fill;
    s.outline = ink;
    s.outlineWidth = 0.06f;
    s.cornerRadius = radius;
    list.AddWorld(std::move(s), sortingLayer, orderInLayer);
  };
  shape(engine::ShapeKind::Rect, {-0.12f + swing, 0.3f}, {0.2f, 0.6f}, violetDark, 0.08f);
  shape(engine::ShapeKind::Rect, {0.12f - swing, 0.3f}, {0.2f, 0.6f}, violetDark, 0.08f);
  shape(engine::ShapeKind::Rect, {0, 0.95f}, {0.6f, 0.75f}, violet, 0.15f);
  shape(engine::ShapeKind::Rect, {0.35f, 0.95f}, {0.55f, 0.16f}, silver, 0.05f);  // the gun
  shape(engine::ShapeKind::Ellipse, {0.04f, 1.58f}, {0.56f, 0.56f}, skin);
  engine::ShapeDraw hood;
  hood.kind = engine::ShapeKind::Polygon;
  hood.transform = at({0, 0});
  for (glm::vec2 v : {glm::vec2(-0.32f, 1.5f), glm::vec2(-0.2f, 1.92f), glm::vec2(0.1f, 2.0f), glm::vec2(0.34f, 1.8f),
                      glm::vec2(0.3f, 1.62f), glm::vec2(0.0f, 1.76f), glm::vec2(-0.12f, 1.5f)})
    hood.points.push_back({v.x * face, v.y});
  hood.transform = engine::Affine2::Translation({p.x, p.y});
  hood.fill = violet;
  hood.outline = ink;
  hood.outlineWidth = 0.06f;
  list.AddWorld(std::move(hood), sortingLayer, orderInLayer);
}

void SandboxCoinSpin::Start() {
  glm::vec3 p = transform().Position();
  home_ = {p.x, p.y};
}

void SandboxMusic::Start() {
  if (auto* source = GetComponent<engine::AudioSource>()) source->Play();
}

void SandboxCoinSpin::Update() {
  float t = static_cast<float>(world().time().TimeSinceStart());
  // Touching the coin collects it; it comes back a moment later so it can be tried again.
  if (auto* runner = world().FindObjectOfType<SandboxRunner>()) {
    glm::vec3 r = runner->transform().Position();
    auto* sprite = GetComponent<engine::SpriteRenderer>();
    if (sprite && sprite->enabled() && std::abs(r.x - home_.x) < 0.7f && std::abs(r.y + 1 - home_.y) < 1.3f) {
      sprite->SetEnabled(false);
      hiddenUntil_ = t + 3;
      if (auto* sound = runner->GetComponent<engine::AudioSource>()) sound->PlayOneShot("CoinSound");
    }
    if (sprite && !sprite->enabled() && t >= hiddenUntil_) sprite->SetEnabled(true);
  }
  float spin = std::max(0.15f, std::abs(std::cos(t * 3)));
  transform().SetLocalScale({spin, 1, 1});
  transform().SetPosition({home_.x, home_.y + std::sin(t * 2.5f) * 0.12f, 0});
}

}  // namespace Valdrin::Maps
