/*
 * Assembles UI hierarchies through the component API, with no content files involved. The world
 * member holds the objects: a canvas is the root, elements are created under a parent, and a box
 * is an element with a graphic on it. After a layout, an element's corners can be reduced to a
 * rectangle and compared with a tolerance.
 */
#pragma once
// A world with screen-space canvases built in code, for UI tests.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace ui_test {

using engine::Vector2;

struct UIScene {
    engine::World world;

    engine::UISystem& ui() { return world.GetSystem<engine::UISystem>(); }

    // Sets no screen size; a test supplies it through Layout, SetScreenSize or the draw list call.
    engine::GameObject* Canvas(const char* name = "Canvas", int sortingOrder = 0) {
        engine::GameObject* go = world.CreateGameObject(name);
        go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
        return go;
    }

    engine::RectTransform* Element(engine::GameObject* parent, const char* name, Vector2 anchorMin,
                                   Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta,
                                   Vector2 anchoredPosition) {
        engine::GameObject* go = world.CreateGameObject(name, &parent->transform());
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->SetAnchorMin(anchorMin);
        rt->SetAnchorMax(anchorMax);
        rt->SetPivot(pivot);
        // Added to the span between the anchors: the full size when they coincide, and zero to
        // fill the parent when they run from 0 to 1.
        rt->SetSizeDelta(sizeDelta);
        rt->SetAnchoredPosition(anchoredPosition);
        return rt;
    }

    /// A centred element of `size` at `offset` from its parent's centre, with a graphic.
    template <class G = engine::Image>
    G* Box(engine::GameObject* parent, const char* name, Vector2 offset, Vector2 size) {
        auto* rt = Element(parent, name, Vector2(0.5f), Vector2(0.5f), Vector2(0.5f), size, offset);
        return rt->gameObject()->AddComponent<G>();
    }

    void Layout(Vector2 screen) {
        // The size goes in first, because the canvas scale used by the layout depends on it.
        ui().SetScreenSize(screen);
        ui().Layout();
    }

    /// Screen-space bounds of the element's corners.
    static engine::Rect ScreenRect(const engine::RectTransform& rt) {
        engine::Vector3 c[4];
        rt.GetWorldCorners(c);
        // Starts from a real corner, as starting from 0 would stretch the bounds to the origin.
        // All four corners are compared because a rotated element's first corner need not be its
        // lowest or leftmost.
        float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
        for (const auto& p : c) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

/// Rectangles equal to a hundredth of a pixel.
inline ::testing::AssertionResult RectNear(const engine::Rect& actual, const engine::Rect& expected) {
    // Strictly below 0.01, so 100.004 matches 100 and 100.02 does not.
    const auto near = [](float a, float b) { return std::abs(a - b) < 1e-2f; };
    if (near(actual.x, expected.x) && near(actual.y, expected.y) && near(actual.width, expected.width) &&
        near(actual.height, expected.height)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got (" << actual.x << ", " << actual.y << ", " << actual.width << " x " << actual.height
           << "), expected (" << expected.x << ", " << expected.y << ", " << expected.width << " x "
           << expected.height << ")";
}

}  // namespace ui_test
