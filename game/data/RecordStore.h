#pragma once

#include <string>
#include <string_view>

#include "game/data/RecordJson.h"

namespace engine {
class Log;
class Preferences;
}  // namespace engine

namespace Tessary::Data {

// Loads a JSON record stored under `key`. An absent key, or the text null, gives `firstRun`, which
// is written at once. Whatever else is stored is never lost: a value that is not a text (or SQL
// NULL), a text that cannot be read, and a record whose members had to be repaired (wrong types,
// values out of range: see FromJson) are first copied to a backup key (BackupKeyFor) with a
// warning; then the repaired record, or `firstRun` when nothing could be read, is written.
template <class Record>
Record LoadStoredRecord(engine::Preferences& prefs, engine::Log& log, std::string_view key,
                        const Record& firstRun);

template <class Record>
void SaveStoredRecord(engine::Preferences& prefs, std::string_view key, const Record& record);

// "<key>.damaged", or "<key>.damaged.2", ".3", ... when earlier backups exist.
std::string BackupKeyFor(const engine::Preferences& prefs, std::string_view key);

}  // namespace Tessary::Data
