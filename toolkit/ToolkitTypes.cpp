#include "toolkit/ToolkitTypes.h"

#include "engine/core/TypeRegistry.h"
#include "toolkit/fx/DelayedDestroy.h"
#include "toolkit/fx/FX.h"
#include "toolkit/abtests/ABCohortsDef.h"
#include "toolkit/abtests/ABFeaturesController.h"
#include "toolkit/abtests/ABFeaturesDef.h"
#include "toolkit/abtests/ToolkitABCohortProvider.h"
#include "toolkit/audio/AudioManager.h"
#include "toolkit/audio/SFXInstance.h"
#include "toolkit/pooling/PooledObject.h"
#include "toolkit/pooling/PoolsManager.h"
#include "toolkit/ui/UIInputBlocker.h"

namespace Pelk::Toolkit {

void RegisterToolkitTypes() {
    engine::TypeRegistry::Register<ABTests::ABFeaturesDef>("ABFeaturesDef");
    engine::TypeRegistry::Register<ABTests::ABCohortsDef>("ABCohortsDef");
    engine::TypeRegistry::Register<ABTests::ABFeaturesController>("ABFeaturesController");
    engine::TypeRegistry::Register<ABTests::ToolkitABCohortProvider>("ToolkitABCohortProvider");
    engine::TypeRegistry::Register<Pooling::PoolsManager>("PoolsManager");
    engine::TypeRegistry::Register<Pooling::PooledObject>("PooledObject");
    engine::TypeRegistry::Register<DelayedDestroy>("DelayedDestroy");
    engine::TypeRegistry::Register<FX>("FX");
    engine::TypeRegistry::Register<UIInputBlocker>("UIInputBlocker");
    engine::TypeRegistry::Register<AudioManager>("AudioManager");
    engine::TypeRegistry::Register<SFXInstance>("SFXInstance");
}

}  // namespace Pelk::Toolkit
