/*
 * Builds the picture of the game that the bot decides from. StartAutoPlayer loads the section maps
 * and installs a closure as the AutoPlayer's eyes; a call to it returns a fresh BotView. The
 * closure looks at the game state first and, during play, fills the view in turn from the popups,
 * the hero and the section on screen. The maps and a Sight cache live as long as the closure, so
 * costly scene searches are not repeated in every call.
 */
#include "game/wiring/BotEyes.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "game/bot/AutoPlayer.h"
#include "game/core/GameManager.h"
#include "game/core/ui/UIManager.h"
#include "game/enemy/EnemyBase.h"
#include "game/enemy/boss/LegBoss.h"
#include "game/level/Elevator.h"
#include "game/level/Gate.h"
#include "game/level/Item.h"
#include "game/level/LevelController.h"
#include "game/level/SectionCatalog.h"
#include "game/level/SectionWatch.h"
#include "game/player/CharacterBase.h"
#include "game/ui/menus/GameMenus.h"
#include "game/ui/menus/PopUpSelectBooster.h"
#include "game/ui/menus/PopupRevive.h"
#include "game/ui/menus/PopupTry.h"

namespace Valdrin {

namespace {

using Bot::BotView;
using SectionMaps = std::map<std::string, std::shared_ptr<const Maps::SectionData>, std::less<>>;

// A window the player can see and press: shown, and not fading in or out.
bool Open(const engine::Ref<Tessary::UI::Window>& w) {
  // Activity is tested through the whole hierarchy, so a window under a hidden parent counts as
  // closed.
  if (!w || !w->gameObject().activeInHierarchy()) return false;
  auto* group = w->GetComponent<engine::CanvasGroup>();
  // A window without a CanvasGroup counts as open once it is active. With one, an alpha of exactly
  // 0.5 is still closed.
  return !group || (group->interactable && group->alpha > 0.5f);
}

// Overwrites the Playing screen that the caller has already set, so it has to run after that
// assignment. With no open popup of these three kinds the view stays as it was.
void SeeWindows(engine::World& world, const GameManager& gm, BotView& view) {
  Tessary::UI::UIManager* ui = gm.uiManager.Get();
  if (!ui) return;
  for (auto& w : ui->m_PopUp) {
    if (!Open(w)) continue;
    // The hero trial ends the search, so it wins over any other open popup. The two kinds below do
    // not return, so the later one in the list decides.
    if (dynamic_cast<UI::PopupTry*>(w.Get())) {
      view.screen = Bot::Screen::Popup;
      view.popup = Bot::PopupKind::HeroTrial;
      return;
    }
    if (auto* booster = dynamic_cast<UI::PopUpSelectBooster*>(w.Get())) {
      SeeBoosterChoice(world, *booster, view);
    } else if (dynamic_cast<UI::PopupRevive*>(w.Get())) {
      view.screen = Bot::Screen::Popup;
      view.popup = Bot::PopupKind::Other;
    }
  }
}

// Without an active hero view.hero is left untouched, so the bot can tell that there is nobody to
// steer.
void SeeHero(engine::World& world, BotView& view) {
  auto* hero = Player::Controller::CharacterBase::instance();
  if (!hero || !hero->gameObject().activeInHierarchy()) return;
  Bot::HeroSeen seen;
  glm::vec3 feet = hero->transform().Position() + hero->feetOffset;
  seen.feet = {feet.x, feet.y};
  seen.velocity = {hero->velocity.x, hero->velocity.y};
  seen.grounded = hero->controller && hero->controller->isGrounded();
  seen.clinging = hero->IsClinging;
  // Crouching is held as an end time: with an end at 12.5 s the hero still crouches at 12.0 s and
  // no longer at 12.5 s.
  seen.crouching = hero->forceCrouchEndTime > static_cast<float>(world.time().TimeSinceStart());
  seen.facingRight = !hero->IsFlip;
  // Being alive is not enough: either of the two blocking flags also takes the controls away.
  seen.underControl = !hero->disableControl && !hero->noAction && hero->Alive();
  seen.hp = hero->CurrentHp;
  seen.hpMax = hero->Hp;
  auto& data = hero->characterData;
  // The movement figures are read from the live hero in each call, so a changed run speed reaches
  // the bot's next view.
  seen.motion.runSpeed = hero->RunSpeed;
  seen.motion.jumpSpeed = data.jumpSpeed;
  seen.motion.clingJumpSpeed = data.jumpClingSpeed;
  seen.motion.dashSpeed = data.dashSpeed;
  seen.motion.dashSeconds = data.dashDuration;
  // The sign is dropped, so the bot gets a positive downward pull: a world gravity of -10 with a
  // scale of 3 gives 30.
  seen.motion.gravity = std::abs(world.Get<engine::Physics>().gravity.y) * data.gravityScale;
  if (hero->controller) {
    seen.motion.halfWidth = hero->controller->radius;
    seen.motion.height = hero->controller->height;
  }
  view.hero = seen;
}

// What the eyes keep between frames: the pieces of the section on screen, found once per
// section, and the enemies and pickups, looked over every few frames (a player's glance).
struct Sight {
  // The level's controller, found once: looking it up every frame cast every component of the
  // scene.
  engine::Ref<Maps::LevelController> level;
  // The section object that the elevators and gates below belong to; a different current section
  // makes SeeSection collect them again.
  engine::Ref<engine::GameObject> root;
  // Indexed like the section map's elevators; a slot stays null when no object carries its number.
  std::vector<engine::Ref<Enviroments::Elevator>> elevators;
  std::vector<engine::Ref<Enviroments::Gate>> gates;
  // Positions copied at the last glance, so they can be up to three calls old.
  std::vector<glm::vec2> enemies;
  std::vector<glm::vec2> pickups;
  std::vector<Bot::StrikeSeen> strikes;
  // Calls since the section was entered. Setting it to 0 forces a glance in the same call.
  int frame = 0;
};

// A larger value saves scene searches but lets the bot act on older enemy, strike and pickup
// positions.
constexpr int kGlanceFrames = 4;

// Works from the whole level down to the current section, returning early with what it has. A
// level between sections therefore still yields its section list and maps.
void SeeSection(engine::World& world, const SectionMaps& maps, Sight& sight, BotView& view) {
  if (!sight.level || !sight.level->gameObject().activeInHierarchy())
    sight.level = world.FindObjectOfType<Maps::LevelController>();
  Maps::LevelController* level = sight.level.Get();
  if (!level) return;
  view.levelSections = level->listSection;
  // A section reloaded by --watch is seen as it is now.
  auto* watch = world.TryGet<Maps::SectionWatch>();
  // A map from the watcher goes before the one loaded at the start. An id known to neither gives
  // null.
  auto mapOf = [&](const std::string& id) -> std::shared_ptr<const Maps::SectionData> {
    if (watch)
      if (auto live = watch->Current(id)) return live;
    auto it = maps.find(id);
    return it == maps.end() ? nullptr : it->second;
  };
  // A null is pushed for an unknown id too, which keeps levelMaps in step with levelSections index
  // by index.
  for (auto& id : view.levelSections) view.levelMaps.push_back(mapOf(id));
  if (!level->currentSection) return;
  engine::GameObject& root = level->currentSection->gameObject();
  // The section object's name doubles as its id in the catalog.
  view.section = mapOf(root.name);
  if (!view.section) return;
  if (sight.root.Get() != &root) {
    sight.root = &root;
    sight.elevators.assign(view.section->elevators.size(), nullptr);
    for (auto* elevator : root.GetComponentsInChildren<Enviroments::Elevator>(true)) {
      const std::string& name = elevator->gameObject().name;  // "Elevator-<index>"
      size_t dash = name.rfind('-');
      // "Elevator-2" gives index 2. A name without a dash gets the slot count, which the range
      // test below rejects.
      size_t index = dash == std::string::npos ? sight.elevators.size()
                                               : std::strtoul(name.c_str() + dash + 1, nullptr, 10);
      if (index < sight.elevators.size()) sight.elevators[index] = elevator;
    }
    sight.gates.clear();
    for (auto* gate : root.GetComponentsInChildren<Enviroments::Gate>(true))
      sight.gates.push_back(gate);
    sight.frame = 0;
  }
  // The counter is raised after the test, so glances fall on calls 0, 4, 8 and so on, and the
  // first call in a new section looks at once.
  if (sight.frame++ % kGlanceFrames == 0) {
    sight.enemies.clear();
    for (auto* enemy : world.FindObjectsOfType<Enemy::EnemyBase>())
      if (!enemy->IsDead()) {
        glm::vec3 p = enemy->transform().Position();
        sight.enemies.push_back({p.x, p.y});
      }
    sight.strikes.clear();
    for (auto* leg : world.FindObjectsOfType<Enemy::LegBoss>()) {
      glm::vec3 p = leg->transform().Position();
      // The boss's leg is passed on with its radius, so the bot knows how wide the strike is and
      // not just where.
      sight.strikes.push_back({{p.x, p.y}, leg->radius});
    }
    sight.pickups.clear();
    for (auto* item : world.FindObjectsOfType<Item>()) {
      glm::vec3 p = item->transform().Position();
      sight.pickups.push_back({p.x, p.y});
    }
  }
  view.enemies = sight.enemies;
  view.strikes = sight.strikes;
  view.pickups = sight.pickups;
  // A missing elevator is reported at the origin rather than skipped, since skipping it would
  // shift the index of those after it.
  for (auto& elevator : sight.elevators) {
    glm::vec3 p = elevator ? elevator->transform().Position() : glm::vec3(0);
    view.elevators.push_back({p.x, p.y});
  }
  // Reports just the inactive gates whose name starts with "Gate-", by the rest of the name:
  // "Gate-3" becomes "3". This is checked in every call, so a gate that opens or shuts shows
  // without waiting for a glance.
  for (auto& gate : sight.gates)
    if (gate && !gate->gameObject().activeInHierarchy() &&
        gate->gameObject().name.rfind("Gate-", 0) == 0)
      view.hiddenGates.push_back(gate->gameObject().name.substr(5));
}

}  // namespace

void SeeBoosterChoice(engine::World& world, const UI::PopUpSelectBooster& popup,
                      Bot::BotView& view) {
  view.screen = Bot::Screen::Popup;
  view.popup = Bot::PopupKind::BoosterChoice;
  // One visible card switched on is enough. The flag is set here but not cleared, so the view must
  // come in fresh.
  for (auto& card : popup.boosterSelectViews)
    if (card && card->gameObject().activeInHierarchy() && card->toggle && card->toggle->isOn())
      view.boosterCardOn = true;
  // The focus outline shows on the button.
  auto* ui = world.TryGet<engine::UiSystem>();
  view.continueFocused = ui && popup.continueButton &&
                         popup.continueButton->gameObject().activeInHierarchy() &&
                         ui->Focused() == popup.continueButton.Get();
}

void StartAutoPlayer(engine::World& world, const std::string& assetsDir) {
  auto catalog = Maps::SectionCatalog::LoadFolder(std::filesystem::path(assetsDir) / "sections");
  auto maps = std::make_shared<SectionMaps>();
  // The sections are copied out because the catalog is local to this function, while the eyes go
  // on reading the maps.
  for (const std::string& id : catalog.Ids())
    (*maps)[id] = std::make_shared<const Maps::SectionData>(*catalog.Find(id));
  auto sight = std::make_shared<Sight>();
  // Both pointers are captured by value, so the closure shares ownership of the maps and the
  // cache.
  world.Get<Bot::AutoPlayer>().eyes = [maps, sight](engine::World& w) {
    BotView view;
    GameManager* gm = GameManager::Existing();
    if (!gm) return view;
    // A finished level is reported before anything else is looked at, so a window or hero still
    // present cannot hide the result.
    if (gm->CurrentGameState == GameState::win || gm->CurrentGameState == GameState::lose) {
      view.screen = Bot::Screen::Over;
      view.won = gm->CurrentGameState == GameState::win;
      view.stars = gm->CurrentLevelStarCount;
      return view;
    }
    // In any other state the view goes back with its default screen.
    if (gm->CurrentGameState != GameState::gamePlay) return view;
    view.screen = Bot::Screen::Playing;
    SeeWindows(w, *gm, view);
    SeeHero(w, view);
    SeeSection(w, *maps, *sight, view);
    return view;
  };
}

bool AutoPlayerFinished(engine::World& world) {
  return world.Get<Bot::AutoPlayer>().finished();
}

}  // namespace Valdrin
