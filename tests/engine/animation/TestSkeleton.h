/*
 * Holds a small skeleton as JSON text and parses it on request, for tests that need known numbers.
 * Tests look up bones and slots by index as well as by name, so reordering or inserting entries
 * shifts what they expect. Among the animations, raise turns the arm linearly and lists its events
 * out of time order, step holds its first translate key until the second, and flash gives a
 * duration longer than its keys. The gold skin supplies only the gun and leaves the rest to the
 * default skin.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/animation/SkeletonJson.h"

namespace animtest {

// root -> body (0, 1) -> arm (1, 0 from body); slot order body, arm, gun.
inline const char* kTestSkeleton = R"({
  "skeleton": {"name": "probe"},
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "y": 1},
    {"name": "arm", "parent": "body", "x": 1, "length": 1},
    {"name": "aim", "parent": "root", "x": 2}
  ],
  "slots": [
    {"name": "body", "bone": "body", "attachment": "body"},
    {"name": "arm", "bone": "arm", "color": "#FF000080", "attachment": "arm"},
    {"name": "gun", "bone": "arm", "attachment": "gun"}
  ],
  "skins": [
    {"name": "default", "attachments": {
      "body": {"body": {"type": "rect", "width": 1, "height": 2, "fill": "#808080",
                        "outline": "#000000", "outlineWidth": 0.1, "cornerRadius": 0.2}},
      "arm": {"arm": {"type": "ellipse", "x": 0.5, "width": 1, "height": 0.3},
              "fist": {"type": "polygon", "points": [0, 0, 1, 0, 0, 1]}},
      "gun": {"gun": {"type": "sprite", "sprite": "gun_default", "width": 0.5, "height": 0.25}}
    }},
    {"name": "gold", "attachments": {
      "gun": {"gun": {"type": "sprite", "sprite": "gun_gold", "width": 0.5, "height": 0.25}}
    }}
  ],
  "events": {"hit": {"int": 1, "float": 0.5, "string": "pow"}, "other": {}},
  "animations": {
    "rest": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}]}}, "duration": 1},
    "raise": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}},
              "events": [{"time": 0.5, "name": "hit", "int": 7}, {"time": 0.25, "name": "other"}]},
    "up": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 90}]}}, "duration": 1},
    "step": {"bones": {"body": {"translate": [{"time": 0, "x": 0, "y": 1, "curve": "stepped"},
                                              {"time": 1, "x": 2, "y": 1}],
                                "scale": [{"time": 0, "x": 2, "y": 0.5}]}}},
    "tint": {"slots": {"body": {"color": [{"time": 0, "color": "#000000"}, {"time": 1, "color": "#FFFFFF"}]},
                       "arm": {"attachment": [{"time": 0.5, "name": "fist"}, {"time": 0.75, "name": null}]}}},
    "flash": {"slots": {"gun": {"attachment": [{"time": 0, "name": null}]}}, "duration": 0.5}
  }
})";

// Each call parses the text afresh; the second argument is the name that errors report as their
// file. Being inline, the function can sit in a header that several test files include.
inline std::shared_ptr<const engine::SkeletonData> LoadTestSkeleton() {
  return engine::ParseSkeleton(kTestSkeleton, "probe.json");
}

}  // namespace animtest
