/*
 * Turns the JSON files under a content root into assets, in passes that build on one another.
 * Project settings come first; then the other files are parsed into entries and given empty
 * assets, so that references work in whatever order files name one another. Object trees are built
 * next, definition fields are read after them, and load hooks run last. Reading a field can lead
 * back into Resolve, which may build another tree in the middle of the current one; the build
 * states, the stack and the current entry keep that recursion in order. Faults become diagnostics
 * and loading goes on.
 */
#include "engine/content/ContentLoader.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/Asset.h"
#include "engine/data/Assets.h"
#include "engine/data/ContentDiagnostics.h"
#include "engine/data/JsonFieldReader.h"
#include "engine/data/JsonParser.h"
#include "engine/physics/Physics.h"
#include "engine/render/SortingLayers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"
#include "engine/storage/FileSystem.h"

namespace engine {
namespace {

using nlohmann::json;

// Names the type of a definition asset or a component; "$" keeps it apart from fields called "type".
constexpr const char* kTypeKey = "$type";

/// The keys of an object entry that are plain values.
struct ObjectHeader {
    std::string name;
    bool active = true;
    std::string tag = "Untagged";
    Vector3 position{0.f};
    Vector3 rotation{0.f};
    Vector3 scale{1.f};

    // The strings are the JSON keys, so renaming one changes the authored format. "layer" is not
    // among them because it may be a name or an index; BuildObject reads it by hand.
    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("active", active);
        v("tag", tag);
        v("position", position);
        v("rotation", rotation);
        v("scale", scale);
    }
};

// Parse picks the kind from the top-level keys. Templates and scenes both hold a GameObject tree,
// but only templates can be embedded.
enum class Kind { Definition, Template, Scene };
// Build moves an entry through these in order. In Structure objects are still being added, so
// references may not look inside the tree. In Fields all objects and components exist and may be
// referred to, but their fields are incomplete, so the tree must not be cloned yet. Built allows
// both.
enum class BuildState { NotBuilt, Structure, Fields, Built };

struct Entry {
    std::string file;       // "content/templates/Enemy.json"
    std::string assetPath;  // "templates/Enemy"
    json doc;
    Kind kind = Kind::Template;
    // Null until CreateShell succeeds; later passes and references skip an entry whose asset is
    // null. Ownership goes to Assets.
    Object* asset = nullptr;
    BuildState state = BuildState::NotBuilt;
    /// Levels of the built tree (1 for a lone root) and its objects, embedded copies included.
    int levels = 0;
    std::size_t objects = 0;
};

// A component whose fields wait until its whole tree exists. `node` points into the entry's doc,
// so that doc must not change while these are queued.
struct PendingFields {
    Component* component;
    const json* node;
    std::string pointer;
};

// Only the last extension goes: "content/templates/Enemy.json" gives "Enemy" and "a.b.json" gives
// "a.b".
std::string Stem(std::string_view path) {
    const auto slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const auto dot = name.rfind('.');
    return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

/// A layer index (0 to 31) in `v`, or -1.
int LayerIndex(const json& v) {
    // Unsigned values are compared in their own type first, so one beyond the int64 range is
    // refused instead of being narrowed to some other number. 8 gives 8, 32 gives -1, and 8.0 is
    // not an integer and gives -1.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        return u < static_cast<std::uint64_t>(LayerMask::kLayerCount) ? static_cast<int>(u) : -1;
    }
    if (!v.is_number_integer()) return -1;
    const auto i = v.get<std::int64_t>();
    return i >= 0 && i < LayerMask::kLayerCount ? static_cast<int>(i) : -1;
}

/// "ignoreLayerCollisions": [["Enemy", "Enemy"], ["Projectile", 12]]: layer pairs (names or indices) that
/// neither collide nor trigger. The list replaces the physics layer matrix.
void ReadIgnoredLayerPairs(const json& list, const std::string& file, ContentDiagnostics& diag) {
    if (!list.is_array()) {
        diag.Error(file, "/ignoreLayerCollisions", "expected a list of layer pairs");
        return;
    }
    // The reset follows the type check, so a value that is not a list leaves the present matrix
    // alone, while an empty list still clears earlier pairs.
    Physics::ResetLayerCollisionMatrix();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string pointer = "/ignoreLayerCollisions/" + std::to_string(i);
        const json& pair = list[i];
        if (!pair.is_array() || pair.size() != 2) {
            diag.Error(file, pointer, "expected a pair of layers");
            continue;
        }
        // -1 marks a side as unresolved, and a value that is neither string nor number stays
        // there. Both sides are checked before the pair is dropped, so [40, 99] reports two
        // faults.
        int layers[2] = {-1, -1};
        for (std::size_t k = 0; k < 2; ++k) {
            const json& v = pair[k];
            if (v.is_string()) layers[k] = LayerMask::NameToLayer(v.get<std::string>());
            if (v.is_number()) layers[k] = LayerIndex(v);
            if (layers[k] < 0) {
                diag.Error(file, pointer + "/" + std::to_string(k),
                           "expected a layer name from \"layers\" or 0 to 31");
            }
        }
        if (layers[0] >= 0 && layers[1] >= 0) Physics::IgnoreLayerCollision(layers[0], layers[1], true);
    }
}

class Loader final : public RefResolver {
public:
    Loader(FileSystem& fs, std::string root, const ContentLimits& limits)
        : fs_(fs), root_(std::move(root)), limits_(limits) {}

    ContentReport Run();
    Object* Resolve(std::string_view path, const RefType& type, std::string& error) override;

private:
    void ReadProject(const std::string& rel);
    void ReadSortingLayers(const json& list, const std::string& file);
    void Parse(const std::string& rel);
    bool ReadJson(const std::string& file, json& doc);
    /// False, with `error` set, when one more nested build would pass the nesting bound.
    bool CanNest(std::string& error) const;
    void CreateShell(Entry& e);
    bool Build(Entry& e);
    void BuildObject(Entry& e, GameObject& go, const json& node, const std::string& pointer, bool isEmbedded,
                     int level, std::vector<PendingFields>& pending);
    /// The child at `level` of e's tree (the root is level 1).
    std::unique_ptr<GameObject> BuildChild(Entry& e, const json& node, const std::string& pointer, int level,
                                           std::vector<PendingFields>& pending);
    /// Counts `levels` more levels below `level` and `objects` more objects into e; false (reported at
    /// `pointer`) when that passes a bound.
    bool Grow(Entry& e, const std::string& pointer, int level, int levels, std::size_t objects);
    void ReadFields(Entry& e, Object& target, const json& node, const std::string& pointer,
                    std::initializer_list<std::string_view> handled);
    std::string CycleText(const Entry& again) const;

    FileSystem& fs_;
    std::string root_;
    ContentLimits limits_;
    ContentDiagnostics diag_;
    // A std::map because its nodes stay put: stack_, current_ and the pending fields hold pointers
    // into entries. std::less<> lets Resolve look up a string_view without making a string.
    std::map<std::string, Entry, std::less<>> entries_;
    // Trees being built, outermost first. CanNest measures it and CycleText prints it.
    std::vector<Entry*> stack_;
    // The entry that a reference with no asset part, such as "#Body/Gun", is resolved against.
    Entry* current_ = nullptr;
    int files_ = 0;
};

ContentReport Loader::Run() {
    std::vector<FileProblem> problems;
    std::vector<std::string> files = fs_.ListFiles(root_, problems);
    bool rootOk = true;
    for (const FileProblem& p : problems) {
        // A fault of the root itself clears rootOk, which keeps the error about missing .json
        // files from being added as a mere consequence.
        rootOk = rootOk && p.path != root_;
        diag_.PathError(p.path, p.path == root_ ? "the content folder " + p.reason : p.reason);
    }
    const auto isJson = [](const std::string& rel) {
        return rel.size() > 5 && rel.compare(rel.size() - 5, 5, ".json") == 0;
    };
    if (rootOk && std::none_of(files.begin(), files.end(), isJson)) {
        diag_.PathError(root_, "the content folder holds no .json files");
    }
    // Layer names set here are needed when trees are built, so the settings are read first,
    // wherever they stand in the list. Only the file directly under the root counts; a
    // project.json in a subfolder is parsed as content.
    for (const auto& rel : files) {
        if (rel == "project.json") ReadProject(rel);
    }
    for (const auto& rel : files) {
        if (isJson(rel) && rel != "project.json") Parse(rel);
    }
    // The assets must all exist before the first tree is built, since embedding and references
    // look for them in the entries.
    for (auto& [path, e] : entries_) CreateShell(e);
    // An earlier entry may already have built a later one by embedding or referring to it; Build
    // then returns at once.
    for (auto& [path, e] : entries_) {
        if (e.asset && e.kind != Kind::Definition) Build(e);
    }
    // Definitions come after the trees, so a reference into a template finds it Built. Trees may
    // already point at these definitions, whose fields are only filled now.
    for (auto& [path, e] : entries_) {
        if (e.asset && e.kind == Kind::Definition) {
            current_ = &e;
            ReadFields(e, *e.asset, e.doc, "", {kTypeKey});
            current_ = nullptr;
        }
    }
    // A separate loop, so that each hook runs when the fields of all definitions have been read,
    // not only those earlier in path order.
    for (auto& [path, e] : entries_) {
        if (auto* asset = dynamic_cast<Asset*>(e.asset); asset && e.kind == Kind::Definition) {
            asset->OnLoaded(diag_, e.file);
        }
    }
    ContentReport report;
    report.files = files_;
    for (const auto& [path, e] : entries_) report.assets += e.asset ? 1 : 0;
    report.errors = diag_.errors();
    report.warnings = diag_.warnings();
    report.filesWithErrors = diag_.filesWithErrors();
    return report;
}

bool Loader::ReadJson(const std::string& file, json& doc) {
    std::string reason;
    const auto text = fs_.ReadFile(file, reason);
    if (!text) {
        diag_.PathError(file, "cannot be read (" + reason + ")");
        return false;
    }
    const JsonParser::Result parsed = JsonParser::Parse(*text, doc);
    // Reported before the parse result is checked, so duplicates the parser noted are listed even
    // when the file then fails.
    for (const std::string& pointer : parsed.duplicateKeys) {
        diag_.Warning(file, pointer, "duplicate key; the last value is used");
    }
    if (!parsed.ok) {
        diag_.Error(file, "", parsed.error);
        return false;
    }
    // Callers use the document as an object, by key, so an array or a plain value stops here.
    if (!doc.is_object()) {
        diag_.Error(file, "", "expected an object");
        return false;
    }
    return true;
}

void Loader::ReadProject(const std::string& rel) {
    const std::string file = JoinPath(root_, rel);
    ++files_;
    json doc;
    if (!ReadJson(file, doc)) return;
    for (const auto& [key, value] : doc.items()) {
        if (key != "layers" && key != "ignoreLayerCollisions" && key != "sortingLayers") {
            diag_.Warning(file, "/" + PointerToken(key), "unknown field");
        }
    }
    const auto layers = doc.find("layers");
    if (layers != doc.end() && !layers->is_object()) {
        diag_.Error(file, "/layers", "expected an object of layer names to indices");
    } else if (layers != doc.end()) {
        for (const auto& [name, index] : layers->items()) {
            const int layer = LayerIndex(index);
            if (layer < 0) {
                diag_.Error(file, "/layers/" + PointerToken(name), "expected a layer index from 0 to 31");
                continue;
            }
            LayerMask::SetLayerName(layer, name);
        }
    }
    // Comes after the layers are named, so pairs may use names from this same file.
    if (const auto ignored = doc.find("ignoreLayerCollisions"); ignored != doc.end()) {
        ReadIgnoredLayerPairs(*ignored, file, diag_);
    }
    if (const auto sorting = doc.find("sortingLayers"); sorting != doc.end())
        ReadSortingLayers(*sorting, file);
}

void Loader::ReadSortingLayers(const json& list, const std::string& file) {
    if (!list.is_array()) {
        diag_.Error(file, "/sortingLayers", "expected a list of sorting layer names");
        return;
    }
    std::vector<std::string> names;
    // A faulty item is skipped and the rest keep their order: ["A", "", "B", "A"] reports /1 and
    // /3 and sets A, B.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = fmt::format("/sortingLayers/{}", i);
        if (!list[i].is_string() || list[i].get<std::string>().empty()) {
            diag_.Error(file, at, "expected a sorting layer name");
        } else if (std::find(names.begin(), names.end(), list[i].get<std::string>()) != names.end()) {
            diag_.Error(file, at, "sorting layer listed twice");
        } else {
            names.push_back(list[i].get<std::string>());
        }
    }
    SortingLayers::SetNames(std::move(names));
}

void Loader::Parse(const std::string& rel) {
    ++files_;
    Entry e;
    e.file = JoinPath(root_, rel);
    // Drops ".json", which Run has checked for: "templates/Enemy.json" becomes "templates/Enemy".
    e.assetPath = rel.substr(0, rel.size() - 5);
    if (!ReadJson(e.file, e.doc)) return;
    // "$type" wins when a file has both keys, and a file with neither stays a template.
    if (e.doc.contains(kTypeKey)) {
        e.kind = Kind::Definition;
    } else if (e.doc.contains("objects")) {
        e.kind = Kind::Scene;
    }
    // Copied because e, with its assetPath, is moved away in the same call.
    const std::string key = e.assetPath;
    entries_.emplace(key, std::move(e));
}

void Loader::CreateShell(Entry& e) {
    if (e.kind == Kind::Definition) {
        const json& t = e.doc[kTypeKey];
        if (!t.is_string()) {
            diag_.Error(e.file, "/$type", "expected a string");
            return;
        }
        const TypeInfo* type = TypeRegistry::Find(t.get<std::string>());
        if (!type || type->isComponent || !type->create) {
            diag_.Error(e.file, "/$type",
                        fmt::format("unknown definition type \"{}\"", t.get<std::string>()));
            return;
        }
        std::unique_ptr<Object> asset(type->create());
        if (auto* named = dynamic_cast<Asset*>(asset.get())) named->name = Stem(e.file);
        e.asset = Assets::Add(e.assetPath, std::move(asset));
        return;
    }
    // A scene gets a GameObject too, the single root under which Build hangs its objects.
    e.asset = Assets::Add(e.assetPath, std::make_unique<GameObject>(Stem(e.file)));
}

// Expects `again` to be on the stack and leaves out the entries that only led to the cycle: with
// A, B, C on the stack and B met again, the text ends in "B -> C -> B".
std::string Loader::CycleText(const Entry& again) const {
    std::string text = "reference cycle: ";
    bool inCycle = false;
    for (const Entry* s : stack_) {
        if (s == &again) inCycle = true;
        if (inCycle) text += s->assetPath + " -> ";
    }
    return text + again.assetPath;
}

// Asked from within a running Build, so the stack has a front and a back to name. With a bound of
// 2, A may build B, but B may not build C, since two builds are then under way.
bool Loader::CanNest(std::string& error) const {
    if (stack_.size() < static_cast<std::size_t>(limits_.maxNesting)) return true;
    error = fmt::format("templates embed or reference one another more than {} deep (from {} to {})",
                        limits_.maxNesting, stack_.front()->assetPath, stack_.back()->assetPath);
    return false;
}

// The added part starts at `level`, so its deepest object is at level + levels - 1: a template of
// 3 levels put at level 4 reaches 6. Nothing is counted unless both bounds hold, so a refused
// child leaves the totals right.
bool Loader::Grow(Entry& e, const std::string& pointer, int level, int levels, std::size_t objects) {
    if (level + levels - 1 > limits_.maxTreeDepth) {
        diag_.Error(e.file, pointer,
                    fmt::format("objects nested deeper than {} levels", limits_.maxTreeDepth));
        return false;
    }
    if (e.objects + objects > limits_.maxObjects) {
        diag_.Error(
            e.file, pointer,
            fmt::format("more than {} objects in one tree, embedded ones included", limits_.maxObjects));
        return false;
    }
    e.levels = std::max(e.levels, level + levels - 1);
    e.objects += objects;
    return true;
}

// Builds objects first and reads component fields after, because a field may refer to an object
// that stands later in the same file. The result is false only for an entry already under
// construction; content faults are reported and the entry still ends as Built.
bool Loader::Build(Entry& e) {
    if (e.state == BuildState::Built) return true;
    if (e.state != BuildState::NotBuilt) return false;
    stack_.push_back(&e);
    // A build can start inside another one, so the outer entry is put back at the end. Otherwise
    // the outer tree's remaining "#" references would be looked up in the inner tree.
    Entry* const saved = current_;
    current_ = &e;
    e.state = BuildState::Structure;
    auto& root = static_cast<GameObject&>(*e.asset);
    std::vector<PendingFields> pending;
    Grow(e, "", 1, 1, 1);
    if (e.kind == Kind::Scene) {
        for (const auto& [key, value] : e.doc.items()) {
            if (key != "objects") diag_.Warning(e.file, "/" + PointerToken(key), "unknown field");
        }
        const json& objects = e.doc["objects"];
        if (!objects.is_array()) {
            diag_.Error(e.file, "/objects", "expected an array");
        } else {
            // Scene objects start at level 2, below the root. A child that fails is left out, and
            // the others are still reported under their own index.
            for (std::size_t i = 0; i < objects.size(); ++i) {
                if (auto child = BuildChild(e, objects[i], "/objects/" + std::to_string(i), 2, pending)) {
                    root.AddChild(std::move(child));
                }
            }
        }
    } else {
        BuildObject(e, root, e.doc, "", false, 1, pending);
    }
    // From here on Resolve may hand out objects of this tree, to its own fields as well.
    e.state = BuildState::Fields;
    for (const PendingFields& p : pending) {
        ReadFields(e, *p.component, *p.node, p.pointer, {kTypeKey, "enabled"});
    }
    e.state = BuildState::Built;
    current_ = saved;
    stack_.pop_back();
    return true;
}

// The loader passes itself to the reader as resolver, so a reference among the fields leads back
// into Resolve. Keys in `handled` are the caller's business and are only marked as seen.
void Loader::ReadFields(Entry& e, Object& target, const json& node, const std::string& pointer,
                        std::initializer_list<std::string_view> handled) {
    JsonFieldReader reader(node, e.file, pointer, diag_, this);
    if (!reader.BeginRecord()) return;
    for (auto key : handled) reader.MarkSeen(key);
    if (const TypeInfo* type = target.GetTypeInfo(); type && type->visitFields)
        type->visitFields(target, reader);
    reader.EndRecord();
}

// Makes a plain child, or a copy of a template with the node's keys applied on top. Each null
// return comes before BuildObject, so `pending` never holds a component of a dropped child.
std::unique_ptr<GameObject> Loader::BuildChild(Entry& e, const json& node, const std::string& pointer,
                                               int level, std::vector<PendingFields>& pending) {
    if (!node.is_object()) {
        diag_.Error(e.file, pointer, "expected an object");
        return nullptr;
    }
    const auto tmpl = node.find("template");
    if (tmpl == node.end()) {
        if (!Grow(e, pointer, level, 1, 1)) return nullptr;
        auto child = std::make_unique<GameObject>();
        BuildObject(e, *child, node, pointer, false, level, pending);
        return child;
    }
    const std::string at = pointer + "/template";
    if (!tmpl->is_string()) {
        diag_.Error(e.file, at, "expected a template path");
        return nullptr;
    }
    const auto it = entries_.find(tmpl->get<std::string>());
    if (it == entries_.end() || !it->second.asset || it->second.kind != Kind::Template) {
        diag_.Error(e.file, at, fmt::format("no template \"{}\"", tmpl->get<std::string>()));
        return nullptr;
    }
    Entry& embedded = it->second;
    // Embedding needs a finished tree, as a clone taken during Fields would carry half-read
    // fields. Both states therefore count as a cycle here, while Resolve refuses only Structure.
    if (embedded.state == BuildState::Structure || embedded.state == BuildState::Fields) {
        diag_.Error(e.file, at, CycleText(embedded));
        return nullptr;
    }
    if (embedded.state == BuildState::NotBuilt) {
        std::string error;
        if (!CanNest(error)) {
            diag_.Error(e.file, at, error);
            return nullptr;
        }
        Build(embedded);
    }
    // The template is Built by now, so its totals are final. They are charged before cloning, so a
    // copy past the bound is never made: in a scene that holds only copies of a 1000-object
    // template, a bound of 100000 refuses the 100th, because the root counts too.
    if (!Grow(e, pointer, level, embedded.levels, embedded.objects)) return nullptr;
    auto child = CloneTree(static_cast<const GameObject&>(*embedded.asset));
    BuildObject(e, *child, node, pointer, true, level, pending);
    return child;
}

void Loader::BuildObject(Entry& e, GameObject& go, const json& node, const std::string& pointer,
                         bool isEmbedded, int level, std::vector<PendingFields>& pending) {
    if (!node.is_object()) {
        diag_.Error(e.file, pointer, "expected an object");
        return;
    }
    // Starts from the object's present values, so a key the node leaves out keeps what the
    // template gave, or what a new object has.
    ObjectHeader header;
    header.name = go.name;
    header.active = go.activeSelf();
    header.tag = go.tag;
    header.position = go.transform().localPosition();
    header.rotation = go.transform().localEulerAngles();
    header.scale = go.transform().localScale();
    {
        JsonFieldReader reader(node, e.file, pointer, diag_, this);
        reader.BeginRecord();
        for (auto key : {"layer", "components", "children", "template"}) reader.MarkSeen(key);
        header.Fields(reader);
        reader.EndRecord();
    }
    go.name = header.name;
    go.SetActive(header.active);
    go.tag = header.tag;
    go.transform().SetLocalPosition(header.position);
    // An embedded copy keeps its cloned rotation unless the node names one, which avoids a
    // needless trip through Euler angles.
    if (!isEmbedded || node.contains("rotation")) go.transform().SetLocalEulerAngles(header.rotation);
    go.transform().SetLocalScale(header.scale);

    if (const auto layer = node.find("layer"); layer != node.end()) {
        if (LayerIndex(*layer) >= 0) {
            go.layer = LayerIndex(*layer);
        } else if (layer->is_string() && LayerMask::NameToLayer(layer->get<std::string>()) >= 0) {
            go.layer = LayerMask::NameToLayer(layer->get<std::string>());
        } else {
            diag_.Error(e.file, pointer + "/layer",
                        "expected a layer name from content/project.json or 0 to 31");
        }
    }

    if (const auto comps = node.find("components"); comps != node.end()) {
        if (!comps->is_array()) {
            diag_.Error(e.file, pointer + "/components", "expected an array");
        } else {
            for (std::size_t i = 0; i < comps->size(); ++i) {
                const json& c = (*comps)[i];
                const std::string at = pointer + "/components/" + std::to_string(i);
                if (!c.is_object() || !c.contains(kTypeKey) || !c[kTypeKey].is_string()) {
                    diag_.Error(e.file, at, "expected an object with a \"$type\" string");
                    continue;
                }
                const std::string typeName = c[kTypeKey].get<std::string>();
                const TypeInfo* type = TypeRegistry::Find(typeName);
                // Transform is refused because the object already has one, set through position,
                // rotation and scale. The isComponent test is also what the cast below relies on.
                if (!type || !type->isComponent || !type->create || typeName == "Transform") {
                    diag_.Error(e.file, at + "/$type",
                                fmt::format("unknown component type \"{}\"", typeName));
                    continue;
                }
                std::unique_ptr<Component> made(static_cast<Component*>(type->create()));
                if (const auto en = c.find("enabled"); en != c.end()) {
                    if (en->is_boolean()) {
                        made->SetEnabled(en->get<bool>());
                    } else {
                        diag_.Error(e.file, at + "/enabled", "expected true or false");
                    }
                }
                Component* added = go.AddComponent(std::move(made));
                // Fields wait for Build's second step. Children are handed to their parents by
                // pointer, so the component stays where it is until then.
                pending.push_back({added, &c, at});
            }
        }
    }

    if (const auto children = node.find("children"); children != node.end()) {
        if (!children->is_array()) {
            diag_.Error(e.file, pointer + "/children", "expected an array");
        } else {
            for (std::size_t i = 0; i < children->size(); ++i) {
                // BuildChild calls Grow before it goes deeper, so the depth bound also limits this
                // recursion.
                if (auto child = BuildChild(e, (*children)[i], pointer + "/children/" + std::to_string(i),
                                            level + 1, pending)) {
                    go.AddChild(std::move(child));
                }
            }
        }
    }
}

// Splits the path at '#' into an asset and an object path, finds the target, building its tree if
// needed, and fits it to the asked type. A null result comes with `error` set.
Object* Loader::Resolve(std::string_view path, const RefType& type, std::string& error) {
    const auto hash = path.find('#');
    const std::string_view assetPart = path.substr(0, hash);
    Entry* entry = nullptr;
    if (assetPart.empty()) {
        entry = current_;
    } else if (const auto it = entries_.find(assetPart); it != entries_.end()) {
        entry = &it->second;
    }
    if (!entry || !entry->asset) {
        error = fmt::format("no asset \"{}\"", assetPart.empty() ? path : assetPart);
        return nullptr;
    }
    Object* target = entry->asset;
    // A reference to a whole template or scene needs only the asset pointer, which exists before
    // building starts, so two templates may name each other without a cycle. Looking inside for an
    // object or a component needs the structure.
    const bool needsTree = hash != std::string_view::npos || type.isComponent;
    if (needsTree && entry->kind != Kind::Definition) {
        // This happens when A embeds B and a field of B names "A#Body" while A is still collecting
        // its objects.
        if (entry->state == BuildState::Structure) {
            error = CycleText(*entry);
            return nullptr;
        }
        if (entry->state == BuildState::NotBuilt) {
            if (!CanNest(error)) return nullptr;
            Build(*entry);
        }
        if (hash != std::string_view::npos) {
            const std::string_view objectPath = path.substr(hash + 1);
            target = static_cast<GameObject*>(entry->asset)->Find(objectPath);
            if (!target) {
                error = fmt::format("no object \"{}\" in {}", objectPath, entry->assetPath);
                return nullptr;
            }
        }
    } else if (hash != std::string_view::npos) {
        error = fmt::format("\"{}\" is a definition asset and holds no objects", entry->assetPath);
        return nullptr;
    }
    // The target itself is tried first. Only then is a GameObject searched for a component that
    // fits, and with several the lowest index wins.
    if (type.accepts(target)) return target;
    if (type.isComponent) {
        if (auto* go = dynamic_cast<GameObject*>(target)) {
            for (std::size_t i = 0; i < go->componentCount(); ++i) {
                if (type.accepts(go->GetComponentAt(i))) return go->GetComponentAt(i);
            }
            error = fmt::format("\"{}\" has no {} component", path, type.typeName);
            return nullptr;
        }
    }
    error = fmt::format("\"{}\" is not a {}", path, type.typeName);
    return nullptr;
}

}  // namespace

std::string ContentReport::Summary() const {
    return fmt::format("content: {} files, {} assets, {} errors in {} files, {} warnings", files, assets,
                       errors, filesWithErrors, warnings);
}

// The loader lives only for this call: the parsed documents go with it, while the assets stay with
// Assets.
ContentReport ContentLoader::LoadAll(FileSystem& fs, const std::string& root, const ContentLimits& limits) {
    Loader loader(fs, root, limits);
    return loader.Run();
}

GameObject* LoadScene(World& world, std::string_view path) {
    const auto* scene = Assets::Get<GameObject>(path);
    if (!scene) {
        std::string known;
        for (const std::string& p : Assets::Paths("scenes/")) known += (known.empty() ? "" : ", ") + p;
        Log::Error(fmt::format("No scene \"{}\"; {}", path,
                               known.empty() ? "the content has no scenes" : "scenes: " + known));
        return nullptr;
    }
    // The world gets a clone, so the asset keeps its authored state and can be loaded again.
    return world.Adopt(CloneTree(*scene));
}

}  // namespace engine
