#pragma once
// Engine log: info, warning and error lines with an optional context object, fanned out to sinks.
// The default sink writes to stderr; tests add a sink to capture lines and may mute the default one.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string_view message;
    const Object* context;  // may be null
};

class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;
    using SinkId = std::uint64_t;

    static void Info(std::string_view message, const Object* context = nullptr);
    static void Warning(std::string_view message, const Object* context = nullptr);
    static void Error(std::string_view message, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view message, const Object* context = nullptr);

    static SinkId AddSink(Sink sink);
    static void RemoveSink(SinkId id);
    /// Turns the built-in stderr sink on or off (on by default).
    static void SetConsoleEnabled(bool enabled);
    /// Only lines at or above this level reach the console sink (Info by default).
    static void SetConsoleLevel(LogLevel level);
};

const char* ToString(LogLevel level);

}  // namespace engine
