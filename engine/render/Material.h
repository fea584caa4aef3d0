#pragma once
// Material asset: a colour, named float properties and a render queue that renderers read. Authored in
// content/ like other definition assets ({"$type": "Material", ...}); copies made at run time (coloured
// variants) are plain objects owned by whoever made them.
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Color.h"

namespace engine {

struct MaterialFloat {
    std::string name;
    float value = 0.f;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("value", value);
    }
};

class Material : public Asset {
public:
    Color color = Color::White();
    std::vector<MaterialFloat> floats;
    int renderQueue = 2000;

    template <class V>
    void Fields(V& v) {
        v("color", color);
        v("floats", floats);
        v("renderQueue", renderQueue);
    }
};

}  // namespace engine
