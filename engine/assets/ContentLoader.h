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
// [["Enemy", "Enemy"], ...]} (layer pairs, by name or index, that neither collide nor trigger).
// Once every file is read, each definition asset gets Asset::OnLoaded to check and prepare itself (sound
// clips are synthesised there).
// Every fault is one logged line naming the file and the JSON pointer; loading goes on so that one run
// lists them all.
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

class ContentLoader {
public:
    static ContentReport LoadAll(FileSystem& fs, const std::string& root);
};

/// Copies the scene asset at `path` ("scenes/Demo") into `world`; null (logged) when there is none.
GameObject* LoadScene(World& world, std::string_view path);

}  // namespace engine
