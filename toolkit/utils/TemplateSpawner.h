#pragma once
// The scenery spawner of the sections: templates named by their transform (any object template).
#include "engine/core/BasesOf.h"
#include "engine/scene/Transform.h"
#include "toolkit/utils/GenericTemplateSpawner.h"

namespace Pelk::Toolkit {

class TemplateSpawner final : public GenericTemplateSpawner<engine::Transform> {
public:
    using Bases = engine::BasesOf<TemplateSpawner, engine::Behaviour, PooledObjectListener>;
};

}  // namespace Pelk::Toolkit
