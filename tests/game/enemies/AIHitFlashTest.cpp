// The hit flash on an enemy's body: a hit starts it at full strength on every renderer listed, it fades
// out over its duration, and a pooled enemy's next life starts without it.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/enemies/AIHitFlash.h"
#include "tests/game/enemies/EnemyScene.h"

namespace {

using namespace enemy_test;

class AIHitFlashTest : public EnemyScene {
protected:
    AIHitFlashTest() {
        engine::GameObject* t = EnemyTemplate("Enemy", 5);
        engine::GameObject* visor = t->GetChild(0)->AddChild(std::make_unique<engine::GameObject>("Visor"));
        visor->AddComponent<engine::Renderer>();
        auto* flash = t->AddComponent<AIHitFlash>();
        flash->damageable = t->GetComponent<Damageable>();
        flash->renderers = {t->GetComponent<AI>()->renderer.get(), visor->GetComponent<engine::Renderer>()};
        flash->duration = 0.1f;
        enemyTemplate = t;
    }
    /// The flash of every listed renderer now, the same on all of them.
    static float FlashOf(const AI& ai) {
        const auto& renderers = ai.gameObject()->GetComponent<AIHitFlash>()->renderers;
        const float first = renderers[0]->FlashAmount(engine::Time::timeAsDouble());
        for (const auto& r : renderers) EXPECT_FLOAT_EQ(r->FlashAmount(engine::Time::timeAsDouble()), first);
        return first;
    }

    engine::GameObject* enemyTemplate = nullptr;
};

TEST_F(AIHitFlashTest, AHitFlashesTheBodyWhichFadesOutOverTheDuration) {
    AI* ai = Spawn(enemyTemplate, {0.f, 0.f, 5.f});
    Tick();
    EXPECT_EQ(FlashOf(*ai), 0.f);
    ai->damageable->TakeDamages(1, nullptr, true);
    EXPECT_FLOAT_EQ(FlashOf(*ai), 1.f);
    Tick(2);
    EXPECT_NEAR(FlashOf(*ai), 0.6f, 1e-4f);
    ai->damageable->TakeDamages(1, nullptr, true);
    EXPECT_FLOAT_EQ(FlashOf(*ai), 1.f) << "each hit starts it again";
    Tick(5);
    EXPECT_NEAR(FlashOf(*ai), 0.f, 1e-4f);
    Tick();
    EXPECT_EQ(FlashOf(*ai), 0.f);
    const engine::Renderer& body = *ai->renderer;
    EXPECT_EQ(body.Highlighted(engine::Color::White(), engine::Time::timeAsDouble()), engine::Color::White());
}

TEST_F(AIHitFlashTest, ThePooledEnemysNextLifeStartsWithoutTheFlash) {
    AI* ai = Spawn(enemyTemplate, {0.f, 0.f, 5.f});
    ai->damageable->TakeDamages(5, nullptr, true);
    ASSERT_TRUE(ai->damageable->destroyed());
    AI* again = Spawn(enemyTemplate, {0.f, 0.f, 5.f});
    ASSERT_EQ(again, ai) << "the same copy from the pool";
    EXPECT_EQ(FlashOf(*again), 0.f);
}

}  // namespace
