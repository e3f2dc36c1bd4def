/*
 * Keeps key/value preferences in one SQLite table and settles, while constructing, whether the run
 * works on the file itself or on a database in memory. Open and CopyIntoMemory both pass through
 * Inspect before they change anything, and the OpenResult they give back picks the constructor's
 * next fallback. Both end in Prepare, whose three statements are shared by later calls to Write,
 * Read and DeleteKey, so each use resets its statement before binding. Successful changes end in
 * Committed, which runs the callback only while persistent_ is set.
 */
#include "engine/prefs/Preferences.h"

#include <sqlite3.h>
#include <unistd.h>

#include <fmt/chrono.h>
#include <cctype>
#include <chrono>
#include <filesystem>

#include "engine/core/World.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// The value column has no declared type, so SQLite keeps each value in the type it was bound with;
// CheckedKind relies on that.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value) WITHOUT "
    "ROWID";
}

Preferences::Preferences(World& world) : log_(world.log()) {
  OpenMemory();
}

// Failures never throw from here: each one is logged and the run goes on in memory. Close comes
// before every reopening, because Open overwrites db_ without closing what it held.
Preferences::Preferences(World& world, const std::string& path, Access access)
    : log_(world.log()), path_(path) {
  std::error_code ec;
  if (access == Access::ReadOnly) {
    readOnlyCopy_ = true;
    // A missing file counts as Ok but leaves db_ null, so the run gets an empty memory store with
    // no error logged.
    OpenResult result = fs::exists(path, ec) ? CopyIntoMemory(path) : OpenResult::Ok;
    if (result != OpenResult::Ok) {
      // Log before Close, since the message text is read from the connection that failed.
      log_.Error("Preferences file {} {}; it is left as it is", path,
                 result == OpenResult::Foreign ? "belongs to another program"
                 : result == OpenResult::Damaged
                     ? "is not a readable database"
                     : fmt::format("cannot be opened ({})", db_ ? sqlite3_errmsg(db_) : "?"));
      Close();
    }
    if (!db_) OpenMemory();
    persistent_ = false;
    return;
  }
  auto folder = fs::path(path).parent_path();
  // A bare file name has an empty parent, so there is no folder to create; the check below uses
  // "." for it.
  if (!folder.empty()) fs::create_directories(folder, ec);
  // Known beforehand not to be writable: go straight to the copy, as even a read-only connection
  // to a WAL database would leave index files beside it.
  bool exists = fs::exists(path, ec);
  // A missing file counts as writable, so Open gets the chance to create it. For an existing one
  // the folder matters too, as the write-ahead log is made beside it.
  bool writable =
      !exists ||
      (::access(path.c_str(), W_OK) == 0 &&
       ::access((folder.empty() ? std::string(".") : folder.string()).c_str(), W_OK) == 0);
  OpenResult result = writable ? Open(path) : OpenResult::ReadOnly;
  if (result == OpenResult::Ok) return;
  // Reached with db_ null when the check above failed, or with a live connection when Open found
  // out; Close copes with both.
  if (result == OpenResult::ReadOnly) {
    Close();
    if (CopyIntoMemory(path) == OpenResult::Ok) {
      persistent_ = false;
      readOnlyCopy_ = true;
      log_.Warning(
          "Preferences file {} cannot be written: the saved progress is shown, but progress of "
          "this run will "
          "not be saved",
          path);
      return;
    }
    // Whatever stopped the copy, even damage, is now treated as Unavailable, so a file that cannot
    // be written is not renamed.
    result = OpenResult::Unavailable;
  }
  if (result == OpenResult::Foreign) {
    log_.Error(
        "Preferences file {} belongs to another program; it is left untouched and progress of this "
        "run will not "
        "be saved",
        path);
    Close();
    OpenMemory();
    return;
  }
  if (result == OpenResult::Unavailable) {
    // Busy (another copy of the game holds it), unreadable folder or disk trouble: the file may be
    // perfectly good, so leave it alone and keep this run's progress in memory only.
    log_.Error("Preferences file {} cannot be opened ({}); progress of this run will not be saved",
               path, db_ ? sqlite3_errmsg(db_) : "out of memory");
    Close();
    OpenMemory();
    return;
  }
  // Not a database we can read: keep it for the player, start a new one.
  auto stamp = fmt::format("{:%Y%m%d-%H%M%S}", fmt::localtime(std::time(nullptr)));
  // A path "a.db" gives "a.db.damaged-" followed by the local time to the second.
  std::string aside = path + ".damaged-" + stamp;
  Close();
  fs::rename(path, aside, ec);
  // These belong to the old database; left in place, they would sit beside the new file under the
  // names SQLite looks for.
  for (const char* suffix : {"-wal", "-shm"}) fs::remove(path + suffix, ec);
  movedAside_ = aside;
  log_.Warning("Preferences file {} could not be read; kept as {} and starting fresh", path, aside);
  // Any second failure goes to memory, so the renaming is tried once at most.
  if (Open(path) != OpenResult::Ok) {
    log_.Error("Preferences file {} cannot be created; progress of this run will not be saved",
               path);
    Close();
    OpenMemory();
  }
}

Preferences::~Preferences() {
  Close();
}

namespace {
// Codes that say the bytes on disk are not a usable database, as opposed to it being locked,
// read-only or the disk failing.
bool IsDamage(int code) {
  // Extended codes keep the primary code in the low byte: 267 (SQLITE_CORRUPT_VTAB) & 0xff is 11,
  // SQLITE_CORRUPT.
  int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// Codes of a write refused because the file or its folder is read-only (the folder is where the
// journal would go).
bool IsReadOnly(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM;
}

// Percent-encodes every byte outside the listed set, so a '?' or '#' in the path is not read as
// URI syntax: a space becomes %20. The bytes are unsigned because isalnum is undefined for
// negative values.
std::string FileUri(const std::string& path, bool immutable) {
  std::error_code ec;
  std::string absolute = fs::absolute(path, ec).string();
  std::string uri = "file:";
  for (unsigned char c : absolute) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-' || c == '~')
      uri += static_cast<char>(c);
    else
      uri += fmt::format("%{:02X}", c);
  }
  return uri + (immutable ? "?mode=ro&immutable=1" : "?mode=ro");
}
}  // namespace

// Only damage codes lead to the file being renamed; a code such as SQLITE_BUSY falls to
// Unavailable, which leaves it in place.
Preferences::OpenResult Preferences::Failure(int code) {
  return IsDamage(code) ? OpenResult::Damaged : OpenResult::Unavailable;
}

// On failure the connection stays in db_ so that the caller can report its message; the caller
// must then Close it. Inspect has to come before the setup statements, because those write to the
// file and would mark another program's database as ours.
Preferences::OpenResult Preferences::Open(const std::string& path) {
  int code =
      sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code != SQLITE_OK) return Failure(code);
  sqlite3_extended_result_codes(db_, 1);
  // Wait up to two seconds for another connection's lock before giving up as busy.
  sqlite3_busy_timeout(db_, 2000);
  if (OpenResult inspected = Inspect(); inspected != OpenResult::Ok)
    // A folder that cannot be written fails even reading a WAL database (its index file cannot be
    // made): the file itself can still be read.
    return inspected == OpenResult::Unavailable && IsReadOnly(sqlite3_extended_errcode(db_))
               ? OpenResult::ReadOnly
               : inspected;
  // SQLite may quietly open a file read-only although writing was asked for, and still return
  // SQLITE_OK.
  if (sqlite3_db_readonly(db_, "main") == 1) return OpenResult::ReadOnly;
  // WAL with NORMAL sync: each commit is atomic and a crash never corrupts the file; only the
  // last moments before a power cut may be lost, which keeps a coin pickup well under a frame.
  std::string mark = fmt::format("PRAGMA application_id={}", kApplicationId);
  // An unmarked older store gets its mark here. For ":memory:" the WAL request is not an error,
  // SQLite just keeps its memory journal, so OpenMemory can share this path.
  const char* setup[] = {mark.c_str(), "PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL",
                         kSchema};
  for (const char* sql : setup)
    if ((code = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr)) != SQLITE_OK)
      return IsReadOnly(code) ? OpenResult::ReadOnly : Failure(code);
  Prepare();
  // Prepare returns nothing; a statement left null is the sign that it failed.
  return insert_ && select_ && erase_ ? OpenResult::Ok : OpenResult::Unavailable;
}

// Ours: marked with our id, or (stores written before the mark) unmarked with no table but ours.
Preferences::OpenResult Preferences::Inspect() {
  sqlite3_stmt* st = nullptr;
  int code = sqlite3_prepare_v2(db_, "PRAGMA application_id", -1, &st, nullptr);
  if (code != SQLITE_OK) return Failure(code);
  code = sqlite3_step(st);
  int applicationId = code == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
  sqlite3_finalize(st);
  if (code != SQLITE_ROW) return Failure(code);
  // The '@' escapes the underscore, which LIKE would otherwise match against any character;
  // SQLite's own "sqlite_" entries are thus not counted.
  code = sqlite3_prepare_v2(db_,
                            "SELECT count(*) FROM sqlite_schema WHERE name <> 'prefs' AND name NOT "
                            "LIKE 'sqlite@_%' ESCAPE '@'",
                            -1, &st, nullptr);
  if (code != SQLITE_OK) return Failure(code);
  code = sqlite3_step(st);
  int others = code == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
  sqlite3_finalize(st);
  if (code != SQLITE_ROW) return Failure(code);
  // A new empty file has id 0 and no other tables, so it passes as ours. Id 0 with one other table
  // is foreign, and so is any other nonzero id.
  if (applicationId != kApplicationId && (applicationId != 0 || others > 0))
    return OpenResult::Foreign;
  // Ownership is settled first, so a foreign database is not moved aside for failing this check.
  if ((code = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &st, nullptr)) != SQLITE_OK)
    return Failure(code);
  code = sqlite3_step(st);
  // A sound database yields the single row "ok"; otherwise the rows describe problems, so the
  // first row is enough.
  bool ok = code == SQLITE_ROW &&
            std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
  sqlite3_finalize(st);
  if (!ok) return code == SQLITE_ROW ? OpenResult::Damaged : Failure(code);
  return OpenResult::Ok;
}

// db_ is the file's connection until the copy is complete, then the memory one takes its place. A
// failure before the swap leaves the file's connection there for the error message.
Preferences::OpenResult Preferences::CopyIntoMemory(const std::string& path) {
  // Without a write-ahead log beside it, everything is in the file itself: open it as immutable so
  // that reading creates no -wal or -shm file. With one (a run in progress, or a crash), read
  // through it.
  std::error_code ec;
  bool logBeside = fs::exists(path + "-wal", ec) || fs::exists(path + "-shm", ec);
  int code = sqlite3_open_v2(FileUri(path, !logBeside).c_str(), &db_,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  if (code != SQLITE_OK) return Failure(code);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 2000);
  if (OpenResult inspected = Inspect(); inspected != OpenResult::Ok) return inspected;
  sqlite3* memory = nullptr;
  if (sqlite3_open(":memory:", &memory) != SQLITE_OK) {
    // SQLite can hand back a connection even when opening fails, and it still has to be closed.
    sqlite3_close(memory);
    return OpenResult::Unavailable;
  }
  sqlite3_backup* copy = sqlite3_backup_init(memory, "main", db_, "main");
  // The step of -1 copies all pages at once. When the backup cannot start, its error is kept on
  // the destination connection, hence memory.
  code = copy ? sqlite3_backup_step(copy, -1) : sqlite3_errcode(memory);
  // Finish before closing memory, as a connection with an unfinished backup refuses to close; a
  // null backup is accepted.
  sqlite3_backup_finish(copy);
  if (code != SQLITE_DONE) {
    sqlite3_close(memory);
    return Failure(code);
  }
  sqlite3_close(db_);
  db_ = memory;
  // An empty file passes Inspect without having the table, and Prepare needs it to exist.
  if (sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK)
    return OpenResult::Unavailable;
  Prepare();
  return insert_ && select_ && erase_ ? OpenResult::Ok : OpenResult::Unavailable;
}

// If even this fails, the object stays callable as long as the statements are null: writes are
// dropped and getters return their fallbacks.
void Preferences::OpenMemory() {
  persistent_ = false;
  if (Open(":memory:") != OpenResult::Ok) Fail("could not create the preferences store");
}

// REPLACE swaps the whole row, kind included, so SetInt followed by SetString on one key leaves a
// single text row.
void Preferences::Prepare() {
  sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", -1,
                     &insert_, nullptr);
  sqlite3_prepare_v2(db_, "SELECT kind, value FROM prefs WHERE key = ?1", -1, &select_, nullptr);
  sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &erase_, nullptr);
}

// Statements go first, since sqlite3_close refuses while any is open. Finalizing null does
// nothing, so calling this twice or after a failed open works.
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

// `value` must point to the type that `kind` names: int, float or std::string_view. The setters
// keep that pairing; nothing here can check it.
void Preferences::Write(std::string_view key, Kind kind, const void* value) {
  if (!insert_) return;
  sqlite3_reset(insert_);
  // The length is passed because a string_view need not end in a zero.
  sqlite3_bind_text(insert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(insert_, 2, static_cast<int>(kind));
  switch (kind) {
    case Kind::Int:
      sqlite3_bind_int64(insert_, 3, *static_cast<const int*>(value));
      break;
    case Kind::Float:
      // SQLite stores a NaN as NULL, which reads back as Mismatch, so GetFloat then returns its
      // fallback.
      sqlite3_bind_double(insert_, 3, *static_cast<const float*>(value));
      break;
    case Kind::Text: {
      auto* text = static_cast<const std::string_view*>(value);
      sqlite3_bind_text(insert_, 3, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
      break;
    }
    case Kind::Mismatch:
      return;
  }
  bool written = sqlite3_step(insert_) == SQLITE_DONE;
  if (!written) Fail("write failed");
  sqlite3_reset(insert_);
  // The callback comes after the reset, when the write is committed and the statement is free for
  // another Write.
  if (written) Committed();
}

void Preferences::Committed() {
  if (persistent_ && afterWrite_) afterWrite_();
}

namespace {
// The row's kind, checked against the SQL type of its value.
int CheckedKind(sqlite3_stmt* row, int kindColumn, int valueColumn) {
  // Take the types before ValueText runs, as fetching a column as text may convert it and make its
  // reported type meaningless.
  int kind = sqlite3_column_int(row, kindColumn);
  int type = sqlite3_column_type(row, valueColumn);
  // The numbers are those of Kind, and -1 is Mismatch: kind 2 beside an integer value gives -1.
  bool fits = (kind == 0 && type == SQLITE_INTEGER) ||
              (kind == 1 && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) ||
              (kind == 2 && type == SQLITE_TEXT);
  return fits && sqlite3_column_type(row, kindColumn) == SQLITE_INTEGER ? kind : -1;
}

std::string ValueText(sqlite3_stmt* row, int column, int kind) {
  // Narrowed to float first, so 0.1f prints as "0.1" and not with the extra digits of its double.
  if (kind == 1) return fmt::format("{}", static_cast<float>(sqlite3_column_double(row, column)));
  auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  if (!text) return "NULL";
  // The byte count is asked for after the text, so it measures the converted form.
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, column)));
}
}  // namespace

// Nothing means no row or no store. A row whose kind and value disagree is still returned as
// Mismatch, so HasKey is true for it while the typed getters fall back.
std::optional<Preferences::Stored> Preferences::Read(std::string_view key) const {
  if (!select_) return std::nullopt;
  sqlite3_reset(select_);
  sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  std::optional<Stored> out;
  if (sqlite3_step(select_) == SQLITE_ROW) {
    auto kind = static_cast<Kind>(CheckedKind(select_, 0, 1));
    out = Stored{kind, sqlite3_column_int64(select_, 1), sqlite3_column_double(select_, 1),
                 ValueText(select_, 1, static_cast<int>(kind))};
  }
  // Resetting ends the read, so no lock or old snapshot is held between calls; the values were
  // copied out above.
  sqlite3_reset(select_);
  return out;
}

std::optional<Preferences::Raw> Preferences::GetRaw(std::string_view key) const {
  auto s = Read(key);
  if (!s) return std::nullopt;
  // A Mismatch row reports isText false even if its value is text.
  return Raw{s->kind == Kind::Text, s->s};
}

void Preferences::SetInt(std::string_view key, int value) {
  Write(key, Kind::Int, &value);
}
void Preferences::SetFloat(std::string_view key, float value) {
  Write(key, Kind::Float, &value);
}
void Preferences::SetString(std::string_view key, std::string_view value) {
  Write(key, Kind::Text, &value);
}

int Preferences::GetInt(std::string_view key, int fallback) const {
  auto s = Read(key);
  return s && s->kind == Kind::Int ? static_cast<int>(s->i) : fallback;
}

// SetFloat widened the value to double exactly, so narrowing it returns the same float.
float Preferences::GetFloat(std::string_view key, float fallback) const {
  auto s = Read(key);
  return s && s->kind == Kind::Float ? static_cast<float>(s->f) : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
  auto s = Read(key);
  return s && s->kind == Kind::Text ? s->s : std::string(fallback);
}

bool Preferences::HasKey(std::string_view key) const {
  return Read(key).has_value();
}

// Deleting an absent key also ends in SQLITE_DONE, so the callback runs then too.
void Preferences::DeleteKey(std::string_view key) {
  if (!erase_) return;
  sqlite3_reset(erase_);
  sqlite3_bind_text(erase_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  bool erased = sqlite3_step(erase_) == SQLITE_DONE;
  if (!erased) Fail("delete failed");
  sqlite3_reset(erase_);
  if (erased) Committed();
}

// Empties the table but keeps it, so the prepared statements stay valid.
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
  if (!db_ || sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs ORDER BY key", -1, &all,
                                 nullptr) != SQLITE_OK)
    return rows;
  while (sqlite3_step(all) == SQLITE_ROW) {
    auto* key = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
    // Mismatched rows are listed as well, with whatever text SQLite gives for the value.
    rows.emplace_back(key ? key : "NULL", ValueText(all, 2, CheckedKind(all, 1, 2)));
  }
  sqlite3_finalize(all);
  return rows;
}

}  // namespace engine
