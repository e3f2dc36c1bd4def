/*
 * Builds a small scene in code for trying out the hero: camera, parallax backdrop, tiled ground
 * with platforms and pillars, a coin and an on-screen HUD. Register stores the builder under the
 * scene's name, and Build later creates the objects in dependency order: the camera before the
 * backdrop that listens to it, the hero before the rig that follows it. The HUD's hold buttons
 * only set named Input buttons, so they need no link to the hero. After the build, small
 * behaviours start the music and run the coin.
 */
#include "game/level/Sandbox.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/camera/CameraRig.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputPrompts.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchControls.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/config/CharacterSo.h"
#include "game/config/Layers.h"
#include "game/core/Controls.h"
#include "game/data/DataManager.h"
#include "game/level/Parallax.h"
#include "game/player/CharacterBase.h"
#include "game/prefabs/HeroTemplates.h"
#include "game/prefabs/SkillHud.h"
#include "game/prefabs/UiKit.h"

namespace Valdrin::Maps {

namespace {

using engine::GameObject;
using engine::World;

// Holds an Input button while a pointer is down on it: the on-screen jump, fire, dash buttons.
class HoldControlButton : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  // Name of the Input button to hold; BuildHud sets it right after adding the component.
  std::string control;
  void OnPointerDown(const engine::PointerEvent&) override { world().Get<engine::Input>().SetButton(control, true); }
  void OnPointerUp(const engine::PointerEvent&) override { world().Get<engine::Input>().SetButton(control, false); }

 protected:
  // A button disabled while pressed may get no pointer-up, which would leave the control held
  // down.
  void OnDisable() override { world().Get<engine::Input>().SetButton(control, false); }
};

// The position is relative to the parent, so it is a world position when the parent is null.
// Callers pass the sprite's centre.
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

// Sorting layers from back to front; sprites sharing one are told apart by orderInLayer.
enum Layers { kBackdrop = -100, kTiles = 0, kProps = 10, kActors = 20 };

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
  const LayerDef layers[] = {{"bg.act1.sky", 1, 12}, {"bg.act1.far", 0.85f, 13.5f}, {"bg.act1.mid", 0.65f, 12},
                             {"bg.act1.near", 0.4f, 9.6f}};
  // Counts up through the table, so each nearer range of hills is drawn over the farther ones.
  int order = 0;
  for (const LayerDef& def : layers) {
    GameObject* layer = w.CreateObject(def.sprite, root);
    layer->AddComponent<Valdrin::Enviroments::ParallaxLayer>()->parallaxFactor = def.factor;
    // Layers with a factor below 1 slip behind the camera as it travels, so they get five tiles of
    // 72 units, 360 in a row, the first centred 72 to the left of the spawn.
    int copies = def.factor >= 1 ? 1 : 5;
    for (int i = 0; i < copies; ++i)
      AddSprite(w, layer, "Tile", def.sprite, {Sandbox::kSpawn.x + (i - 1) * 72.0f, def.y}, {72, 40.5f}, kBackdrop, order);
    ++order;
  }
}

void BuildHud(World& w) {
  GameObject* canvasObject = w.CreateObject("SandboxHud");
  canvasObject->AddComponent<engine::Canvas>();
  // Both anchors are the same point, so sizeDelta is the full size and the position is an offset
  // from that point. Offsets go inward: controls at the {1, 1} corner take negative ones, those at
  // {0, 0} positive ones.
  auto place = [&](GameObject* parent, const char* name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
    GameObject* o = w.CreateObject(name, parent);
    auto* rect = o->AddComponent<engine::UiRect>();
    rect->SetAnchors(anchor, anchor);
    rect->anchoredPosition = pos;
    rect->sizeDelta = size;
    return o;
  };
  // Under every other control: a finger down on the left part of the screen floats the stick there.
  GameObject* area = place(canvasObject, "JoystickArea", {0, 0}, {0, 0}, {0, 0});
  // Replaces the point anchor with a stretched one. With zero offset and zero size the rect is
  // exactly the anchored region, 40% of the canvas width and 75% of its height.
  area->GetComponent<engine::UiRect>()->SetAnchors({0, 0.25f}, {0.4f, 1});
  // Alpha 0 keeps it invisible; the image is there so that pointers have something to hit.
  area->AddComponent<engine::Image>()->color = engine::Color::Rgb(0, 0);
  GameObject* stick = place(canvasObject, "Joystick", {0, 1}, {230, -230}, {300, 300});
  stick->AddComponent<engine::Image>()->spriteId = "ui.joystick.base";
  GameObject* knob = place(stick, "Knob", {0.5f, 0.5f}, {0, 0}, {140, 140});
  auto* knobImage = knob->AddComponent<engine::Image>();
  knobImage->spriteId = "ui.joystick.knob";
  // The knob lies on top of the stick and would otherwise take the touches meant for it.
  knobImage->raycastTarget = false;
  auto* joystick = stick->AddComponent<engine::Joystick>();
  joystick->name = std::string(Controls::kPlayerJoystick);
  joystick->handle = knob->GetComponent<engine::UiRect>();
  joystick->handleRange = 0.6f;
  joystick->deadZone = 0.15f;
  // On a touch screen the stick moves to the finger; elsewhere it keeps its fixed place.
  joystick->floating = w.Get<engine::InputPrompts>().touchScreen;
  area->AddComponent<engine::JoystickArea>()->joystick = joystick;
  engine::TouchControls::Attach(*stick);

  struct ButtonDef {
    const char* sprite;
    std::string_view control;
    glm::vec2 pos;
    float size;
  };
  // Where the gameplay screen has them: fire, reload and change gun (Input controls), and the
  // action and item buttons of the level's own screen.
  const ButtonDef buttons[] = {
      {"ui.button.fire", Controls::kFire, {-210, -200}, 230},
      {"ui.button.reload", Controls::kReload, {-420, -110}, 130},
      {"ui.button.changeGun", Controls::kChangeGun, {-120, -420}, 130},
  };
  for (const ButtonDef& b : buttons) {
    GameObject* o = place(canvasObject, b.sprite, {1, 1}, b.pos, {b.size, b.size});
    o->AddComponent<engine::Image>()->spriteId = b.sprite;
    o->AddComponent<HoldControlButton>()->control = std::string(b.control);
    engine::TouchControls::Attach(*o);
  }
  Prefabs::BuildSkillHud(Prefabs::UiKit(w), canvasObject);
  GameObject* pause = place(canvasObject, "Pause", {1, 0}, {-90, 90}, {110, 110});
  pause->AddComponent<engine::Image>()->spriteId = "ui.button.pause";
  // Pausing goes through Input like the other buttons, so whatever reads this control also serves
  // the on-screen button.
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
  hintText->text = "Arrows or WASD move, Space jumps (also off the pillars), Shift dashes, J fires, K skill, 1-5 items";
  hintText->fontSize = 26;
  hintText->alignment = engine::TextAlign::Left;
  hintText->color = engine::Color::Rgb(0xF4F4F8, 0.8f);
}

}  // namespace

// The builder keeps its own copy of the hero choice, which therefore holds for each later load of
// the scene. An empty choice is settled at build time.
void Sandbox::Register(World& world, std::optional<CharacterType> hero) {
  world.RegisterScene(std::string(kScene), [hero](World& w) { Sandbox::Build(w, hero); });
}

// An explicit hero wins over the data manager's current character, but it needs the manager too,
// because the template name comes from its character list. The result is empty without a manager,
// a choice or a registered template, and Build then assembles a hero itself.
std::string Sandbox::HeroTemplate(World& world, std::optional<CharacterType> hero) {
  auto* data = world.FindObjectOfType<Tessary::Data::DataManager>();
  if (!hero && data && data->GetCurrentCharacter()) hero = data->GetCurrentCharacter()->charcterType;
  if (!hero || !data) return {};
  // An entry whose template is not registered is passed over, and the search goes on.
  for (const auto& pair : data->listCharacter)
    if (pair.characterType == *hero && world.Get<engine::Templates>().Has(pair.characterTemplate))
      return pair.characterTemplate;
  return {};
}

void Sandbox::Build(World& w, std::optional<CharacterType> heroType) {
  GameObject* camera = w.CreateObject("Main Camera");
  camera->tag = "MainCamera";
  camera->transform().SetPosition({kSpawn.x, kCameraSize / 2, 0});
  auto* cam = camera->AddComponent<engine::Camera>();
  cam->orthographicSize = kCameraSize;
  cam->background = engine::Color::Rgb(0x1B1F3B);
  // Must be on the camera before BuildBackdrop runs, which fetches it with GetComponent.
  camera->AddComponent<Valdrin::Enviroments::ParallaxCamera>();
  auto* music = camera->AddComponent<engine::AudioSource>();
  music->clip = "Music1";
  music->loop = true;
  music->volume = 0.7f;
  camera->AddComponent<SandboxMusic>();

  BuildBackdrop(w, camera);

  GameObject* map = w.CreateObject("Map");
  // Takes the lower left and upper right corners and centres the box on its object: {0, -2} and
  // {10, 0} give position {5, -1} and size {10, 2}.
  auto solid = [&](const char* name, glm::vec2 min, glm::vec2 max, bool oneWay = false) {
    GameObject* o = w.CreateObject(name, map);
    o->layer = Valdrin::Layers::Ground;
    o->transform().SetPosition({(min + max) / 2.0f, 0});
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->size = max - min;
    box->oneWay = oneWay;
    return o;
  };
  const float t = kTile;
  // Four tiles deep, to match the one top row and three earth rows drawn below.
  solid("Ground", {kGround.x0, kGround.y - 4 * t}, {kGround.x1, kGround.y});
  // Invisible ends, so nobody runs off the map.
  solid("Left end", {kGround.x0 - t, kGround.y}, {kGround.x0, 200});
  solid("Right end", {kGround.x1, kGround.y}, {kGround.x1 + t, 200});
  // Draws whole tiles, each centred half a tile in. A span of 2.5 tiles would get three and run
  // half a tile past its collider, so spans should be multiples of kTile.
  for (float x = kGround.x0; x < kGround.x1; x += t) {
    AddSprite(w, map, "Ground", "tile.act1.top", {x + t / 2, kGround.y - t / 2}, {t, t}, kTiles);
    for (int depth = 1; depth < 4; ++depth)
      AddSprite(w, map, "Earth", "tile.act1.fill", {x + t / 2, kGround.y - t / 2 - depth * t}, {t, t}, kTiles);
  }
  const float platform = 0.375f * t;
  for (const Ledge& p : kPlatforms) {
    // p.y is the surface the hero stands on, and the thin body hangs below it. The last argument
    // makes the box one-way, unlike the ground and pillars.
    solid("Platform", {p.x0, p.y - platform}, {p.x1, p.y}, true);
    for (float x = p.x0; x < p.x1; x += t)
      AddSprite(w, map, "Platform", "tile.act1.platform", {x + t / 2, p.y - platform / 2}, {t, platform}, kTiles);
  }
  for (const Pillar& p : kPillars) {
    solid("Pillar", {p.x0, kGround.y}, {p.x1, p.height});
    // The row that reaches the pillar's height gets the top tile. With the ground at 0, tiles of 4
    // and a height of 12, rows 0 and 4 are fill and row 8 is the top.
    for (float y = kGround.y; y < p.height; y += t)
      for (float x = p.x0; x < p.x1; x += t)
        AddSprite(w, map, "Pillar", y + t >= p.height ? "tile.act1.top" : "tile.act1.fill", {x + t / 2, y + t / 2},
                  {t, t}, kTiles);
    // Each value is the left edge of a trigger strip: one ends at the pillar's left face, the
    // other begins at its right face.
    for (float side : {p.x0 - kClingWidth, p.x1}) {
      GameObject* cling = w.CreateObject("Cling", map);
      cling->tag = "wallCling";
      cling->layer = Valdrin::Layers::Trigger;
      cling->transform().SetPosition({side + kClingWidth / 2, (kClingFrom + p.height) / 2, 0});
      auto* area = cling->AddComponent<engine::BoxCollider>();
      // The strip spans kClingFrom up to the pillar's top, so kClingFrom must stay below every
      // pillar's height or the size turns negative.
      area->size = {kClingWidth, p.height - kClingFrom};
      area->isTrigger = true;
    }
  }
  // Props are placed by their centres at half their own height, so they stand on y 0 and would not
  // follow a change of kGround.y.
  AddSprite(w, map, "Grass", "prop.grass", {20, 0.5f * t / 2}, {t, t / 2}, kProps);
  AddSprite(w, map, "Flower", "prop.flower", {24.8f, t / 2}, {0.75f * t, t}, kProps);
  AddSprite(w, map, "Mushroom", "prop.mushroom", {84, t / 2}, {t, t}, kProps);
  AddSprite(w, map, "Crate", "prop.crate", {120, t / 2}, {t, t}, kProps);
  AddSprite(w, map, "Gate", "prop.gate", {216, 4 * t / 2}, {2 * t, 4 * t}, kProps);

  auto* coin = AddSprite(w, nullptr, "Coin", "pickup.coin", kCoin, {1.2f * t, 1.2f * t}, kActors);
  coin->gameObject().AddComponent<SandboxCoinSpin>();

  // kSpawn is where the feet go, while the template is placed by its root. With a feet offset of
  // -3, a spawn at y 0 puts the root at y 3.
  glm::vec3 spawn{kSpawn.x, kSpawn.y - Prefabs::HeroTemplates::kFeet, 0};
  std::string heroTemplate = HeroTemplate(w, heroType);
  GameObject* hero = nullptr;
  if (!heroTemplate.empty()) {
    hero = w.Get<engine::Templates>().Instantiate(heroTemplate, spawn);
  } else {
    // No records loaded (a bare World): Luna Shadow with the default tuning.
    hero = w.CreateObject("Hero", nullptr, false);
    hero->transform().SetPosition(spawn);
    Prefabs::HeroTemplates::Build(*hero, Datas::CharacterSo{}, "hero.lunaShadow");
    // The hero stays inactive up to here, so it does not run half built.
    hero->SetActive(true);
  }
  // One of each item to try, the bombs with their two throws.
  if (auto* controller = hero->GetComponent<Player::Controller::CharacterBase>())
    controller->startItems = {{ItemType::health, 1}, {ItemType::shield, 1},
                              {ItemType::invisibilityCloak, 1}, {ItemType::molotov, 2},
                              {ItemType::freezeBomb, 2}};
  auto* rig = camera->AddComponent<engine::CameraRig>();
  rig->orthographicSize = kCameraSize;
  // The rig needs the finished hero, whichever way it was made, so this comes after both branches.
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

// Remembers the resting place before Update begins to overwrite the position. Bobbing around a
// fixed point keeps the coin from drifting.
void SandboxCoinSpin::Start() {
  glm::vec3 p = transform().Position();
  home_ = {p.x, p.y};
}

// By the time this runs, Build has set the clip, loop and volume on the source.
void SandboxMusic::Start() {
  if (auto* source = GetComponent<engine::AudioSource>()) source->Play();
}

void SandboxCoinSpin::Update() {
  float t = static_cast<float>(world().time().TimeSinceStart());
  // Touching the coin collects it; it comes back a moment later so it can be tried again.
  if (auto* hero = Player::Controller::CharacterBase::instance()) {
    glm::vec3 h = hero->transform().Position();
    auto* sprite = GetComponent<engine::SpriteRenderer>();
    float halfHeight = Prefabs::HeroTemplates::kHeight / 2;
    // A box test against the resting place, not the bobbing one. Sideways it reaches a full tile
    // beyond the hero's radius, more than the coin's own half width of 0.6 tile, so a near miss
    // still collects.
    if (sprite && sprite->enabled() && std::abs(h.x - home_.x) < Prefabs::HeroTemplates::kRadius + Sandbox::kTile &&
        std::abs(h.y - home_.y) < halfHeight + Sandbox::kTile / 2) {
      // Hides the sprite and not the object, so Update keeps running and can bring the coin back.
      sprite->SetEnabled(false);
      // Collected at 10 seconds, it shows again from 13. A hero still standing there collects it
      // again on the next frame.
      hiddenUntil_ = t + 3;
      if (auto* sound = hero->GetComponent<engine::AudioSource>()) sound->PlayOneShot("CoinSound");
    }
    if (sprite && !sprite->enabled() && t >= hiddenUntil_) sprite->SetEnabled(true);
  }
  // Narrowing the sprite by the cosine looks like turning, with full width about once a second.
  // The floor of 0.15 keeps it from vanishing edge-on.
  float spin = std::max(0.15f, std::abs(std::cos(t * 3)));
  transform().SetLocalScale({spin, 1, 1});
  // Bobs half a unit up and down around home, one full cycle in about 2.5 seconds.
  transform().SetPosition({home_.x, home_.y + std::sin(t * 2.5f) * 0.5f, 0});
}

}  // namespace Valdrin::Maps
