#pragma once
// Where each platform's store page for rating the game is, in authored order.
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/data/Asset.h"

namespace Pelk::Toolkit {

struct RatingPlatformConf {
    engine::RuntimePlatform platform = engine::RuntimePlatform::Android;
    std::string ratingUrl;

    template <class V>
    void Fields(V& v) {
        v("platform", platform);
        v("ratingUrl", ratingUrl);
    }
};

class RatingConf final : public engine::Asset {
public:
    std::vector<RatingPlatformConf> platformsConf;

    template <class V>
    void Fields(V& v) {
        v("platformsConf", platformsConf);
    }
};

}  // namespace Pelk::Toolkit
