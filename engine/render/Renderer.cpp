/*
 * Resolves which material and sorting rank a renderer draws with, and mixes two tints into a base
 * colour. An owned material hides the shared one, so the material methods work by filling or
 * emptying the owned slot. SetHighlight and Flash just store state; Highlighted later combines it
 * for the time the caller passes, so no per-frame update is needed.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SortingLayers.h"
#include "engine/scene/GameObject.h"

namespace engine {

// Members missing from this list start from their header defaults in the copy, so a new field that
// must survive copying has to be added here.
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
    // An unknown name stays readable through sortingLayerName() while the rank falls back. The
    // second lookup cannot give -1, because the list always holds "Default".
    if (sortingLayerValue_ < 0) {
        Log::Warning(fmt::format("Renderer on '{}': no sorting layer \"{}\"", GetName(), name), this);
        sortingLayerValue_ = SortingLayers::ValueOf("Default");
    }
}

bool Renderer::isVisible() const { return enabled() && gameObject() && gameObject()->activeInHierarchy(); }

void Renderer::SetHighlight(const Color& color, float amount) {
    highlightColor_ = color;
    // Written as `amount > 0` so that NaN ends up as 0; 1.5 is stored as 1.
    highlightAmount_ = amount > 0.f ? std::min(amount, 1.f) : 0.f;
}

void Renderer::Flash(const Color& color, float duration) {
    // The negated test also turns away NaN, and a flash already running is then left as it was.
    if (!(duration > 0.f)) return;
    flashColor_ = color;
    flashStart_ = Time::timeAsDouble();
    flashEnd_ = flashStart_ + duration;
}

float Renderer::FlashAmount(double now) const {
    if (!(now < flashEnd_)) return 0.f;
    // A flash from 10 to 12 gives (12 - 11.5) / 2 = 0.25 at 11.5. A `now` before the start would
    // exceed 1, hence the cap below.
    const double left = (flashEnd_ - now) / (flashEnd_ - flashStart_);
    return static_cast<float>(std::min(left, 1.0));
}

Color Renderer::Highlighted(const Color& base, double now) const {
    Color c = base;
    auto towards = [&c](const Color& target, float t) {
        c.r += (target.r - c.r) * t;
        c.g += (target.g - c.g) * t;
        c.b += (target.b - c.b) * t;
    };
    // Order matters: a red of 0.2 with a highlight of 1 at 0.5 becomes 0.6, then a flash of 0 at
    // 0.25 brings it to 0.45.
    if (highlightAmount_ > 0.f) towards(highlightColor_, highlightAmount_);
    if (const float flash = FlashAmount(now); flash > 0.f) towards(flashColor_, flash);
    return c;
}

}  // namespace engine
