#pragma once
// The per-level account of an autoplay run. For every level played it notes, when the level ends, one
// line
//   level=<zero-based index> result=won|lost kills=<killed>/<to kill> score=<score> coins=<coins won>
//   seconds=<game seconds from the start to the end>
// and hands it to `onLevel`. Once `levels` levels were played (0: no limit) it asks the application to
// quit, after the application booked the level's end (its listeners come first) and before the next level
// starts. A level still running after `levelTimeLimit` seconds of game time ends the run too, noted
// as result=timeout. As a world system it checks that limit at the start of each frame.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/World.h"

namespace engine {
class GameObject;
}

namespace Tolvane {
class AppController;
class CoreController;
}  // namespace Tolvane

namespace app {

struct LevelResult {
    enum class Outcome { Won, Lost, Timeout };
    std::int64_t level = 0;
    Outcome outcome = Outcome::Lost;
    std::int32_t kills = 0;
    std::int32_t toKill = 0;
    std::int64_t score = 0;
    std::int32_t coins = 0;
    double seconds = 0.0;

    std::string Line() const;
};

class AutoplayReport final : public engine::WorldSystem {
public:
    static constexpr double kLevelTimeLimit = 300.0;

    int levels = 0;
    double levelTimeLimit = kLevelTimeLimit;
    std::function<void(const LevelResult&)> onLevel;

    AutoplayReport() = default;
    AutoplayReport(const AutoplayReport&) = delete;
    AutoplayReport& operator=(const AutoplayReport&) = delete;
    ~AutoplayReport() override;

    /// Follows the core controller of the application controller under `scene`; false without one.
    bool Attach(engine::GameObject& scene);
    const std::vector<LevelResult>& results() const { return results_; }
    int Count(LevelResult::Outcome outcome) const;
    /// "levels=10 won=9 lost=1" (and " timeout=1" when a level ran out of time).
    std::string Summary() const;

    void BeginFrame() override;

private:
    void Detach();
    void End(LevelResult::Outcome outcome);
    void StopWhenDone();

    engine::Ref<Tolvane::CoreController> core_;
    bool playing_ = false;
    double startedAt_ = 0.0;
    std::vector<LevelResult> results_;
    engine::ListenerId startedListener_ = 0;
    engine::ListenerId wonListener_ = 0;
    engine::ListenerId overListener_ = 0;
};

}  // namespace app
