#include "engine/render/FrameBuilder.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

constexpr std::string_view kUnlitKeyword = "_UNLIT";

const Material& DefaultMaterial() {
    static const Material material;
    return material;
}

const Material& MaterialOf(const Renderer& r) {
    const Material* m = r.sharedMaterial();
    return m ? *m : DefaultMaterial();
}

/// Particles and trails always blend: an opaque material draws them alpha blended.
BlendMode EffectBlend(const Material& m) { return m.blendMode == BlendMode::Opaque ? BlendMode::Alpha : m.blendMode; }

/// Blended draws sort in the transparent range even when their material keeps the geometry queue.
int TransparentQueue(const Material& m) { return std::max(m.renderQueue, Material::kTransparentQueue); }

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

float MaxAxisScale(const glm::mat4& m) {
    return std::sqrt(std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])), glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                               glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
}

glm::mat4 LocalMatrix(const Transform& t) {
    glm::mat4 m = glm::mat4_cast(t.localRotation());
    const Vector3& s = t.localScale();
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = glm::vec4(t.localPosition(), 1.f);
    return m;
}

bool InFrustum(const std::array<Plane, 6>& planes, const Vector3& centre, float radius) {
    for (const Plane& p : planes) {
        if (p.GetDistanceToPoint(centre) < -radius) return false;
    }
    return true;
}

}  // namespace

void RenderFrame::Clear() {
    instances.clear();
    opaque.clear();
    transparentMeshes.clear();
    billboards.clear();
    billboardBatches.clear();
    ribbons.clear();
    ribbonBatches.clear();
    transparent.clear();
    shadows.clear();
    renderersSeen = 0;
    renderersCulled = 0;
}

FrameBuilder::Bucket& FrameBuilder::BucketFor(const Key& key) {
    if (lastBucket_ < bucketsUsed_ && buckets_[lastBucket_].key == key) return buckets_[lastBucket_];
    for (std::size_t i = 0; i < bucketsUsed_; ++i) {
        if (buckets_[i].key == key) {
            lastBucket_ = i;
            return buckets_[i];
        }
    }
    if (bucketsUsed_ == buckets_.size()) buckets_.emplace_back();
    Bucket& b = buckets_[bucketsUsed_];
    b.key = key;
    b.nearest = std::numeric_limits<float>::max();
    b.instances.clear();
    lastBucket_ = bucketsUsed_++;
    return b;
}

glm::mat4 FrameBuilder::WorldMatrix(const Transform& t) {
    const Transform* parent = t.parent();
    if (!parent) return LocalMatrix(t);
    if (parent != cachedParent_) {
        cachedParent_ = parent;
        cachedParentMatrix_ = parent->localToWorldMatrix();
    }
    return cachedParentMatrix_ * LocalMatrix(t);
}

void FrameBuilder::Build(const RenderWorld& world, const Camera& camera, RenderFrame& out) {
    out.Clear();
    out.view = camera.worldToCameraMatrix();
    out.projection = camera.projectionMatrix();
    eye_ = camera.transform()->position();
    viewForward_ = camera.transform()->forward();
    out.cameraPosition = eye_;
    out.background = camera.backgroundColor;
    out.ambient = RenderSettings::ambientLight;
    out.fog = RenderSettings::fog;
    out.fogColor = RenderSettings::fogColor;
    out.fogStart = RenderSettings::fogStartDistance;
    out.fogEnd = std::max(RenderSettings::fogEndDistance, RenderSettings::fogStartDistance + 1e-3f);
    out.hasLight = !world.lights().empty();
    if (out.hasLight) {
        const Light& sun = *world.lights().front();
        out.lightDirection = sun.direction();
        out.lightColor = {sun.color.r * sun.intensity, sun.color.g * sun.intensity, sun.color.b * sun.intensity, 1.f};
    }
    const std::array<Plane, 6> planes = FrustumPlanes(out.projection * out.view);

    bucketsUsed_ = 0;
    blended_.clear();
    cachedParent_ = nullptr;
    for (const MeshRenderer* r : world.meshRenderers()) {
        ++out.renderersSeen;
        const Mesh* mesh = r->drawnMesh();
        if (!mesh || mesh->vertices.empty()) continue;
        const glm::mat4 model = WorldMatrix(*r->transform());
        const Bounds& b = mesh->bounds();
        const Vector3 centre(model * glm::vec4(b.center, 1.f));
        const float radius = glm::length(b.extents) * MaxAxisScale(model);
        if (r->shadowRadius > 0.f) {
            const float s = std::max(glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[2])));
            out.shadows.push_back({{model[3].x, 0.f, model[3].z}, r->shadowRadius * s});
        }
        if (!InFrustum(planes, centre, radius)) {
            ++out.renderersCulled;
            continue;
        }
        const Material& m = MaterialOf(*r);
        const bool blended = m.isTransparent();
        const Key key{mesh, m.blendMode, m.IsKeywordEnabled(kUnlitKeyword), blended ? TransparentQueue(m) : m.renderQueue};
        const float distance = glm::dot(centre - eye_, viewForward_);
        if (blended) {
            blended_.push_back({key, r->sortingLayerValue(), r->sortingOrder, distance, {model, m.color}});
            continue;
        }
        Bucket& bucket = BucketFor(key);
        bucket.nearest = std::min(bucket.nearest, distance);
        bucket.instances.push_back({model, m.color});
    }

    // Opaque: by queue, then the batch whose nearest instance is closest first.
    order_.resize(bucketsUsed_);
    for (std::size_t i = 0; i < bucketsUsed_; ++i) order_[i] = i;
    std::sort(order_.begin(), order_.end(), [this](std::size_t a, std::size_t b) {
        const Bucket& x = buckets_[a];
        const Bucket& y = buckets_[b];
        if (x.key.queue != y.key.queue) return x.key.queue < y.key.queue;
        return x.nearest < y.nearest;
    });
    for (std::size_t i : order_) {
        const Bucket& bucket = buckets_[i];
        out.opaque.push_back({bucket.key.mesh, bucket.key.blend, bucket.key.unlit, bucket.key.queue,
                              static_cast<std::uint32_t>(out.instances.size()),
                              static_cast<std::uint32_t>(bucket.instances.size())});
        out.instances.insert(out.instances.end(), bucket.instances.begin(), bucket.instances.end());
    }

    // Transparent draws by sorting layer, order in the layer and queue, then back to front; neighbouring
    // meshes with the same key share one instanced draw.
    sorted_.clear();
    for (std::size_t i = 0; i < blended_.size(); ++i) {
        const Blended& b = blended_[i];
        sorted_.push_back({b.layer, b.order, b.key.queue, b.distance, {DrawKind::Mesh, static_cast<std::uint32_t>(i)}});
    }
    AddParticles(world, out);
    AddTrails(world, out);
    std::stable_sort(sorted_.begin(), sorted_.end(), [](const Sorted& a, const Sorted& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.queue != b.queue) return a.queue < b.queue;
        return a.distance > b.distance;
    });
    for (std::size_t i = 0; i < sorted_.size();) {
        const TransparentDraw& d = sorted_[i].draw;
        if (d.kind != DrawKind::Mesh) {
            out.transparent.push_back(d);
            ++i;
            continue;
        }
        const Key& key = blended_[d.batch].key;
        const auto first = static_cast<std::uint32_t>(out.instances.size());
        std::size_t j = i;
        while (j < sorted_.size() && sorted_[j].draw.kind == DrawKind::Mesh && blended_[sorted_[j].draw.batch].key == key) {
            out.instances.push_back(blended_[sorted_[j++].draw.batch].instance);
        }
        out.transparent.push_back({DrawKind::Mesh, static_cast<std::uint32_t>(out.transparentMeshes.size())});
        out.transparentMeshes.push_back({key.mesh, key.blend, key.unlit, key.queue, first, static_cast<std::uint32_t>(j - i)});
        i = j;
    }
}

void FrameBuilder::AddParticles(const RenderWorld& world, RenderFrame& out) {
    for (const ParticleSystem* ps : world.particleSystems()) {
        if (ps->particleCount() == 0) continue;
        const glm::mat4 model = ps->transform()->localToWorldMatrix();
        const bool local = ps->simulationSpace == ParticleSystemSimulationSpace::Local;
        const float scale = MaxAxisScale(model);
        const Material& m = MaterialOf(*ps);
        const auto first = static_cast<std::uint32_t>(out.billboards.size());
        for (const Particle& p : ps->particles()) {
            const Vector3 at = local ? Vector3(model * glm::vec4(p.position, 1.f)) : p.position;
            out.billboards.push_back({at, ps->CurrentSize(p) * scale, Multiply(ps->CurrentColor(p), m.color)});
        }
        const float distance = glm::dot(Vector3(model[3]) - eye_, viewForward_);
        sorted_.push_back({ps->sortingLayerValue(), ps->sortingOrder, TransparentQueue(m), distance, {DrawKind::Billboards, static_cast<std::uint32_t>(out.billboardBatches.size())}});
        out.billboardBatches.push_back({EffectBlend(m), ps->renderMode == ParticleSystemRenderMode::HorizontalBillboard,
                                        first, static_cast<std::uint32_t>(out.billboards.size()) - first});
    }
}

void FrameBuilder::AddTrails(const RenderWorld& world, RenderFrame& out) {
    const double now = Time::timeAsDouble();
    for (const TrailRenderer* t : world.trails()) {
        const auto& points = t->points();
        if (points.empty()) continue;
        const Material& m = MaterialOf(*t);
        const Vector3 head = t->transform()->position();
        const bool withHead = t->emitting && glm::distance(points.back().position, head) > 1e-4f;
        const std::size_t n = points.size() + (withHead ? 1 : 0);
        if (n < 2) continue;
        auto at = [&](std::size_t i) { return i < points.size() ? points[i].position : head; };
        auto age = [&](std::size_t i) {
            const double a = i < points.size() ? (now - points[i].time) / std::max(t->time, 1e-3f) : 0.0;
            return std::clamp(static_cast<float>(a), 0.f, 1.f);
        };
        const auto first = static_cast<std::uint32_t>(out.ribbons.size());
        Vector3 lastSide(1.f, 0.f, 0.f);
        Vector3 prevL(0.f), prevR(0.f);
        Color prevC;
        for (std::size_t i = 0; i < n; ++i) {
            const Vector3 p = at(i);
            const Vector3 tangent = at(std::min(i + 1, n - 1)) - at(i > 0 ? i - 1 : 0);
            Vector3 side = glm::cross(tangent, p - eye_);
            const float len = glm::length(side);
            side = len > 1e-6f ? side / len : lastSide;
            lastSide = side;
            const float u = age(i);
            const Vector3 half = side * (t->WidthAt(u) * 0.5f);
            const Color c = Multiply(t->colorGradient.Evaluate(u), m.color);
            const Vector3 l = p - half, r = p + half;
            if (i > 0) {
                out.ribbons.insert(out.ribbons.end(), {{prevL, prevC}, {prevR, prevC}, {r, c}, {prevL, prevC}, {r, c}, {l, c}});
            }
            prevL = l;
            prevR = r;
            prevC = c;
        }
        const float distance = glm::dot(head - eye_, viewForward_);
        sorted_.push_back({t->sortingLayerValue(), t->sortingOrder, TransparentQueue(m), distance, {DrawKind::Ribbon, static_cast<std::uint32_t>(out.ribbonBatches.size())}});
        out.ribbonBatches.push_back({EffectBlend(m), first, static_cast<std::uint32_t>(out.ribbons.size()) - first});
    }
}

}  // namespace engine
