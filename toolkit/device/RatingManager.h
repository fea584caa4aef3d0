#pragma once
// Opens the store page where the player rates the game: the address of the first entry of `conf` for the
// platform the game runs on, through the platform's link handler.
#include "engine/core/Ref.h"
#include "toolkit/UniqueInstance.h"
#include "toolkit/device/RatingConf.h"

namespace Pelk::Toolkit {

class RatingManager final : public UniqueInstance<RatingManager> {
public:
    engine::Ref<RatingConf> conf;

    template <class V>
    void Fields(V& v) {
        v("conf", conf);
    }

    /// True when an address was opened; false, with an error logged, when `conf` has none for this
    /// platform.
    bool OpenRating();
    /// OpenRating on the scene's instance; an error is logged when there is none.
    static void TryOpenRating();
};

}  // namespace Pelk::Toolkit
