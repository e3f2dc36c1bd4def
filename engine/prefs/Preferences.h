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
// value, never half of one. Our databases carry kApplicationId in their header.
// - A file that is not a database (or is corrupt) is renamed aside with a timestamp, a warning is
//   logged and a fresh store is used.
// - A database of another program is never touched: the run keeps its preferences in memory and
//   logs an error.
// - A file that is busy or cannot be opened is never moved: the run keeps its preferences in memory
//   and says so.
// - A file (or folder) that can be read but not written is copied into memory: the run shows the
//   saved values, and one warning says that nothing will be saved.
class Preferences : public Service {
 public:
  // "Vald": the header mark of a store written by this game.
  static constexpr int kApplicationId = 0x56616c64;
  enum class Access {
    ReadWrite,  // create the file and its folder when missing, repair, save every change
    ReadOnly,   // never create, move or change a file: a copy in memory of what is stored
  };

  // In-memory store (tests, and runs that must not touch the player's files).
  explicit Preferences(World& world);
  // On-disk store at `path`.
  Preferences(World& world, const std::string& path, Access access = Access::ReadWrite);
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
  // The stored value of `key` whatever its kind: `text` holds it as text (a number in decimal,
  // SQL NULL as "NULL"), `isText` says whether it was stored as a text. Nothing when absent.
  struct Raw {
    bool isText = false;
    std::string text;
  };
  std::optional<Raw> GetRaw(std::string_view key) const;
  // Where a damaged file was moved, if this open had to do that.
  const std::optional<std::string>& MovedAside() const { return movedAside_; }
  const std::string& Path() const { return path_; }
  // False when the store lives in memory only: by request, or because the file could not be
  // opened (then an error was logged and the file was left untouched).
  bool Persistent() const { return persistent_; }
  // True when the values were read from a file that cannot be written (or by request): they are
  // shown, but changes stay in memory.
  bool ReadOnlyCopy() const { return readOnlyCopy_; }

 private:
  // Mismatch: the row's kind column and the SQL type of its value disagree (or the value is NULL).
  enum class Kind { Int = 0, Float = 1, Text = 2, Mismatch = -1 };

  enum class OpenResult { Ok, Damaged, Foreign, ReadOnly, Unavailable };
  OpenResult Open(const std::string& path);
  OpenResult Inspect();
  static OpenResult Failure(int code);
  // Copies the database at `path` into memory without writing anything next to it.
  OpenResult CopyIntoMemory(const std::string& path);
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
  bool readOnlyCopy_ = false;
  std::function<void()> afterWrite_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
};

}  // namespace engine
