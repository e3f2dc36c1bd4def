/*
 * Judges a sent event by finding its row in a table of kind, name and rule and running that rule
 * on the parameters. A rule returns an empty optional for a pass, or a sentence about the first
 * mismatch it meets; Check puts the event's kind and name in front. The rules test the parameter
 * count before they index into the list, and a value's type before they read it as text.
 * Checkpoint events carry a number in their name, so they are handled by prefix ahead of the
 * table.
 */
#include "game/services/AnalyticsCatalogue.h"

#include <array>
#include <regex>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "game/config/GameFlowEnums.h"
#include "game/services/AnalyticsRevenueAds.h"
#include "game/services/sdk/AdTypes.h"

namespace ThirdPartySDK {

namespace {

using Event = AnalyticsService::Event;
using Kind = AnalyticsService::Kind;
using Value = AnalyticsService::Value;

// Matches the whole text against the form std::to_string gives an int: "0", "12" and "-3" pass,
// while "", "007", "-0" and "+5" do not.
bool Decimal(std::string_view text) {
  return std::regex_match(std::string(text), std::regex("0|-?[1-9][0-9]*"));
}

template <class E>
bool NameOf(std::string_view text) {
  // The text must parse as an enumerator of E, so the accepted names follow the enum and need no
  // list here.
  return Valdrin::ParseEnum<E>(text).has_value();
}

bool IsText(const Value& v) {
  return std::holds_alternative<std::string>(v);
}
bool IsInteger(const Value& v) {
  return std::holds_alternative<long long>(v);
}
// std::get throws std::bad_variant_access when the value is not text, so callers establish that
// first, through IsText or Fields.
const std::string& Text(const Value& v) {
  return std::get<std::string>(v);
}

// Checks of one event's parameters; the text says what is wrong.
using Rule = std::optional<std::string> (*)(const Event&);

// Returns the complaint rather than a yes or no, so a rule can pass it straight on. Rules call it
// first because it is what makes parameters[0] and later indexes valid.
std::optional<std::string> Count(const Event& e, size_t n) {
  if (e.parameters.size() == n) return std::nullopt;
  return fmt::format("{} parameters, expected {}", e.parameters.size(), n);
}

std::optional<std::string> None(const Event& e) {
  return Count(e, 0);
}

// The level number is the parameter's name and the measured amount is its value, as in "7" = 120.
// A value of "120" as text is refused.
std::optional<std::string> LevelAndInteger(const Event& e) {
  if (auto c = Count(e, 1)) return c;
  const auto& p = e.parameters[0];
  if (!Decimal(p.name)) return fmt::format("parameter name '{}' is not a level number", p.name);
  if (!IsInteger(p.value)) return std::string("the value is not an integer");
  return std::nullopt;
}

std::optional<std::string> LevelAndMinutes(const Event& e) {
  if (auto c = Count(e, 1)) return c;
  const auto& p = e.parameters[0];
  if (!Decimal(p.name)) return fmt::format("parameter name '{}' is not a level number", p.name);
  // Digits only, so "3" passes while "-1" and "2.5" fail. IsText stands first because Text would
  // throw on a number.
  if (!IsText(p.value) || !std::regex_match(Text(p.value), std::regex("[0-9]+")))
    return std::string("the value is not whole minutes as text");
  return std::nullopt;
}

std::optional<std::string> CoinAmountAndSource(const Event& e) {
  if (auto c = Count(e, 1)) return c;
  const auto& p = e.parameters[0];
  if (p.name != "coin") return fmt::format("parameter '{}', expected 'coin'", p.name);
  // One space must separate a whole amount from a single word: "50 shop" passes, "50" and "50
  // daily gift" fail. A minus sign is allowed.
  if (!IsText(p.value) || !std::regex_match(Text(p.value), std::regex("-?[0-9]+ [A-Za-z0-9_]+")))
    return std::string("the value is not \"<amount> <source>\"");
  return std::nullopt;
}

std::optional<std::string> ErrorCodeAndEmpty(const Event& e) {
  if (auto c = Count(e, 1)) return c;
  const auto& p = e.parameters[0];
  if (!NameOf<ErrorCode>(p.name)) return fmt::format("'{}' is not an error code", p.name);
  // Comparing variants compares the held type as well as the content, so a number fails here
  // without a separate IsText test.
  if (p.value != Value(std::string())) return std::string("the value is not empty");
  return std::nullopt;
}

std::optional<std::string> PlacementAndEmpty(const Event& e) {
  if (auto c = Count(e, 1)) return c;
  const auto& p = e.parameters[0];
  if (!NameOf<Placement>(p.name)) return fmt::format("'{}' is not a placement", p.name);
  if (p.value != Value(std::string())) return std::string("the value is not empty");
  return std::nullopt;
}

// Unlike the other placement events, this one carries its information on both sides: the placement
// as the name and the error code as the value.
std::optional<std::string> PlacementAndErrorCode(const Event& e) {
  if (auto c = Count(e, 1)) return c;
  const auto& p = e.parameters[0];
  if (!NameOf<Placement>(p.name)) return fmt::format("'{}' is not a placement", p.name);
  if (!IsText(p.value) || !NameOf<ErrorCode>(Text(p.value)))
    return std::string("the value is not an error code");
  return std::nullopt;
}

// Names in order; the value at `doubleAt` is a double, every other one text.
std::optional<std::string> Fields(const Event& e, const std::vector<std::string_view>& names,
                                  size_t doubleAt) {
  if (auto c = Count(e, names.size())) return c;
  // Position matters: the right names in another order fail at the first one out of place. The
  // message counts from 1, so index 0 is reported as parameter 1.
  for (size_t i = 0; i < names.size(); ++i) {
    const auto& p = e.parameters[i];
    if (p.name != names[i])
      return fmt::format("parameter {} is '{}', expected '{}'", i + 1, p.name, names[i]);
    bool ok = i == doubleAt ? std::holds_alternative<double>(p.value) : IsText(p.value);
    if (!ok) return fmt::format("'{}' has the wrong type", p.name);
  }
  return std::nullopt;
}

// The largest size_t, which no index in Fields can reach, so passing it as doubleAt requires every
// value to be text.
constexpr size_t kNoDouble = static_cast<size_t>(-1);

std::optional<std::string> Revenue(const Event& e) {
  // Index 5 is "value", the one double among the seven. Once Fields has passed, index 6 is known
  // to exist and to be the currency.
  if (auto f = Fields(e,
                      {"ad_platform", "ad_source", "ad_unit_name", "ad_format", "placement",
                       "value", "currency"},
                      5))
    return f;
  if (e.parameters[6].value != Value(std::string("USD"))) return std::string("currency is not USD");
  return std::nullopt;
}

std::optional<std::string> AttributionRevenue(const Event& e) {
  if (auto f = Fields(e,
                      {"monetizationNetwork", "mediationNetwork", "eventRevenue", "revenueCurrency",
                       "ad_platform", "ad_source", "ad_unit_name", "ad_format", "placement",
                       "value", "currency"},
                      2))
    return f;
  double amount = std::get<double>(e.parameters[2].value);
  // The amount is present twice, as the double at index 2 and as text at index 9. Exact equality
  // is intended: "0.0125" reads back as the same double as 0.0125, whereas text rounded to "0.01"
  // would be reported.
  if (std::stod(Text(e.parameters[9].value)) != amount)
    return std::string("\"value\" is not the revenue");
  return std::nullopt;
}

std::optional<std::string> LevelAchieved(const Event& e) {
  if (auto f = Fields(e, {"af_level"}, kNoDouble)) return f;
  // Here the level is the value under a fixed name, the reverse of level_start, so Decimal is
  // applied to the value.
  if (!Decimal(Text(e.parameters[0].value))) return std::string("af_level is not a level number");
  return std::nullopt;
}

std::optional<std::string> TutorialCompletion(const Event& e) {
  if (auto f = Fields(e, {"af_success", "af_tutorial_id"}, kNoDouble)) return f;
  // The comparison is exact, so "true" or "1" is refused.
  if (Text(e.parameters[0].value) != "True") return std::string("af_success is not \"True\"");
  const std::string& id = Text(e.parameters[1].value);
  if (id != "1" && id != "2") return fmt::format("af_tutorial_id \"{}\" is neither 1 nor 2", id);
  return std::nullopt;
}

// The rule is a plain function pointer, so a row can name any function of that signature but not a
// lambda with captures.
struct Entry {
  Kind kind;
  std::string_view name;
  Rule rule;
};

// Names are unique, so the first match decides. The length must change with the list: if it were
// larger than the number of rows, the array would end in zeroed entries with a null rule.
const std::array<Entry, 22> kCatalogue{{
    {Kind::analytics, "level_start", &LevelAndInteger},
    {Kind::analytics, "level_complete", &LevelAndMinutes},
    {Kind::analytics, "level_fail", &LevelAndInteger},
    {Kind::analytics, "earn_virtual_currency", &CoinAmountAndSource},
    {Kind::analytics, "spend_virtual_currency", &CoinAmountAndSource},
    {Kind::analytics, "ad_inter_load", &None},
    {Kind::analytics, "ad_inter_show", &None},
    {Kind::analytics, "ad_inter_fail", &ErrorCodeAndEmpty},
    {Kind::analytics, "ads_reward_show", &PlacementAndEmpty},
    {Kind::analytics, "ads_reward_click", &PlacementAndEmpty},
    {Kind::analytics, "ads_reward_offer", &PlacementAndEmpty},
    {Kind::analytics, "ads_reward_complete", &PlacementAndEmpty},
    {Kind::analytics, "ads_reward_fail", &PlacementAndErrorCode},
    {Kind::attribution, "af_level_achieved", &LevelAchieved},
    {Kind::attribution, "af_tutorial_completion", &TutorialCompletion},
    {Kind::attribution, "af_inters_api_called", &None},
    {Kind::attribution, "af_inters_displayed", &None},
    {Kind::attribution, "af_rewarded_api_called", &None},
    {Kind::attribution, "af_rewarded_displayed", &None},
    {Kind::attribution, "af_rewarded_ad_completed", &None},
    {Kind::attribution, "ad_revenue", &AttributionRevenue},
    {Kind::analytics, "ad_impression_abi_local", &Revenue},
}};

}  // namespace

std::optional<std::string> AnalyticsCatalogue::Check(const Event& event) {
  // Builds the full message, for example: analytics event "level_start": 2 parameters, expected 1.
  auto fault = [&](const std::string& what) {
    return fmt::format("{} event \"{}\": {}",
                       event.kind == Kind::analytics ? "analytics" : "attribution", event.name,
                       what);
  };
  // The table spells out "ad_impression_abi_local", while the sender builds that name from
  // kMediationPlatform. Changing the platform stops the build here until the row is brought into
  // line.
  static_assert(AnalyticsRevenueAds::kMediationPlatform == "local");
  // "checkpoint_{level index + 1}".
  if (event.kind == Kind::analytics && event.name.starts_with("checkpoint_")) {
    // 11 is the length of "checkpoint_", so "checkpoint_3" leaves "3". Decimal refuses empty text,
    // which makes the later front() valid; it accepts "0" and negatives, so those are excluded
    // separately.
    std::string n = event.name.substr(11);
    if (!Decimal(n) || n == "0" || n.front() == '-')
      return fault("not checkpoint_ and a level number from 1");
    if (auto c = None(event)) return fault(*c);
    return std::nullopt;
  }
  for (const Entry& entry : kCatalogue) {
    if (entry.name != event.name) continue;
    // The name is matched before the kind so that a known event sent through the wrong channel
    // gets its own message instead of "not in the catalogue".
    if (entry.kind != event.kind) return fault("sent as the wrong kind");
    if (auto wrong = entry.rule(event)) return fault(*wrong);
    return std::nullopt;
  }
  // An attribution event named "checkpoint_3" also ends here, since the prefix branch takes
  // analytics events only.
  return fault("not in the catalogue");
}

}  // namespace ThirdPartySDK
