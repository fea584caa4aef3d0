/*
 * Walks the registered enemies each frame while they are being run and ends those whose position
 * is outside the section's ground. Deaths go through Damageable where there is one, so its
 * onDestroy listeners hear of them; an enemy without one is simply destroyed.
 */
#include "game/enemies/DrowningWater.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/enemies/AI.h"
#include "game/enemies/AIManager.h"
#include "game/enemies/Damageable.h"
#include "game/level/GroundGenerator.h"
#include "game/level/Section.h"

namespace Tolvane {

GroundGenerator* DrowningWater::Ground() {
    // A failed search is not remembered, so the next call looks again.
    if (!ground_) {
        if (const Section* section = gameObject()->GetComponentInParent<Section>())
            ground_ = section->Ground();
    }
    return ground_.get();
}

void DrowningWater::Update() {
    AIManager* ais = AIManager::Instance();
    if (!ais || !ais->CanUpdate || gameObject()->destroyQueued()) return;
    const GroundGenerator* ground = Ground();
    if (!ground) return;
    // Index loop over a size read each time: a death can bring new enemies (a splitter's).
    for (std::size_t i = 0; i < ais->allAis.size(); ++i) {
        AI* ai = ais->allAis[i].get();
        // Skipping enemies already queued for destruction avoids ending them a second time.
        if (!ai || ai->gameObject()->destroyQueued() || ground->Contains(ai->transform()->position()))
            continue;
        if (Damageable* damageable = ai->damageable.get()) {
            damageable->ForceDestroy(false);
        } else {
            engine::Destroy(ai->gameObject());
        }
    }
}

}  // namespace Tolvane
