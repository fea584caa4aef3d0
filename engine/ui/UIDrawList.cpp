/*
 * Converts the nodes of a fresh UI layout into draw items, keeping their order. The screen size
 * must be set before Layout, which places everything by it, and each graphic then fills in its own
 * content or returns false to be left out.
 */
#include "engine/ui/UIDrawList.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"

namespace engine {

float UIDrawItem::width() const { return glm::length(corners[3] - corners[0]); }

float UIDrawItem::height() const { return glm::length(corners[1] - corners[0]); }

float UIDrawItem::rotation() const {
    // The bottom edge, from bottom-left to bottom-right; if it points straight up the screen, the
    // angle is 90.
    const Vector2 x = corners[3] - corners[0];
    return std::atan2(x.y, x.x) * Mathf::Rad2Deg;
}

void GatherUIDrawList(World& world, Vector2 screenSize, UIDrawList& out) {
    UISystem& ui = world.GetSystem<UISystem>();
    ui.SetScreenSize(screenSize);
    out.Clear();
    out.screenSize = screenSize;
    for (const UINode& node : ui.Layout()) {
        UIDrawItem item;
        item.color = node.graphic->color;
        item.color.a *= node.alpha;
        if (item.color.a <= 0.f) continue;
        for (int i = 0; i < 4; ++i) item.corners[i] = node.corners[i];
        item.source = node.graphic;
        if (node.graphic->FillDrawItem(item, node.pixelScale)) out.items.push_back(item);
    }
}

}  // namespace engine
