#pragma once
// Implemented by components of a pooled object that keep per-use state. A component derives from both
// its engine base and this interface; the pool finds listeners with GetComponentsInChildren, which skips
// inactive objects, so a listener hears only what happens while its object is active. A listener lists
// the interface among its bases: `using Bases = engine::BasesOf<MyComponent, engine::Behaviour,
// Pelk::Toolkit::PooledObjectListener>;`.
#include "engine/core/BasesOf.h"

namespace Pelk::Toolkit {

class PooledObjectListener {
public:
    using Bases = engine::BasesOf<PooledObjectListener>;

    virtual ~PooledObjectListener() = default;

    /// The object has just been handed back to its pool.
    virtual void OnRelease() = 0;
    /// The object has just been handed out (again) by its pool; reset per-use state here.
    virtual void OnReset() = 0;
};

}  // namespace Pelk::Toolkit
