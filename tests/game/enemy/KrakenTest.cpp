#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/SpawnService.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/AudioManager.h"
#include "game/core/RunReport.h"
#include "game/enemy/Barrel.h"
#include "game/enemy/WoodFalling.h"
#include "game/enemy/WoodFallingArea.h"
#include "game/enemy/kraken/BossKraken.h"
#include "game/enemy/kraken/Tentacle.h"
#include "game/level/SectionData.h"
#include "game/prefabs/KrakenTemplates.h"
#include "tests/game/enemy/GroundEnemyFixture.h"
#include "tests/game/level/TestHost.h"

namespace enemy_test {
namespace {

using Valdrin::Enemy::Barrel;
using Valdrin::Enemy::BossKraken;
using Valdrin::Enemy::Tentacle;
using Valdrin::Enemy::WoodFalling;
using Valdrin::Prefabs::KrakenTemplates;

// The kraken at the right end of the hero's test ground (x = 10): its tentacles burst out at
// x = 2, -11, -18 and -25, its barrels start at -34 and 7 and its logs drop from y = 26.
class KrakenTest : public GroundEnemyTest {
 protected:
  static constexpr float kKrakenX = 10;

  KrakenTest() {
    data->listEnemies.push_back(KrakenTemplates::Register(world));
    host = Valdrin::Maps::Testing::MakeHost(world);
    for (const char* clip : {"Music1", "Music3"}) world.Get<engine::Audio>().RegisterClip(clip, 30);
  }

  BossKraken* SpawnKraken() {
    return SpawnEnemy<BossKraken>(KrakenTemplates::kKraken, {kKrakenX, 0});
  }
  // Past the second under water and the rise: idle, about to choose its first attack.
  BossKraken* RisenKraken() {
    BossKraken* k = SpawnKraken();
    Seconds(BossKraken::kEntranceDelay + 2.4f);
    return k;
  }

  template <class T>
  std::vector<T*> Active() {
    std::vector<T*> out;
    for (T* t : world.FindObjectsOfType<T>())
      if (t->gameObject().activeInHierarchy()) out.push_back(t);
    return out;
  }
  int ActiveTentacles(BossKraken& k) {
    return static_cast<int>(std::count_if(k.tentacles.begin(), k.tentacles.end(), [](auto& t) {
      return t && t->gameObject().activeSelf();
    }));
  }
  int Wins() const {
    return static_cast<int>(std::count(host->states.begin(), host->states.end(), GameState::win));
  }
  int Warnings() const {
    return static_cast<int>(
        std::count(host->windows.begin(), host->windows.end(), "PopupWarning bossWarning"));
  }

  Valdrin::Maps::Testing::TestHost* host = nullptr;
};

TEST_F(KrakenTest, ItsMusicReplacesTheLevelMusicAsSoonAsItIsEnabledBeforeItsEntrance) {
  audio->PlayMusic(Tessary::Audio::SoundID::Music1, true);
  BossKraken* kraken = SpawnKraken();
  EXPECT_EQ(audio->m_MusicSource->clip, "Music3");
  EXPECT_TRUE(audio->m_MusicSource->loop);
  EXPECT_EQ(kraken->Entrances(), 0) << "it rises a second later";
  EXPECT_FALSE(kraken->coll->enabled()) << "nothing to shoot at under water";
  Seconds(1.1f);
  EXPECT_EQ(kraken->Entrances(), 1);
  EXPECT_TRUE(kraken->coll->enabled());
  EXPECT_EQ(Warnings(), 1);
}

// Watched for two minutes of its fight with short rests: the animation on track 0 tells what it
// is doing.
TEST_F(KrakenTest, AttacksAreDrawnAtRandomWithIdleBetweenAndThereIsOnlyEverOneEntrance) {
  BossKraken* kraken = SpawnKraken();
  kraken->coolDown = 0.3f;
  std::vector<std::string> phases;
  for (int frame = 0; frame < 120 * 60; ++frame) {
    Frames(1);
    std::string now = AnimOf(*kraken);
    if (!now.empty() && (phases.empty() || phases.back() != now)) phases.push_back(now);
  }
  ASSERT_FALSE(phases.empty());
  EXPECT_EQ(std::count(phases.begin(), phases.end(), "appear"), 1);
  EXPECT_EQ(kraken->Entrances(), 1);
  EXPECT_EQ(Warnings(), 1);
  int attacks[4] = {0, 0, 0, 0};
  for (size_t i = 0; i < phases.size(); ++i) {
    const std::string& p = phases[i];
    int n = p == kraken->skill1 ? 1 : p == kraken->skill2 ? 2 : p == kraken->skill3 ? 3 : 0;
    if (n == 0) continue;
    ++attacks[n];
    ASSERT_GT(i, 0u);
    EXPECT_EQ(phases[i - 1], kraken->idle) << "two attacks with no rest between, at phase " << i;
  }
  for (int n = 1; n <= 3; ++n)
    EXPECT_GE(attacks[n], 2) << "attack " << n << " never or rarely drawn";

  // Back from the pool it rises once again, not twice.
  Despawn(kraken);
  Frames(1);
  BossKraken* again = SpawnKraken();
  EXPECT_EQ(again, kraken);
  Seconds(5);
  EXPECT_EQ(again->Entrances(), 1);
  EXPECT_EQ(Warnings(), 2);
}

TEST_F(KrakenTest, EachAttackPutsItsObjectsOutAsDescribed) {
  BossKraken* kraken = RisenKraken();
  // Tentacles: one more each second, all back under n + 5 seconds after the attack began.
  kraken->RunSkill1();
  Frames(1);
  EXPECT_EQ(ActiveTentacles(*kraken), 1);
  Seconds(1);
  EXPECT_EQ(ActiveTentacles(*kraken), 2);
  float attack = static_cast<float>(kraken->tentacles.size()) + 5;
  Seconds(attack - 1.2f);
  EXPECT_EQ(AnimOf(*kraken), kraken->skill1);
  Seconds(0.3f);
  EXPECT_EQ(ActiveTentacles(*kraken), 0);
  EXPECT_EQ(AnimOf(*kraken), kraken->idle);

  // Barrels: exactly two when the throw ends, one rolling each way.
  kraken->RunSkill2();
  ASSERT_GT(FramesUntil([&] { return !Active<Barrel>().empty(); }, 180), 0);
  std::vector<Barrel*> barrels = Active<Barrel>();
  ASSERT_EQ(barrels.size(), 2u);
  EXPECT_NE(barrels[0]->left, barrels[1]->left);
  for (Barrel* b : barrels) {
    float x = b->transform().Position().x;
    EXPECT_EQ(b->left, x < kKrakenX - 20) << "the left one starts on the left";
  }

  // Logs: one from each drop point, 0.5 s apart, in a new order each time.
  Seconds(7);
  std::vector<float> first, second;
  for (std::vector<float>* order : {&first, &second}) {
    kraken->RunSkill3();
    // A new drop is a log out now that was not out a frame ago (the pool reuses them).
    std::vector<WoodFalling*> before;
    for (int frame = 0; frame < 6 * 60; ++frame) {
      Frames(1);
      std::vector<WoodFalling*> now = Active<WoodFalling>();
      for (WoodFalling* log : now)
        if (std::find(before.begin(), before.end(), log) == before.end())
          order->push_back(log->transform().Position().x);
      before = now;
    }
    EXPECT_EQ(order->size(), kraken->posSpwamBullet.size());
  }
  EXPECT_NE(first, second) << "the same order twice (possible, but not with this seed)";
}

// Killed while each attack's objects are out: tentacles go back under at once, no further log
// drops, what is already out finishes on its own and goes back to the pool, and the level is won
// once the death has played.
TEST_F(KrakenTest, KilledMidAttackItsObjectsEndCleanlyAndTheDeathWinsOnce) {
  for (int skill : {1, 2, 3}) {
    SCOPED_TRACE(skill);
    host->states.clear();
    BossKraken* kraken = RisenKraken();
    if (skill == 1) kraken->RunSkill1();
    if (skill == 2) kraken->RunSkill2();
    if (skill == 3) kraken->RunSkill3();
    auto out = [&] {
      if (skill == 1) return ActiveTentacles(*kraken) >= 2;
      if (skill == 2) return !Active<Barrel>().empty();
      return Active<WoodFalling>().size() >= 2;
    };
    ASSERT_GT(FramesUntil(out, 600), 0);
    size_t logs = Active<WoodFalling>().size();
    int spawned = Pool().SpawnedCount(Tessary::Utilities::Extentions::kSpawnPool);

    kraken->GetHit(kraken->hp, nullptr, "");
    EXPECT_EQ(ActiveTentacles(*kraken), 0);
    EXPECT_FALSE(kraken->coll->enabled());
    EXPECT_EQ(Valdrin::ReportOf(world).Json()["boss"]["name"], "Kraken");
    EXPECT_GT(Valdrin::ReportOf(world).Json()["boss"]["timeToKill"].get<double>(), 3);
    Frames(30);
    EXPECT_LE(Active<WoodFalling>().size(), logs) << "a log dropped after its death";
    EXPECT_EQ(Wins(), 0) << "won before the death had played";
    engine::Ref<BossKraken> ref(kraken);
    Seconds(3);
    EXPECT_EQ(Wins(), 1);
    EXPECT_FALSE(ref) << "the kraken is gone with its win";
    Seconds(7);
    EXPECT_EQ(Wins(), 1);
    EXPECT_TRUE(Active<Barrel>().empty());
    EXPECT_TRUE(Active<WoodFalling>().empty());
    EXPECT_TRUE(Active<Tentacle>().empty());
    EXPECT_LT(Pool().SpawnedCount(Tessary::Utilities::Extentions::kSpawnPool), spawned)
        << "its barrels and logs went back to the pool";
  }
}

TEST_F(KrakenTest, AHeroDyingDuringTheEntranceLeavesOneEntranceAndAFightThatGoesOn) {
  Hero(-20, 10);
  BossKraken* kraken = SpawnKraken();
  kraken->coolDown = 0.3f;
  Seconds(0.5f);
  hero->GetHit(hero->CurrentHp, nullptr, "");
  ASSERT_FALSE(hero->Alive());
  Seconds(15);
  EXPECT_EQ(kraken->Entrances(), 1);
  EXPECT_EQ(Warnings(), 1);
  EXPECT_EQ(hero->CurrentHp, 0) << "a dead hero takes no more damage";
  EXPECT_NE(AnimOf(*kraken), kraken->appear) << "the fight went on";
  EXPECT_EQ(Wins(), 0);
}

// A log breaks on the first thing it meets: the hero (hurt) or the ground (not), each time with
// its sound and splinters; one that meets nothing goes quietly at the end of its life.
TEST_F(KrakenTest, ALogBreaksOnTheHeroOrOnTheGroundAndOneThatMeetsNothingGoesQuietly) {
  Hero(-40);
  int full = hero->CurrentHp;
  auto drop = [&](float x) {
    return Pool()
        .Spawn(Tessary::Utilities::Extentions::kSpawnPool, KrakenTemplates::kLog, {x, 24, 0})
        ->GetComponent<WoodFalling>();
  };
  auto splinters = [&] {
    int n = 0;
    world.ForEachObject([&](const engine::GameObject& o) {
      if (o.activeInHierarchy() && o.name == KrakenTemplates::kLogBreakFx) ++n;
    });
    return n;
  };
  struct Case {
    const char* what;
    float x;
    bool hurts;
  };
  for (Case c : {Case{"on the hero", -40, true}, Case{"on the ground", 0, false}}) {
    SCOPED_TRACE(c.what);
    int hpBefore = hero->CurrentHp;
    WoodFalling* log = drop(c.x);
    ASSERT_GT(FramesUntil([&] { return !log->gameObject().activeSelf(); }, 180), 0);
    EXPECT_EQ(hero->CurrentHp, c.hurts ? hpBefore - log->atk : hpBefore);
    EXPECT_EQ(splinters(), 1);
    Frames(60);
  }
  EXPECT_LT(hero->CurrentHp, full);

  WoodFalling* lost = drop(-300);
  EXPECT_EQ(lost->body->velocity, glm::vec3(0)) << "a reused log starts still";
  Seconds(lost->lifeTime - 0.1f);
  EXPECT_TRUE(lost->gameObject().activeSelf());
  Seconds(0.2f);
  EXPECT_FALSE(lost->gameObject().activeSelf());
  EXPECT_EQ(splinters(), 0) << "splinters for a log that met nothing";
}

TEST_F(KrakenTest, ALogAreaDropsLogsOnlyWhileTheHeroIsInsideAndTellsEachOneFirst) {
  Valdrin::Maps::WoodFallingData data;
  data.dropPoint = {-30, 20};
  data.area = {{-36, 0}, {-24, 20}};
  data.interval = 2;
  data.damage = 33;
  engine::GameObject* area = world.CreateObject("Logs", nullptr, false);
  area->layer = Valdrin::Layers::Trigger;
  area->transform().SetPosition({data.area.Center(), 0});
  auto* box = area->AddComponent<engine::BoxCollider>();
  box->size = data.area.Size();
  box->isTrigger = true;
  KrakenTemplates::BuildWoodFallingArea(*area, data);
  area->SetActive(true);

  Hero(-60);
  Seconds(3);
  EXPECT_TRUE(Active<WoodFalling>().empty()) << "dropped with the hero away";

  int full = hero->CurrentHp;
  hero->transform().SetPosition({-30, 0.5f, 0});
  Frames(3);
  auto* dropper = area->GetComponent<Valdrin::Enemy::WoodFallingArea>();
  ASSERT_TRUE(dropper->HeroInside());
  EXPECT_TRUE(Active<WoodFalling>().empty()) << "a log with no tell";
  ASSERT_GT(FramesUntil([&] { return !Active<WoodFalling>().empty(); }, 60), 0);
  ASSERT_GT(FramesUntil([&] { return hero->CurrentHp < full; }, 120), 0);
  EXPECT_EQ(hero->CurrentHp, full - data.damage);
}

}  // namespace
}  // namespace enemy_test
