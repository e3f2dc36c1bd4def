/*
 * Registers named parts with the World's StateHash, each a function that feeds one area of the
 * game into a Hasher. The parts share nothing but the World and the game's singletons, and read
 * them afresh when they run, so objects may come and go between two hashes. The figures go in as a
 * plain sequence, so changing their order, number or type changes the hash of an unchanged game.
 */
#include "game/wiring/StateHashParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/StateHash.h"
#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/data/DataManager.h"
#include "game/enemy/EnemyBase.h"
#include "game/level/LevelController.h"
#include "game/player/CharacterBase.h"

namespace Valdrin {

void AddGameStateHashParts(engine::World& world) {
  auto& hash = world.Get<engine::StateHash>();
  // The parts are kept after this function returns, so they capture this pointer by value and rely
  // on the World still being there.
  engine::World* w = &world;
  hash.Add("time", [w](engine::Hasher& h) {
    h.U64(w->time().FrameCount());
    h.F64(w->time().TimeSinceStart());
  });
  hash.Add("scene", [w](engine::Hasher& h) { h.Text(w->ActiveScene()); });
  hash.Add("objects", [w](engine::Hasher& h) {
    w->ForEachObject([&h](const engine::GameObject& o) {
      if (!o.activeInHierarchy()) return;
      h.Text(o.name);
      h.Vec(o.transform().Position());
    });
  });
  hash.Add("game", [](engine::Hasher& h) {
    GameManager* gm = GameManager::Existing();
    // Hashing the presence first keeps "no manager" apart from a manager whose figures are all 0;
    // the currencies, hero and level parts do the same.
    h.Bool(gm != nullptr);
    if (!gm) return;
    h.I64(static_cast<std::int64_t>(gm->CurrentGameState));
    h.I64(gm->ActSelected);
    h.I64(gm->LevelSelected);
    h.I64(static_cast<std::int64_t>(gm->CharacterSelected));
  });
  hash.Add("currencies", [w](engine::Hasher& h) {
    auto* data = w->FindObjectOfType<Tessary::Data::DataManager>(true);
    h.Bool(data != nullptr);
    if (!data) return;
    const auto& c = data->CurrencyData;
    for (int v : {c.coin, c.mystic, c.shotgunPiece, c.sniperRiflePiece, c.napalmLauncherPiece})
      h.I64(v);
  });
  hash.Add("hero", [](engine::Hasher& h) {
    auto* hero = Player::Controller::CharacterBase::instance();
    h.Bool(hero != nullptr);
    if (!hero) return;
    h.Vec(hero->transform().Position());
    h.Vec(hero->velocity);
    h.I64(static_cast<std::int64_t>(hero->currentState));
    h.Bool(hero->IsFlip);
    h.Bool(hero->isDashing);
    h.Bool(hero->IsClinging);
    h.I64(hero->Hp);
    h.I64(hero->CurrentHp);
  });
  hash.Add("enemies", [w](engine::Hasher& h) {
    for (Enemy::EnemyBase* enemy : w->FindObjectsOfType<Enemy::EnemyBase>()) {
      h.Vec(enemy->transform().Position());
      h.I64(enemy->currentHp);
    }
  });
  hash.Add("level", [w](engine::Hasher& h) {
    auto* level = w->FindObjectOfType<Maps::LevelController>();
    h.Bool(level != nullptr);
    if (!level) return;
    // The indices go in as listed, so visiting sections 1, 2 and 2, 1 gives different input.
    for (int index : level->listIndexSection) h.I64(index);
  });
}

}  // namespace Valdrin
