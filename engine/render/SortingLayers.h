#pragma once
// The named sorting layers of transparent drawing, in drawing order (content/project.json
// "sortingLayers"; "Default" is always there, first unless the list places it). Blended draws sort by
// their renderer's sorting layer, then its order in the layer, then the material's queue, then back to
// front.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
public:
    /// Replaces the list; "Default" is put first when `names` leaves it out.
    static void SetNames(std::vector<std::string> names);
    /// Back to "Default" alone.
    static void Reset();
    /// Drawing rank of the layer `name` (0 for the first), or -1 for an unknown name.
    static int ValueOf(std::string_view name);
    static const std::vector<std::string>& names();
};

}  // namespace engine
