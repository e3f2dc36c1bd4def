/*
 * Reads typed values out of one JSON object and reports what does not fit. The typed readers go
 * through Find, which notes the key as read; Finish then compares the object's keys with those
 * notes, so it must run after the last read. An absent field gives nothing silently, while a wrong
 * type gives nothing plus an error, and callers use Has to tell the two apart.
 */
#include "game/level/SectionJson.h"

#include <algorithm>
#include <cmath>

namespace Valdrin::Maps {

std::string JsonTypeName(const nlohmann::json& value) {
  if (value.is_boolean()) return "a boolean";
  if (value.is_number()) return "a number";
  if (value.is_string()) return "a text";
  if (value.is_array()) return "a list";
  if (value.is_object()) return "an object";
  return "null";
}

JsonFields::JsonFields(const nlohmann::json& object, std::string path, IssueSink& issues)
    : object_(object), path_(std::move(path)), issues_(issues) {}

// Does not note the key as read, so a field that is only tested still counts as unknown in Finish.
bool JsonFields::Has(std::string_view key) const {
  return object_.is_object() && object_.contains(key);
}

const nlohmann::json* JsonFields::Find(std::string_view key) {
  // Noted before the lookup, whatever the field holds, so a field of the wrong type is not
  // reported again as unknown.
  read_.emplace_back(key);
  if (!object_.is_object()) return nullptr;
  auto it = object_.find(key);
  return it == object_.end() ? nullptr : &*it;
}

const nlohmann::json* JsonFields::Raw(std::string_view key) {
  return Find(key);
}

void JsonFields::WrongType(std::string_view key, std::string_view expected) {
  // Looked up without Find, since the typed reader has already noted the key.
  const nlohmann::json* v =
      object_.is_object() && object_.contains(key) ? &object_.at(key) : nullptr;
  issues_.Error(PathOf(key), "expected " + std::string(expected) + ", found " +
                                 (v ? JsonTypeName(*v) : std::string("nothing")));
}

std::optional<bool> JsonFields::Bool(std::string_view key) {
  const nlohmann::json* v = Find(key);
  if (!v) return std::nullopt;
  if (!v->is_boolean()) {
    WrongType(key, "true or false");
    return std::nullopt;
  }
  return v->get<bool>();
}

std::optional<double> JsonFields::Number(std::string_view key) {
  const nlohmann::json* v = Find(key);
  if (!v) return std::nullopt;
  if (!v->is_number()) {
    WrongType(key, "a number");
    return std::nullopt;
  }
  return v->get<double>();
}

std::optional<double> JsonFields::Number(std::string_view key, const Content::NumberRange& range) {
  auto value = Number(key);
  if (value && !range.Contains(*value)) {
    issues_.Error(PathOf(key), range.Problem(*value));
    return std::nullopt;
  }
  return value;
}

std::optional<int> JsonFields::Int(std::string_view key) {
  const nlohmann::json* v = Find(key);
  if (!v) return std::nullopt;
  // A whole number written as 3.0 passes and 3.5 does not. The limit of 1e9 keeps the cast to int
  // in range.
  if (!v->is_number() || std::floor(v->get<double>()) != v->get<double>() ||
      std::abs(v->get<double>()) > 1e9) {
    WrongType(key, "a whole number");
    return std::nullopt;
  }
  return static_cast<int>(v->get<double>());
}

std::optional<std::string> JsonFields::Text(std::string_view key) {
  const nlohmann::json* v = Find(key);
  if (!v) return std::nullopt;
  if (!v->is_string()) {
    WrongType(key, "a text");
    return std::nullopt;
  }
  return v->get<std::string>();
}

std::optional<std::pair<double, double>> JsonFields::Pair(std::string_view key) {
  const nlohmann::json* v = Find(key);
  if (!v) return std::nullopt;
  // The tests run left to right: the elements are looked at only once the value is known to be a
  // list of two.
  if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) {
    issues_.Error(PathOf(key), "expected [column, row] (two numbers)");
    return std::nullopt;
  }
  return std::pair{(*v)[0].get<double>(), (*v)[1].get<double>()};
}

std::optional<std::array<double, 4>> ReadQuad(const nlohmann::json& v, const std::string& where,
                                              IssueSink& issues) {
  bool ok = v.is_array() && v.size() == 4 &&
            std::all_of(v.begin(), v.end(), [](const nlohmann::json& n) { return n.is_number(); });
  if (!ok) {
    issues.Error(where, "expected [column, row, width, height] (four numbers)");
    return std::nullopt;
  }
  return std::array<double, 4>{v[0].get<double>(), v[1].get<double>(), v[2].get<double>(),
                               v[3].get<double>()};
}

void JsonFields::Finish() {
  // Callers report a non-object themselves; items() would still run over it here.
  if (!object_.is_object()) return;
  for (auto& [key, value] : object_.items()) {
    if (key == "comment") continue;
    if (std::find(read_.begin(), read_.end(), key) == read_.end())
      issues_.Error(PathOf(key), "unknown field \"" + key + "\"");
  }
}

}  // namespace Valdrin::Maps
