/*
 * Loads the version record by its resource path; saving ignores its argument and only logs an
 * error, so callers cannot change the record through it.
 */
#include "toolkit/version/VersionUtils.h"

#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "toolkit/version/VersionData.h"

namespace Pelk::Toolkit {

VersionData* VersionUtils::GetVersionData() { return engine::Resources::Load<VersionData>(VersionDataPath); }

void VersionUtils::SaveVersionData(const VersionData&) {
    engine::Log::Error("SaveVersionData should be called only in editor (nothing done outside editor)");
}

}  // namespace Pelk::Toolkit
