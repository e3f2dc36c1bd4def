#include "engine/prefs/Preferences.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fmt/chrono.h>

#include "engine/core/World.h"

namespace engine {

namespace {
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value) WITHOUT ROWID";
}

Preferences::Preferences(World& world) : log_(world.log()) { OpenMemory(); }

Preferences::Preferences(World& world, const std::string& path) : log_(world.log()), path_(path) {
  std::error_code ec;
  auto folder = std::filesystem::path(path).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  OpenResult result = Open(path);
  if (result == OpenResult::Ok) return;
  if (result == OpenResult::Unavailable) {
    // Busy (another copy of the game holds it), unreadable folder or disk trouble: the file may be
    // perfectly good, so leave it alone and keep this run's progress in memory only.
    log_.Error("Preferences file {} cannot be opened ({}); progress of this run will not be saved", path,
               db_ ? sqlite3_errmsg(db_) : "out of memory");
    Close();
    OpenMemory();
    return;
  }
  // Not a database we can read: keep it for the player, start a new one.
  auto stamp = fmt::format("{:%Y%m%d-%H%M%S}", fmt::localtime(std::time(nullptr)));
  std::string aside = path + ".damaged-" + stamp;
  Close();
  std::filesystem::rename(path, aside, ec);
  for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(path + suffix, ec);
  movedAside_ = aside;
  log_.Warning("Preferences file {} could not be read; kept as {} and starting fresh", path, aside);
  if (Open(path) != OpenResult::Ok) {
    log_.Error("Preferences file {} cannot be created; progress of this run will not be saved", path);
    Close();
    OpenMemory();
  }
}

Preferences::~Preferences() { Close(); }

namespace {
// Codes that say the bytes on disk are not a usable database, as opposed to it being locked,
// read-only or the disk failing.
bool IsDamage(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}
}  // namespace

Preferences::OpenResult Preferences::Open(const std::string& path) {
  auto failure = [](int code) { return IsDamage(code) ? OpenResult::Damaged : OpenResult::Unavailable; };
  int code = sqlite3_open(path.c_str(), &db_);
  if (code != SQLITE_OK) return failure(code);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 2000);
  // WAL with NORMAL sync: each commit is atomic and a crash never corrupts the file; only the
  // last moments before a power cut may be lost, which keeps a coin pickup well under a frame.
  const char* setup[] = {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", kSchema};
  for (const char* sql : setup)
    if ((code = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr)) != SQLITE_OK) return failure(code);
  sqlite3_stmt* check = nullptr;
  if ((code = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr)) != SQLITE_OK) return failure(code);
  code = sqlite3_step(check);
  bool ok = code == SQLITE_ROW &&
            std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
  sqlite3_finalize(check);
  if (!ok) return code == SQLITE_ROW ? OpenResult::Damaged : failure(code);
  Prepare();
  return insert_ && select_ && erase_ ? OpenResult::Ok : OpenResult::Unavailable;
}

void Preferences::OpenMemory() {
  persistent_ = false;
  if (Open(":memory:") != OpenResult::Ok) Fail("could not create the preferences store");
}

void Preferences::Prepare() {
  sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", -1, &insert_,
                     nullptr);
  sqlite3_prepare_v2(db_, "SELECT kind, value FROM prefs WHERE key = ?1", -1, &select_, nullptr);
  sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &erase_, nullptr);
}

void Preferences::Close() {
  for (sqlite3_stmt** s : {&insert_, &select_, &erase_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

void Preferences::Fail(const char* what) const {
  log_.Error("Preferences: {}: {}", what, db_ ? sqlite3_errmsg(db_) : "no database");
}

void Preferences::Write(std::string_view key, Kind kind, const void* value) {
  if (!insert_) return;
  sqlite3_reset(insert_);
  sqlite3_bind_text(insert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(insert_, 2, static_cast<int>(kind));
  switch (kind) {
    case Kind::Int: sqlite3_bind_int64(insert_, 3, *static_cast<const int*>(value)); break;
    case Kind::Float: sqlite3_bind_double(insert_, 3, *static_cast<const float*>(value)); break;
    case Kind::Text: {
      auto* text = static_cast<const std::string_view*>(value);
      sqlite3_bind_text(insert_, 3, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
      break;
    }
  }
  bool written = sqlite3_step(insert_) == SQLITE_DONE;
  if (!written) Fail("write failed");
  sqlite3_reset(insert_);
  if (written) Committed();
}

void Preferences::Committed() {
  if (persistent_ && afterWrite_) afterWrite_();
}

std::optional<Preferences::Stored> Preferences::Read(std::string_view key) const {
  if (!select_) return std::nullopt;
  sqlite3_reset(select_);
  sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  std::optional<Stored> out;
  if (sqlite3_step(select_) == SQLITE_ROW) {
    Stored s{static_cast<Kind>(sqlite3_column_int(select_, 0)), sqlite3_column_int64(select_, 1),
             sqlite3_column_double(select_, 1), {}};
    if (s.kind == Kind::Text) {
      auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 1));
      s.s.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(select_, 1)));
    }
    out = std::move(s);
  }
  sqlite3_reset(select_);
  return out;
}

void Preferences::SetInt(std::string_view key, int value) { Write(key, Kind::Int, &value); }
void Preferences::SetFloat(std::string_view key, float value) { Write(key, Kind::Float, &value); }
void Preferences::SetString(std::string_view key, std::string_view value) { Write(key, Kind::Text, &value); }

int Preferences::GetInt(std::string_view key, int fallback) const {
  auto s = Read(key);
  return s && s->kind == Kind::Int ? static_cast<int>(s->i) : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
  auto s = Read(key);
  return s && s->kind == Kind::Float ? static_cast<float>(s->f) : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
  auto s = Read(key);
  return s && s->kind == Kind::Text ? s->s : std::string(fallback);
}

bool Preferences::HasKey(std::string_view key) const { return Read(key).has_value(); }

void Preferences::DeleteKey(std::string_view key) {
  if (!erase_) return;
  sqlite3_reset(erase_);
  sqlite3_bind_text(erase_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  bool erased = sqlite3_step(erase_) == SQLITE_DONE;
  if (!erased) Fail("delete failed");
  sqlite3_reset(erase_);
  if (erased) Committed();
}

void Preferences::DeleteAll() {
  if (!db_) return;
  if (sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK)
    Fail("clear failed");
  else
    Committed();
}

std::vector<std::pair<std::string, std::string>> Preferences::Dump() const {
  std::vector<std::pair<std::string, std::string>> rows;
  sqlite3_stmt* all = nullptr;
  if (!db_ || sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs ORDER BY key", -1, &all, nullptr) != SQLITE_OK)
    return rows;
  while (sqlite3_step(all) == SQLITE_ROW) {
    std::string key = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
    auto kind = static_cast<Kind>(sqlite3_column_int(all, 1));
    std::string value;
    if (kind == Kind::Int)
      value = std::to_string(sqlite3_column_int64(all, 2));
    else if (kind == Kind::Float)
      value = fmt::format("{}", static_cast<float>(sqlite3_column_double(all, 2)));
    else if (auto* text = sqlite3_column_text(all, 2))
      value = reinterpret_cast<const char*>(text);
    rows.emplace_back(std::move(key), std::move(value));
  }
  sqlite3_finalize(all);
  return rows;
}

}  // namespace engine
