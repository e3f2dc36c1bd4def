// Skeleton update cost: 100 skeletons of 30 bones, each with two tracks that are always mixing.
// Goal: at most 1 ms per frame for the whole crowd.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/SkeletonJson.h"
#include "engine/animation/SkeletonPlayer.h"

namespace {

constexpr int kBones = 30;
constexpr int kSkeletons = 100;

// A chain-and-branch rig of 30 bones with a slot each; "walk" and "run" key every bone's rotation
// and translation, "aim" (the overlay) the upper half's rotation.
std::shared_ptr<const engine::SkeletonData> MakeRig() {
  using nlohmann::json;
  json bones = json::array({{{"name", "b0"}}});
  json slots = json::array(), atts = json::object();
  // Bone i hangs from bone (i - 1) / 2, which makes a binary tree: b1 and b2 under b0, b29 under
  // b14. A parent is listed before its children.
  for (int i = 1; i < kBones; ++i)
    bones.push_back({{"name", "b" + std::to_string(i)}, {"parent", "b" + std::to_string((i - 1) / 2)},
                     {"x", 0.5}, {"rotation", 10 * i}, {"length", 0.5}});
  for (int i = 0; i < kBones; ++i) {
    std::string n = "b" + std::to_string(i);
    slots.push_back({{"name", n}, {"bone", n}, {"attachment", n}});
    // Keyed by slot name, then by attachment name; both are n, matching the slot's "attachment"
    // above.
    atts[n][n] = {{"type", "rect"}, {"width", 0.5}, {"height", 0.2}, {"cornerRadius", 0.1},
                  {"outline", "#1B1F3B"}, {"outlineWidth", 0.05}};
  }
  json anims = json::object();
  for (auto [name, amp] : {std::pair{"walk", 20.0}, {"run", 40.0}}) {
    for (int i = 0; i < kBones; ++i) {
      std::string n = "b" + std::to_string(i);
      anims[name]["bones"][n]["rotate"] = {{{"time", 0}, {"angle", 0}}, {{"time", 0.4}, {"angle", amp}},
                                           {{"time", 0.8}, {"angle", 0}}};
      anims[name]["bones"][n]["translate"] = {{{"time", 0}, {"x", 0.5}, {"y", 0}},
                                              {{"time", 0.8}, {"x", 0.5}, {"y", 0.1}}};
    }
  }
  // b0 to b14 are exactly the bones that have children, so the overlay also moves the leaves below
  // them.
  for (int i = 0; i < kBones / 2; ++i)
    anims["aim"]["bones"]["b" + std::to_string(i)]["rotate"] = {{{"time", 0}, {"angle", 5}},
                                                                {{"time", 0.5}, {"angle", -5}}};
  // The same keys under a second name give track 1 another animation to switch to at equal cost.
  anims["shoot"] = anims["aim"];
  json doc = {{"skeleton", {{"name", "rig"}}}, {"bones", bones}, {"slots", slots},
              {"skins", {{{"name", "default"}, {"attachments", atts}}}}, {"animations", anims}};
  return engine::ParseSkeleton(doc.dump(), "bench-rig");
}

struct Crowd {
  std::vector<std::unique_ptr<engine::SkeletonPlayer>> players;
  int frame = 0;

  Crowd() {
    auto rig = MakeRig();
    auto stateData = std::make_shared<engine::AnimationStateData>(rig);
    // Twice the 0.2 s between swaps, so a mix is still running when the next one starts.
    stateData->defaultMix = 0.4f;
    for (int i = 0; i < kSkeletons; ++i) {
      auto p = std::make_unique<engine::SkeletonPlayer>();
      p->Initialize(rig, stateData);
      p->state()->SetAnimation(0, "walk", true);
      p->state()->SetAnimation(1, "aim", true);
      players.push_back(std::move(p));
    }
  }

  // Swaps animations every 12 frames (0.2 s), staggered, so both tracks are always mid-mix.
  void Frame() {
    for (size_t i = 0; i < players.size(); ++i) {
      auto& p = *players[i];
      // Adding i spreads the swaps out: 8 or 9 of the 100 skeletons swap in any one frame.
      // Skeleton 5 swaps at frame 7 (12 / 12 = 1, odd: "run" and "shoot") and at frame 19 (24 / 12
      // = 2, even: "walk" and "aim").
      if ((frame + static_cast<int>(i)) % 12 == 0) {
        bool odd = ((frame + i) / 12) % 2;
        p.state()->SetAnimation(0, odd ? "run" : "walk", true);
        p.state()->SetAnimation(1, odd ? "shoot" : "aim", true);
      }
      p.Advance(1.0f / 60);
    }
    ++frame;
  }
};

void BM_Update100SkeletonsTwoTracksMixing(benchmark::State& state) {
  Crowd crowd;
  // Sixty untimed frames give each skeleton five swaps, so timing starts with the mixes under way.
  // One timed pass is one frame of the whole crowd.
  for (int i = 0; i < 60; ++i) crowd.Frame();
  for (auto _ : state) crowd.Frame();
}
BENCHMARK(BM_Update100SkeletonsTwoTracksMixing)->Unit(benchmark::kMicrosecond);

void BM_Emit100Skeletons(benchmark::State& state) {
  Crowd crowd;
  // The crowd is not advanced after this, so each timed pass emits the same mid-mix pose and the
  // update cost stays out.
  for (int i = 0; i < 60; ++i) crowd.Frame();
  std::vector<engine::DrawItemData> items;
  // Room for one item per bone, 3000 in all; clear() keeps the capacity from pass to pass.
  items.reserve(kSkeletons * kBones);
  for (auto _ : state) {
    items.clear();
    for (auto& p : crowd.players)
      p->Emit(engine::Affine2{}, [&](engine::DrawItemData&& item) { items.push_back(std::move(item)); });
    benchmark::DoNotOptimize(items.data());
  }
}
BENCHMARK(BM_Emit100Skeletons)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
