/*
 * Copies the layer name and order onto the renderer beside it; later field edits need another
 * Apply.
 */
#include "toolkit/utils/SortingLayer.h"

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace Pelk::Toolkit {

void SortingLayer::Apply() {
    engine::Renderer* r = GetComponent<engine::Renderer>();
    if (!r) return;
    r->SetSortingLayerName(SortingLayerName);
    r->sortingOrder = SortingOrder;
}

}  // namespace Pelk::Toolkit
