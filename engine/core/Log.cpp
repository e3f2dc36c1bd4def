/*
 * Filters log lines by level and passes them to stderr and to the registered sinks in the order
 * they were added. LogCapture is such a sink: it registers on construction, stores copies of the
 * lines and unregisters on destruction.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Off: return "off";
  }
  // Reached only by a value outside the enum, such as one cast from an integer.
  return "?";
}

bool ParseLogLevel(std::string_view text, LogLevel& out) {
  static constexpr std::pair<std::string_view, LogLevel> kNames[] = {
      {"debug", LogLevel::Debug},     {"info", LogLevel::Info},   {"warning", LogLevel::Warning},
      {"warn", LogLevel::Warning},    {"error", LogLevel::Error}, {"off", LogLevel::Off}};
  for (auto [name, level] : kNames)
    if (name == text) {
      out = level;
      return true;
    }
  // On an unknown name `out` keeps its old value, so callers can preset a default.
  return false;
}

Log::Log() = default;

void Log::Write(LogLevel l, std::string_view line) {
  // Emit tests this before formatting to save the work; the test here covers direct calls to
  // Write.
  if (!Passes(l)) return;
  // A string_view need not end in a null character, so the length is passed with the pointer.
  if (console_) std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(l), static_cast<int>(line.size()), line.data());
  for (size_t i = 0; i < sinks_.size(); ++i) sinks_[i].sink(l, line);
}

int Log::AddSink(Sink sink) {
  int id = nextId_++;
  sinks_.push_back({id, std::move(sink)});
  return id;
}

void Log::RemoveSink(int id) {
  std::erase_if(sinks_, [id](const Entry& e) { return e.id == id; });
}

LogCapture::LogCapture(Log& log) : log_(log) {
  // The sink holds `this`, so the capture must stay at one address, and the log must outlive it.
  // Lines that the log's level drops are not captured.
  id_ = log_.AddSink([this](LogLevel l, std::string_view text) { lines_.push_back({l, std::string(text)}); });
}

LogCapture::~LogCapture() { log_.RemoveSink(id_); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

size_t LogCapture::Count(std::string_view text) const {
  // Compares whole lines, not substrings: "load" does not match "load done".
  return static_cast<size_t>(
      std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text == text; }));
}

}  // namespace engine
