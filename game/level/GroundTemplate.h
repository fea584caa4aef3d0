#pragma once
// One square tile of a section's ground. Tiles alternate between two materials on their `top` renderer
// like a checkerboard, so the ground reads as a grid.
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/CoreBehaviour.h"

namespace Tolvane {

class GroundTemplate final : public CoreBehaviour {
public:
    /// Column and row of the tile in its ground's grid (set when the ground is laid).
    int tileX = 0;
    int tileZ = 0;
    engine::Ref<engine::MeshRenderer> top;
    engine::Ref<engine::Material> evenMaterial;
    engine::Ref<engine::Material> oddMaterial;

    template <class V>
    void Fields(V& v) {
        CoreBehaviour::Fields(v);
        v("top", top);
        v("evenMaterial", evenMaterial);
        v("oddMaterial", oddMaterial);
    }

    /// Places the tile in its grid and picks its material.
    void SetTilePos(int x, int z) {
        tileX = x;
        tileZ = z;
        engine::Material* m = ((x + z) % 2 == 0 ? evenMaterial : oddMaterial).get();
        if (top && m) top->SetSharedMaterial(m);
    }
};

}  // namespace Tolvane
