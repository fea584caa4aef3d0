/*
 * Answers cohort and test queries from two members that the constructor fills through Load, and
 * records the game's notices in an event log. Load gathers values in locals and moves them into
 * the members only when it has counted no fault, so the settings apply whole or not at all. After
 * that SetCohortName is the one method that changes this state; the other notices only append a
 * record.
 */
#include "sdk/LocalPublisherServices.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/JsonFieldReader.h"
#include "engine/data/JsonParser.h"
#include "engine/storage/FileSystem.h"

namespace sdk {
namespace {

constexpr const char* kCohortName = "cohortName";
constexpr const char* kRunningTestCohorts = "runningTestCohorts";

}  // namespace

// The cohort read by Load goes straight into the member, so the event log gets a "cohort" record
// only when the game sets one.
LocalPublisherServices::LocalPublisherServices(engine::FileSystem& fs, const std::string& dataDir)
    : events_(fs, engine::JoinPath(dataDir, kEventsFileName)) {
    Load(fs, engine::JoinPath(dataDir, kFileName));
}

void LocalPublisherServices::GameStarted(const std::string& level) {
    events_.Append(nlohmann::ordered_json{{"event", "gameStarted"}, {"level", level}}.dump());
}

void LocalPublisherServices::GameFinished(bool won, std::int64_t score, const std::string& level) {
    events_.Append(
        nlohmann::ordered_json{{"event", "gameFinished"}, {"won", won}, {"score", score}, {"level", level}}
            .dump());
}

void LocalPublisherServices::SetCohortName(const std::optional<std::string>& cohort) {
    cohortName_ = cohort;
    // No cohort is written as an explicit null, so clearing it leaves a record too. One branch is
    // made a JSON value so that nullptr in the other converts to the same type.
    events_.Append(nlohmann::ordered_json{{"event", "cohort"},
                                          {"cohortName", cohort ? nlohmann::ordered_json(*cohort) : nullptr}}
                       .dump());
}

void LocalPublisherServices::SetInterstitialConditions(int delayBeforeFirst, int delayBetween,
                                                       int gamesBetween, int delayAfterRewarded,
                                                       int delayFirstAfterLaunch, int delayAfterAppOpen) {
    events_.Append(nlohmann::ordered_json{{"event", "interstitialConditions"},
                                          {"delayBeforeFirst", delayBeforeFirst},
                                          {"delayBetween", delayBetween},
                                          {"gamesBetween", gamesBetween},
                                          {"delayAfterRewarded", delayAfterRewarded},
                                          {"delayFirstAfterLaunch", delayFirstAfterLaunch},
                                          {"delayAfterAppOpen", delayAfterAppOpen}}
                       .dump());
}

void LocalPublisherServices::Load(engine::FileSystem& fs, const std::string& path) {
    // Leaves before any fault can be counted, so a first run without the file logs nothing.
    if (!fs.Exists(path)) return;
    int faults = 0;
    // Counts as well as logs: the count decides below whether the values are used, so a problem
    // that should reject the file has to go through here, not straight to the log.
    auto fault = [&](std::string_view pointer, std::string_view message) {
        ++faults;
        engine::Log::Error(fmt::format("{}: {}: {}", path, pointer, message));
    };

    std::string reason;
    const std::optional<std::string> text = fs.ReadFile(path, reason);
    nlohmann::json doc;
    if (!text) {
        fault("/", "cannot be read (" + reason + ")");
    } else {
        const engine::JsonParser::Result parsed = engine::JsonParser::Parse(*text, doc);
        for (const std::string& pointer : parsed.duplicateKeys) {
            engine::Log::Warning(fmt::format("{}: {}: duplicate key; the last value is used", path, pointer));
        }
        if (!parsed.ok) {
            fault("/", parsed.error);
        } else if (!doc.is_object()) {
            fault("/", "expected a JSON object");
        }
    }

    std::optional<std::string> cohortName;
    std::vector<std::string> runningTestCohorts;
    // Only a parsed object is walked. Faults found inside the loop don't stop it, so one run
    // reports the bad fields together.
    if (faults == 0) {
        for (const auto& [key, value] : doc.items()) {
            if (key == kCohortName) {
                if (value.is_string()) {
                    cohortName = value.get<std::string>();
                } else if (!value.is_null()) {
                    fault(fmt::format("/{}", key), "expected a string or null");
                }
            } else if (key == kRunningTestCohorts) {
                if (!value.is_array()) {
                    fault(fmt::format("/{}", key), "expected an array of strings");
                    // Indexing a JSON value that is not an array would throw, so the element loop
                    // must not be reached.
                    continue;
                }
                for (std::size_t i = 0; i < value.size(); ++i) {
                    if (value[i].is_string()) {
                        runningTestCohorts.push_back(value[i].get<std::string>());
                    } else {
                        // With ["A", 5] the "A" is already collected when index 1 faults; the
                        // check after the loop then drops it, along with any cohort name.
                        fault(fmt::format("/{}/{}", key, i), "expected a string");
                    }
                }
            } else {
                // This key can be any text, including characters with a meaning in a JSON pointer
                // such as "/"; the two known names hold none and are used bare.
                engine::Log::Warning(fmt::format("{}: /{}: unknown field", path, engine::PointerToken(key)));
            }
        }
    }

    if (faults > 0) {
        engine::Log::Warning(
            fmt::format("{}: publisher settings ignored: no cohort and no running tests", path));
        // Both members still have their initial values here: no cohort and an empty list.
        return;
    }
    cohortName_ = std::move(cohortName);
    runningTestCohorts_ = std::move(runningTestCohorts);
}

}  // namespace sdk
