/*
 * Walks each root in index order, and under it the children depth first, feeding one running
 * 64-bit hash, so the order of siblings counts as well as their contents.
 */
#include "engine/scene/WorldHash.h"

#include <cstring>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

struct Fnv1a {
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= p[i];
            h *= 1099511628211ull;
        }
    }
    // Hashes the raw bytes of the value, so T must have no padding or pointers; 0.0f and -0.0f
    // compare equal but feed different bytes.
    template <class T>
    void Value(const T& v) {
        Bytes(&v, sizeof(T));
    }
};

void HashObject(Fnv1a& f, const GameObject& go) {
    f.Bytes(go.name.data(), go.name.size());
    f.Value(go.activeSelf());
    f.Value(go.layer);
    const Transform& t = go.transform();
    f.Value(t.localPosition());
    f.Value(t.localRotation());
    f.Value(t.localScale());
    for (std::size_t i = 0; i < go.childCount(); ++i) HashObject(f, *go.GetChild(i));
}

}  // namespace

std::uint64_t HashWorld(const World& world) {
    Fnv1a f;
    for (std::size_t i = 0; i < world.rootCount(); ++i) HashObject(f, *world.GetRoot(i));
    return f.h;
}

}  // namespace engine
