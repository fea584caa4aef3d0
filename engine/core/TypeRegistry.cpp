/*
 * Maps content names to type descriptions through one ordered map that holds addresses, not
 * copies; TypeOf keeps each TypeInfo in a function-local static.
 */
#include "engine/core/TypeRegistry.h"

#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::map<std::string, const TypeInfo*, std::less<>>& Names() {
    static std::map<std::string, const TypeInfo*, std::less<>> names;
    return names;
}

}  // namespace

void TypeRegistry::Add(TypeInfo& info, std::string_view name) {
    auto& names = Names();
    const auto it = names.find(name);
    if (it != names.end()) {
        // The same type under the same name again is accepted silently; a different type is
        // reported and the first keeps the name.
        if (it->second != &info) Log::Error("Type name registered twice: " + std::string(name));
        return;
    }
    info.name = std::string(name);
    names.emplace(std::string(name), &info);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    const auto& names = Names();
    const auto it = names.find(name);
    return it == names.end() ? nullptr : it->second;
}

}  // namespace engine
