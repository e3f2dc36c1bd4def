/*
 * Converts the saved records to JSON text and back, mending bad values on the way in. Each record
 * has one Fields overload that hands its stored names and members to a visitor; Writer and Reader
 * are the two visitors, and both recurse through lists and nested records. FromJson parses the
 * text, decodes it over a copy of the caller's record, runs the matching Repair and only then
 * replaces the record. The caller's record must therefore hold the first-run values on entry, as
 * the default for absent members and the reference for repairs.
 */
#include "game/data/RecordJson.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "engine/core/JsonFile.h"
#include "game/config/StaticValue.h"

namespace Tessary::Data {

using Json = nlohmann::ordered_json;

namespace {

// Field lists, shared by the writer and the reader, in the stored order.
template <class V>
void Fields(V& v, CurrencyData& r) {
  // The names, odd spellings such as charcterType included, are keys in saved text: after a
  // rename, the value stored under the old key is no longer read.
  v("coin", r.coin);
  v("mystic", r.mystic);
  v("shotgunPiece", r.shotgunPiece);
  v("sniperRiflePiece", r.sniperRiflePiece);
  v("napalmLauncherPiece", r.napalmLauncherPiece);
}
template <class V>
void Fields(V& v, CharacterData& r) {
  v("selected", r.selected);
  v("charcterType", r.charcterType);
  v("level", r.level);
  v("gunSecond", r.gunSecond);
}
template <class V>
void Fields(V& v, GunData& r) {
  v("gunType", r.gunType);
  v("level", r.level);
}
template <class V>
void Fields(V& v, PlayerData& r) {
  v("listCharacterUnlocker", r.listCharacterUnlocker);
  v("listGunUnlocker", r.listGunUnlocker);
}
template <class V>
void Fields(V& v, LevelCampaignData& r) {
  v("starAmount", r.starAmount);
  v("hasPass", r.hasPass);
}
template <class V>
void Fields(V& v, CampaignData& r) {
  v("levelCampaignDatas", r.levelCampaignDatas);
}
template <class V>
void Fields(V& v, Audio::AudioSettings& r) {
  v("EnableMusic", r.EnableMusic);
  v("EnableSfx", r.EnableSfx);
  v("EnableVibrate", r.EnableVibrate);
  v("MasterVolume", r.MasterVolume);
}

struct Writer {
  Json& out;

  template <class T>
  void operator()(const char* name, const T& value) {
    out[name] = Encode(value);
  }

  template <class T>
  static Json Encode(const T& value) {
    // Enums are stored as their numbers, so renumbering an enumerator changes the meaning of
    // existing saves.
    if constexpr (std::is_enum_v<T>) {
      return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_same_v<T, float>) {
      // Shortest text of the float, so 0.8 is stored as 0.8 and not as its double expansion.
      float finite = std::isnan(value) ? 0.0f
                                       : std::clamp(value, std::numeric_limits<float>::lowest(),
                                                    std::numeric_limits<float>::max());
      // JSON has no NaN or infinity and the library would write null for them, so by now NaN has
      // become 0 and an infinity the nearest finite float.
      return std::stod(fmt::format("{}", finite));
    } else if constexpr (std::is_arithmetic_v<T>) {
      return value;
    } else if constexpr (requires { value.begin(); }) {
      Json list = Json::array();
      for (const auto& item : value) list.push_back(Encode(item));
      return list;
    } else {
      Json object = Json::object();
      Writer w{object};
      // Fields takes a mutable record because Reader writes through it; Writer's operator() takes
      // const references, so the cast never leads to a change.
      Fields(w, const_cast<T&>(value));
      return object;
    }
  }
};

// Reads member by member: a member of the wrong type is reported and keeps the value it had.
struct Reader {
  const Json& in;
  std::string path;
  std::vector<std::string>& problems;

  template <class T>
  void operator()(const char* name, T& value) {
    auto it = in.find(name);
    // A missing member is no problem: it keeps its value, which at the top level is the one from
    // the first-run record.
    if (it == in.end()) return;
    Decode(*it, value, path + "/" + name, problems);
  }

  static bool Fail(std::vector<std::string>& problems, const std::string& path,
                   const char* expected) {
    problems.push_back(fmt::format("{}: expected {}", path, expected));
    return false;
  }

  static bool Int(const Json& j, std::int32_t& out, const std::string& path,
                  std::vector<std::string>& problems) {
    if (!j.is_number_integer()) return Fail(problems, path, "a whole number");
    // The library holds a parsed non-negative number as unsigned. Comparing it in that type
    // matters: 18446744073709551615 turned into a signed 64-bit value would be -1 and pass the
    // range test.
    if (j.is_number_unsigned()) {
      if (j.get<std::uint64_t>() >
          static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
        return Fail(problems, path, "a 32-bit number");
      out = static_cast<std::int32_t>(j.get<std::uint64_t>());
      return true;
    }
    auto v = j.get<std::int64_t>();
    if (v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
      return Fail(problems, path, "a 32-bit number");
    out = static_cast<std::int32_t>(v);
    return true;
  }

  template <class T>
  static void Decode(const Json& j, T& value, const std::string& path,
                     std::vector<std::string>& problems) {
    if constexpr (std::is_enum_v<T>) {
      std::int32_t v = 0;
      // Any 32-bit number is accepted, even one no enumerator has; Repair sorts those out with
      // IsDefined.
      if (Int(j, v, path, problems)) value = static_cast<T>(v);
    } else if constexpr (std::is_same_v<T, bool>) {
      if (j.is_boolean())
        value = j.get<bool>();
      else
        Fail(problems, path, "true or false");
    } else if constexpr (std::is_same_v<T, int>) {
      Int(j, value, path, problems);
    } else if constexpr (std::is_same_v<T, float>) {
      if (j.is_number())
        value = static_cast<float>(j.get<double>());
      else
        Fail(problems, path, "a number");
    } else if constexpr (requires { value.push_back(value.front()); }) {
      if (!j.is_array()) {
        Fail(problems, path, "a list");
        return;
      }
      // Built aside and moved in whole, so a stored list replaces the first-run one instead of
      // adding to it.
      T items;
      for (size_t i = 0; i < j.size(); ++i) {
        typename T::value_type item{};
        Decode(j[i], item, path + "/" + std::to_string(i), problems);
        // An item with bad members is still added, with defaults where decoding failed, so
        // positions here match the stored list and the paths in Repair's messages.
        items.push_back(std::move(item));
      }
      value = std::move(items);
    } else {
      if (!j.is_object()) {
        Fail(problems, path, "an object");
        return;
      }
      // The nested reader appends to the same problem list and extends the path, giving entries
      // such as /listGunUnlocker/0/level.
      Reader r{j, path, problems};
      Fields(r, value);
    }
  }
};

// Range repairs, after reading. `firstRun` is the record the game would start with.
void AtLeastZero(int& value, const std::string& path, std::vector<std::string>& problems) {
  if (value >= 0) return;
  problems.push_back(fmt::format("{}: {} is below 0; set to 0", path, value));
  value = 0;
}

void Repair(CurrencyData& r, const CurrencyData&, std::vector<std::string>& problems) {
  AtLeastZero(r.coin, "/coin", problems);
  AtLeastZero(r.mystic, "/mystic", problems);
  AtLeastZero(r.shotgunPiece, "/shotgunPiece", problems);
  AtLeastZero(r.sniperRiflePiece, "/sniperRiflePiece", problems);
  AtLeastZero(r.napalmLauncherPiece, "/napalmLauncherPiece", problems);
}

void Repair(PlayerData& r, const PlayerData& firstRun, std::vector<std::string>& problems) {
  std::vector<CharacterData> heroes;
  for (size_t i = 0; i < r.listCharacterUnlocker.size(); ++i) {
    CharacterData c = r.listCharacterUnlocker[i];
    // `i` is the stored position, so messages stay right even after earlier entries were dropped.
    std::string path = fmt::format("/listCharacterUnlocker/{}", i);
    bool known = Valdrin::IsDefined(c.charcterType) && c.charcterType != CharacterType::None;
    bool twice = std::any_of(heroes.begin(), heroes.end(), [&](const CharacterData& h) {
      return h.charcterType == c.charcterType;
    });
    // The first entry for a hero wins: with the same type at positions 0 and 2, the one at 2 is
    // dropped whatever its level.
    if (!known || twice) {
      problems.push_back(fmt::format("{}/charcterType: {} {}; entry dropped", path,
                                     static_cast<int>(c.charcterType),
                                     known ? "is listed twice" : "is not a hero"));
      continue;
    }
    AtLeastZero(c.level, path + "/level", problems);
    if (!Valdrin::IsDefined(c.gunSecond)) {
      problems.push_back(fmt::format("{}/gunSecond: {} is not a gun; set to None", path,
                                     static_cast<int>(c.gunSecond)));
      c.gunSecond = GunType::None;
    }
    heroes.push_back(c);
  }
  if (heroes.empty()) {
    // As long as there are first-run heroes, an empty stored list gets them without a report,
    // while a list whose entries were all dropped gets them with one.
    if (!r.listCharacterUnlocker.empty() || firstRun.listCharacterUnlocker.empty())
      problems.push_back("/listCharacterUnlocker: no hero left; the first-run heroes are used");
    heroes = firstRun.listCharacterUnlocker;
  }
  r.listCharacterUnlocker = std::move(heroes);

  std::vector<GunData> guns;
  for (size_t i = 0; i < r.listGunUnlocker.size(); ++i) {
    GunData g = r.listGunUnlocker[i];
    std::string path = fmt::format("/listGunUnlocker/{}", i);
    bool known = Valdrin::IsDefined(g.gunType) && g.gunType != GunType::None;
    bool twice = std::any_of(guns.begin(), guns.end(),
                             [&](const GunData& o) { return o.gunType == g.gunType; });
    if (!known || twice) {
      problems.push_back(fmt::format("{}/gunType: {} {}; entry dropped", path,
                                     static_cast<int>(g.gunType),
                                     known ? "is listed twice" : "is not a gun"));
      continue;
    }
    AtLeastZero(g.level, path + "/level", problems);
    guns.push_back(g);
  }
  // Unlike heroes, guns have no fallback: the list may end up empty.
  r.listGunUnlocker = std::move(guns);
}

void Repair(CampaignData& r, const CampaignData& firstRun, std::vector<std::string>& problems) {
  auto& levels = r.levelCampaignDatas;
  for (size_t i = 0; i < levels.size(); ++i) {
    int& stars = levels[i].starAmount;
    if (stars >= 0 && stars <= 3) continue;
    int sound = std::clamp(stars, 0, 3);
    problems.push_back(fmt::format(
        "/levelCampaignDatas/{}/starAmount: {} is outside 0..3; set to {}", i, stars, sound));
    stars = sound;
  }
  size_t count = firstRun.levelCampaignDatas.size();
  if (levels.size() != count) {
    problems.push_back(fmt::format(
        "/levelCampaignDatas: {} levels where the campaign has {}; fitted to the campaign",
        levels.size(), count));
    // Missing levels are added at the end with default values and surplus ones cut from the end:
    // 15 stored levels in a campaign of 20 gain 5.
    levels.resize(count);
  }
}

void Repair(Audio::AudioSettings& r, const Audio::AudioSettings& firstRun,
            std::vector<std::string>& problems) {
  float& volume = r.MasterVolume;
  // NaN fails both comparisons and so goes on to the repair, where clamp would return it
  // unchanged; hence the first-run volume. 1.5 becomes 1.
  if (volume >= 0 && volume <= 1) return;
  float sound = std::isnan(volume) ? firstRun.MasterVolume : std::clamp(volume, 0.0f, 1.0f);
  problems.push_back(fmt::format("/MasterVolume: {} is outside 0..1; set to {}", volume, sound));
  volume = sound;
}

}  // namespace

template <class Record>
std::string ToJson(const Record& record) {
  return Writer::Encode(record).dump();
}

template <class Record>
ReadResult FromJson(std::string_view text, Record& record, std::string* why) {
  Json json;
  try {
    engine::CheckJsonDepth(text);
    // With exceptions turned off, parse reports bad text as a discarded value; the catch gives the
    // same value for library exceptions thrown in this block, so one test below covers both.
    json = Json::parse(text, nullptr, false);
  } catch (const nlohmann::json::exception&) {
    json = Json(Json::value_t::discarded);
  }
  if (json.is_discarded()) {
    if (why) *why = "not well-formed JSON";
    return ReadResult::damaged;
  }
  // A stored null is its own result; like damaged, it leaves `record` untouched, but it sets no
  // reason.
  if (json.is_null()) return ReadResult::null;
  if (!json.is_object()) {
    if (why) *why = "expected an object";
    return ReadResult::damaged;
  }
  std::vector<std::string> problems;
  // Decoding into a copy leaves `record` intact as the first-run reference that Repair needs.
  Record read = record;
  Reader::Decode(json, read, "", problems);
  Repair(read, record, problems);
  record = std::move(read);
  if (problems.empty()) return ReadResult::ok;
  if (why) *why = fmt::format("{}", fmt::join(problems, "\n"));
  return ReadResult::repaired;
}

// The templates are defined in a .cpp, so each record type must be instantiated in this list. A
// new record type also needs its own Fields and Repair overloads.
#define VALDRIN_RECORD_JSON(Record)                   \
  template std::string ToJson<Record>(const Record&); \
  template ReadResult FromJson<Record>(std::string_view, Record&, std::string*);
VALDRIN_RECORD_JSON(CurrencyData)
VALDRIN_RECORD_JSON(PlayerData)
VALDRIN_RECORD_JSON(CampaignData)
VALDRIN_RECORD_JSON(Audio::AudioSettings)
#undef VALDRIN_RECORD_JSON

PlayerData PlayerData::FirstRun() {
  PlayerData data;
  // The starting hero is created selected, so GetCurrentCharacter finds one from the first run.
  data.listCharacterUnlocker.push_back({true, CharacterType::LunaShadow, 0, GunType::None});
  for (const auto& d : Valdrin::StaticValue::listGunDefault)
    data.listGunUnlocker.push_back({d.gunType, 0});
  return data;
}

CampaignData CampaignData::FirstRun(int levelAmount) {
  CampaignData data;
  // A negative amount cast to size_t would become an enormous size, so it counts as 0.
  data.levelCampaignDatas.resize(static_cast<size_t>(levelAmount > 0 ? levelAmount : 0));
  return data;
}

}  // namespace Tessary::Data
