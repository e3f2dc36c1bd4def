/*
 * Turns a section's data into live objects: colliders for the ground, trigger areas, sprites,
 * gameplay components and the scrolling background. RegisterSectionTemplates stores a build
 * function per section id, and running it calls BuildSection, which creates the parts under one
 * root and adds the controller last, because that looks up gates and the chest by name. Traps,
 * arenas and pickups are delegated to callbacks in SectionBuildContext; these must be set before a
 * section is built, or the part is skipped with a warning. The context's section list must be
 * ready too, since gates resolve their targets from it.
 */
#include "game/prefabs/SectionBuilder.h"

#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/camera/CameraRig.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/config/Layers.h"
#include "game/enemy/ColliderSensor.h"
#include "game/level/AbyssController.h"
#include "game/level/Elevator.h"
#include "game/level/Gate.h"
#include "game/level/MapDecorations.h"
#include "game/level/Parallax.h"
#include "game/level/SectionCatalog.h"
#include "game/level/SectionController.h"
#include "game/level/SectionGeometry.h"
#include "game/level/TileMapView.h"
#include "game/prefabs/DialoguePrefabs.h"
#include "game/prefabs/KrakenTemplates.h"
#include "game/prefabs/MapAnimations.h"
#include "game/ui/TutorialTriggers.h"

namespace Valdrin::Prefabs {

namespace {

using engine::GameObject;
using Maps::SectionData;
using Maps::WorldRect;
using Maps::FlowerAndGrassType;
using Maps::RoadJumpType;

// Drawing order of the map's parts; the hero and enemies draw between props and foreground.
constexpr int kBackgroundLayer = -100;
constexpr int kTilesLayer = 0;
constexpr int kPropsLayer = 5;
// Decorations: behind the tiles, behind the plants, and in front of the hero and enemies.
constexpr int kBackDecorationLayer = -1;
// One below the props, which puts decorations level with the gate doors, drawn at kPropsLayer - 1.
constexpr int kDecorationLayer = 4;
constexpr int kFrontDecorationLayer = 30;
// How far a cling area reaches out from a wall's face.
constexpr float kClingReach = 0.4f;

// `at` is in the section's coordinates, not relative to the parent: callers pass the same point
// for an object and for a child that sits on it. Adding the parent's position to it would shift
// the child twice.
GameObject* Child(GameObject& parent, std::string name, glm::vec2 at) {
  GameObject* o = parent.world().CreateObject(std::move(name), &parent);
  o->transform().SetPosition({at.x, at.y, 0});
  return o;
}

// The offset moves the box away from the object's own position. Objects that stand on a point use
// half the height, so that the box begins at their feet.
engine::BoxCollider* Box(GameObject& o, glm::vec2 size, glm::vec2 offset = {0, 0}, bool trigger = false) {
  auto* box = o.AddComponent<engine::BoxCollider>();
  box->size = size;
  box->offset = offset;
  box->isTrigger = trigger;
  return box;
}

// The default pivot is the bottom middle, so a picture stands on its object's position; pass
// {0.5f, 0.5f} to centre it or {0.5f, 1} to hang it below.
engine::SpriteRenderer* Sprite(GameObject& o, std::string id, glm::vec2 size, glm::vec2 pivot = {0.5f, 0},
                               int layer = kPropsLayer) {
  auto* s = o.AddComponent<engine::SpriteRenderer>();
  s->spriteId = std::move(id);
  s->size = size;
  s->pivot = pivot;
  s->sortingLayer = layer;
  return s;
}

// The object sits at the centre of the rectangle, so the box needs no offset. The result is a
// trigger: it reports contact and blocks nothing.
GameObject* Area(GameObject& parent, std::string name, const WorldRect& rect, int layer) {
  GameObject* o = Child(parent, std::move(name), rect.Center());
  o->layer = layer;
  Box(*o, rect.Size(), {0, 0}, true);
  return o;
}

// One view draws the tile map, while the colliders are separate objects without pictures.
// Neighbouring tiles are merged into spans first, so a run of ground gets one box instead of one
// per tile. The view holds on to the shared section data, which is why this builder takes the
// pointer.
void BuildTiles(GameObject& root, const std::shared_ptr<const SectionData>& s) {
  GameObject* tiles = Child(root, "Tiles", {0, 0});
  auto* view = tiles->AddComponent<Maps::TileMapView>();
  view->section = s;
  view->sortingLayer = kTilesLayer;
  for (auto& span : Maps::MergeTiles(*s, Maps::TileKind::Solid)) {
    WorldRect r = Maps::SpanRect(*s, span);
    GameObject* g = Child(*tiles, "Ground", r.Center());
    g->layer = Layers::Ground;
    Box(*g, r.Size());
  }
  for (auto& span : Maps::MergeTiles(*s, Maps::TileKind::OneWay)) {
    WorldRect r = Maps::SpanRect(*s, span);
    GameObject* g = Child(*tiles, "Platform", r.Center());
    g->layer = Layers::Ground;
    Box(*g, r.Size())->oneWay = true;
  }
  for (auto& span : Maps::MergeTiles(*s, Maps::TileKind::WallCling)) {
    WorldRect r = Maps::SpanRect(*s, span);
    GameObject* wall = Child(*tiles, "ClingWall", r.Center());
    wall->layer = Layers::Ground;
    Box(*wall, r.Size());
    // The hero clings when it touches a face: a thin area on each side, below the top.
    for (float side : {-1.0f, 1.0f}) {
      // Half the wall plus half the reach puts the strip flush against the face. For a wall 2 wide
      // centred at x 10, the strips are centred at 8.8 and 11.2, and the right one covers 11.0 to
      // 11.4.
      GameObject* face = Child(*wall, side < 0 ? "ClingLeft" : "ClingRight",
                               {r.Center().x + side * (r.Size().x + kClingReach) * 0.5f, r.Center().y});
      face->tag = "wallCling";
      face->layer = Layers::Trigger;
      Box(*face, {kClingReach, r.Size().y}, {0, 0}, true);
    }
  }
}

void BuildAbysses(GameObject& root, const SectionData& s) {
  for (size_t i = 0; i < s.abysses.size(); ++i) {
    const Maps::AbyssData& a = s.abysses[i];
    GameObject* abyss = Child(root, fmt::format("Abyss-{}", i), a.area.Center());
    GameObject* sensor = Area(*abyss, "Sensor", a.area, Layers::Trigger);
    // The sensor's mask names just the player's layer, so enemies and loose objects are not what
    // it looks for.
    sensor->AddComponent<ColliderSensor>()->includeLayers = engine::LayerBit(Layers::Player);
    GameObject* revive = Child(*abyss, "RivivePoint", a.playerRivivePosition);
    abyss->AddComponent<Maps::AbyssController>()->playerRivivePosition = revive;
  }
}

void BuildGates(GameObject& root, const SectionData& s) {
  auto& context = root.world().Get<SectionBuildContext>();
  auto& bridge = root.world().Get<Enviroments::GateBridgeRecord>().record;
  float ts = s.tileSize;
  // The first gate to wake up brings the hero in: the entry gate, else the first of the file.
  std::vector<const Maps::GateData*> ordered;
  for (auto& g : s.gates) ordered.push_back(&g);
  // Moves entry gates to the front and keeps the file's order within both groups. The gates are
  // created in this order, so an unstable sort could change which one wakes first.
  std::stable_partition(ordered.begin(), ordered.end(), [](const Maps::GateData* g) { return g->entry; });
  for (const Maps::GateData* gp : ordered) {
    const Maps::GateData& g = *gp;
    GameObject* o = Child(root, "Gate-" + g.name, g.posPlayerIn);
    o->layer = Layers::Trigger;
    // The box is three tiles high and raised by half of that, so it starts at the gate's floor
    // point.
    Box(*o, {ts, ts * 3}, {0, ts * 1.5f}, true);
    GameObject* door = Child(*o, "Door", g.posPlayerIn);
    Sprite(*door, "prop.gate", {ts * 2, ts * 3.5f}, {0.5f, 0}, kPropsLayer - 1);
    GameObject* fx = Child(*o, "Fx", g.posPlayerIn + glm::vec2(0, ts * 1.5f));
    auto* glow = Sprite(*fx, "fx.shield", {ts * 1.6f, ts * 2.8f}, {0.5f, 0.5f}, kPropsLayer);
    glow->color = engine::Color::Rgb(0xF2C14E, 0.6f);
    // Gates that bring the hero in show their light once it is out.
    fx->SetActive(!g.startLevel && !g.hideOnOut);
    GameObject* in = Child(*o, "PosPlayerIn", g.posPlayerIn);
    GameObject* out = Child(*o, "PosPlayerOut", g.posPlayerOut);
    auto* gate = o->AddComponent<Enviroments::Gate>();
    gate->posPlayerIn = in;
    gate->posPlayerOut = out;
    gate->startLevel = g.startLevel;
    gate->endLevel = g.endLevel;
    gate->landfall = g.landfall;
    gate->hideOnOut = g.hideOnOut;
    gate->gateBridge = &bridge;
    gate->fxGate = fx;
    // -1 stands for no next section. It results both from an empty name and from a name that the
    // level's list does not hold; the check below reports just the second case, and not for a gate
    // that ends the level, where the name is not needed.
    gate->nextSection = g.next.empty() ? -1 : Maps::SectionIndex(context.levelSections, g.next);
    if (!g.next.empty() && !g.endLevel && gate->nextSection < 0)
      root.world().log().Error("{}: {}: gate \"{}\" leads to \"{}\", which is not a section of this level", s.file,
                               g.source.where, g.name, g.next);
  }
}

// A jump-through platform object: a solid ground child and the trigger area around it.
GameObject* Platform(GameObject& parent, std::string name, glm::vec2 top, float width, float tileSize,
                     RoadJumpType jumpType, const std::string& sprite) {
  GameObject* o = Child(parent, std::move(name), top);
  o->layer = Layers::Trigger;
  // The trigger is two tiles high and raised by half a tile, so it reaches from half a tile below
  // the surface to one and a half above it. With a tile size of 1 and the surface at y 5, that is
  // 4.5 to 6.5.
  Box(*o, {width, tileSize * 2}, {0, tileSize * 0.5f}, true);
  GameObject* ground = Child(*o, "Ground", top);
  ground->layer = Layers::Ground;
  auto* solid = Box(*ground, {width, tileSize * 0.5f}, {0, -tileSize * 0.25f}, true);
  solid->oneWay = true;
  GameObject* visual = Child(*o, "Visual", top);
  // Pivoted at its top edge, so the picture hangs down from the surface the hero stands on.
  Sprite(*visual, sprite, {width, tileSize * 0.6f}, {0.5f, 1});
  auto* animation = o->AddComponent<Maps::JumpPlatformAnimation>();
  animation->jumpType = jumpType;
  animation->groundPlayer = solid;
  // Platforms of type None, which includes the elevators, get no animator, so their `animator`
  // field is not set here.
  if (jumpType != RoadJumpType::None) {
    auto* animator = o->AddComponent<engine::Animator>();
    animator->controller = JumpPlatformAnimations();
    // The animator sits on the platform but moves the picture's object, so the squash does not
    // scale the colliders.
    animator->target = visual;
    animation->animator = animator;
  }
  return o;
}

void BuildPlatformsAndElevators(GameObject& root, const SectionData& s) {
  for (size_t i = 0; i < s.jumpPlatforms.size(); ++i) {
    auto& p = s.jumpPlatforms[i];
    Platform(root, fmt::format("JumpPlatform-{}", i), p.position, p.width, s.tileSize, p.jumpType, "prop.jumpPad");
  }
  for (size_t i = 0; i < s.elevators.size(); ++i) {
    auto& e = s.elevators[i];
    // The end points are children of the root, not of the elevator. As its children they would
    // travel along with it and it could not reach them.
    GameObject* start = Child(root, fmt::format("Elevator-{}-Start", i), e.posStart);
    GameObject* end = Child(root, fmt::format("Elevator-{}-End", i), e.posEnd);
    GameObject* o = Platform(root, fmt::format("Elevator-{}", i), e.position, e.width, s.tileSize, RoadJumpType::None,
                             "prop.elevator");
    auto* body = o->AddComponent<engine::Rigidbody>();
    // The elevator is driven by its own component between the two points, so forces and gravity
    // must not move the body.
    body->isKinematic = true;
    body->useGravity = false;
    auto* elevator = o->AddComponent<Enviroments::Elevator>();
    elevator->posStart = start;
    elevator->posEnd = end;
    elevator->speed = e.speed;
    elevator->rb = body;
  }
}

std::string PlantSprite(FlowerAndGrassType type) {
  switch (type) {
    case FlowerAndGrassType::grass1:
    case FlowerAndGrassType::grass2:
      return "prop.grass";
    case FlowerAndGrassType::vine1:
    case FlowerAndGrassType::vine2:
      return "prop.vine";
    case FlowerAndGrassType::butterflies:
      return "prop.butterfly";
    // Types not listed above fall back to the flower picture, so a new plant type needs a case
    // here if it is to look different.
    default:
      return "prop.flower";
  }
}

void BuildPlants(GameObject& root, const SectionData& s) {
  float ts = s.tileSize;
  for (size_t i = 0; i < s.plants.size(); ++i) {
    auto& p = s.plants[i];
    GameObject* o = Child(root, fmt::format("Plant-{}", i), p.position);
    o->layer = Layers::Trigger;
    Box(*o, {ts, ts}, {0, ts * 0.5f}, true);
    GameObject* visual = Child(*o, "Visual", p.position);
    // Butterflies take a different path: a half-tile picture and a particle burst instead of the
    // swaying animator. The component therefore receives either `butterfliesFx` or `animator`, not
    // both.
    bool butterflies = p.type == FlowerAndGrassType::butterflies;
    Sprite(*visual, PlantSprite(p.type), butterflies ? glm::vec2(ts * 0.5f) : glm::vec2(ts, ts * 1.2f));
    auto* plant = o->AddComponent<Maps::FlowerAndGrassAnimation>();
    plant->type = p.type;
    if (butterflies) {
      GameObject* fxObject = Child(*o, "Butterflies", p.position + glm::vec2(0, ts * 0.5f));
      auto* fx = fxObject->AddComponent<engine::ParticleSystem>();
      fx->burstCount = 5;
      fx->lifetime = 2.5f;
      fx->startSpeed = 2 * ts;
      fx->flutter = 6 * ts;
      fx->size = ts * 0.3f;
      fx->color = engine::Color::Rgb(0x9BE7FF);
      fx->sortingLayer = kPropsLayer + 1;
      plant->butterfliesFx = fx;
    } else {
      auto* animator = o->AddComponent<engine::Animator>();
      animator->controller = PlantAnimations();
      animator->target = visual;
      plant->animator = animator;
    }
  }
}

void BuildDecorations(GameObject& root, const SectionData& s) {
  for (size_t i = 0; i < s.decorations.size(); ++i) {
    const Maps::DecorationData& d = s.decorations[i];
    GameObject* o = Child(root, fmt::format("Decoration-{}", i), d.position);
    int layer = kDecorationLayer;
    if (d.depth == Maps::DecorationDepth::back) layer = kBackDecorationLayer;
    if (d.depth == Maps::DecorationDepth::front) {
      layer = kFrontDecorationLayer;
      // Foreground pieces also get this component, which the other two depths do without.
      o->AddComponent<Enviroments::ForegroundTop>();
    }
    auto* sprite = Sprite(*o, d.sprite, d.size, {0.5f, 0}, layer);
    sprite->flipX = d.flipX;
    // Later decorations draw over earlier ones at the same depth, as written in the file.
    sprite->orderInLayer = static_cast<int>(i);
  }
}

void BuildMarkersAndAreas(GameObject& root, const SectionData& s) {
  float ts = s.tileSize;
  for (auto& e : s.enemies) {
    // Creates a marker with the enemy's type, not the enemy itself. It has its own layer, and its
    // box stands two tiles high on the position.
    GameObject* o = Child(root, fmt::format("EnemyPosition-{}", EnumName(e.enemyType)), e.position);
    o->layer = Layers::EnemyMarker;
    Box(*o, {ts, ts * 2}, {0, ts}, true);
    o->AddComponent<Maps::EnemyPosition>()->enemyType = e.enemyType;
  }
  for (size_t i = 0; i < s.tutorials.size(); ++i) {
    auto& t = s.tutorials[i];
    GameObject* o = Area(root, fmt::format("Tutorial-{}", i), t.area, Layers::Trigger);
    switch (t.kind) {
      case Maps::TutorialTriggerKind::jump:
        o->AddComponent<Tutorials::JumpTutorialTrigger>();
        break;
      case Maps::TutorialTriggerKind::reload:
        o->AddComponent<Tutorials::ReloadTutorialTrigger>();
        break;
      case Maps::TutorialTriggerKind::shootAndSkill:
        o->AddComponent<Tutorials::ShootAndSkillTrigger>();
        break;
    }
  }
  BuildSectionDialogues(root, s);
  auto& context = root.world().Get<SectionBuildContext>();
  engine::Log& log = root.world().log();
  for (size_t i = 0; i < s.traps.size(); ++i) {
    // The area is created before the callback is checked, so a section built without traps still
    // has the trigger object, with no trap behaviour added by this function.
    GameObject* o = Area(root, fmt::format("Trap-{}", i), s.traps[i].area, Layers::Trigger);
    if (context.trapBuilder)
      context.trapBuilder(*o, s.traps[i]);
    else
      log.Warning("{}: {}: the trap is not built (no traps in this build)", s.file,
                  s.traps[i].source.where);
  }
  for (size_t i = 0; i < s.woodFallings.size(); ++i)
    KrakenTemplates::BuildWoodFallingArea(
        *Area(root, fmt::format("WoodFalling-{}", i), s.woodFallings[i].area, Layers::Trigger),
        s.woodFallings[i]);
  for (size_t i = 0; i < s.arenas.size(); ++i) {
    GameObject* o = Child(root, fmt::format("Arena-{}", i), s.arenas[i].trigger.Center());
    if (context.arenaBuilder)
      context.arenaBuilder(*o, s.arenas[i], root);
    else
      log.Warning("{}: {}: the arena is not built (no enemy waves in this build)", s.file, s.arenas[i].source.where);
  }
  // Shared by loose pickups and chest contents, so both get the same warning when no pickup
  // callback is set.
  auto pickup = [&](GameObject& parent, const Maps::PickupData& p) {
    if (context.pickupBuilder)
      context.pickupBuilder(parent, p);
    else
      log.Warning("{}: {}: the {} pickup is not built (no pickups in this build)", s.file, p.source.where,
                  EnumName(p.itemType));
  };
  for (auto& p : s.pickups) pickup(root, p);
  if (s.chest) {
    GameObject* chest = Child(root, "Chest", s.chest->position);
    Sprite(*chest, "prop.crate", {ts * 1.5f, ts * 1.2f});
    // The contents become children of the chest, stacked one tile apart above it: with a tile size
    // of 1 they hang 1.8, 2.8 and 3.8 over its position.
    for (size_t i = 0; i < s.chest->contents.size(); ++i)
      pickup(*chest, {s.chest->source, s.chest->position + glm::vec2(0, ts * (1.8f + static_cast<float>(i))),
                      s.chest->contents[i]});
  }
}

void BuildBackground(GameObject& root, const SectionData& s) {
  if (s.parallax.empty()) return;
  engine::World& world = root.world();
  GameObject* background = Child(root, "Background", {0, 0});
  // Layers start where they would be had the camera always followed them, so a section built
  // while the camera is elsewhere (the hero waits outside the map) lines up once it arrives.
  float cameraX = s.Width() * 0.5f;
  // Without a main camera the middle of the section is used. With one, the parallax camera's
  // recorded x takes precedence over the transform's.
  if (engine::Camera* main = world.Get<engine::Renderer>().MainCamera()) {
    cameraX = main->transform().Position().x;
    if (auto* pc = main->GetComponent<Enviroments::ParallaxCamera>()) cameraX = pc->oldPositionX;
  }
  float viewWidth = s.cameraSize * 2 * 2.4f;
  for (size_t i = 0; i < s.parallax.size(); ++i) {
    const Maps::ParallaxLayerData& l = s.parallax[i];
    float f = l.parallaxFactor;
    // Blends between the section's middle and the camera by the factor. For a section 60 wide and
    // a camera at 40, factor 0 gives 30, factor 0.5 gives 35 and factor 1 gives 40.
    float x = s.Width() * 0.5f * (1 - f) + f * cameraX;
    GameObject* layer = Child(*background, l.name, {x, l.position.y});
    layer->AddComponent<Enviroments::ParallaxLayer>()->parallaxFactor = f;
    // Pieces keep the picture's own proportions (known once the front end has drawn it).
    float aspect = 2;
    // If the size is unknown or the height is zero, the aspect stays 2; the height check also
    // avoids a division by zero.
    if (auto size = world.Get<engine::UiSystem>().SpriteSize(l.sprite); size && size->y > 0) aspect = size->x / size->y;
    float pieceWidth = l.size.y * aspect;
    float pieceHeight = l.size.y;
    // Covers the distance the layer slides against the camera plus two view widths. With width 60,
    // factor 0.5, view width 24 and pieces 20 wide, that is (30 + 48) / 20, rounded up to 4.
    int pieces = std::max(1, static_cast<int>(std::ceil((std::abs(1 - f) * s.Width() + viewWidth * 2) / pieceWidth)));
    if (f == 1) {
      // A layer that moves with the camera (the sky) is one piece wide enough for the widest
      // view: repeated, its seam and a second moon would stand still on screen.
      pieceWidth = std::max(pieceWidth, viewWidth);
      // The height follows the widened piece so that the picture is not stretched: at aspect 2, a
      // piece widened from 20 to 24 becomes 12 high.
      pieceHeight = pieceWidth / aspect;
      pieces = 1;
    }
    for (int p = 0; p < pieces; ++p) {
      // Spreads the pieces evenly around the layer's x: four pieces 20 wide sit at -30, -10, 10
      // and 30 from it, edge to edge.
      float px = x + (static_cast<float>(p) - (static_cast<float>(pieces) - 1) * 0.5f) * pieceWidth;
      GameObject* piece = Child(*layer, "Piece", {px, l.position.y});
      auto* sprite = Sprite(*piece, l.sprite, {pieceWidth, pieceHeight}, {0.5f, 0.5f}, kBackgroundLayer);
      // Layers listed later in the data draw over earlier ones, so the sky belongs at the front of
      // the list.
      sprite->orderInLayer = static_cast<int>(i);
    }
  }
  // Records the camera x the layout was made for, the same value used for the layers above; the
  // two must agree.
  background->AddComponent<Enviroments::ParallaxBackground>()->placedForCameraX = cameraX;
}

}  // namespace

// Expects a non-null section and dereferences it at once. The gates must be built before the
// lookups below, which rely on the names given there: "Gate-" plus the gate's name, "PosPlayerOut"
// and "Chest". Renaming one of those objects breaks its lookup without an error.
void BuildSection(GameObject& root, std::shared_ptr<const SectionData> section) {
  const SectionData& s = *section;
  BuildTiles(root, section);
  BuildAbysses(root, s);
  BuildGates(root, s);
  BuildPlatformsAndElevators(root, s);
  BuildPlants(root, s);
  BuildDecorations(root, s);
  BuildMarkersAndAreas(root, s);
  BuildBackground(root, s);
  GameObject* left = Child(root, "LeftSideMap", s.leftSideMap);
  GameObject* right = Child(root, "RightSideMap", s.rightSideMap);
  auto* controller = root.AddComponent<Maps::SectionController>();
  controller->leftSideMap = left;
  controller->rightSideMap = right;
  controller->cameraSize = s.cameraSize;
  glm::vec3 origin = root.transform().Position();
  controller->mapMin = {origin.x, origin.y};
  controller->mapMax = controller->mapMin + glm::vec2(s.Width(), s.Height());
  // The level's start gate, else the first gate: where the hero will appear.
  for (const auto& g : s.gates) {
    engine::Transform* out = root.transform().Find("Gate-" + g.name + "/PosPlayerOut");
    // The first gate found fills the empty field, and a later start gate replaces it, after which
    // the loop stops. With gates A, B and C where C starts the level, A is taken first and C wins.
    if (out && (g.startLevel || !controller->cameraStart)) controller->cameraStart = &out->gameObject();
    if (out && g.startLevel) break;
  }
  if (GameObject* chest = root.transform().Find("Chest") ? &root.transform().Find("Chest")->gameObject() : nullptr)
    controller->chest = chest;
  if (s.fixedCamera) {
    GameObject* fixed = Child(root, "FixCamera", s.fixedCamera->position);
    // The camera object is left inactive and handed to the controller, so building a section does
    // not by itself change the view.
    fixed->SetActive(false);
    fixed->AddComponent<engine::CameraRig>()->orthographicSize = s.fixedCamera->size;
    controller->isFixCamera = true;
    controller->fixCamera = fixed;
  }
}

void RegisterSectionTemplates(engine::World& world, const Maps::SectionCatalog& catalog) {
  auto& templates = world.Get<engine::Templates>();
  for (const std::string& id : catalog.Ids()) {
    // Each template owns one copy of its data through the captured pointer, so it does not depend
    // on the catalog staying alive, and repeated builds of a section share that copy.
    auto data = std::make_shared<const SectionData>(*catalog.Find(id));
    templates.Register(id, [data](GameObject& root) { BuildSection(root, data); });
  }
}

}  // namespace Valdrin::Prefabs
