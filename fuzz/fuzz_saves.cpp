// Saved texts come from the device's storage and may be damaged in any way. Reading never
// crashes, and a text that reads as a record (repaired or not) writes back to a text that reads,
// with nothing to repair, as the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/data/RecordJson.h"

namespace {

template <class Record>
void RoundTrip(std::string_view text, Record firstRun) {
  Record record = firstRun;
  auto read = Tessary::Data::FromJson(text, record);
  if (read != Tessary::Data::ReadResult::ok && read != Tessary::Data::ReadResult::repaired) return;
  std::string written = Tessary::Data::ToJson(record);
  Record again = firstRun;
  if (Tessary::Data::FromJson(written, again) != Tessary::Data::ReadResult::ok) std::abort();
  if (Tessary::Data::ToJson(again) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  RoundTrip(text, Tessary::Data::CurrencyData{});
  RoundTrip(text, Tessary::Data::PlayerData::FirstRun());
  RoundTrip(text, Tessary::Data::CampaignData::FirstRun(20));
  RoundTrip(text, Tessary::Audio::AudioSettings{});
  return 0;
}
