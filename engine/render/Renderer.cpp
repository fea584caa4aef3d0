#include "engine/render/Renderer.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/render/SortingLayers.h"
#include "engine/scene/GameObject.h"

namespace engine {

Renderer::Renderer(const Renderer& other)
    : Component(other),
      sortingOrder(other.sortingOrder),
      shared_(other.shared_),
      owned_(other.owned_ ? std::make_unique<Material>(*other.owned_) : nullptr),
      sortingLayerName_(other.sortingLayerName_),
      sortingLayerValue_(other.sortingLayerValue_) {}

Renderer::~Renderer() = default;

void Renderer::SetSharedMaterial(Material* m) {
    shared_ = m;
    owned_.reset();
}

Material* Renderer::material() {
    if (!owned_) {
        const Material* shared = shared_.get();
        owned_ = shared ? std::make_unique<Material>(*shared) : std::make_unique<Material>();
        if (shared) owned_->name = shared->name + " (Instance)";
    }
    return owned_.get();
}

void Renderer::SetMaterial(const Material& m) { owned_ = std::make_unique<Material>(m); }

void Renderer::SetSortingLayerName(std::string_view name) {
    sortingLayerName_ = name;
    sortingLayerValue_ = SortingLayers::ValueOf(name);
    if (sortingLayerValue_ < 0) {
        Log::Warning(fmt::format("Renderer on '{}': no sorting layer \"{}\"", GetName(), name), this);
        sortingLayerValue_ = SortingLayers::ValueOf("Default");
    }
}

bool Renderer::isVisible() const { return enabled() && gameObject() && gameObject()->activeInHierarchy(); }

}  // namespace engine
