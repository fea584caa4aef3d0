/*
 * Lays out the UI of a world and answers pointer queries from the same result. Layout sorts the
 * root canvases, places each one and walks its objects with Visit, which passes rectangles,
 * matrices and group settings down and appends a node per drawable graphic. RaycastAll runs Layout
 * again and reads the nodes backwards. The lists hold plain pointers to canvases and graphics, so
 * a canvas has to be unregistered before it is destroyed.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

Vector2 ScreenFor(const Vector2& screen, const Canvas& canvas) {
    return screen.x > 0.f && screen.y > 0.f ? screen : canvas.referenceResolution;
}

/// translate * rotate * scale, built column by column.
glm::mat4 LocalMatrix(const Transform& t) {
    glm::mat4 m = glm::mat4_cast(t.localRotation());
    const Vector3& s = t.localScale();
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = glm::vec4(t.localPosition(), 1.f);
    return m;
}

Vector2 Apply(const glm::mat4& m, float x, float y) {
    const glm::vec4 p = m * glm::vec4(x, y, 0.f, 1.f);
    return {p.x, p.y};
}

}  // namespace

bool QuadContains(const Vector2 corners[4], const Vector2& point) {
    const Vector2 e1 = corners[3] - corners[0];
    const Vector2 e2 = corners[1] - corners[0];
    const Vector2 d = point - corners[0];
    // Solves d = a * e1 + b * e2, which also works for rotated and mirrored quads. With e1 (10,
    // 0), e2 (0, 20) and d (5, 5), det is 200, a is 0.5 and b is 0.25, so the point is inside. A
    // quad scaled to zero area contains nothing.
    const float det = e1.x * e2.y - e1.y * e2.x;
    if (std::abs(det) < 1e-12f) return false;
    const float a = (d.x * e2.y - d.y * e2.x) / det;
    const float b = (e1.x * d.y - e1.y * d.x) / det;
    return a >= 0.f && a <= 1.f && b >= 0.f && b <= 1.f;
}

void UISystem::Register(Canvas& canvas) {
    // Registering twice keeps the first position, which decides the order among canvases of equal
    // sortingOrder.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
    if (canvas.isRootCanvas()) PlaceCanvas(canvas);
}

void UISystem::Unregister(Canvas& canvas) {
    std::erase(canvases_, &canvas);
    if (auto* rt = canvas.GetComponent<RectTransform>()) rt->drivenByCanvas_ = false;
}

void UISystem::PlaceCanvas(Canvas& canvas) {
    const Vector2 screen = ScreenFor(screen_, canvas);
    const float scale = Canvas::ScaleFor(screen, canvas.referenceResolution, canvas.matchWidthOrHeight);
    canvas.scaleFactor_ = scale;
    GameObject& go = *canvas.gameObject();
    if (auto* rt = go.GetComponent<RectTransform>()) {
        rt->drivenByCanvas_ = true;
        rt->synced_ = false;
        rt->anchorMin_ = rt->anchorMax_ = Vector2(0.f);
        rt->pivot_ = Vector2(0.5f);
        // The size is in canvas units but the position in screen pixels: a 1920 x 1080 screen at
        // scale 2 gives size 960 x 540 and position (960, 540).
        rt->sizeDelta_ = screen / scale;
        rt->anchoredPosition_ = screen * 0.5f;
    }
    Transform& t = go.transform();
    const Vector3 position{screen.x * 0.5f, screen.y * 0.5f, 0.f};
    if (const Transform* parent = t.parent()) {
        t.SetPosition(position);
        t.SetRotation(Quat::identity);
        // Divides out the parent's scale so that the canvas ends up at `scale` overall: 1.5 under
        // a parent of 2 becomes 0.75. A zero parent axis is not divided by.
        const Vector3 lossy = parent->lossyScale();
        t.SetLocalScale({lossy.x != 0.f ? scale / lossy.x : scale, lossy.y != 0.f ? scale / lossy.y : scale,
                         lossy.z != 0.f ? scale / lossy.z : scale});
    } else {
        t.SetLocalPosition(position);
        t.SetLocalRotation(Quat::identity);
        t.SetLocalScale(Vector3(scale));
    }
}

// The returned list is reused storage that the next Layout overwrites, including the one inside
// RaycastAll, so don't hold references to it across calls.
const std::vector<UINode>& UISystem::Layout() {
    nodes_.clear();
    roots_.clear();
    for (Canvas* c : canvases_) {
        if (c->isRootCanvas()) roots_.push_back(c);
    }
    // Insertion sort: stable, and unlike std::stable_sort it never allocates.
    for (std::size_t i = 1; i < roots_.size(); ++i) {
        for (std::size_t j = i; j > 0 && roots_[j]->sortingOrder < roots_[j - 1]->sortingOrder; --j) {
            std::swap(roots_[j], roots_[j - 1]);
        }
    }
    for (Canvas* canvas : roots_) {
        // Must come first, as it computes the scaleFactor_ read below.
        PlaceCanvas(*canvas);
        const Vector2 screen = ScreenFor(screen_, *canvas);
        const float scale = canvas->scaleFactor_;
        const Vector2 size = screen / scale;
        // Built from the screen values, not from the canvas's Transform, with the origin at the
        // screen centre. At 1920 x 1080 and scale 2, the rect's corner (-480, -270) lands on pixel
        // (0, 0).
        const glm::mat4 world = glm::scale(
            glm::translate(glm::mat4(1.f), {screen.x * 0.5f, screen.y * 0.5f, 0.f}), Vector3(scale));
        const Rect rect{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
        Visit(*canvas->gameObject(), rect, world, {1.f, true, canvas->sortingOrder}, true, world);
    }
    return nodes_;
}

// Handles one object and then its active children. `inherited` is a copy, so a group's changes
// reach its descendants but not its siblings.
void UISystem::Visit(GameObject& go, const Rect& parentRect, const glm::mat4& parentWorld,
                     Inherited inherited, bool isRoot, const glm::mat4& rootWorld) {
    RectTransform* rt = nullptr;
    CanvasGroup* group = nullptr;
    Graphic* graphic = nullptr;
    for (std::size_t i = 0; i < go.componentCount(); ++i) {
        Component* c = go.GetComponentAt(i);
        // Exact type tests for the final classes keep the walk cheap; graphics have subclasses.
        const std::type_info& type = typeid(*c);
        if (type == typeid(Transform)) continue;
        if (type == typeid(RectTransform)) {
            if (!rt) rt = static_cast<RectTransform*>(c);
        } else if (type == typeid(CanvasGroup)) {
            if (!group) group = static_cast<CanvasGroup*>(c);
        } else if (!graphic) {
            graphic = Cast<Graphic>(c);
        }
    }
    Rect rect = parentRect;
    glm::mat4 world = rootWorld;
    if (!isRoot) {
        if (rt) {
            // Has to precede LocalMatrix below, because updating the RectTransform can move the
            // Transform that the matrix is read from.
            rt->Absorb(&parentRect);
            rt->Sync(parentRect);
            rect = rt->RectIn(parentRect);
        } else {
            // Without a RectTransform, children are laid out against a default Rect, not the
            // grandparent's.
            rect = Rect{};
        }
        world = parentWorld * LocalMatrix(go.transform());
    }
    if (group && group->enabled()) {
        // A group of 0.4 under an inherited 0.5 gives 0.2, or 0.4 when it ignores parent groups.
        inherited.alpha = (group->ignoreParentGroups ? 1.f : inherited.alpha) * group->alpha;
        inherited.blocksRaycasts =
            (group->ignoreParentGroups || inherited.blocksRaycasts) && group->blocksRaycasts;
    }
    // An object that fails this test adds no node, but its children are still visited. The node is
    // added before theirs, which puts the parent behind them.
    if (graphic && graphic->enabled() && rt) {
        UINode& node = nodes_.emplace_back();
        node.graphic = graphic;
        node.corners[0] = Apply(world, rect.xMin(), rect.yMin());
        node.corners[1] = Apply(world, rect.xMin(), rect.yMax());
        node.corners[2] = Apply(world, rect.xMax(), rect.yMax());
        node.corners[3] = Apply(world, rect.xMax(), rect.yMin());
        node.alpha = inherited.alpha;
        // The first column is where a unit step along x ends up, so its length holds the scale and
        // is unaffected by rotation.
        node.pixelScale = glm::length(glm::vec3(world[0]));
        node.blocksRaycasts = inherited.blocksRaycasts;
        node.sortingOrder = inherited.sortingOrder;
    }
    for (std::size_t i = 0; i < go.childCount(); ++i) {
        GameObject& child = *go.GetChild(i);
        // An inactive child takes its whole subtree out of the layout and out of ray casts.
        if (child.activeInHierarchy()) Visit(child, rect, world, inherited, false, rootWorld);
    }
}

void UISystem::RaycastAll(const Vector2& screenPoint, std::vector<UIRaycastResult>& out) {
    out.clear();
    const std::vector<UINode>& nodes = Layout();
    // The test runs before the decrement, so the unsigned index visits 0 last and an empty list is
    // skipped.
    for (std::size_t i = nodes.size(); i-- > 0;) {
        const UINode& n = nodes[i];
        if (!n.blocksRaycasts || !n.graphic->raycastTarget || !QuadContains(n.corners, screenPoint)) continue;
        out.push_back({n.graphic->gameObject(), n.graphic, n.sortingOrder, static_cast<std::int32_t>(i)});
    }
}

}  // namespace engine
