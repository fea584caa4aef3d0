#pragma once
// Registry of the living enemies. It runs them in one loop per frame (ManagedUpdate of every registered
// enemy) and one per physics step (ManagedFixedUpdate of every activated one), only while CanUpdate.
// Enemies on inactive objects (a copy placed but not yet let loose) are held but not run.
//
// Register appends (an enemy already registered is not added twice); UnRegister leaves an empty entry in
// its place, so both are O(1) with thousands of enemies, and the empty entries are closed once a frame,
// at the start of Update, keeping the order of registration. Readers of allAis skip empty entries.
//
// It also carries the routines that must outlive the enemy that started them (a split enemy's children
// start moving a moment after it is gone).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "toolkit/UniqueInstance.h"

namespace Tolvane {

class AI;

class AIManager final : public Pelk::Toolkit::UniqueInstance<AIManager> {
public:
    /// Registered enemies in registration order; an entry is empty from its enemy's leave to the next frame.
    std::vector<engine::Ref<AI>> allAis;
    bool CanUpdate = true;

    AIManager() = default;
    /// A copy starts empty.
    AIManager(const AIManager& other) : UniqueInstance(other), CanUpdate(other.CanUpdate) {}

    void AwakeInstance() override;

    /// Mask of the layer "Enemy", read at creation.
    std::uint32_t AiLayer() const { return aiLayer_; }

    void Register(AI* ai);
    void UnRegister(AI* ai);
    bool IsRegistered(const AI* ai) const;
    /// Enemies registered now.
    std::size_t Count() const { return live_.size() - holes_; }
    /// Empties the registry and stops updating.
    void Clear();
    /// One ManagedUpdate of every registered enemy, whatever CanUpdate says.
    void ForceUpdate();
    /// Stops every activated enemy: body velocity zero.
    void StopAllAis();
    /// Holds every activated enemy where it stands (kinematic, still) until Release: a level waiting to
    /// start keeps its crowd in place, which dynamic bodies pressed together would not do.
    void HoldAllAis();
    /// Gives every activated enemy the body its state asks for again: dynamic unless it is blocked.
    void ReleaseAllAis();

    void Update() override;
    void FixedUpdate() override;

private:
    /// Closes the empty entries, keeping the order.
    void Compact();

    /// The same enemies as allAis, for the loops.
    std::vector<AI*> live_;
    std::size_t holes_ = 0;
    std::uint32_t aiLayer_ = 0;
};

}  // namespace Tolvane
