/*
 * Derives the numeric code and the display strings from the record's fields afresh on each call.
 */
#include "toolkit/version/VersionData.h"

#include <fmt/format.h>

namespace Pelk::Toolkit {

std::int32_t VersionData::GetVersionCode() const {
    // Minor and build take three digits each, so codes sort like versions: 1.2.0 gives 1002000,
    // just above 1.1.999 at 1001999.
    return VersionMajor * 1000000 + VersionMinor * 1000 + VersionBuild;
}

std::string VersionData::GetVersionLongName() const {
    return fmt::format("{}.{}.{}", VersionMajor, VersionMinor, VersionBuild);
}

std::string VersionData::GetVersionName() const { return fmt::format("{}.{}", VersionMajor, VersionMinor); }

std::string VersionData::GetSourceVersion() const { return fmt::format("{}-{}", Branch, CommitId); }

std::string VersionData::GetFullDebugVersion() const {
    return fmt::format("{}.{}.{}-{}-{}-{}", VersionMajor, VersionMinor, VersionBuild, CloudBuildNumber,
                       Branch, CommitId);
}

}  // namespace Pelk::Toolkit
