/*
 * Searches the authored list for the running platform and hands its address to the system; the
 * static entry point does the same through the scene's instance.
 */
#include "toolkit/device/RatingManager.h"

#include "engine/core/Log.h"

namespace Pelk::Toolkit {

bool RatingManager::OpenRating() {
    if (const RatingConf* c = conf.get()) {
        for (const RatingPlatformConf& p : c->platformsConf) {
            if (p.platform != engine::Application::platform()) continue;
            engine::Application::OpenURL(p.ratingUrl);
            // True means the address was handed over; the outcome of OpenURL is not looked at.
            return true;
        }
    }
    // Reached both when conf is unset and when its list has no entry for this platform.
    engine::Log::Error("OpenRating called but no conf defined for current platform.", this);
    return false;
}

void RatingManager::TryOpenRating() {
    RatingManager* manager = Instance();
    if (!manager) {
        engine::Log::Error("TryOpenRating but there is not RatingManager instance in the scene.");
        return;
    }
    manager->OpenRating();
}

}  // namespace Pelk::Toolkit
