/*
 * Turns analytics calls into compact JSON objects and hands them to the log that the constructor
 * sets up on a path in the data folder. Nothing else is kept between calls, so a record depends
 * only on its arguments. ordered_json keeps the keys as written, with "event" first, where plain
 * json would sort them.
 */
#include "sdk/LocalGameAnalytics.h"

#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/storage/FileSystem.h"

namespace sdk {

LocalGameAnalytics::LocalGameAnalytics(engine::FileSystem& fs, const std::string& dataDir)
    : events_(fs, engine::JoinPath(dataDir, kFileName)) {}

void LocalGameAnalytics::SetBuild(const std::string& build) {
    // dump() without an indent writes one line and escapes line breaks inside strings, so one
    // record stays one line.
    events_.Append(nlohmann::ordered_json{{"event", "build"}, {"build", build}}.dump());
}

void LocalGameAnalytics::ProgressionStart(const std::string& progression) {
    events_.Append(
        nlohmann::ordered_json{{"event", "progression"}, {"status", "start"}, {"progression", progression}}
            .dump());
}

void LocalGameAnalytics::ProgressionComplete(const std::string& progression, std::int64_t score) {
    events_.Append(nlohmann::ordered_json{
        {"event", "progression"}, {"status", "complete"}, {"progression", progression}, {"score", score}}
                       .dump());
}

void LocalGameAnalytics::ProgressionFail(const std::string& progression, std::int64_t score) {
    events_.Append(nlohmann::ordered_json{
        {"event", "progression"}, {"status", "fail"}, {"progression", progression}, {"score", score}}
                       .dump());
}

void LocalGameAnalytics::DesignEvent(const std::string& eventId, float value) {
    // The shortest text that reads back as the same float, rather than the float widened to a double.
    const double shortest = std::stod(fmt::format("{}", value));
    // For 0.1f this stores 0.1; widening the float directly would print 0.10000000149011612.
    events_.Append(
        nlohmann::ordered_json{{"event", "design"}, {"eventId", eventId}, {"value", shortest}}.dump());
}

}  // namespace sdk
