#pragma once
// Coins won in the current level. Every booking raises onWinCurrencies, which banks the coins at once.
#include <cstdint>

#include "engine/core/Event.h"
#include "game/core/CoreDef.h"

namespace engine {
class Transform;
}

namespace Tolvane {

class CoreCurrenciesController {
public:
    engine::Event<std::int32_t, engine::Transform*> onWinCurrencies;
    engine::Event<> onMultiplyCurrencies;

    void Setup(const CoreCurrenciesDef& def) { def_ = def; }
    void Reset();
    /// CurrenciesWon += count, then onWinCurrencies(count, source).
    void WinCurrency(std::int32_t count, engine::Transform* source);
    /// Once per level: multiplies the coins won by the definition's multiplier and books the difference.
    void MultiplyCurrencies(engine::Transform* source);

    const CoreCurrenciesDef& Def() const { return def_; }
    std::int32_t CurrenciesWon() const { return currenciesWon_; }
    bool CurrenciesMultiplied() const { return currenciesMultiplied_; }

private:
    CoreCurrenciesDef def_;
    std::int32_t currenciesWon_ = 0;
    bool currenciesMultiplied_ = false;
};

}  // namespace Tolvane
