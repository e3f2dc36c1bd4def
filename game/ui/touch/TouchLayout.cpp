/*
 * Defines the movable touch controls and keeps the player's layouts and switches. The control
 * table feeds the default layout, the rules and the editor's list, so they agree on names and
 * sizes. The store starts from the defaults, lets a file replace only the parts that pass, and
 * later checks each layout against the same rules before taking it. Accepted changes raise the
 * revision, which screens compare with their own, and then go to disk.
 */
#include "game/ui/touch/TouchLayout.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/TextFile.h"
#include "engine/core/World.h"
#include "engine/input/InputPrompts.h"
#include "engine/ui/UiSystem.h"

namespace Valdrin::UI {

namespace {

// The places the gameplay screen's builders give the controls.
constexpr std::array kControlInfos = {
    TouchControlInfo{
        "Joystick", "Joystick", "Joystick", "ui.joystick.base", {300, 300}, {230, 850}},
    TouchControlInfo{"Fire", "Fire", "Fire", "ui.button.fire", {230, 230}, {1710, 880}},
    TouchControlInfo{"Jump", "Jump", "Jump", "ui.button.jump", {170, 170}, {1470, 780}},
    TouchControlInfo{"Dash", "Dash", "Dash", "ui.button.dash", {150, 150}, {1270, 930}},
    TouchControlInfo{"Skill", "Skill", "Skill", "ui.button.skill", {160, 160}, {1620, 590}},
    TouchControlInfo{"Reload", "Reload", "Reload", "ui.button.reload", {130, 130}, {1500, 970}},
    TouchControlInfo{
        "ChangeGun", "ChangeGun", "Gun change", "ui.button.changeGun", {130, 130}, {1800, 660}},
    TouchControlInfo{
        "ItemHealth", "Slot health", "Health item", "ui.item.health", {124, 124}, {540, 985}},
    TouchControlInfo{
        "ItemShield", "Slot shield", "Shield item", "ui.item.shield", {124, 124}, {680, 985}},
    TouchControlInfo{"ItemCloak",
                     "Slot invisibilityCloak",
                     "Cloak item",
                     "ui.item.invisibilityCloak",
                     {124, 124},
                     {820, 985}},
    TouchControlInfo{
        "ItemMolotov", "Slot molotov", "Molotov item", "ui.item.molotov", {124, 124}, {960, 985}},
    TouchControlInfo{"ItemFreezeBomb",
                     "Slot freezeBomb",
                     "Freeze bomb item",
                     "ui.item.freezeBomb",
                     {124, 124},
                     {1100, 985}},
    TouchControlInfo{"Pause", "Pause", "Pause", "ui.button.pause", {110, 110}, {1830, 90}},
};

// The quest button at the top left does not move.
const engine::ControlLayoutRules::Fixed kQuestButton{"the quest button", {80, 90}, {110, 110}};

// These keys are part of the saved file: a layout stored under another name is not found, and the
// default is used.
constexpr std::string_view kLandscapeKey = "landscape";
constexpr std::string_view kPortraitKey = "portrait";

}  // namespace

std::span<const TouchControlInfo> TouchControlInfos() {
  return kControlInfos;
}

// Returns null for an unknown id. Other results point into the constant table and stay valid for
// the whole run.
const TouchControlInfo* FindTouchControl(std::string_view id) {
  for (const TouchControlInfo& info : kControlInfos)
    if (info.id == id) return &info;
  return nullptr;
}

// Built once, on the first call, from the control table, so a new table entry gets its size rule
// without further work.
const engine::ControlLayoutRules& TouchLayoutRules() {
  static const engine::ControlLayoutRules rules = [] {
    engine::ControlLayoutRules r;
    for (const TouchControlInfo& info : kControlInfos)
      r.sizes.emplace(std::string(info.id), info.size);
    r.fixed.push_back(kQuestButton);
    return r;
  }();
  return rules;
}

engine::ControlLayout DefaultTouchLayout() {
  engine::ControlLayout layout;
  for (const TouchControlInfo& info : kControlInfos)
    layout.places.emplace(std::string(info.id), engine::ControlPlace{info.defaultCenter, 1});
  return layout;
}

void MirrorTouchLayout(engine::ControlLayout& layout) {
  // The pause button is passed as the exception that keeps its place.
  TouchLayoutRules().Mirror(layout, {std::string(kPauseControl)});
}

// Both orientations start from the same default places. The path stays empty, which turns `Save`
// into a no-op.
TouchLayoutStore::TouchLayoutStore(engine::World& world)
    : world_(world), landscape_(DefaultTouchLayout()), portrait_(DefaultTouchLayout()) {}

// The defaults are in place before `Load` runs, so whatever the file lacks or gets wrong simply
// keeps them. The slide switch lives in the UI system and has to be pushed there after loading.
TouchLayoutStore::TouchLayoutStore(engine::World& world, std::string path)
    : TouchLayoutStore(world) {
  path_ = std::move(path);
  Load();
  world_.Get<engine::UiSystem>().slideBetweenButtons = settings_.slideBetweenButtons;
}

const engine::ControlLayout& TouchLayoutStore::Layout(engine::ScreenOrientation orientation) const {
  return orientation == engine::ScreenOrientation::portrait ? portrait_ : landscape_;
}

engine::ScreenOrientation TouchLayoutStore::CurrentOrientation() const {
  const auto* display = world_.TryGet<engine::Display>();
  // Worlds without a display count as landscape.
  return display ? display->Orientation() : engine::ScreenOrientation::landscape;
}

const engine::ControlLayout& TouchLayoutStore::Current() const {
  return Layout(CurrentOrientation());
}

bool TouchLayoutStore::SetLayout(engine::ScreenOrientation orientation,
                                 engine::ControlLayout layout) {
  // The check comes before any change, so a refused layout alters neither the revision nor the
  // file.
  std::vector<std::string> problems = TouchLayoutRules().Problems(layout);
  if (!problems.empty()) {
    world_.log().Warning("[TouchLayout] layout refused: {}", problems.front());
    return false;
  }
  (orientation == engine::ScreenOrientation::portrait ? portrait_ : landscape_) = std::move(layout);
  ++revision_;
  Save();
  return true;
}

bool TouchLayoutStore::FloatingJoystick() const {
  // An explicit choice wins, even when it is off; only an unset switch asks whether the screen is
  // a touch screen.
  if (settings_.floatingJoystick) return *settings_.floatingJoystick;
  const auto* prompts = world_.TryGet<engine::InputPrompts>();
  return prompts && prompts->touchScreen;
}

void TouchLayoutStore::SetSettings(const TouchSettings& settings) {
  // Equal settings cause no write and no new revision, so screens do not lay themselves out again
  // for nothing.
  if (settings == settings_) return;
  settings_ = settings;
  world_.Get<engine::UiSystem>().slideBetweenButtons = settings_.slideBetweenButtons;
  ++revision_;
  Save();
}

void TouchLayoutStore::Report(std::string message) {
  world_.log().Warning("[TouchLayout] {}", message);
  // The log gets every problem, but the player sees just the first.
  if (message_.empty()) message_ = std::move(message);
}

// Works from the outside in: an unreadable file or a root that is not an object ends the loading,
// while a bad switch or layout costs only itself. A missing file is normal and is not reported.
void TouchLayoutStore::Load() {
  if (!engine::PathExists(path_)) return;
  nlohmann::json json;
  try {
    json = engine::ParseJson(engine::ReadTextFile(path_, kMaxFileBytes, "control layout files"));
  } catch (const std::exception& e) {
    Report(
        fmt::format("The saved control layout could not be read ({}); the default layout is "
                    "used.",
                    e.what()));
    return;
  }
  if (!json.is_object()) {
    Report(fmt::format("The saved control layout ({}) is damaged; the default layout is used.",
                       path_));
    return;
  }
  // An absent key keeps the default silently. A value of the wrong type is logged but does not
  // reach the player's message.
  auto flag = [&](const char* key, auto apply) {
    auto it = json.find(key);
    if (it == json.end()) return;
    if (it->is_boolean())
      apply(it->template get<bool>());
    else
      world_.log().Warning("[TouchLayout] {}: {} is not true or false; its default is kept", path_,
                           key);
  };
  flag("floatingJoystick", [&](bool v) { settings_.floatingJoystick = v; });
  flag("slideBetweenButtons", [&](bool v) { settings_.slideBetweenButtons = v; });
  flag("vibrateOnPress", [&](bool v) { settings_.vibrateOnPress = v; });

  const engine::ControlLayoutRules& rules = TouchLayoutRules();
  // The orientations are judged separately, so a damaged portrait layout leaves a good landscape
  // one in use.
  for (auto orientation :
       {engine::ScreenOrientation::landscape, engine::ScreenOrientation::portrait}) {
    std::string_view key =
        orientation == engine::ScreenOrientation::portrait ? kPortraitKey : kLandscapeKey;
    auto it = json.find(key);
    if (it == json.end()) continue;
    std::vector<std::string> problems;
    std::optional<engine::ControlLayout> layout = engine::ControlLayoutFromJson(*it, problems);
    if (layout) {
      // Controls this version does not have are dropped; ones it added take their default place.
      std::erase_if(layout->places, [&](const auto& p) { return !rules.sizes.contains(p.first); });
      // `emplace` leaves existing names alone, so saved places win and only gaps are filled. The
      // rules run afterwards because a filled-in control may land on one the player has moved.
      for (const auto& [name, place] : DefaultTouchLayout().places)
        layout->places.emplace(name, place);
      problems = rules.Problems(*layout);
    }
    if (!problems.empty()) {
      Report(fmt::format("The saved {} control layout is damaged ({}); the default layout is used.",
                         key, problems.front()));
      continue;
    }
    (orientation == engine::ScreenOrientation::portrait ? portrait_ : landscape_) =
        std::move(*layout);
  }
}

void TouchLayoutStore::Save() {
  if (path_.empty()) return;
  nlohmann::json json = {{"slideBetweenButtons", settings_.slideBetweenButtons},
                         {"vibrateOnPress", settings_.vibrateOnPress},
                         {kLandscapeKey, engine::ControlLayoutToJson(landscape_)},
                         {kPortraitKey, engine::ControlLayoutToJson(portrait_)}};
  // Written only once the player has chosen, so an unset switch is still unset after the next load
  // and keeps following the device.
  if (settings_.floatingJoystick) json["floatingJoystick"] = *settings_.floatingJoystick;
  try {
    // A failed write is logged and skips `afterWrite`; the change stays in force in memory.
    engine::WriteTextFileAtomically(path_, json.dump(2) + "\n");
  } catch (const std::exception& e) {
    world_.log().Error("[TouchLayout] the control layout was not saved: {}", e.what());
    return;
  }
  if (afterWrite) afterWrite();
}

}  // namespace Valdrin::UI
