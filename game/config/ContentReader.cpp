/*
 * Turns the JSON text of a content file into typed values and gathers what is wrong with it in a
 * list of problems owned by the caller, instead of stopping at the first. ReadJsonFile yields the
 * document, an ObjectReader walks one object of it, and the Convert overloads handle single
 * values. A reader keeps two sets of keys: those asked for, so that Finish, which must run last,
 * can report the others, and those that failed, so that later checks on the same field stay
 * silent. Nested readers share the list of problems but have key sets of their own.
 */
#include "game/config/ContentReader.h"

#include <algorithm>

#include "engine/core/JsonFile.h"
#include "engine/core/TextFile.h"

namespace Valdrin::Content {

std::string ContentProblem::ToString() const {
  const char* kind = warning ? "warning: " : "";
  if (path.empty()) return fmt::format("{}: {}{}", file, kind, message);
  return fmt::format("{}: {}: {}{}", file, path, kind, message);
}

bool HasErrors(const std::vector<ContentProblem>& problems) {
  for (auto& p : problems)
    if (!p.warning) return true;
  return false;
}

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& path,
                                           const std::string& displayName,
                                           std::vector<ContentProblem>& problems) {
  std::string text;
  try {
    text = engine::ReadTextFile(path.string(), kMaxRecordFileBytes, "record files");
  } catch (const engine::FileError& e) {
    std::string why = e.what();
    // The error text is cut by the length of the path plus two characters, since the problem
    // already carries displayName; min keeps substr from throwing when the text is shorter than
    // that.
    problems.push_back(
        {displayName, "", why.substr(std::min(why.size(), path.string().size() + 2))});
    return std::nullopt;
  }
  try {
    return engine::ParseJson(text);
  } catch (const nlohmann::json::exception& e) {  // bad syntax, or a number out of range
    // The library's message carries the line and column.
    problems.push_back({displayName, "", fmt::format("not well-formed JSON: {}", e.what())});
  }
  return std::nullopt;
}

bool IsValidId(std::string_view id) {
  // Refusing a leading dot rules out "." and "..", and no slash is among the characters accepted
  // below, so an id cannot step into another folder when it becomes part of a file name.
  if (id.empty() || id.front() == '.') return false;
  for (char c : id) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

// The JSON value and the list of problems are held by reference, so both must outlive the reader.
ObjectReader::ObjectReader(const nlohmann::json& json, std::string file, std::string path,
                           std::vector<ContentProblem>& problems)
    : json_(json),
      file_(std::move(file)),
      path_(std::move(path)),
      problems_(problems),
      isObject_(json.is_object()) {
  if (!isObject_)
    problems_.push_back(
        {file_, path_.empty() ? "/" : path_, "expected an object, found " + TypeName(json)});
}

// The key "a/b~c" under "/acts/0" gives "/acts/0/a~1b~0c". An empty key names the object itself,
// which is "/" for the root because its own path is empty.
std::string ObjectReader::ChildPath(std::string_view key) const {
  if (key.empty()) return path_.empty() ? "/" : path_;
  // JSON pointer escaping, so a path always names exactly one place.
  std::string escaped;
  for (char c : key) {
    if (c == '~')
      escaped += "~0";
    else if (c == '/')
      escaped += "~1";
    else
      escaped += c;
  }
  return path_ + "/" + escaped;
}

void ObjectReader::Problem(std::string_view key, std::string message) {
  problems_.push_back({file_, ChildPath(key), std::move(message)});
  // Marking the key here means that one reported problem silences the later Within, AtLeast and
  // Check calls on it. Problem itself does not look at the mark, so two direct calls report twice.
  if (!key.empty()) failed_.insert(std::string(key));
}

const nlohmann::json* ObjectReader::Member(std::string_view key, bool required) {
  // The key counts as asked for even when it is absent or of the wrong type, so Finish does not
  // call it unknown as well. An absent optional key is not marked as failed: the checks then run
  // on the value the field already had.
  seen_.insert(std::string(key));
  if (!isObject_) return nullptr;
  auto it = json_.find(key);
  if (it == json_.end()) {
    if (required) Fail(key, "missing field");
    return nullptr;
  }
  return &*it;
}

void ObjectReader::Finish() {
  if (!isObject_) return;
  for (auto it = json_.begin(); it != json_.end(); ++it)
    if (!seen_.count(it.key())) problems_.push_back({file_, ChildPath(it.key()), "unknown field"});
}

void ObjectReader::NonEmpty(std::string_view key, const std::string& value) {
  if (failed_.count(std::string(key))) return;
  if (value.empty()) Problem(key, "must not be empty");
}

void ObjectReader::IdOrEmpty(std::string_view key, const std::string& value) {
  if (failed_.count(std::string(key)) || value.empty()) return;
  if (!IsValidId(value))
    Problem(key, fmt::format("\"{}\" is not a valid id (letters, digits, '_', '-', '.')", value));
}

std::string ObjectReader::TypeName(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::boolean:
      return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
      return "a number";
    case nlohmann::json::value_t::string:
      return "a text";
    case nlohmann::json::value_t::array:
      return "a list";
    case nlohmann::json::value_t::object:
      return "an object";
    default:
      return "an unsupported value";
  }
}

bool ObjectReader::Convert(const nlohmann::json& v, int& out, std::string& error) {
  if (v.is_number_integer()) {
    auto wide = v.get<std::int64_t>();
    // An unsigned number above the 64-bit signed range would wrap when read as signed:
    // 18446744073709551615 would become -1 and pass. Raising it to the 64-bit maximum makes the
    // range test below refuse it.
    if (v.is_number_unsigned() &&
        v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
      wide = std::numeric_limits<std::int64_t>::max();
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) {
      error = "number does not fit a 32-bit integer";
      return false;
    }
    out = static_cast<int>(wide);
    return true;
  }
  // The JSON library stores 3.0 as a float, so it is refused here too: whole numbers must be
  // written without a decimal point.
  error = v.is_number() ? "expected a whole number, found a fraction"
                        : "expected a whole number, found " + TypeName(v);
  return false;
}

bool ObjectReader::Convert(const nlohmann::json& v, float& out, std::string& error) {
  if (!v.is_number()) {
    error = "expected a number, found " + TypeName(v);
    return false;
  }
  double d = v.get<double>();
  // The test is made on the double, before narrowing: 1e39 is a finite double but lies beyond the
  // largest float, about 3.4e38.
  if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max()) {
    error = "number is too large";
    return false;
  }
  out = static_cast<float>(d);
  return true;
}

bool ObjectReader::Convert(const nlohmann::json& v, bool& out, std::string& error) {
  if (!v.is_boolean()) {
    error = "expected true or false, found " + TypeName(v);
    return false;
  }
  out = v.get<bool>();
  return true;
}

bool ObjectReader::Convert(const nlohmann::json& v, std::string& out, std::string& error) {
  if (!v.is_string()) {
    error = "expected a text, found " + TypeName(v);
    return false;
  }
  out = v.get<std::string>();
  return true;
}

}  // namespace Valdrin::Content
