#pragma once
// Marks a renderer of a hit effect that takes the hit enemy's coloured material (the one its hit points
// give it) when the effect plays, so that debris looks like the enemy it came from.
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Behaviour.h"

namespace Tolvane {

class MaterialMatchAI final : public engine::Behaviour {
public:
    engine::Ref<engine::Renderer> renderer;

    template <class V>
    void Fields(V& v) {
        v("renderer", renderer);
    }
};

}  // namespace Tolvane
