#pragma once

#include <string>
#include <string_view>

#include "game/data/SavedRecords.h"

namespace Tessary::Data {

// The stored text of a record: compact JSON, members in declaration order, enumerations as numbers.
template <class Record>
std::string ToJson(const Record& record);

enum class ReadResult {
  ok,       // read into the record
  null,     // the text is the JSON literal null: no record
  damaged,  // not well-formed JSON, not an object, or a member of the wrong type
};

// Reads a stored text over `record`, which holds the first-run values: members that are missing
// keep them, unknown members are ignored, any order is accepted. Only `ok` changes `record`;
// `why` tells what was wrong with a damaged text.
template <class Record>
ReadResult FromJson(std::string_view text, Record& record, std::string* why = nullptr);

}  // namespace Tessary::Data
