/*
 * Keeps the player's records as JSON text in the preferences and gives the game a usable record
 * whatever was stored. A load starts from a copy of the first-run values and lets FromJson read
 * over it. Text that needs repair or cannot be read is copied to a free backup key before the save
 * at the end replaces it. Only a text that reads as `ok` leaves the store untouched.
 */
#include "game/data/RecordStore.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

namespace Tessary::Data {

namespace {
// The views point into `text`, which must outlive them. Empty text still gives one empty line.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (size_t start = 0; start <= text.size();) {
    size_t end = std::min(text.find('\n', start), text.size());
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}
}  // namespace

std::string BackupKeyFor(const engine::Preferences& prefs, std::string_view key) {
  std::string candidate = fmt::format("{}.damaged", key);
  // Stops at the first free name, so an earlier backup is not overwritten: with x.damaged and
  // x.damaged.2 taken, n ends at 3.
  for (int n = 2; prefs.HasKey(candidate); ++n) candidate = fmt::format("{}.damaged.{}", key, n);
  return candidate;
}

template <class Record>
Record LoadStoredRecord(engine::Preferences& prefs, engine::Log& log, std::string_view key,
                        const Record& firstRun) {
  auto keepAside = [&](const std::string& stored) {
    std::string backup = BackupKeyFor(prefs, key);
    prefs.SetString(backup, stored);
    return backup;
  };
  Record record = firstRun;
  if (auto raw = prefs.GetRaw(key); !raw) {
  } else if (!raw->isText) {
    log.Warning(
        "Saved record {} is not stored as a text ({}); kept as {} and starting from first-run "
        "values",
        key, raw->text, keepAside(raw->text));
  } else {
    std::string why;
    switch (FromJson(raw->text, record, &why)) {
      case ReadResult::ok:
        return record;
      case ReadResult::null:
        break;
      case ReadResult::repaired:
        log.Warning(
            "Saved record {} had values that could not be used; kept as {}, the rest is read:\n  "
            "{}",
            key, keepAside(raw->text), fmt::format("{}", fmt::join(Lines(why), "\n  ")));
        break;
      case ReadResult::damaged:
        log.Warning(
            "Saved record {} could not be read ({}); kept as {} and starting from first-run values",
            key, why, keepAside(raw->text));
        record = firstRun;
        break;
    }
  }
  // Must come after keepAside: this write replaces the stored value, and by then the backup has to
  // exist.
  SaveStoredRecord(prefs, key, record);
  return record;
}

template <class Record>
void SaveStoredRecord(engine::Preferences& prefs, std::string_view key, const Record& record) {
  prefs.SetString(key, ToJson(record));
}

// The template bodies are in a .cpp, so other files can link only to the types instantiated here;
// a new record type needs its own line.
#define VALDRIN_RECORD_STORE(Record)                                                             \
  template Record LoadStoredRecord<Record>(engine::Preferences&, engine::Log&, std::string_view, \
                                           const Record&);                                       \
  template void SaveStoredRecord<Record>(engine::Preferences&, std::string_view, const Record&);
VALDRIN_RECORD_STORE(CurrencyData)
VALDRIN_RECORD_STORE(PlayerData)
VALDRIN_RECORD_STORE(CampaignData)
VALDRIN_RECORD_STORE(Audio::AudioSettings)
#undef VALDRIN_RECORD_STORE

}  // namespace Tessary::Data
