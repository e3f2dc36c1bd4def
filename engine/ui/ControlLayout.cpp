/*
 * Judges, adjusts and converts arrangements of on-screen controls. The geometry rests on HalfSize,
 * which turns a control's name and scale into half extents; OnScreen and Covered build on it, and
 * Problems runs both once names and ranges are sound. The JSON functions check structure and
 * number types but not the layout rules, so a layout that was read still has to go through
 * Problems.
 */
#include "engine/ui/ControlLayout.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

struct Box {
  glm::vec2 center;
  glm::vec2 half;
  bool HoldsPoint(glm::vec2 p) const {
    // The comparison is strict, so a point on the edge is outside and a box of zero size holds
    // nothing.
    return std::abs(p.x - center.x) < half.x && std::abs(p.y - center.y) < half.y;
  }
};

bool OnTop(const Box& a, const Box& b) {
  return a.HoldsPoint(b.center) || b.HoldsPoint(a.center);
}

}  // namespace

// A name missing from `sizes` gets a zero size instead of an error, so it acts as a point in the
// checks below.
glm::vec2 ControlLayoutRules::HalfSize(std::string_view control, float scale) const {
  auto it = sizes.find(control);
  return it == sizes.end() ? glm::vec2(0) : it->second * scale * 0.5f;
}

glm::vec2 ControlLayoutRules::OnScreen(std::string_view control, glm::vec2 center,
                                       float scale) const {
  glm::vec2 half = HalfSize(control, scale);
  // A control bigger than the canvas (never at the allowed sizes) is centred.
  auto clamp = [](float v, float lo, float hi) {
    return lo > hi ? (lo + hi) * 0.5f : std::clamp(v, lo, hi);
  };
  // A control 200 wide at scale 1 has a half width of 100, so on a 1920 canvas a centre at x 1900
  // moves to 1820.
  return {clamp(center.x, half.x, canvas.x - half.x), clamp(center.y, half.y, canvas.y - half.y)};
}

std::optional<std::string> ControlLayoutRules::Covered(const ControlLayout& layout,
                                                       std::string_view control,
                                                       ControlPlace place) const {
  Box moved{place.center, HalfSize(control, place.scale)};
  // The layout may still hold the control at its old place, so its own name is skipped. Movable
  // controls are tried in name order before the fixed ones, and the first hit is returned.
  for (const auto& [name, other] : layout.places)
    if (name != control && OnTop(moved, Box{other.center, HalfSize(name, other.scale)}))
      return name;
  for (const Fixed& f : fixed)
    if (OnTop(moved, Box{f.center, f.size * 0.5f})) return f.name;
  return std::nullopt;
}

std::vector<std::string> ControlLayoutRules::Problems(const ControlLayout& layout) const {
  std::vector<std::string> problems;
  // Written as a negated range test so that NaN, which fails both comparisons, is reported too.
  if (!(layout.opacity >= minOpacity && layout.opacity <= maxOpacity))
    problems.push_back(
        fmt::format("the opacity {} is outside {}..{}", layout.opacity, minOpacity, maxOpacity));
  for (const auto& [name, size] : sizes)
    if (!layout.places.contains(name)) problems.push_back(fmt::format("{} is not placed", name));
  for (const auto& [name, place] : layout.places) {
    if (!sizes.contains(name))
      problems.push_back(fmt::format("{} is not a control of this screen", name));
    else if (!(place.scale >= minScale && place.scale <= maxScale))
      problems.push_back(
          fmt::format("{} has the size {}, outside {}..{}", name, place.scale, minScale, maxScale));
  }
  // Places are only judged at sizes that make sense.
  if (!problems.empty()) return problems;
  for (const auto& [name, place] : layout.places) {
    glm::vec2 inside = OnScreen(name, place.center, place.scale);
    // Half a unit of tolerance absorbs rounding in the clamp; NaN centres fail the test and are
    // reported.
    if (!(std::abs(inside.x - place.center.x) < 0.5f && std::abs(inside.y - place.center.y) < 0.5f))
      problems.push_back(
          fmt::format("{} is off the screen at ({}, {})", name, place.center.x, place.center.y));
    // Each pair once: only against the controls after it (and every fixed one).
    ControlLayout after;
    after.places.insert(layout.places.upper_bound(name), layout.places.end());
    // OnTop gives the same answer in either order, so one check per pair is enough. Covered stops
    // at its first hit, so a control adds at most one line here.
    if (auto other = Covered(after, name, place))
      problems.push_back(fmt::format("{} is on top of {}", name, *other));
  }
  return problems;
}

// Only x changes: on a 1920 canvas a centre at 300 goes to 1620, and mirroring again brings it
// back.
void ControlLayoutRules::Mirror(ControlLayout& layout, const std::vector<std::string>& keep) const {
  for (auto& [name, place] : layout.places)
    if (std::find(keep.begin(), keep.end(), name) == keep.end())
      place.center.x = canvas.x - place.center.x;
}

nlohmann::json ControlLayoutToJson(const ControlLayout& layout) {
  // Starts as an object because a default json value is null, which ControlLayoutFromJson would
  // refuse for a layout without controls.
  nlohmann::json controls = nlohmann::json::object();
  for (const auto& [name, place] : layout.places)
    controls[name] = {{"x", place.center.x}, {"y", place.center.y}, {"scale", place.scale}};
  return {{"opacity", layout.opacity}, {"controls", std::move(controls)}};
}

std::optional<ControlLayout> ControlLayoutFromJson(const nlohmann::json& json,
                                                   std::vector<std::string>& problems) {
  // The caller's list may already hold lines, so failure is judged by whether it grew, not by
  // whether it is empty.
  size_t before = problems.size();
  ControlLayout layout;
  auto number = [&](const nlohmann::json& object, const char* key, const std::string& where,
                    float& into) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number() || !std::isfinite(it->get<double>()))
      problems.push_back(fmt::format("{}.{} is not a number", where, key));
    else
      into = it->get<float>();
  };
  if (!json.is_object()) {
    problems.push_back("the layout is not an object");
    return std::nullopt;
  }
  number(json, "opacity", "layout", layout.opacity);
  auto controls = json.find("controls");
  if (controls == json.end() || !controls->is_object()) {
    problems.push_back("layout.controls is not an object");
    return std::nullopt;
  }
  for (const auto& [name, value] : controls->items()) {
    std::string where = "controls." + name;
    if (!value.is_object()) {
      problems.push_back(where + " is not an object");
      // Reading goes on after a bad entry so that one call reports the problems of the other
      // controls as well.
      continue;
    }
    ControlPlace place;
    number(value, "x", where, place.center.x);
    number(value, "y", where, place.center.y);
    number(value, "scale", where, place.scale);
    // A place with a bad field is stored too, but the count check below then discards the whole
    // layout.
    layout.places[name] = place;
  }
  if (problems.size() != before) return std::nullopt;
  return layout;
}

}  // namespace engine
