/*
 * Formats each log line for stderr and then hands it to the registered sinks in the order they
 * were added. The level shortcuts all go through Write, which shares one process-wide state with
 * the sink and console setters.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
namespace {

struct SinkEntry {
    Log::SinkId id;
    Log::Sink sink;
};

struct LogState {
    std::vector<SinkEntry> sinks;
    Log::SinkId nextId = 1;
    bool consoleEnabled = true;
    LogLevel consoleLevel = LogLevel::Info;
};

// Built on the first call, so logging also works during the static initialisation of other source
// files.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Info(std::string_view message, const Object* context) { Write(LogLevel::Info, message, context); }
void Log::Warning(std::string_view message, const Object* context) {
    Write(LogLevel::Warning, message, context);
}
void Log::Error(std::string_view message, const Object* context) { Write(LogLevel::Error, message, context); }

void Log::Write(LogLevel level, std::string_view message, const Object* context) {
    LogState& state = State();
    // Relies on LogLevel being declared in rising severity. The filter covers stderr only; sinks
    // receive lines of every level.
    if (state.consoleEnabled && level >= state.consoleLevel) {
        if (context != nullptr) {
            std::fprintf(stderr, "[%s] %.*s (%s)\n", ToString(level), static_cast<int>(message.size()),
                         message.data(), context->GetName().c_str());
        } else {
            std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(message.size()),
                         message.data());
        }
    }
    // The entry only views the message, so a sink that keeps lines must copy the text.
    const LogEntry entry{level, message, context};
    // Index loop: a sink may add or remove sinks while it runs.
    for (std::size_t i = 0; i < state.sinks.size(); ++i) {
        // Calls a copy, because a sink that adds or removes sinks can move or destroy the stored
        // function while it is running.
        Sink sink = state.sinks[i].sink;
        sink(entry);
    }
}

Log::SinkId Log::AddSink(Sink sink) {
    LogState& state = State();
    state.sinks.push_back({state.nextId, std::move(sink)});
    return state.nextId++;
}

void Log::RemoveSink(SinkId id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const SinkEntry& e) { return e.id == id; });
}

void Log::SetConsoleEnabled(bool enabled) { State().consoleEnabled = enabled; }
void Log::SetConsoleLevel(LogLevel level) { State().consoleLevel = level; }

}  // namespace engine
