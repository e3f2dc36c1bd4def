/*
 * Turns a page's query string into command-line arguments, or explains the first bad part. The
 * query is cut at '&' and '=' before the pieces are decoded, so an encoded `%26` or `%3D` stays
 * part of a value.
 */
#include "app/UrlQuery.h"

#include <fmt/format.h>

namespace Valdrin::App {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A '%' must be followed by two hex digits: "%41" gives 4 * 16 + 1 = 65, the letter A, while "%4"
// at the end and "%G1" give nothing.
std::optional<std::string> Decode(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%') {
      int high = i + 2 < text.size() ? HexDigit(text[i + 1]) : -1;
      int low = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
      if (high < 0 || low < 0) return std::nullopt;
      out += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Option names as the command line spells them: lower-case words joined by '-'.
bool IsOptionName(std::string_view key) {
  if (key.empty() || key.front() == '-' || key.back() == '-') return false;
  for (char c : key)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
  return true;
}

}  // namespace

std::optional<std::vector<std::string>> ArgumentsFromQuery(std::string_view query,
                                                           std::string_view scriptsDir,
                                                           std::string& error) {
  if (!query.empty() && query.front() == '?') query.remove_prefix(1);
  std::vector<std::string> args;
  while (!query.empty()) {
    size_t end = query.find('&');
    std::string_view pair = query.substr(0, end);
    query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
    if (pair.empty()) continue;
    // The first '=' splits, so `a=b=c` has the value `b=c`. Without one the whole pair is the key
    // and the value is empty.
    size_t equals = pair.find('=');
    auto key = Decode(pair.substr(0, equals));
    auto value =
        Decode(equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1));
    if (!key || !value) {
      error = fmt::format("'{}' in the address is not properly percent-encoded", pair);
      return std::nullopt;
    }
    if (!IsOptionName(*key)) {
      error = fmt::format("'{}' in the address is not an option name", *key);
      return std::nullopt;
    }
    if (*key == "script") {
      // Tested on the decoded value, so `%2F` counts as a slash.
      if (value->empty() || value->find('/') != std::string::npos || *value == "." ||
          *value == "..") {
        error =
            fmt::format("script '{}': give the file name of a script packed with the page", *value);
        return std::nullopt;
      }
      args.push_back(fmt::format("--input-script={}/{}", scriptsDir, *value));
    } else if (value->empty()) {
      args.push_back("--" + *key);
    } else {
      // Joined with '=' into one argument, so a value that begins with '-' is not read as an
      // option.
      args.push_back(fmt::format("--{}={}", *key, *value));
    }
  }
  return args;
}

}  // namespace Valdrin::App
