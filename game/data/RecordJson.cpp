#include "game/data/RecordJson.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <type_traits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "game/config/StaticValue.h"

namespace Tessary::Data {

using Json = nlohmann::ordered_json;

namespace {

// Field lists, shared by the writer and the reader, in the stored order.
template <class V>
void Fields(V& v, CurrencyData& r) {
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

struct Damaged : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Writer {
  Json& out;

  template <class T>
  void operator()(const char* name, const T& value) {
    out[name] = Encode(value);
  }

  template <class T>
  static Json Encode(const T& value) {
    if constexpr (std::is_enum_v<T>) {
      return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_same_v<T, float>) {
      // Shortest text of the float, so 0.8 is stored as 0.8 and not as its double expansion.
      return std::stod(fmt::format("{}", value));
    } else if constexpr (std::is_arithmetic_v<T>) {
      return value;
    } else if constexpr (requires { value.begin(); }) {
      Json list = Json::array();
      for (const auto& item : value) list.push_back(Encode(item));
      return list;
    } else {
      Json object = Json::object();
      Writer w{object};
      Fields(w, const_cast<T&>(value));
      return object;
    }
  }
};

struct Reader {
  const Json& in;
  std::string path;

  template <class T>
  void operator()(const char* name, T& value) {
    auto it = in.find(name);
    if (it == in.end()) return;
    Decode(*it, value, path + "/" + name);
  }

  static void Fail(const std::string& path, const char* expected) {
    throw Damaged(fmt::format("{}: expected {}", path, expected));
  }

  static std::int32_t Int(const Json& j, const std::string& path) {
    if (!j.is_number_integer()) Fail(path, "a whole number");
    if (j.is_number_unsigned()) {
      if (j.get<std::uint64_t>() >
          static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
        Fail(path, "a 32-bit number");
      return static_cast<std::int32_t>(j.get<std::uint64_t>());
    }
    auto v = j.get<std::int64_t>();
    if (v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
      Fail(path, "a 32-bit number");
    return static_cast<std::int32_t>(v);
  }

  template <class T>
  static void Decode(const Json& j, T& value, const std::string& path) {
    if constexpr (std::is_enum_v<T>) {
      value = static_cast<T>(Int(j, path));
    } else if constexpr (std::is_same_v<T, bool>) {
      if (!j.is_boolean()) Fail(path, "true or false");
      value = j.get<bool>();
    } else if constexpr (std::is_same_v<T, int>) {
      value = Int(j, path);
    } else if constexpr (std::is_same_v<T, float>) {
      if (!j.is_number()) Fail(path, "a number");
      value = static_cast<float>(j.get<double>());
    } else if constexpr (requires { value.push_back(value.front()); }) {
      if (!j.is_array()) Fail(path, "a list");
      T items;
      for (size_t i = 0; i < j.size(); ++i) {
        typename T::value_type item{};
        Decode(j[i], item, path + "/" + std::to_string(i));
        items.push_back(std::move(item));
      }
      value = std::move(items);
    } else {
      if (!j.is_object()) Fail(path, "an object");
      Reader r{j, path};
      Fields(r, value);
    }
  }
};

}  // namespace

template <class Record>
std::string ToJson(const Record& record) {
  return Writer::Encode(record).dump();
}

template <class Record>
ReadResult FromJson(std::string_view text, Record& record, std::string* why) {
  Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    if (why) *why = "not well-formed JSON";
    return ReadResult::damaged;
  }
  if (json.is_null()) return ReadResult::null;
  try {
    Record read = record;
    Reader::Decode(json, read, "");
    record = std::move(read);
    return ReadResult::ok;
  } catch (const Damaged& e) {
    if (why) *why = e.what();
  } catch (const nlohmann::json::exception& e) {
    if (why) *why = e.what();
  }
  return ReadResult::damaged;
}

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
  data.listCharacterUnlocker.push_back({true, CharacterType::LunaShadow, 0, GunType::None});
  for (const auto& d : Valdrin::StaticValue::listGunDefault)
    data.listGunUnlocker.push_back({d.gunType, 0});
  return data;
}

CampaignData CampaignData::FirstRun(int levelAmount) {
  CampaignData data;
  data.levelCampaignDatas.resize(static_cast<size_t>(levelAmount > 0 ? levelAmount : 0));
  return data;
}

}  // namespace Tessary::Data
