/*
 * Holds one process-wide list of layer names in which a name's index is its drawing rank.
 * Renderers store the rank when their layer name is set, so the list should be in place before
 * that.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<std::string>& List() {
    static std::vector<std::string> names{"Default"};
    return names;
}

}  // namespace

void SortingLayers::SetNames(std::vector<std::string> names) {
    if (std::find(names.begin(), names.end(), "Default") == names.end())
        names.insert(names.begin(), "Default");
    List() = std::move(names);
}

void SortingLayers::Reset() { List() = {"Default"}; }

int SortingLayers::ValueOf(std::string_view name) {
    const auto& names = List();
    const auto it = std::find(names.begin(), names.end(), name);
    // With duplicate names the first position wins.
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

const std::vector<std::string>& SortingLayers::names() { return List(); }

}  // namespace engine
