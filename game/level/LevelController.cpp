/*
 * Drives a level from its first section to the last. StartLevel reads the chosen act and level
 * from the host and DataManager, builds section 0 and asks for a transition; InstantiateCharacter
 * then creates the hero and initialises that section. Later sections arrive through the crossGate
 * event, with StartSection swapping them during a transition. Enemy deaths and pickups also come
 * in as events and become drops, currency or hero items. currentSection and listIndexSection carry
 * the state from one section to the next.
 */
#include "game/level/LevelController.h"

#include "game/core/RunReport.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/SpawnService.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"
#include "game/config/EnumNames.h"
#include "game/config/StaticValue.h"
#include "game/core/Extentions.h"
#include "game/data/DataManager.h"
#include "game/level/Gate.h"
#include "game/level/LevelEvents.h"
#include "game/level/LevelHero.h"
#include "game/level/LevelHost.h"
#include "game/level/PickupFactory.h"
#include "game/prefabs/SectionBuilder.h"

namespace Valdrin::Maps {

namespace {

using Tessary::DesignPatterns::Observers::EventCallback;

// Looked up afresh on each call and null when the world has no DataManager, so callers test the
// result.
Tessary::Data::DataManager* Data(engine::World& world) {
  return world.FindObjectOfType<Tessary::Data::DataManager>();
}

// OnEnemyDie takes its drops from this pool and StartSection empties it, so a drop left lying does
// not follow the hero into the next section.
constexpr std::string_view kSpawnPool = "SpawnObj";

}  // namespace

void LevelController::Start() {
  Listen(true);
  StartLevel();
}

void LevelController::OnDestroy() {
  Listen(false);
}

// listening_ makes repeated calls with the same value harmless. The callbacks are bound anew on
// both paths, so removal relies on a fresh binding matching the one registered earlier.
void LevelController::Listen(bool on) {
  auto* bus = LevelEvents(world());
  if (!bus || listening_ == on) return;
  listening_ = on;
  std::pair<EventID, EventCallback> listeners[] = {
      {EventID::gotItem, EventCallback::Bind(this, &LevelController::OnGotItem)},
      {EventID::enemyDie, EventCallback::Bind(this, &LevelController::OnEnemyDie)},
      {EventID::crossGate, EventCallback::Bind(this, &LevelController::OnCrossGate)},
  };
  for (auto& [id, callback] : listeners) {
    if (on)
      bus->RegisterListener(id, callback);
    else
      bus->RemoveListener(id, callback);
  }
}

void LevelController::StartLevel() {
  ILevelHost* host = CurrentLevelHost(world());
  auto* data = Data(world());
  if (!host || !data) {
    world().log().Error("LevelController: no {} to start the level with",
                        host ? "DataManager" : "level host");
    return;
  }
  currentLevel = host->LevelSelected();
  currentAct = host->ActSelected();
  if (!startGateBridge) startGateBridge = &world().Get<Enviroments::GateBridgeRecord>().record;
  // Set before the first section is built, because its gates read the flag when they start. The
  // level's opening thus uses the same walk out of a gate as a crossing does.
  startGateBridge->crossGate = true;
  // The act is tested before it is used to index actSOs for the level count; both numbers count
  // from zero.
  if (currentAct < 0 || currentAct >= static_cast<int>(data->actSOs.size()) || currentLevel < 0 ||
      currentLevel >=
          static_cast<int>(data->actSOs[static_cast<size_t>(currentAct)].levels.size())) {
    world().log().Error("LevelController: there is no level {} in act {}", currentLevel,
                        currentAct);
    return;
  }
  const Datas::LevelSo& level =
      data->actSOs[static_cast<size_t>(currentAct)].levels[static_cast<size_t>(currentLevel)];
  listSection = level.listSection;
  heroItems_ = level.heroItems;
  currentSection = CreateSection(0);
  // Section 0 counts as visited from the start, so coming back to it later through StartSection
  // brings no chest.
  listIndexSection.push_back(0);
  if (currentSection) currentSection->FrameStart(virtualCamera.Get());
  // The transition popup outlives the level: its action must not run for a level left meanwhile.
  engine::Ref<LevelController> self = this;
  auto whenDark = [self] {
    if (self) self->OnTransitionComplete();
  };
  if (!CanShowPopupAct(currentLevel, currentAct)) {
    host->ShowTransition(whenDark);
    return;
  }
  // CanShowPopupAct looks for the key and ignores its value, so writing it here keeps the act
  // title from showing again on a later start.
  world().Get<engine::Preferences>().SetInt(fmt::format("ShowAct{}", currentAct), 1);
  host->ShowActPopup(data->actSOs[static_cast<size_t>(currentAct)].actName);
  Tessary::Utilities::Extentions::StartDelayAction(this, 2, [this, whenDark] {
    // The host is fetched again, as it may have gone during the 2 s delay.
    if (ILevelHost* h = CurrentLevelHost(world())) {
      h->CloseAllPopups();
      h->ShowTransition(whenDark);
    }
  });
}

// Only an act's first level can show the title. For act 1 the key is "ShowAct1".
bool LevelController::CanShowPopupAct(int level, int act) const {
  return level == 0 && !world().Get<engine::Preferences>().HasKey(fmt::format("ShowAct{}", act));
}

// Offers a trial hero on the listed levels if that hero is still locked. Nova is tested first; on
// a level in both lists, SergeantSteel is offered once Nova is unlocked. With nothing to offer the
// selected hero is created straight away, otherwise creation waits for the answer.
void LevelController::TryCharacter() {
  auto* data = Data(world());
  ILevelHost* host = CurrentLevelHost(world());
  if (!data || !host) return;
  int level = data->CurrentLevel;
  auto offers = [level](const std::vector<int>& list) {
    return std::find(list.begin(), list.end(), level) != list.end();
  };
  CharacterType trial = CharacterType::None;
  if (offers(levelShowTryChar2) && !data->HasUnlockCharacter(CharacterType::Nova))
    trial = CharacterType::Nova;
  else if (offers(levelShowTryChar3) && !data->HasUnlockCharacter(CharacterType::SergeantSteel))
    trial = CharacterType::SergeantSteel;
  if (trial == CharacterType::None) {
    InstantiateCharacter();
    return;
  }
  host->CloseAllPopups();
  host->ShowTryCharacter(trial, [ref = engine::Ref<LevelController>(this)](CharacterType answer) {
    if (ref) ref->OnTryCharacter(answer);
  });
}

// An answer of None leaves the host's selection as it was, so the player's own hero is created.
void LevelController::OnTryCharacter(CharacterType type) {
  if (type != CharacterType::None)
    if (ILevelHost* host = CurrentLevelHost(world())) host->SetCharacterSelected(type);
  InstantiateCharacter();
}

// The hero is created and given its start items before the section is initialised. Its actions
// stay disabled until the entry gate has walked it out and enables them. With an empty template
// name no hero is created here, yet the section is still initialised.
void LevelController::InstantiateCharacter() {
  auto* data = Data(world());
  ILevelHost* host = CurrentLevelHost(world());
  if (!data || !host) return;
  std::string heroTemplate = data->GetCharacterTemplate(host->CharacterSelected());
  if (!heroTemplate.empty())
    world().Get<engine::Templates>().Instantiate(heroTemplate, kHeroWaitingPosition);
  if (ILevelHero* hero = CurrentHero(world())) {
    hero->SetStartItems(heroItems_);
    hero->DisableAction();
  }
  if (currentSection) currentSection->InitSection(virtualCamera.Get(), true);
}

SectionController* LevelController::CreateSection(int index) {
  if (index < 0 || index >= static_cast<int>(listSection.size())) {
    world().log().Error("LevelController: level {} of act {} has no section {}", currentLevel,
                        currentAct, index);
    return nullptr;
  }
  // Filled in before Instantiate, so the list is in place while the section is being built.
  world().Get<Prefabs::SectionBuildContext>().levelSections = listSection;
  const std::string& id = listSection[static_cast<size_t>(index)];
  engine::GameObject* root = world().Get<engine::Templates>().Instantiate(id);
  SectionController* section = root ? root->GetComponent<SectionController>() : nullptr;
  if (!section) world().log().Error("LevelController: section \"{}\" could not be built", id);
  return section;
}

void LevelController::OnCrossGate(engine::Component*, const std::any& payload) {
  // The pointer form of any_cast gives null for a payload that is not an int, and such an event is
  // ignored.
  const int* index = std::any_cast<int>(&payload);
  if (!index) return;
  // Detached first: StartSection destroys the old section's object, and a hero parented to
  // something inside it would go too.
  if (engine::GameObject* hero = CurrentHeroObject(world())) hero->transform().SetParent(nullptr);
  StartSection(*index);
}

void LevelController::StartSection(int indexSection) {
  ILevelHost* host = CurrentLevelHost(world());
  if (!host) return;
  // The swap runs inside the transition's action, which may come after this controller has gone,
  // hence the Ref. The old section and the pooled objects are cleared before the new section is
  // built, so the clearing cannot touch anything the new one spawns.
  host->ShowTransition([ref = engine::Ref<LevelController>(this), indexSection] {
    if (!ref) return;
    engine::World& world = ref->world();
    if (ref->currentSection) world.Destroy(&ref->currentSection->gameObject());
    world.Get<engine::SpawnService>().DespawnAll(kSpawnPool);
    ref->currentSection = ref->CreateSection(indexSection);
    auto& visited = ref->listIndexSection;
    // A chest comes with the first visit only. Going from section 0 to 1 finds {0} and gives one,
    // leaving {0, 1}; returning to 0 gives none.
    bool haveChest = std::find(visited.begin(), visited.end(), indexSection) == visited.end();
    if (haveChest) visited.push_back(indexSection);
    if (ref->currentSection) ref->currentSection->InitSection(ref->virtualCamera.Get(), haveChest);
  });
}

// Draws once for whether anything drops and, if so, a second time for what it is.
std::optional<ItemType> LevelController::RollDrop(engine::Random& random) {
  using Valdrin::StaticValue;
  if (random.Range(0, 100) >= StaticValue::dropItemRate) return std::nullopt;
  int e = random.Range(0, 100);
  std::pair<int, ItemType> ranges[] = {
      {StaticValue::coinRate, ItemType::coin},
      {StaticValue::healthRate, ItemType::health},
      {StaticValue::mysticRate, ItemType::mysticScroll},
      {StaticValue::shieldRate, ItemType::shield},
      {StaticValue::molotovRate, ItemType::molotov},
      {StaticValue::freezeBombRate, ItemType::freezeBomb},
      {StaticValue::invisibleRate, ItemType::invisibilityCloak},
  };
  // The rates are widths of bands laid end to end. If the first two were 40 and 20, a draw of 45
  // would miss the first, become 5 and land in the second, giving health.
  for (auto& [width, type] : ranges) {
    if (e < width) return type;
    e -= width;
  }
  // Reached when the widths add up to no more than the draw, so the cloak also takes whatever
  // share the rates leave over.
  return ItemType::invisibilityCloak;
}

void LevelController::OnEnemyDie(engine::Component*, const std::any& payload) {
  std::optional<ItemType> drop = RollDrop(world().random());
  if (!drop) return;
  glm::vec3 at{0, 0, 0};
  // A death event without a position drops its item at the origin.
  if (auto* p = std::any_cast<glm::vec3>(&payload)) at = *p;
  engine::GameObject* item =
      world().Get<engine::SpawnService>().Spawn(kSpawnPool, itemTemplate, at);
  // The pooled object may have been another kind of item before, so its type is set on every
  // spawn.
  if (item) world().Get<PickupFactory>().InitItem(*item, *drop);
}

// Reports the pickup first, then acts on it. Boosters, coins and scrolls need no hero and return
// early; the consumables go on to the second switch, which needs a hero able to take them. The
// report therefore includes a consumable that the hero then cannot take.
void LevelController::OnGotItem(engine::Component*, const std::any& payload) {
  const ItemType* type = std::any_cast<ItemType>(&payload);
  if (!type) return;
  RunReport& report = ReportOf(world());
  report.Add("pickups");
  report.AddTo("pickupsByType", EnumName(*type));
  if (*type == ItemType::coin) report.Add("coins");
  switch (*type) {
    case ItemType::booster:
      if (ILevelHost* host = CurrentLevelHost(world())) host->ShowSelectBooster();
      return;
    case ItemType::coin:
      OnGetCoin();
      return;
    case ItemType::mysticScroll:
      OnGetMystic();
      return;
    default:
      break;
  }
  ILevelHero* hero = CurrentHero(world());
  if (!hero || !hero->CanGetItem()) return;
  switch (*type) {
    case ItemType::health:
      OnGetHealth();
      break;
    case ItemType::shield:
      OnGetShield();
      break;
    case ItemType::freezeBomb:
      OnGetFreezeBomb();
      break;
    case ItemType::molotov:
      OnGetMolotov();
      break;
    case ItemType::invisibilityCloak:
      OnGetInvisibilityCloak();
      break;
    default:
      break;
  }
}

void LevelController::GiveItem(ItemType type) {
  if (ILevelHero* hero = CurrentHero(world())) hero->OnGotActiveSkill(type);
}

void LevelController::OnGetCoin() {
  // One coin pickup is worth 100 coins, so the balance does not match the number of pickups in the
  // report.
  if (auto* data = Data(world())) data->ChangeCoin(100, "claimItem");
}
void LevelController::OnGetMystic() {
  if (auto* data = Data(world())) data->ChangeMysticScroll(1);
}
void LevelController::OnGetHealth() {
  GiveItem(ItemType::health);
}
void LevelController::OnGetShield() {
  GiveItem(ItemType::shield);
}
void LevelController::OnGetFreezeBomb() {
  GiveItem(ItemType::freezeBomb);
}
void LevelController::OnGetMolotov() {
  GiveItem(ItemType::molotov);
}
void LevelController::OnGetInvisibilityCloak() {
  GiveItem(ItemType::invisibilityCloak);
}

}  // namespace Valdrin::Maps
