/*
 * Owns assets by path and keeps a reverse index from asset address to path. Add updates both maps
 * together, so Find and PathOf agree, and callers get plain pointers that last until the path is
 * replaced or Clear runs.
 */
#include "engine/data/Assets.h"

#include <map>
#include <unordered_map>

namespace engine {
namespace {

struct Database {
    std::map<std::string, std::unique_ptr<Object>, std::less<>> byPath;
    // Views into the keys of byPath, which stay put because map nodes do not move.
    std::unordered_map<const Object*, std::string_view> pathOf;
};

Database& Db() {
    static Database db;
    return db;
}

}  // namespace

Object* Assets::Find(std::string_view path) {
    const auto& by = Db().byPath;
    const auto it = by.find(path);
    return it == by.end() ? nullptr : it->second.get();
}

std::string_view Assets::PathOf(const Object* asset) {
    const auto& of = Db().pathOf;
    const auto it = of.find(asset);
    return it == of.end() ? std::string_view() : it->second;
}

Object* Assets::Add(std::string path, std::unique_ptr<Object> asset) {
    Database& db = Db();
    auto it = db.byPath.find(path);
    if (it != db.byPath.end()) {
        // Must precede the assignment, which destroys the old asset and would leave its dead
        // address in the index.
        db.pathOf.erase(it->second.get());
        it->second = std::move(asset);
    } else {
        it = db.byPath.emplace(std::move(path), std::move(asset)).first;
    }
    db.pathOf[it->second.get()] = it->first;
    return it->second.get();
}

std::vector<std::string> Assets::Paths(std::string_view prefix) {
    std::vector<std::string> out;
    for (const auto& [path, asset] : Db().byPath) {
        // An empty prefix matches every path; results come out sorted, as the map is.
        if (path.compare(0, prefix.size(), prefix) == 0) out.push_back(path);
    }
    return out;
}

void Assets::Clear() {
    Database& db = Db();
    db.pathOf.clear();
    // Templates may refer to each other; they are plain trees with weak refs, so any order is safe.
    db.byPath.clear();
}

}  // namespace engine
