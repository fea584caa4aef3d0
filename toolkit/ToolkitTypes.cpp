/*
 * Hands the engine's type registry the toolkit's concrete types, each paired with the plain text
 * name it is registered under. Both kinds go through the same call: assets such as ABFeaturesDef
 * and scene components such as AudioManager. The code keeps no state of its own and is one
 * straight run of calls.
 */
#include "toolkit/ToolkitTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "toolkit/abtests/ABCohortsDef.h"
#include "toolkit/abtests/ABFeaturesController.h"
#include "toolkit/abtests/ABFeaturesDef.h"
#include "toolkit/abtests/ToolkitABCohortProvider.h"
#include "toolkit/audio/AudioManager.h"
#include "toolkit/audio/SFXInstance.h"
#include "toolkit/device/PauseController.h"
#include "toolkit/device/RatingConf.h"
#include "toolkit/device/RatingManager.h"
#include "toolkit/device/ScreenAutorotation.h"
#include "toolkit/fx/DelayedDestroy.h"
#include "toolkit/fx/FX.h"
#include "toolkit/fx/FXCamAnimator.h"
#include "toolkit/fx/FacingCamera.h"
#include "toolkit/pooling/PooledObject.h"
#include "toolkit/pooling/PoolsManager.h"
#include "toolkit/ui/TextWrapper.h"
#include "toolkit/ui/UIInputBlocker.h"
#include "toolkit/utils/DisableOnStart.h"
#include "toolkit/utils/SortingLayer.h"
#include "toolkit/utils/TemplateSpawner.h"
#include "toolkit/version/VersionData.h"

namespace Pelk::Toolkit {

// Abstract bases such as IABCohortProvider are left out, and so are plain structs such as SFX and
// ABFeature, which are visited as fields of the type that holds them. A new component or asset
// needs its header included above and a line here.
void RegisterToolkitTypes() {
    // The name is a separate string, so renaming the C++ class does not change the registered
    // name; the two have to be kept in step by hand.
    engine::TypeRegistry::Register<ABTests::ABFeaturesDef>("ABFeaturesDef");
    engine::TypeRegistry::Register<ABTests::ABCohortsDef>("ABCohortsDef");
    engine::TypeRegistry::Register<ABTests::ABFeaturesController>("ABFeaturesController");
    engine::TypeRegistry::Register<ABTests::ToolkitABCohortProvider>("ToolkitABCohortProvider");
    engine::TypeRegistry::Register<Pooling::PoolsManager>("PoolsManager");
    engine::TypeRegistry::Register<Pooling::PooledObject>("PooledObject");
    engine::TypeRegistry::Register<DelayedDestroy>("DelayedDestroy");
    engine::TypeRegistry::Register<FX>("FX");
    engine::TypeRegistry::Register<FXCamAnimator>("FXCamAnimator");
    engine::TypeRegistry::Register<FacingCamera>("FacingCamera");
    engine::TypeRegistry::Register<SortingLayer>("SortingLayer");
    engine::TypeRegistry::Register<DisableOnStart>("DisableOnStart");
    engine::TypeRegistry::Register<TemplateSpawner>("TemplateSpawner");
    engine::TypeRegistry::Register<VersionData>("VersionData");
    engine::TypeRegistry::Register<RatingConf>("RatingConf");
    engine::TypeRegistry::Register<RatingManager>("RatingManager");
    engine::TypeRegistry::Register<ScreenAutorotation>("ScreenAutorotation");
    engine::TypeRegistry::Register<PauseController>("PauseController");
    engine::TypeRegistry::Register<UIInputBlocker>("UIInputBlocker");
    // Nested namespaces (UI here, ABTests and Pooling above) are dropped from the registered name,
    // so two types with the same short name in different namespaces would ask for the same entry.
    engine::TypeRegistry::Register<UI::TextWrapper>("TextWrapper");
    engine::TypeRegistry::Register<AudioManager>("AudioManager");
    engine::TypeRegistry::Register<SFXInstance>("SFXInstance");
}

}  // namespace Pelk::Toolkit
