/*
 * Registers a sink with the engine's log when constructed and removes it when destroyed; entries
 * logged in between are copied into `lines`, which tests search by level and text or read
 * directly.
 */
#pragma once
// Captures engine log lines for the duration of a test and mutes the console.
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace testing_support {

class LogCapture {
public:
    struct Line {
        engine::LogLevel level;
        std::string message;
    };

    LogCapture() {
        engine::Log::SetConsoleEnabled(false);
        // The sink holds this object's address, so a capture must stay where it was constructed
        // until its destructor removes the sink.
        id_ = engine::Log::AddSink([this](const engine::LogEntry& e) {
            lines.push_back({e.level, std::string(e.message)});
        });
    }
    ~LogCapture() {
        engine::Log::RemoveSink(id_);
        engine::Log::SetConsoleEnabled(true);
    }

    bool Contains(engine::LogLevel level, const std::string& text) const {
        for (const auto& l : lines) {
            if (l.level == level && l.message.find(text) != std::string::npos) return true;
        }
        return false;
    }
    int Count(engine::LogLevel level) const {
        int n = 0;
        for (const auto& l : lines) n += l.level == level ? 1 : 0;
        return n;
    }

    std::vector<Line> lines;

private:
    engine::Log::SinkId id_;
};

}  // namespace testing_support
