#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/config/ContentRanges.h"
#include "game/config/EnumNames.h"
#include "game/level/SectionIssue.h"

namespace Valdrin::Maps {

// Collects the issues of one section file: the first kMaxIssues, then only their count (a file
// may hold a million broken objects).
class IssueSink {
 public:
  static constexpr size_t kMaxIssues = 100;

  IssueSink(std::vector<SectionIssue>& out, std::string file) : out_(out), file_(std::move(file)) {}

  void Error(std::string where, std::string message) {
    Add(SectionIssue::Severity::Error, std::move(where), std::move(message));
  }
  void Warning(std::string where, std::string message) {
    Add(SectionIssue::Severity::Warning, std::move(where), std::move(message));
  }
  const std::string& file() const { return file_; }
  // Adds "... and N more problems" when some were only counted.
  void Finish() {
    if (dropped_ > 0)
      out_.push_back({SectionIssue::Severity::Error, file_, "",
                      "... and " + std::to_string(dropped_) + " more problems"});
    dropped_ = 0;
  }

 private:
  void Add(SectionIssue::Severity severity, std::string where, std::string message) {
    if (out_.size() >= kMaxIssues) {
      ++dropped_;
      return;
    }
    out_.push_back({severity, file_, std::move(where), std::move(message)});
  }
  std::vector<SectionIssue>& out_;
  std::string file_;
  size_t dropped_ = 0;
};

// Typed reads of one JSON object's fields, reporting wrong types by JSON path. Fields never read
// are reported by Finish as unknown, which catches misspelt names ("nextSecton").
class JsonFields {
 public:
  JsonFields(const nlohmann::json& object, std::string path, IssueSink& issues);

  bool Has(std::string_view key) const;
  std::string PathOf(std::string_view key) const { return path_ + "/" + std::string(key); }
  const std::string& path() const { return path_; }
  const nlohmann::json* Raw(std::string_view key);

  std::optional<bool> Bool(std::string_view key);
  std::optional<double> Number(std::string_view key);
  // A number within `range` (see game/config/ContentRanges.h); one outside is reported and gives
  // nothing, so the default applies.
  std::optional<double> Number(std::string_view key, const Content::NumberRange& range);
  std::optional<int> Int(std::string_view key);
  std::optional<std::string> Text(std::string_view key);
  // [x, y] of two numbers.
  std::optional<std::pair<double, double>> Pair(std::string_view key);

  template <NamedEnum E>
  std::optional<E> Enum(std::string_view key, std::string_view what) {
    auto text = Text(key);
    if (!text) return std::nullopt;
    return ParseNamed<E>(*text, PathOf(key), what);
  }
  template <NamedEnum E>
  std::optional<E> ParseNamed(const std::string& text, const std::string& where,
                              std::string_view what) {
    if (auto v = ParseEnum<E>(text)) return v;
    std::string known;
    for (auto& [value, name] : EnumTraits<E>::entries) {
      if (!known.empty()) known += ", ";
      known += name;
    }
    issues_.Error(where,
                  "unknown " + std::string(what) + " \"" + text + "\" (known: " + known + ")");
    return std::nullopt;
  }

  // Reports the fields that were never read, except "comment", which designers may use anywhere.
  void Finish();
  IssueSink& issues() { return issues_; }

 private:
  const nlohmann::json* Find(std::string_view key);
  void WrongType(std::string_view key, std::string_view expected);

  const nlohmann::json& object_;
  std::string path_;
  IssueSink& issues_;
  std::vector<std::string> read_;
};

std::string JsonTypeName(const nlohmann::json& value);

// [column, row, width, height] of four numbers.
std::optional<std::array<double, 4>> ReadQuad(const nlohmann::json& value, const std::string& where,
                                              IssueSink& issues);

}  // namespace Valdrin::Maps
