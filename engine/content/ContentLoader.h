#pragma once
// Loads the authored content: every .json file under the content root becomes an asset named by its path
// without extension. A file is
//   a definition asset:  {"$type": "CoreDef", <fields>}
//   a scene:             {"objects": [<object>, ...]}          (one root object named after the file)
//   a template:          <object>
// where an object is
//   {"name": "Gun", "active": true, "layer": "Enemy" | 8, "tag": "Player",
//    "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//    "components": [{"$type": "Rigidbody", "enabled": true, <fields>}, ...],
//    "children": [<object> | {"template": "templates/Gun", <object keys as overrides and additions>}]}
// References are strings: "defs/AIDef" or "templates/Enemy" name an asset, "templates/Enemy#Body/Gun" an
// object inside a template by its path below the root, "#Body/Gun" one inside the same template ("#" is
// its root). A reference to a component takes that object's first component of the field's type.
// content/project.json holds project settings: {"layers": {"Enemy": 8, ...}, "ignoreLayerCollisions":
// [["Enemy", "Enemy"], ...]} (layer pairs, by name or index, that neither collide nor trigger),
// "sortingLayers": ["Default", "Fx", ...]} (see SortingLayers).
// Once every file is read, each definition asset gets Asset::OnLoaded to check and prepare itself (sound
// clips are synthesised there).
// Every fault is one logged line naming the file and the JSON pointer; loading goes on so that one run
// lists them all. Faults of the folder itself are errors naming the path: a content folder that is
// missing, not a folder or holds no .json file, and below it folders that cannot be read, dangling
// symlinks, symlink loops, special files and files that cannot be read. A key repeated in one object is
// a warning (the last value is used).
//
// Bounds that keep hostile content from exhausting the stack or memory (ContentLimits): JSON nesting
// (JsonParser), levels of objects in one tree, embedded templates included; templates embedding or
// referencing one another in a chain; objects in one tree. Each is an error at the pointer where it is
// passed, and that child is left out.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class FileSystem;
class GameObject;
class World;

struct ContentReport {
    int files = 0;
    int assets = 0;
    int errors = 0;
    int warnings = 0;
    int filesWithErrors = 0;
    bool ok() const { return errors == 0; }
    /// One line for the console: counts of files, assets, errors and warnings.
    std::string Summary() const;
};

/// The loader's bounds; the game uses the defaults, tests and tools may tighten them.
struct ContentLimits {
    /// Levels of objects in one tree (a lone root is 1), embedded templates included.
    int maxTreeDepth = 64;
    /// Templates embedding or referencing one another in one chain.
    int maxNesting = 64;
    /// Objects in one tree, embedded copies included.
    std::size_t maxObjects = 100000;
};

class ContentLoader {
public:
    static ContentReport LoadAll(FileSystem& fs, const std::string& root, const ContentLimits& limits = {});
};

/// Copies the scene asset at `path` ("scenes/Demo") into `world`; null when there is none, logged with the
/// scenes that exist.
GameObject* LoadScene(World& world, std::string_view path);

}  // namespace engine
