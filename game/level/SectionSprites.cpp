/*
 * Compares the sprite ids used by a section's parallax layers and decors with a given set and
 * returns one error per use that is absent, so a sprite missing in two places is reported twice.
 */
#include "game/level/SectionSprites.h"

#include <fmt/format.h>

namespace Valdrin::Maps {

std::vector<SectionIssue> UnknownSprites(const SectionData& section,
                                         const std::set<std::string>& spriteIds) {
  std::vector<SectionIssue> issues;
  auto check = [&](const std::string& sprite, std::string where, std::string_view what) {
    if (spriteIds.count(sprite)) return;
    issues.push_back({SectionIssue::Severity::Error, section.file, std::move(where),
                      fmt::format("{} \"{}\" has no recipe in sprites/", what, sprite)});
  };
  // Layers have their path built from a zero-based index, so the third one reports
  // "/parallax/2/sprite"; decors bring their own in source.where.
  for (size_t i = 0; i < section.parallax.size(); ++i)
    check(section.parallax[i].sprite, fmt::format("/parallax/{}/sprite", i), "the layer's picture");
  for (auto& d : section.decors) check(d.sprite, d.source.where, "the decor's sprite");
  return issues;
}

}  // namespace Valdrin::Maps
