#pragma once

#include <array>
#include <string>
#include <string_view>

namespace Utilities {

// Short display of currency amounts: 1550 reads 1.5K. Invariant separators: '.' for decimals.
struct CurrencyUtil {
  static constexpr std::array<std::string_view, 4> currencyCode{"", "K", "M", "B"};
  static std::string FormatCurrencyToString(int number);
};

}  // namespace Utilities
