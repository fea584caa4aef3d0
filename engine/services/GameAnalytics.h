#pragma once
// What the game asks of the game-analytics SDK: the build it runs, the start and end of each level
// (progression events named by the game, with the level's score at its end) and design events with a
// value. The SDK stand-in in sdk/ implements it; game code reaches the installed implementation through
// engine::Services.
#include <cstdint>
#include <string>

namespace engine {

class GameAnalytics {
public:
    virtual ~GameAnalytics() = default;

    /// Names the build that the following events come from.
    virtual void SetBuild(const std::string& build) = 0;
    virtual void ProgressionStart(const std::string& progression) = 0;
    virtual void ProgressionComplete(const std::string& progression, std::int64_t score) = 0;
    virtual void ProgressionFail(const std::string& progression, std::int64_t score) = 0;
    virtual void DesignEvent(const std::string& eventId, float value) = 0;
};

}  // namespace engine
