#pragma once
// Where the version record lives: the built-in resource "Version" (content/Resources/Version.json).
#include <string_view>

namespace Pelk::Toolkit {

class VersionData;

class VersionUtils {
public:
    static constexpr std::string_view VersionDataPath = "Version";

    /// The record, or null when the content has none.
    static VersionData* GetVersionData();
    /// Writing the record is an authoring step: at run time it only logs an error.
    static void SaveVersionData(const VersionData& version);
};

}  // namespace Pelk::Toolkit
