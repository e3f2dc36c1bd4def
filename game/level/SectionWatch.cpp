/*
 * Polls a folder of section files by modification time and swaps changed ones into the running
 * game. Watch records the starting times, LateStep calls Poll at intervals, and Poll hands new or
 * changed files to Reload. A clean parse replaces the template and may rebuild the section on
 * screen; a failed one only updates the problem list, which BuildDrawList draws as a panel.
 */
#include "game/level/SectionWatch.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/SpawnService.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "game/level/LevelController.h"
#include "game/level/LevelHero.h"
#include "game/level/SectionParser.h"
#include "game/prefabs/SectionBuilder.h"

namespace Valdrin::Maps {

namespace fs = std::filesystem;

// Records the present times as a baseline, so files already there are not reloaded until they
// change. With the error code, a folder that cannot be opened yields no entries instead of an
// exception.
void SectionWatch::Watch(const fs::path& sectionsFolder) {
  folder_ = sectionsFolder;
  seen_.clear();
  std::error_code ec;
  for (auto& entry : fs::directory_iterator(folder_, ec))
    if (entry.path().extension() == ".json") seen_[entry.path()] = entry.last_write_time(ec);
}

void SectionWatch::LateStep() {
  // Frames are not counted until a folder is set; the first look then comes on the 30th call.
  if (folder_.empty() || ++frames_ % kInterval != 0) return;
  Poll();
}

void SectionWatch::Poll() {
  std::error_code ec;
  for (auto& entry : fs::directory_iterator(folder_, ec)) {
    if (entry.path().extension() != ".json") continue;
    auto when = entry.last_write_time(ec);
    // The stored time is left alone here, so the next poll tries this file again.
    if (ec) continue;
    auto it = seen_.find(entry.path());
    if (it != seen_.end() && it->second == when) continue;
    // Stored before the reload and whatever its outcome, so a file with errors is parsed once per
    // change, not at each poll.
    seen_[entry.path()] = when;
    Reload(entry.path());
  }
}

void SectionWatch::Reload(const fs::path& file) {
  std::string id = file.stem().string();
  SectionParseResult parsed = LoadSectionFile(file);
  std::vector<std::string> errors;
  for (auto& issue : parsed.issues)
    if (issue.IsError()) errors.push_back(issue.ToString());
  if (!parsed.ok()) {
    failing_[id] = errors;
    world_.log().Warning("--watch: {} has errors; the section on screen stays as it was",
                         file.string());
  } else {
    failing_.erase(id);
    auto data = std::make_shared<const SectionData>(std::move(parsed.section));
    current_[id] = data;
    // The lambda holds its own shared pointer, so the data lives as long as the template does.
    // Registration must precede RebuildOnScreen, which instantiates by this id.
    world_.Get<engine::Templates>().Register(
        id, [data](engine::GameObject& root) { Prefabs::BuildSection(root, data); });
    ++reloads_;
    world_.log().Info("--watch: reloaded {}", id);
    RebuildOnScreen(id);
  }
  // Rebuilt from all failing files, so mending one removes its lines and keeps those of the
  // others.
  problems_.clear();
  for (auto& [failed, lines] : failing_)
    problems_.insert(problems_.end(), lines.begin(), lines.end());
}

void SectionWatch::RebuildOnScreen(const std::string& id) {
  auto* level = world_.FindObjectOfType<LevelController>();
  if (!level || !level->currentSection || level->currentSection->gameObject().name != id) return;
  // The hero may ride a platform of the old build.
  if (engine::GameObject* hero = CurrentHeroObject(world_)) hero->transform().SetParent(nullptr);
  world_.Destroy(&level->currentSection->gameObject());
  world_.Get<engine::SpawnService>().DespawnAll("SpawnObj");
  world_.Get<Prefabs::SectionBuildContext>().levelSections = level->listSection;
  engine::GameObject* root = world_.Get<engine::Templates>().Instantiate(id);
  // Stays null when the template gives no object or one without a SectionController, hence the
  // check before InitSection.
  level->currentSection = root ? root->GetComponent<SectionController>() : nullptr;
  if (level->currentSection) level->currentSection->InitSection(level->virtualCamera.Get(), false);
}

std::shared_ptr<const SectionData> SectionWatch::Current(const std::string& id) const {
  auto it = current_.find(id);
  return it == current_.end() ? nullptr : it->second;
}

void SectionWatch::BuildDrawList(engine::DrawList& list) {
  if (problems_.empty()) return;
  constexpr float kFont = 24, kLine = 32, kPad = 24, kWidth = 1800, kTop = 60;
  // Wrapped text is placed by its middle; the engine's estimate of a character is 0.55 em.
  auto linesOf = [&](const std::string& text) {
    // 1752 / 13.2 is about 132 characters per line, so a text of 200 counts as two lines; an empty
    // one still takes one.
    float perLine = (kWidth - 2 * kPad) / (0.55f * kFont);
    return std::max(1, static_cast<int>(std::ceil(static_cast<float>(text.size()) / perLine)));
  };
  std::vector<std::pair<std::string, engine::Color>> blocks;
  blocks.push_back({fmt::format("Section file not reloaded ({} problem{}); the old one stays:",
                                problems_.size(), problems_.size() == 1 ? "" : "s"),
                    engine::Color::Rgb(0xF2C14E)});
  // At most eight problems are listed, though the heading counts them all.
  for (size_t i = 0; i < std::min<size_t>(problems_.size(), 8); ++i)
    blocks.push_back({problems_[i], engine::Color::Rgb(0xF4F4F8)});
  int lines = 0;
  for (auto& [text, color] : blocks) lines += linesOf(text);
  float height = kPad * 2 + kLine * static_cast<float>(lines);
  engine::ShapeDraw panel;
  panel.kind = engine::ShapeKind::Rect;
  panel.size = {kWidth, height};
  // The rectangle is placed by its centre: three lines give a height of 48 + 96 = 144 and a centre
  // at y = 60 + 72 = 132.
  panel.transform = engine::Affine2::Translation({960, kTop + height / 2});
  panel.fill = engine::Color::Rgb(0x232842, 0.92f);
  panel.outline = engine::Color::Rgb(0xD7263D);
  panel.outlineWidth = 4;
  list.AddCanvas(std::move(panel));
  float y = kTop + kPad;
  for (auto& [text, color] : blocks) {
    int n = linesOf(text);
    engine::TextDraw t;
    t.text = text;
    // The left edge is 960 - 900 + 24 = 84. A one-line heading starts at y = 84, is centred at
    // 100, and the next block starts at 116.
    t.position = {960 - kWidth / 2 + kPad, y + kLine * static_cast<float>(n) / 2};
    t.fontSize = kFont;
    t.color = color;
    t.align = engine::TextAlign::Left;
    t.wrapWidth = kWidth - 2 * kPad;
    list.AddCanvas(std::move(t));
    y += kLine * static_cast<float>(n);
  }
}

}  // namespace Valdrin::Maps
