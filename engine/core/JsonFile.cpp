/*
 * Loads JSON with a limit on nesting and merges folders of files into one document. LoadJsonBook
 * reads each file through LoadJsonFile, which reads the text and passes it to ParseJson, where the
 * depth check runs before the parser. LoadJsonFile turns parser exceptions into runtime errors
 * that name the file.
 */
#include "engine/core/JsonFile.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

#include "engine/core/TextFile.h"

namespace engine {

namespace fs = std::filesystem;

// Counts open brackets outside strings without matching their kinds, which is left to the parser.
// With maxDepth 2, the text "[[[" throws at i = 2, reported as byte 3 because positions count from
// one.
void CheckJsonDepth(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      // Skips the escaped character, so \" does not end the string and brackets after it are still
      // read as text.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth)
        throw nlohmann::json::parse_error::create(
            101, i + 1, fmt::format("nested more than {} levels deep", maxDepth), nullptr);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
}

nlohmann::json ParseJson(std::string_view text) {
  CheckJsonDepth(text);
  return nlohmann::json::parse(text);
}

nlohmann::json LoadJsonFile(const std::string& path, std::size_t maxBytes, std::string_view kind) {
  std::string text = ReadTextFile(path, maxBytes, kind);
  try {
    return ParseJson(text);
  } catch (const nlohmann::json::exception& e) {  // bad syntax, or a number out of range
    throw std::runtime_error(fmt::format("{}: not valid JSON: {}", path, e.what()));
  }
}

nlohmann::json LoadJsonBook(const std::string& folder) {
  std::error_code ec;
  // A missing path also gives false here, so LoadJsonFile is the one to report it.
  if (!fs::is_directory(folder, ec)) return LoadJsonFile(folder);
  std::vector<fs::path> files;
  for (auto& entry : fs::directory_iterator(folder, ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  // If the folder could not be opened, the loop above ran zero times; this check tells that apart
  // from a folder with no JSON files, which gives an empty object.
  if (ec) throw std::runtime_error(fmt::format("{}: cannot be read: {}", folder, ec.message()));
  // Directory order is unspecified; sorting makes the merge, and which file a duplicate error
  // blames, the same on every machine.
  std::sort(files.begin(), files.end());

  nlohmann::json book = nlohmann::json::object();
  std::map<std::string, std::string> definedIn;  // "/section/member" -> file
  for (const fs::path& file : files) {
    nlohmann::json doc = LoadJsonFile(file.string());
    if (!doc.is_object()) throw std::runtime_error(file.string() + ": expected a JSON object");
    for (auto& [section, members] : doc.items()) {
      if (!members.is_object())
        throw std::runtime_error(
            fmt::format("{}: /{}: expected an object", file.string(), section));
      nlohmann::json& merged = book[section];
      // Indexing a new section creates a null; making it an object keeps a section in the book
      // even when it has no members.
      if (merged.is_null()) merged = nlohmann::json::object();
      for (auto& [id, value] : members.items()) {
        std::string where = "/" + section + "/" + id;
        auto [it, fresh] = definedIn.emplace(where, file.string());
        // If a.json and b.json both have "sprites", their members are joined, but an "x" under it
        // in both throws on b.json and names a.json as the first place.
        if (!fresh)
          throw std::runtime_error(
              fmt::format("{}: {} is already defined in {}", file.string(), where, it->second));
        merged[id] = std::move(value);
      }
    }
  }
  return book;
}

}  // namespace engine
