#pragma once
// The asset database: every loaded definition asset, template and scene, by its content path without
// extension ("defs/CoreDef", "templates/Enemy", "scenes/Demo"). Assets live until Clear().
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Assets {
public:
    static Object* Find(std::string_view path);
    template <class T>
    static T* Get(std::string_view path) {
        return dynamic_cast<T*>(Find(path));
    }
    /// Content path of a loaded asset, empty for anything else.
    static std::string_view PathOf(const Object* asset);
    /// Adds or replaces the asset at `path`.
    static Object* Add(std::string path, std::unique_ptr<Object> asset);
    /// Paths starting with `prefix`, sorted.
    static std::vector<std::string> Paths(std::string_view prefix = {});
    static void Clear();
};

/// Resources::Load reads assets under content/Resources/ by their path below it.
class Resources {
public:
    template <class T>
    static T* Load(std::string_view path) {
        return Assets::Get<T>(std::string("Resources/") + std::string(path));
    }
};

}  // namespace engine
