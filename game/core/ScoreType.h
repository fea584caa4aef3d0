#pragma once

namespace Tolvane {

enum class ScoreType : int { DEFAULT_SCORE = 0 };

}  // namespace Tolvane
