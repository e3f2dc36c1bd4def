#include "game/data/CurrencyUtil.h"

#include <cmath>

#include <fmt/format.h>

namespace Utilities {

std::string CurrencyUtil::FormatCurrencyToString(int number) {
  if (number < 0) return "0";
  double x = number;
  size_t i = 0;
  if (number >= 1000) {
    do {
      if (i == currencyCode.size() - 1) break;
      ++i;
      x /= 1000;
    } while (x >= 1000);
  }
  // Rounded down to one decimal, so 1999 never shows as 2K. fmt writes the shortest form: no
  // trailing zeros and no decimal point for whole numbers.
  double shown = std::floor(x * 10) / 10;
  return fmt::format("{}{}", shown, currencyCode[i]);
}

}  // namespace Utilities
