#include "game/data/RecordStore.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

namespace Tessary::Data {

std::string BackupKeyFor(const engine::Preferences& prefs, std::string_view key) {
  std::string candidate = fmt::format("{}.damaged", key);
  for (int n = 2; prefs.HasKey(candidate); ++n) candidate = fmt::format("{}.damaged.{}", key, n);
  return candidate;
}

template <class Record>
Record LoadStoredRecord(engine::Preferences& prefs, engine::Log& log, std::string_view key,
                        const Record& firstRun) {
  std::string text = prefs.GetString(key);
  while (!text.empty()) {
    Record record = firstRun;
    std::string why;
    switch (FromJson(text, record, &why)) {
      case ReadResult::ok:
        return record;
      case ReadResult::null:
        prefs.DeleteKey(key);
        text = prefs.GetString(key);
        break;
      case ReadResult::damaged: {
        std::string backup = BackupKeyFor(prefs, key);
        prefs.SetString(backup, text);
        log.Warning(
            "Saved record {} could not be read ({}); kept as {} and starting from first-run values",
            key, why, backup);
        text.clear();
        break;
      }
    }
  }
  SaveStoredRecord(prefs, key, firstRun);
  return firstRun;
}

template <class Record>
void SaveStoredRecord(engine::Preferences& prefs, std::string_view key, const Record& record) {
  prefs.SetString(key, ToJson(record));
}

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
