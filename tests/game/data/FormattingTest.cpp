/*
 * Runs tables of inputs through the coin shortener and the clock text, with the stress on values
 * at the edge of a unit and on input that has no sensible text, such as negatives and NaN.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/data/CurrencyUtil.h"
#include "game/data/TimeUtil.h"

using Utilities::CurrencyUtil;
using Utilities::ShowTimerType;
using Utilities::TimeUtil;

TEST(CurrencyUtil, ShortensWithSuffixesRoundingDown) {
  // Digits past the first decimal are cut, not rounded: 999999 stays 999.9K, where rounding would
  // give 1000K.
  struct Case {
    int number;
    const char* text;
  } cases[] = {{0, "0"},           {999, "999"},
               {1000, "1K"},       {1550, "1.5K"},
               {1999, "1.9K"},     {12345, "12.3K"},
               {999999, "999.9K"}, {1000000, "1M"},
               {2500000, "2.5M"},  {2147483647, "2.1B"},
               {-5, "0"},          {std::numeric_limits<int>::min(), "0"}};
  for (auto& c : cases)
    EXPECT_EQ(CurrencyUtil::FormatCurrencyToString(c.number), c.text) << c.number;
}

TEST(TimeUtil, MinutesAndTwoDigitSeconds) {
  // Fractions are dropped, so 125.9 counts as 125 seconds, 2 * 60 + 5. Minutes run on past 59,
  // since there is no hour part.
  struct Case {
    float seconds;
    ShowTimerType type;
    const char* text;
  } cases[] = {{125.9f, ShowTimerType::withoutMs, "2:05"},
               {125.9f, ShowTimerType::ms, "2m 05s"},
               {-3, ShowTimerType::withoutMs, "0:00"},
               {3600, ShowTimerType::withoutMs, "60:00"},
               {59.99f, ShowTimerType::withoutMs, "0:59"},
               {0, ShowTimerType::ms, "0m 00s"},
               {std::numeric_limits<float>::quiet_NaN(), ShowTimerType::withoutMs, "0:00"}};
  for (auto& c : cases) EXPECT_EQ(TimeUtil::ShowTimer(c.seconds, c.type), c.text) << c.seconds;
  EXPECT_EQ(TimeUtil::ShowTimer(std::numeric_limits<float>::infinity(), ShowTimerType::withoutMs),
            "2147483647:00")
      << "an endless clock shows its limit instead of overflowing";
}
