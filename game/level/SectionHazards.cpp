/*
 * Reads one falling-log object into the section, adding it only when its area is usable and spans
 * the x of the drop point. The interval and damage are read first, so their errors are reported
 * even when the area ends the read early.
 */
#include "game/level/SectionHazards.h"

#include <fmt/format.h>

#include "game/level/SectionGeometry.h"

namespace Valdrin::Maps {

void ReadWoodFalling(JsonFields& f, SectionData& section, const SourceRef& source,
                     glm::vec2 position, bool hasArea, std::optional<WorldRect> area) {
  IssueSink& issues = f.issues();
  float ts = section.tileSize;
  // `position` lies on the edge between two rows, so half a tile up picks the object's own cell.
  glm::ivec2 cell = TileAt(section, position + glm::vec2(0, ts / 2));
  std::string place = fmt::format("map row {}, column {}", cell.y, cell.x);
  WoodFallingData log;
  log.source = source;
  // From the middle of its cell.
  log.dropPoint = position + glm::vec2(0, ts / 2);
  if (auto interval = f.Number("interval", Content::Ranges::kLogInterval))
    log.interval = static_cast<float>(*interval);
  if (auto damage = f.Int("damage")) {
    if (Content::Ranges::kLogDamage.Contains(*damage))
      log.damage = *damage;
    else
      issues.Error(f.PathOf("damage"), Content::Ranges::kLogDamage.Problem(*damage));
  }
  if (!hasArea) {
    issues.Error(source.where,
                 fmt::format("the log at {} has no fall area: give its \"area\": [column, row, "
                             "width, height], where the hero sets the logs off",
                             place));
    return;
  }
  if (!area) return;
  // Only x counts, edges included: an area from 4 to 8 accepts a drop at 8.
  if (log.dropPoint.x < area->min.x || log.dropPoint.x > area->max.x) {
    issues.Error(f.PathOf("area"), fmt::format("the log at {} drops outside its fall area", place));
    return;
  }
  log.area = *area;
  section.woodFallings.push_back(log);
}

}  // namespace Valdrin::Maps
