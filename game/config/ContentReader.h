#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "game/config/ContentRanges.h"
#include "game/config/EnumNames.h"

namespace Valdrin::Content {

// One thing wrong with a content file: which file, where in it (a JSON pointer) and what.
struct ContentProblem {
  std::string file;
  std::string path;
  std::string message;
  // Reported, but the content is still usable (a level whose sections are not authored yet).
  bool warning = false;

  std::string ToString() const;
  friend bool operator==(const ContentProblem&, const ContentProblem&) = default;
};

bool HasErrors(const std::vector<ContentProblem>& problems);

// The records of the whole campaign take tens of KB.
inline constexpr std::size_t kMaxRecordFileBytes = 4 * 1024 * 1024;

// Reads a file (at most kMaxRecordFileBytes) as JSON; reports a file that is missing, not a regular
// file, unreadable, too big, malformed or nested too deep as a problem and gives none.
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& path,
                                           const std::string& displayName,
                                           std::vector<ContentProblem>& problems);

// True for ids of templates, sprites, skeletons and sections: letters, digits, '_', '-' and '.',
// not starting with '.'. Ids never carry a path.
bool IsValidId(std::string_view id);

// Walks one JSON object of a content file, converting fields and collecting every problem with its
// path. Enumerations are written by name. Keys the reader never asked for are reported by Finish(),
// which catches misspelt field names.
class ObjectReader {
 public:
  ObjectReader(const nlohmann::json& json, std::string file, std::string path,
               std::vector<ContentProblem>& problems);
  // Checks that the value is an object; a reader over a non-object reports once and reads nothing.
  bool IsObject() const { return isObject_; }
  const std::string& Path() const { return path_; }
  const std::string& File() const { return file_; }
  std::vector<ContentProblem>& Problems() { return problems_; }

  template <class T>
  bool Required(std::string_view key, T& out) {
    return Field(key, out, true);
  }
  template <class T>
  bool Optional(std::string_view key, T& out) {
    return Field(key, out, false);
  }

  // Lists of objects: `read(ObjectReader&, T&)` fills each element.
  template <class T, class F>
  bool ObjectList(std::string_view key, std::vector<T>& out, bool required, F&& read) {
    const nlohmann::json* value = Member(key, required);
    if (!value) return false;
    if (!value->is_array())
      return Fail(key, fmt::format("expected a list, found {}", TypeName(*value)));
    out.clear();
    for (size_t i = 0; i < value->size(); ++i) {
      ObjectReader element((*value)[i], file_, ChildPath(key) + "/" + std::to_string(i), problems_);
      T item{};
      if (element.IsObject()) {
        read(element, item);
        element.Finish();
      }
      out.push_back(std::move(item));
    }
    return true;
  }
  // One nested object.
  template <class T, class F>
  bool Object(std::string_view key, T& out, bool required, F&& read) {
    const nlohmann::json* value = Member(key, required);
    if (!value) return false;
    ObjectReader nested(*value, file_, ChildPath(key), problems_);
    if (!nested.IsObject()) return Fail(key, {});
    read(nested, out);
    nested.Finish();
    return true;
  }

  // Range checks run after reading; a field that already failed is not reported twice. Ranges of
  // content numbers live in ContentRanges.h.
  template <class T>
  void Within(std::string_view key, T value, const NumberRange& range) {
    if (failed_.count(std::string(key))) return;
    if (!range.Contains(static_cast<double>(value)))
      Problem(key, range.Problem(static_cast<double>(value)));
  }
  template <class T>
  void AtLeast(std::string_view key, T value, T low, bool exclusive = false) {
    if (failed_.count(std::string(key))) return;
    if (exclusive ? !(value > low) : !(value >= low))
      Problem(key, fmt::format("{} is out of range (must be {} {})", value,
                               exclusive ? "above" : "at least", low));
  }
  // Reports `message` at `key` unless `ok`, or unless the field already failed to read.
  void Check(std::string_view key, bool ok, std::string_view message) {
    if (!ok && !Failed(key)) Problem(key, std::string(message));
  }
  bool Failed(std::string_view key) const { return failed_.count(key) > 0; }
  void NonEmpty(std::string_view key, const std::string& value);
  // An optional reference: empty is fine, anything else must be a valid id.
  void IdOrEmpty(std::string_view key, const std::string& value);

  // A problem at `key` of this object (empty key: the object itself).
  void Problem(std::string_view key, std::string message);
  std::string ChildPath(std::string_view key) const;
  void Finish();

 private:
  const nlohmann::json* Member(std::string_view key, bool required);
  bool Fail(std::string_view key, std::string message) {
    if (!message.empty()) Problem(key, std::move(message));
    failed_.insert(std::string(key));
    return false;
  }
  static std::string TypeName(const nlohmann::json& value);

  template <class T>
  bool Field(std::string_view key, T& out, bool required) {
    const nlohmann::json* value = Member(key, required);
    if (!value) return false;
    std::string error;
    if (!Convert(*value, out, error)) return Fail(key, error);
    return true;
  }
  template <class T>
  bool Field(std::string_view key, std::vector<T>& out, bool required) {
    const nlohmann::json* value = Member(key, required);
    if (!value) return false;
    if (!value->is_array())
      return Fail(key, fmt::format("expected a list, found {}", TypeName(*value)));
    std::vector<T> items(value->size());
    bool ok = true;
    for (size_t i = 0; i < value->size(); ++i) {
      std::string error;
      if (!Convert((*value)[i], items[i], error)) {
        problems_.push_back({file_, ChildPath(key) + "/" + std::to_string(i), error});
        ok = false;
      }
    }
    if (!ok) return Fail(key, {});
    out = std::move(items);
    return true;
  }

  static bool Convert(const nlohmann::json& v, int& out, std::string& error);
  static bool Convert(const nlohmann::json& v, float& out, std::string& error);
  static bool Convert(const nlohmann::json& v, bool& out, std::string& error);
  static bool Convert(const nlohmann::json& v, std::string& out, std::string& error);
  template <NamedEnum E>
  static bool Convert(const nlohmann::json& v, E& out, std::string& error) {
    if (!v.is_string()) {
      error = fmt::format("expected the name of a member, found {}", TypeName(v));
      return false;
    }
    auto name = v.get_ref<const std::string&>();
    if (auto parsed = ParseEnum<E>(name)) {
      out = *parsed;
      return true;
    }
    std::string names;
    for (auto& [value, member] : EnumTraits<E>::entries)
      names += (names.empty() ? "" : ", ") + std::string(member);
    error = fmt::format("unknown name \"{}\" (expected one of: {})", name, names);
    return false;
  }

  const nlohmann::json& json_;
  std::string file_;
  std::string path_;
  std::vector<ContentProblem>& problems_;
  bool isObject_;
  std::set<std::string, std::less<>> seen_;
  std::set<std::string, std::less<>> failed_;
};

}  // namespace Valdrin::Content
