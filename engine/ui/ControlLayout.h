#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

namespace engine {

// Where the player put an on-screen control: its centre on the 1920 x 1080 canvas and how much
// bigger or smaller than its own size it is drawn.
struct ControlPlace {
  glm::vec2 center{0, 0};
  float scale = 1;
  bool operator==(const ControlPlace&) const = default;
};

// A player's arrangement of the on-screen controls, by control name, and their common opacity.
struct ControlLayout {
  std::map<std::string, ControlPlace, std::less<>> places;
  float opacity = 1;
  bool operator==(const ControlLayout&) const = default;
};

// What a layout must keep to: every control whole on the canvas, sizes and opacity within their
// ranges, and no control on top of another (or of a control that cannot be moved). "On top" means
// one's centre lies inside the other's rectangle: controls may touch and overlap at the edges, but
// a finger can always reach each of them.
struct ControlLayoutRules {
  glm::vec2 canvas{1920, 1080};
  float minScale = 0.6f;
  float maxScale = 1.6f;
  float minOpacity = 0.2f;
  float maxOpacity = 1;
  // The unscaled size of every control a layout places.
  std::map<std::string, glm::vec2, std::less<>> sizes;
  struct Fixed {
    std::string name;
    glm::vec2 center;
    glm::vec2 size;
  };
  // Controls that stay where they are, which the others may not cover.
  std::vector<Fixed> fixed;

  // The nearest centre that keeps the control, at `scale`, whole on the canvas.
  glm::vec2 OnScreen(std::string_view control, glm::vec2 center, float scale) const;
  // The control (movable or fixed) that `control` placed at `place` would be on top of, or that
  // would be on top of it; none when it is clear of all of them.
  std::optional<std::string> Covered(const ControlLayout& layout, std::string_view control,
                                     ControlPlace place) const;
  // Everything that breaks the rules, one line each ("fire is off the screen"); none for a layout
  // the rules accept. Every control of `sizes` must be placed, and nothing else.
  std::vector<std::string> Problems(const ControlLayout& layout) const;
  // Flips every control's centre left to right, except those named in `keep`.
  void Mirror(ControlLayout& layout, const std::vector<std::string>& keep = {}) const;

 private:
  glm::vec2 HalfSize(std::string_view control, float scale) const;
};

// {"opacity": 0.8, "controls": {"fire": {"x": 1710, "y": 880, "scale": 1}, ...}}
nlohmann::json ControlLayoutToJson(const ControlLayout& layout);
// Reads what ControlLayoutToJson wrote; a value of the wrong type or a missing one is a problem
// (one line each, naming the field), and nothing is read when there is any.
std::optional<ControlLayout> ControlLayoutFromJson(const nlohmann::json& json,
                                                   std::vector<std::string>& problems);

}  // namespace engine
