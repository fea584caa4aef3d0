#pragma once
// A component's place in one of RenderWorld's lists. Copies (Instantiate) start outside any list.
namespace engine {

struct RenderListSlot {
    int index = -1;

    RenderListSlot() = default;
    RenderListSlot(const RenderListSlot&) {}
    RenderListSlot& operator=(const RenderListSlot&) { return *this; }
};

}  // namespace engine
