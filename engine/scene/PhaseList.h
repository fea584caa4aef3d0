#pragma once
// The behaviours visited in one frame phase (Update, LateUpdate or FixedUpdate). They are grouped by
// type: types run in the order their first behaviour joined the world, and within a type in creation
// order. Grouping keeps the call target the same for long runs, which the processor predicts; calls go
// through the type's direct (non-virtual) hook. Only behaviours that have started and are enabled on an
// active object run. Removal leaves a hole until Compact.
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Behaviour;
class Object;
struct TypeInfo;

struct PhaseSlot {
    std::int32_t index = -1;
    std::uint32_t group = 0;
};

class PhaseList {
public:
    using Call = void (*)(Object&);

    explicit PhaseList(int phase) : phase_(phase) {}

    void Add(Behaviour& b, const TypeInfo* type, Call call);
    void Remove(Behaviour& b);
    void SetRunnable(const Behaviour& b, bool runnable);
    void Run();
    void Compact();
    std::size_t holes() const { return holes_; }

private:
    struct Entry {
        Behaviour* behaviour;
        bool runnable;
    };
    struct Group {
        Call call;
        std::vector<Entry> entries;
    };
    PhaseSlot& SlotOf(const Behaviour& b) const;

    int phase_;
    std::vector<Group> groups_;
    std::unordered_map<const TypeInfo*, std::uint32_t> groupOf_;
    std::size_t holes_ = 0;
};

}  // namespace engine
