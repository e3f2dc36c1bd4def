#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/System.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Log;
class World;

// Stored key/value preferences in an SQLite database: integers, floats and texts. Every write is
// its own committed transaction (write-ahead log), so a crash keeps either the old or the new
// value, never half of one. A file that is not a database (or is corrupt) is renamed aside with a
// timestamp, a warning is logged and a fresh store is used. A file that is merely busy or cannot be
// opened is never moved: the run keeps its preferences in memory and says so.
class Preferences : public Service {
 public:
  // In-memory store (tests, and runs that must not touch the player's files).
  explicit Preferences(World& world);
  // On-disk store at `path` (created, with its folder, when missing).
  Preferences(World& world, const std::string& path);
  ~Preferences() override;

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  // A key holding another type reads as the default, as on phones.
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = "") const;
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Called after each write or delete that reached an on-disk store, once it is committed: where
  // files need copying to outlive the run (the browser's storage), this is the moment.
  void SetAfterWrite(std::function<void()> callback) { afterWrite_ = std::move(callback); }

  // Every key and its value as text, sorted by key.
  std::vector<std::pair<std::string, std::string>> Dump() const;
  // Where a damaged file was moved, if this open had to do that.
  const std::optional<std::string>& MovedAside() const { return movedAside_; }
  const std::string& Path() const { return path_; }
  // False when the store lives in memory only: by request, or because the file could not be
  // opened (then an error was logged and the file was left untouched).
  bool Persistent() const { return persistent_; }

 private:
  enum class Kind { Int = 0, Float = 1, Text = 2 };

  enum class OpenResult { Ok, Damaged, Unavailable };
  OpenResult Open(const std::string& path);
  void OpenMemory();
  void Prepare();
  void Close();
  void Write(std::string_view key, Kind kind, const void* value);
  struct Stored {
    Kind kind;
    long long i;
    double f;
    std::string s;
  };
  std::optional<Stored> Read(std::string_view key) const;
  void Fail(const char* what) const;
  void Committed();

  Log& log_;
  std::string path_;
  std::optional<std::string> movedAside_;
  bool persistent_ = true;
  std::function<void()> afterWrite_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
};

}  // namespace engine
