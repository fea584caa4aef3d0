/*
 * Keeps the running total of coins won and raises an event for each amount added, so the event
 * counts since a reset sum up to that total.
 */
#include "game/powers/CoreCurrenciesController.h"

namespace Tolvane {

void CoreCurrenciesController::Reset() {
    currenciesWon_ = 0;
    currenciesMultiplied_ = false;
}

void CoreCurrenciesController::WinCurrency(std::int32_t count, engine::Transform* source) {
    currenciesWon_ += count;
    onWinCurrencies.Invoke(count, source);
}

void CoreCurrenciesController::MultiplyCurrencies(engine::Transform* source) {
    if (currenciesMultiplied_) return;
    const std::int32_t won = currenciesWon_;
    const std::int32_t m = def_.currencyMultiplier;
    currenciesWon_ = won * m;
    // The first share was raised when it was won: 40 coins with a multiplier of 3 become 120, and
    // 80 are raised here.
    onWinCurrencies.Invoke(won * (m - 1), source);
    currenciesMultiplied_ = true;
    onMultiplyCurrencies.Invoke();
}

}  // namespace Tolvane
