/*
 * Holds the default controls and moves them to and from a JSON file. Defaults is the base for
 * everything: LoadOrCreate writes it out when there is no file, and FromJson lays a file's entries
 * over it. Faults in the file are gathered as messages and the affected entry is skipped or keeps
 * its default, so one bad entry does not cost the player the rest. ToJson writes the same four
 * sections that FromJson reads.
 */
#include "app/sdl/Bindings.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/JsonFile.h"
#include "engine/core/TextFile.h"
#include "game/core/Controls.h"

namespace Valdrin::App {

namespace {

using nlohmann::json;
namespace C = Valdrin::Controls;
namespace N = engine::NavigationControls;

// Exact match against the game's own list. FromJson asks this before it indexes a map by a name
// from the file.
bool IsKnownButton(const std::string& name) {
  return std::find(std::begin(C::kButtons), std::end(C::kButtons), name) != std::end(C::kButtons);
}

// An entry as it may be quoted in a message: short scalars whole, anything else by its type, so a
// message never holds an unbounded part of the file.
std::string Shown(const json& j) {
  if (j.is_string() && j.get_ref<const std::string&>().size() <= 40) return j.dump();
  if (j.is_number() || j.is_boolean() || j.is_null()) return j.dump();
  return j.is_string() ? "(a long text)" : j.is_array() ? "(a list)" : "(an object)";
}

// Bounds a name from the file before it goes into a message: 45 bytes become the first 40 and
// three dots.
std::string ShownName(const std::string& name) {
  return name.size() <= 40 ? name : name.substr(0, 40) + "...";
}

// SDL treats the triggers as axes, so its button lookup does not know them and they are accepted
// by name here.
bool IsKnownPadButton(const std::string& name) {
  return name == "lefttrigger" || name == "righttrigger" ||
         SDL_GameControllerGetButtonFromString(name.c_str()) != SDL_CONTROLLER_BUTTON_INVALID;
}

// Gives each braced list a definite vector type inside the nested map initialisers.
std::vector<SDL_Scancode> Keys(std::initializer_list<SDL_Scancode> k) {
  return k;
}

}  // namespace

// Controls may share a key or button: Escape is pause, back and cancel, and the arrows drive both
// the menus and the axes. Order within a list matters to the prompts, which name the first usable
// entry.
Bindings Bindings::Defaults() {
  Bindings b;
  std::string items[5];
  for (int i = 0; i < 5; ++i) items[i] = std::string(C::kItems[i]);
  b.keys = {
      {std::string(C::kJump), Keys({SDL_SCANCODE_SPACE})},
      {std::string(C::kDash), Keys({SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT})},
      {std::string(C::kFire), Keys({SDL_SCANCODE_J, SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL})},
      {std::string(C::kSkill), Keys({SDL_SCANCODE_K})},
      {std::string(C::kReload), Keys({SDL_SCANCODE_R})},
      {std::string(C::kChangeGun), Keys({SDL_SCANCODE_Q})},
      {items[0], Keys({SDL_SCANCODE_1})},
      {items[1], Keys({SDL_SCANCODE_2})},
      {items[2], Keys({SDL_SCANCODE_3})},
      {items[3], Keys({SDL_SCANCODE_4})},
      {items[4], Keys({SDL_SCANCODE_5})},
      {std::string(C::kPause), Keys({SDL_SCANCODE_ESCAPE})},
      {std::string(C::kBack), Keys({SDL_SCANCODE_ESCAPE})},
      {std::string(N::kUp), Keys({SDL_SCANCODE_UP})},
      {std::string(N::kDown), Keys({SDL_SCANCODE_DOWN})},
      {std::string(N::kLeft), Keys({SDL_SCANCODE_LEFT})},
      {std::string(N::kRight), Keys({SDL_SCANCODE_RIGHT})},
      {std::string(N::kSubmit), Keys({SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER})},
      {std::string(N::kCancel), Keys({SDL_SCANCODE_ESCAPE})},
  };
  // Each pair is the negative side, then the positive one, so down is negative on the vertical
  // axis.
  b.keyAxes = {
      {std::string(C::kHorizontal),
       {Keys({SDL_SCANCODE_LEFT, SDL_SCANCODE_A}), Keys({SDL_SCANCODE_RIGHT, SDL_SCANCODE_D})}},
      {std::string(C::kVertical),
       {Keys({SDL_SCANCODE_DOWN, SDL_SCANCODE_S}), Keys({SDL_SCANCODE_UP, SDL_SCANCODE_W})}},
  };
  // Pad buttons stay as SDL names, unlike keys, which are held as scancodes.
  b.pad = {
      {std::string(C::kJump), {"a"}},
      {std::string(C::kFire), {"x"}},
      {std::string(C::kDash), {"b"}},
      {std::string(C::kSkill), {"y"}},
      {std::string(C::kChangeGun), {"rightshoulder"}},
      {std::string(C::kReload), {"righttrigger"}},
      {items[0], {"leftshoulder"}},
      {items[1], {"lefttrigger"}},
      {items[2], {"leftstick"}},
      {items[3], {"rightstick"}},
      {items[4], {"misc1"}},
      {std::string(C::kPause), {"start"}},
      {std::string(C::kBack), {"back"}},
      {std::string(N::kUp), {"dpup"}},
      {std::string(N::kDown), {"dpdown"}},
      {std::string(N::kLeft), {"dpleft"}},
      {std::string(N::kRight), {"dpright"}},
      {std::string(N::kSubmit), {"a"}},
      {std::string(N::kCancel), {"b", "back"}},
  };
  return b;
}

// Starts from the defaults, so a section or control that the file leaves out keeps them. A list
// that is present replaces the default list instead of adding to it: binding fire to ["X"] drops J
// and both Ctrl keys. Problems carry the JSON path of the entry at fault.
Bindings Bindings::FromJson(const json& doc, std::vector<std::string>& problems) {
  Bindings b = Defaults();
  if (!doc.is_object()) {
    problems.push_back("/: expected an object; using the default controls");
    return b;
  }
  // A value that is not a list leaves `out` as it was. A list replaces it with the entries that
  // SDL recognises: ["Space", "Nope"] gives Space alone and a problem at index 1, and an empty
  // list unbinds the control.
  auto keyList = [&](const json& j, const std::string& path, std::vector<SDL_Scancode>& out) {
    if (!j.is_array()) {
      problems.push_back(path + ": expected a list of key names");
      return false;
    }
    std::vector<SDL_Scancode> keys;
    for (size_t i = 0; i < j.size(); ++i) {
      SDL_Scancode code = j[i].is_string()
                              ? SDL_GetScancodeFromName(j[i].get<std::string>().c_str())
                              : SDL_SCANCODE_UNKNOWN;
      if (code == SDL_SCANCODE_UNKNOWN)
        problems.push_back(fmt::format("{}/{}: unknown key {}", path, i, Shown(j[i])));
      else
        keys.push_back(code);
    }
    out = keys;
    return true;
  };
  if (auto kb = doc.find("keyboard"); kb != doc.end()) {
    if (!kb->is_object())
      problems.push_back("/keyboard: expected an object of controls");
    else
      for (auto& [control, list] : kb->items()) {
        // Must come before b.keys[control], which would add an entry for any name it is given.
        if (!IsKnownButton(control)) {
          problems.push_back(fmt::format("/keyboard/{}: unknown control", ShownName(control)));
          continue;
        }
        keyList(list, "/keyboard/" + ShownName(control), b.keys[control]);
      }
  }
  if (auto axes = doc.find("keyboardAxes"); axes != doc.end()) {
    if (!axes->is_object())
      problems.push_back("/keyboardAxes: expected an object of axes");
    else
      for (auto& [axis, j] : axes->items()) {
        std::string path = "/keyboardAxes/" + ShownName(axis);
        if (axis != C::kHorizontal && axis != C::kVertical) {
          problems.push_back(path + ": unknown axis (Horizontal or Vertical)");
          continue;
        }
        if (!j.is_object()) {
          problems.push_back(path + ": expected {\"negative\": [...], \"positive\": [...]}");
          continue;
        }
        // A reference into the map, so each side is replaced on its own. A file with only
        // "negative": ["Q"] still has Right and D on the positive side.
        AxisKeys& keys = b.keyAxes[axis];
        if (j.contains("negative")) keyList(j["negative"], path + "/negative", keys.negative);
        if (j.contains("positive")) keyList(j["positive"], path + "/positive", keys.positive);
      }
  }
  if (auto pad = doc.find("gamepad"); pad != doc.end()) {
    if (!pad->is_object())
      problems.push_back("/gamepad: expected an object of controls");
    else
      for (auto& [control, list] : pad->items()) {
        std::string path = "/gamepad/" + ShownName(control);
        if (!IsKnownButton(control)) {
          problems.push_back(path + ": unknown control");
          continue;
        }
        if (!list.is_array()) {
          problems.push_back(path + ": expected a list of button names");
          continue;
        }
        std::vector<std::string> buttons;
        for (size_t i = 0; i < list.size(); ++i) {
          std::string name = list[i].is_string() ? list[i].get<std::string>() : "";
          if (IsKnownPadButton(name))
            buttons.push_back(name);
          else
            problems.push_back(
                fmt::format("{}/{}: unknown gamepad button {}", path, i, Shown(list[i])));
        }
        // As with keys, the accepted names replace the default list, and an empty list leaves the
        // control without a button.
        b.pad[control] = buttons;
      }
  }
  if (auto dz = doc.find("deadZone"); dz != doc.end()) {
    // The type is tested first because get<float> throws on a non-number. 0 is accepted and 1 is
    // not.
    if (dz->is_number() && dz->get<float>() >= 0 && dz->get<float>() < 1)
      b.deadZone = dz->get<float>();
    else
      problems.push_back("/deadZone: expected a number in 0..1");
  }
  return b;
}

json Bindings::ToJson() const {
  json doc;
  // Writes the names that SDL_GetScancodeFromName turns back into scancodes on the next load.
  auto names = [](const std::vector<SDL_Scancode>& keys) {
    json list = json::array();
    for (SDL_Scancode k : keys) list.push_back(SDL_GetScancodeName(k));
    return list;
  };
  for (auto& [control, keyList] : keys) doc["keyboard"][control] = names(keyList);
  // A braced list whose items are all pairs starting with a string becomes a JSON object, not an
  // array.
  for (auto& [axis, k] : keyAxes)
    doc["keyboardAxes"][axis] = {{"negative", names(k.negative)}, {"positive", names(k.positive)}};
  for (auto& [control, buttons] : pad) doc["gamepad"][control] = buttons;
  doc["deadZone"] = deadZone;
  return doc;
}

// A missing file is not a problem in itself: the defaults are written there and returned. An
// existing file is only read, so one that fails to parse stays as the player left it.
Bindings Bindings::LoadOrCreate(const std::string& path, std::vector<std::string>& problems) {
  if (!engine::PathExists(path)) {
    Bindings b = Defaults();
    std::error_code ec;
    // The error code keeps a failure here from throwing; a folder that could not be made shows up
    // when the file fails to open.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream out(path);
    if (out)
      out << b.ToJson().dump(2) << "\n";
    else
      problems.push_back(path + ": cannot be written; using the default controls");
    return b;
  }
  json doc;
  try {
    doc = engine::ParseJson(engine::ReadTextFile(path, kMaxFileBytes, "controls files"));
  } catch (const engine::FileError& e) {
    problems.push_back(fmt::format("{}; using the default controls", e.what()));
    return Defaults();
  } catch (const json::exception& e) {  // bad syntax, too deep, or a number out of range
    problems.push_back(
        fmt::format("{}: not valid JSON ({}); using the default controls", path, e.what()));
    return Defaults();
  }
  // Gathered apart from the caller's list so that each message gets the path in front and the
  // number can be capped. With a cap of 10, say, 13 problems give ten messages and a line for 3
  // more.
  std::vector<std::string> found;
  Bindings b = FromJson(doc, found);
  for (size_t i = 0; i < found.size() && i < kMaxProblems; ++i)
    problems.push_back(path + ": " + found[i]);
  if (found.size() > kMaxProblems)
    problems.push_back(
        fmt::format("{}: ... and {} more problems", path, found.size() - kMaxProblems));
  return b;
}

}  // namespace Valdrin::App
