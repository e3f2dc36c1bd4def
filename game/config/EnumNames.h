#pragma once

#include <array>
#include <cctype>
#include <optional>
#include <string_view>
#include <utility>

namespace Valdrin {

// Names of an enumeration's members, specialised next to each enumeration. Records and content
// files name members as text; saves store the numbers.
template <class E>
struct EnumTraits;

template <class E>
concept NamedEnum = requires { EnumTraits<E>::entries; };

template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
  for (auto& [v, name] : EnumTraits<E>::entries)
    if (v == value) return name;
  return {};
}

template <NamedEnum E>
constexpr bool IsDefined(E value) {
  return !EnumName(value).empty();
}

// Exact name match; with ignoreCase, letters compare without case.
template <NamedEnum E>
constexpr std::optional<E> ParseEnum(std::string_view text, bool ignoreCase = false) {
  auto same = [ignoreCase](std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      char x = a[i], y = b[i];
      if (ignoreCase) {
        x = static_cast<char>(std::tolower(static_cast<unsigned char>(x)));
        y = static_cast<char>(std::tolower(static_cast<unsigned char>(y)));
      }
      if (x != y) return false;
    }
    return true;
  };
  for (auto& [v, name] : EnumTraits<E>::entries)
    if (same(name, text)) return v;
  return std::nullopt;
}

template <NamedEnum E>
constexpr size_t EnumCount() {
  return EnumTraits<E>::entries.size();
}

}  // namespace Valdrin
