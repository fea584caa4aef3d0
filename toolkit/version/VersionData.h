#pragma once
// The application's version record, a definition asset loaded from the built-in resources
// (content/Resources/Version.json, see VersionUtils). A record with every default reads
// 0.1.1-0-local-unknown in full. The loader holds minor and build to 0..999 and major to 0..2146, so that
// every version has its own code and the code fits in 32 bits.
#include <cstdint>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/data/Asset.h"

namespace Pelk::Toolkit {

class VersionData final : public engine::Asset {
public:
    std::int32_t VersionMajor = 0;
    std::int32_t VersionMinor = 1;
    std::int32_t VersionBuild = 1;
    std::int32_t CloudBuildNumber = 0;
    std::string Branch = "local";
    std::string CommitId = "unknown";

    template <class V>
    void Fields(V& v) {
        v("VersionMajor", VersionMajor, engine::Range{0, 2146});
        v("VersionMinor", VersionMinor, engine::Range{0, 999});
        v("VersionBuild", VersionBuild, engine::Range{0, 999});
        v("CloudBuildNumber", CloudBuildNumber);
        v("Branch", Branch);
        v("CommitId", CommitId);
    }

    /// major x 1000000 + minor x 1000 + build: 2.15.3 is 2015003.
    std::int32_t GetVersionCode() const;
    /// "major.minor.build" (the settings screen).
    std::string GetVersionLongName() const;
    /// "major.minor" (the analytics build name).
    std::string GetVersionName() const;
    /// "branch-commit".
    std::string GetSourceVersion() const;
    /// "major.minor.build-cloudBuild-branch-commit" (the debug menu).
    std::string GetFullDebugVersion() const;
};

}  // namespace Pelk::Toolkit
