#pragma once

#include <string>
#include <string_view>

#include "game/data/SavedRecords.h"

namespace Tessary::Data {

// The stored text of a record: compact JSON, members in declaration order, enumerations as numbers.
// A float that is not finite is stored as the nearest finite value (0 for nan), never as null.
template <class Record>
std::string ToJson(const Record& record);

enum class ReadResult {
  ok,        // read into the record
  repaired,  // read, but some members were of the wrong type or outside their range (see `why`)
  null,      // the text is the JSON literal null: no record
  damaged,   // not well-formed JSON, or not an object: nothing could be read
};

// Reads a stored text over `record`, which holds the first-run values: members that are missing
// keep them, unknown members are ignored, any order is accepted. A member of the wrong type keeps
// its first-run value; a value outside its range (negative coins, stars beyond 3, a hero or gun
// that does not exist, a campaign list longer or shorter than the first-run one, a volume outside
// 0..1) is repaired to the nearest sound value; both give `repaired`. `ok` and `repaired` change
// `record`; `why` tells what was wrong, one problem per line.
template <class Record>
ReadResult FromJson(std::string_view text, Record& record, std::string* why = nullptr);

}  // namespace Tessary::Data
