#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

const char* LogLevelName(LogLevel level);
// Parses "debug", "info", "warning" (or "warn"), "error", "off"; false when unknown.
bool ParseLogLevel(std::string_view text, LogLevel& out);

// A World's log: lines below `level` are dropped; `enabled` false drops everything (phones ship
// with logging off). Sinks receive every line that passes; the default sink writes to stderr.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  Log();

  LogLevel level = LogLevel::Info;
  bool enabled = true;

  void Write(LogLevel level, std::string_view line);
  template <class... A>
  void Debug(fmt::format_string<A...> f, A&&... a) { Emit(LogLevel::Debug, f, std::forward<A>(a)...); }
  template <class... A>
  void Info(fmt::format_string<A...> f, A&&... a) { Emit(LogLevel::Info, f, std::forward<A>(a)...); }
  template <class... A>
  void Warning(fmt::format_string<A...> f, A&&... a) { Emit(LogLevel::Warning, f, std::forward<A>(a)...); }
  template <class... A>
  void Error(fmt::format_string<A...> f, A&&... a) { Emit(LogLevel::Error, f, std::forward<A>(a)...); }

  // Returns an id for RemoveSink.
  int AddSink(Sink sink);
  void RemoveSink(int id);
  // Drops the stderr sink (tests and tools that print their own output).
  void SetConsoleOutput(bool on) { console_ = on; }

 private:
  template <class... A>
  void Emit(LogLevel l, fmt::format_string<A...> f, A&&... a) {
    if (Passes(l)) Write(l, fmt::format(f, std::forward<A>(a)...));
  }
  bool Passes(LogLevel l) const { return enabled && l >= level && l != LogLevel::Off; }

  struct Entry {
    int id;
    Sink sink;
  };
  std::vector<Entry> sinks_;
  int nextId_ = 1;
  bool console_ = true;
};

// Collects the lines written to a log while it lives; for tests.
class LogCapture {
 public:
  explicit LogCapture(Log& log);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  struct Line {
    LogLevel level;
    std::string text;
  };
  const std::vector<Line>& Lines() const { return lines_; }
  bool Contains(std::string_view text) const;
  size_t Count(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  Log& log_;
  int id_;
  std::vector<Line> lines_;
};

}  // namespace engine
