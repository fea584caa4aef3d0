#include "engine/render/Renderer.h"

#include "engine/scene/GameObject.h"

namespace engine {

Renderer::Renderer(const Renderer& other)
    : Component(other), shared_(other.shared_), owned_(other.owned_ ? std::make_unique<Material>(*other.owned_) : nullptr) {}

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

bool Renderer::isVisible() const { return enabled() && gameObject() && gameObject()->activeInHierarchy(); }

}  // namespace engine
