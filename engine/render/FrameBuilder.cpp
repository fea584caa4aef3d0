/*
 * Turns the scene's renderers, as one camera sees them, into flat arrays of instances, vertices
 * and batches. Build copies the frame's settings, then walks the mesh renderers: opaque ones
 * gather in buckets by key, blended ones wait in blended_. The Add methods put particles, trails,
 * rings and sprites beside the blended meshes in sorted_, and one sort orders them before
 * neighbours merge into shared draws. Build must set eye_ and viewForward_ first, because the Add
 * methods measure depth with them. Buckets and scratch lists are members, so their storage carries
 * over between frames.
 */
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
#include "engine/render/RingRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

constexpr std::string_view kUnlitKeyword = "_UNLIT";
constexpr std::string_view kGroundKeyword = "_GROUND";
constexpr std::string_view kDecalKeyword = "_DECAL";

// One shared material for renderers that have none; being static, it outlives the references
// handed out.
const Material& DefaultMaterial() {
    static const Material material;
    return material;
}

const Material& MaterialOf(const Renderer& r) {
    const Material* m = r.sharedMaterial();
    return m ? *m : DefaultMaterial();
}

/// Particles and trails always blend: an opaque material draws them alpha blended.
BlendMode EffectBlend(const Material& m) {
    return m.blendMode == BlendMode::Opaque ? BlendMode::Alpha : m.blendMode;
}

/// Blended draws sort in the transparent range even when their material keeps the geometry queue.
int TransparentQueue(const Material& m) { return std::max(m.renderQueue, Material::kTransparentQueue); }

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

/// What a material's keywords ask of its draws: only opaque draws mark the ground and only blended ones
/// are decals. One pass over the keywords, which most materials have none of.
struct KeywordFlags {
    bool unlit = false;
    GroundRole ground = GroundRole::None;
};

// `blended` decides which role keyword counts: a blended material with the ground keyword gets no
// role from it, nor does an opaque one with the decal keyword.
KeywordFlags FlagsOf(const Material& m, bool blended) {
    KeywordFlags f;
    for (const std::string& k : m.keywords) {
        if (k == kUnlitKeyword) {
            f.unlit = true;
        } else if (k == (blended ? kDecalKeyword : kGroundKeyword)) {
            f.ground = blended ? GroundRole::Decal : GroundRole::Ground;
        }
    }
    return f;
}

// Effects pass true whatever their material says, since EffectBlend makes them blend even with an
// opaque one.
GroundRole RoleOf(const Material& m, bool blended) { return FlagsOf(m, blended).ground; }

/// Directions of the ring's segment ends on the ground plane, the first repeated at the end.
const std::array<Vector3, RingRenderer::kSegments + 1>& RingDirections() {
    static const auto directions = [] {
        std::array<Vector3, RingRenderer::kSegments + 1> d{};
        for (int i = 0; i <= RingRenderer::kSegments; ++i) {
            // The remainder brings the last angle back to exactly 0, so the last direction equals
            // the first and the ring closes without a gap.
            const float a = 2.f * Mathf::PI * static_cast<float>(i % RingRenderer::kSegments) /
                            static_cast<float>(RingRenderer::kSegments);
            d[static_cast<std::size_t>(i)] = {std::cos(a), 0.f, std::sin(a)};
        }
        return d;
    }();
    return directions;
}

// Length of the longest axis column, with the root taken once after comparing squares. A scale of
// (1, 3, 2) gives 3, so a radius multiplied by it still covers an unevenly scaled mesh.
float MaxAxisScale(const glm::mat4& m) {
    return std::sqrt(
        std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])), glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                  glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
}

// Translation times rotation times scale, formed directly: scaling the rotation's columns applies
// the scale before the turn.
glm::mat4 LocalMatrix(const Transform& t) {
    glm::mat4 m = glm::mat4_cast(t.localRotation());
    const Vector3& s = t.localScale();
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = glm::vec4(t.localPosition(), 1.f);
    return m;
}

// Rejects a sphere only when it lies wholly behind one plane. One just outside a corner of the
// frustum may pass, which costs a draw but loses nothing visible.
bool InFrustum(const std::array<Plane, 6>& planes, const Vector3& centre, float radius) {
    for (const Plane& p : planes) {
        if (p.GetDistanceToPoint(centre) < -radius) return false;
    }
    return true;
}

}  // namespace

// Empties the lists but keeps their capacity for the next frame. The remaining fields are left for
// Build to set.
void RenderFrame::Clear() {
    instances.clear();
    opaque.clear();
    transparentMeshes.clear();
    billboards.clear();
    billboardBatches.clear();
    ribbons.clear();
    ribbonBatches.clear();
    sprites.clear();
    spriteBatches.clear();
    transparent.clear();
    shadows.clear();
    renderersSeen = 0;
    renderersCulled = 0;
}

// Tries the bucket of the previous call first, which suits runs of equal renderers, then searches
// the ones in use. The reference holds until the next call, as adding a bucket can move the
// others.
FrameBuilder::Bucket& FrameBuilder::BucketFor(const Key& key) {
    if (lastBucket_ < bucketsUsed_ && buckets_[lastBucket_].key == key) return buckets_[lastBucket_];
    for (std::size_t i = 0; i < bucketsUsed_; ++i) {
        if (buckets_[i].key == key) {
            lastBucket_ = i;
            return buckets_[i];
        }
    }
    // Slots past bucketsUsed_ are left from earlier frames and are taken again with their instance
    // storage; hence the key, nearest distance and instances are all reset below.
    if (bucketsUsed_ == buckets_.size()) buckets_.emplace_back();
    Bucket& b = buckets_[bucketsUsed_];
    b.key = key;
    b.nearest = std::numeric_limits<float>::max();
    b.instances.clear();
    lastBucket_ = bucketsUsed_++;
    return b;
}

// Remembers the last parent's matrix, so siblings that follow one another compute it once. This
// holds only while no transform moves, that is, within one Build.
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
    // Keeps the fog's range from being zero or negative: start 50 and end 40 give an end of
    // 50.001.
    out.fogEnd = std::max(RenderSettings::fogEndDistance, RenderSettings::fogStartDistance + 1e-3f);
    // Without a light the direction and colour are not written, so they mean something only when
    // hasLight is set. With several lights the first one is used.
    out.hasLight = !world.lights().empty();
    if (out.hasLight) {
        const Light& sun = *world.lights().front();
        out.lightDirection = sun.direction();
        out.lightColor = {sun.color.r * sun.intensity, sun.color.g * sun.intensity,
                          sun.color.b * sun.intensity, 1.f};
    }
    // The product takes world points to clip space, so these planes are in world space and can be
    // tested against world centres.
    const std::array<Plane, 6> planes = FrustumPlanes(out.projection * out.view);

    bucketsUsed_ = 0;
    blended_.clear();
    // The parent may have moved, or its address may belong to another transform, since the last
    // Build.
    cachedParent_ = nullptr;
    const double now = Time::timeAsDouble();
    for (const MeshRenderer* r : world.meshRenderers()) {
        ++out.renderersSeen;
        const Mesh* mesh = r->drawnMesh();
        if (!mesh || mesh->vertices.empty()) continue;
        const glm::mat4 model = WorldMatrix(*r->transform());
        const Bounds& b = mesh->bounds();
        const Vector3 centre(model * glm::vec4(b.center, 1.f));
        // Sphere around the mesh's bounding box: half its diagonal, enlarged by the greatest
        // scale. Extents (1, 2, 2) at scale 2 give 3 * 2 = 6.
        const float radius = glm::length(b.extents) * MaxAxisScale(model);
        // Comes before the frustum test, because an object outside the view can still have its
        // shadow inside. The shadow lies at y = 0 below the object's origin and grows with the
        // larger of the x and z scales.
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
        const KeywordFlags flags = FlagsOf(m, blended);
        const int queue = blended ? TransparentQueue(m) : m.renderQueue;
        // What instances must share to go into one draw. Matrix and colour differ per instance and
        // so stay out of the key.
        const Key key{mesh, m.blendMode, flags.unlit, queue, flags.ground};
        // Depth along the view axis, not the straight distance to the eye; it is negative behind
        // the eye.
        const float distance = glm::dot(centre - eye_, viewForward_);
        // Points into whichever list receives the instance, so it must be used before that list
        // grows again; the highlight below is its last use.
        MeshInstance* instance = nullptr;
        if (blended) {
            blended_.push_back({key, r->sortingLayerValue(), r->sortingOrder, distance, {model, m.color}});
            instance = &blended_.back().instance;
        } else {
            Bucket& bucket = BucketFor(key);
            bucket.nearest = std::min(bucket.nearest, distance);
            instance = &bucket.instances.emplace_back(MeshInstance{model, m.color});
        }
        // Highlights are rare: tested apart from the common path, which stays as fast as without them.
        if (r->IsHighlighted(now)) [[unlikely]]
            instance->color = r->Highlighted(m.color, now);
    }

    // Opaque: by queue, then the batch whose nearest instance is closest first.
    order_.resize(bucketsUsed_);
    // Sorting indices leaves the buckets and their instance lists where they are.
    for (std::size_t i = 0; i < bucketsUsed_; ++i) order_[i] = i;
    std::sort(order_.begin(), order_.end(), [this](std::size_t a, std::size_t b) {
        const Bucket& x = buckets_[a];
        const Bucket& y = buckets_[b];
        if (x.key.queue != y.key.queue) return x.key.queue < y.key.queue;
        return x.nearest < y.nearest;
    });
    for (std::size_t i : order_) {
        const Bucket& bucket = buckets_[i];
        const Key& k = bucket.key;
        // The instance range starts at the current size, so this must come before the insert:
        // buckets of 3 and 2 instances get (0, 3) and (3, 2).
        out.opaque.push_back({k.mesh, k.blend, k.unlit, k.queue, k.ground,
                              static_cast<std::uint32_t>(out.instances.size()),
                              static_cast<std::uint32_t>(bucket.instances.size())});
        out.instances.insert(out.instances.end(), bucket.instances.begin(), bucket.instances.end());
    }

    // Transparent draws by sorting layer, order in the layer and queue, then back to front; neighbouring
    // meshes with the same key, and neighbouring sprites of one picture and blend, share one instanced draw.
    sorted_.clear();
    for (std::size_t i = 0; i < blended_.size(); ++i) {
        const Blended& b = blended_[i];
        // For now the draw's number is an index into blended_; the merging loop below replaces it
        // with one into transparentMeshes.
        sorted_.push_back(
            {b.layer, b.order, b.key.queue, b.distance, {DrawKind::Mesh, static_cast<std::uint32_t>(i)}});
    }
    // The order of these calls settles ties: the stable sort leaves draws with equal keys as they
    // were added, meshes first and sprites last.
    AddParticles(world, out);
    AddTrails(world, out);
    AddRings(world, planes, out);
    // Takes no frame, unlike the calls above: sprites wait in blendedSprites_ until the merging
    // loop knows which ones are neighbours.
    AddSprites(world, planes);
    std::stable_sort(sorted_.begin(), sorted_.end(), [](const Sorted& a, const Sorted& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.queue != b.queue) return a.queue < b.queue;
        return a.distance > b.distance;
    });
    // Each turn takes the run that starts at i and jumps past it. Merging neighbours alone keeps
    // the back to front order: meshes with keys A, A, B, A become three draws, not two.
    for (std::size_t i = 0; i < sorted_.size();) {
        const TransparentDraw& d = sorted_[i].draw;
        if (d.kind == DrawKind::Sprites) {
            const BlendedSprite& s = blendedSprites_[d.batch];
            const auto first = static_cast<std::uint32_t>(out.sprites.size());
            std::size_t j = i;
            for (; j < sorted_.size() && sorted_[j].draw.kind == DrawKind::Sprites; ++j) {
                const BlendedSprite& next = blendedSprites_[sorted_[j].draw.batch];
                // The first comparison is the run's first sprite with itself, so j moves on by at
                // least one and the outer loop advances.
                if (next.sprite != s.sprite || next.blend != s.blend) break;
                out.sprites.push_back(next.instance);
            }
            const auto batch = static_cast<std::uint32_t>(out.spriteBatches.size());
            out.transparent.push_back({DrawKind::Sprites, batch});
            out.spriteBatches.push_back({s.sprite, s.blend, first, static_cast<std::uint32_t>(j - i)});
            i = j;
            continue;
        }
        // Billboards and ribbons already have their batch in the frame, so the number is final and
        // the draw passes through unchanged.
        if (d.kind != DrawKind::Mesh) {
            out.transparent.push_back(d);
            ++i;
            continue;
        }
        const Key& key = blended_[d.batch].key;
        const auto first = static_cast<std::uint32_t>(out.instances.size());
        std::size_t j = i;
        while (j < sorted_.size() && sorted_[j].draw.kind == DrawKind::Mesh &&
               blended_[sorted_[j].draw.batch].key == key) {
            out.instances.push_back(blended_[sorted_[j++].draw.batch].instance);
        }
        // The size before the push below is the index that the new batch will get.
        out.transparent.push_back({DrawKind::Mesh, static_cast<std::uint32_t>(out.transparentMeshes.size())});
        out.transparentMeshes.push_back({key.mesh, key.blend, key.unlit, key.queue, key.ground, first,
                                         static_cast<std::uint32_t>(j - i)});
        i = j;
    }
}

// A system makes one draw, with its particles in their stored order; sorting places the system as
// a whole by the depth of its origin. No frustum test is made here.
void FrameBuilder::AddParticles(const RenderWorld& world, RenderFrame& out) {
    for (const ParticleSystem* ps : world.particleSystems()) {
        if (ps->particleCount() == 0) continue;
        const glm::mat4 model = ps->transform()->localToWorldMatrix();
        const bool local = ps->simulationSpace == ParticleSystemSimulationSpace::Local;
        const float scale = MaxAxisScale(model);
        const Material& m = MaterialOf(*ps);
        const auto first = static_cast<std::uint32_t>(out.billboards.size());
        for (const Particle& p : ps->particles()) {
            // Particles simulated in local space follow the system's transform; otherwise the
            // position is taken as it is. The size is scaled in both cases.
            const Vector3 at = local ? Vector3(model * glm::vec4(p.position, 1.f)) : p.position;
            out.billboards.push_back(
                {at, ps->CurrentSize(p) * scale, Multiply(ps->CurrentColor(p), m.color)});
        }
        const float distance = glm::dot(Vector3(model[3]) - eye_, viewForward_);
        sorted_.push_back({ps->sortingLayerValue(),
                           ps->sortingOrder,
                           TransparentQueue(m),
                           distance,
                           {DrawKind::Billboards, static_cast<std::uint32_t>(out.billboardBatches.size())}});
        const bool flat = ps->renderMode == ParticleSystemRenderMode::HorizontalBillboard;
        // The count is what was added since `first`, which was read before the particles went in.
        out.billboardBatches.push_back({EffectBlend(m), flat, RoleOf(m, true), first,
                                        static_cast<std::uint32_t>(out.billboards.size()) - first});
    }
}

// Builds a ribbon turned towards the eye from the recorded points, six vertices per segment: three
// points make two segments and 12 vertices. A trail with fewer than two points, the head included,
// draws nothing.
void FrameBuilder::AddTrails(const RenderWorld& world, RenderFrame& out) {
    const double now = Time::timeAsDouble();
    for (const TrailRenderer* t : world.trails()) {
        const auto& points = t->points();
        if (points.empty()) continue;
        const Material& m = MaterialOf(*t);
        const Vector3 head = t->transform()->position();
        // While emitting, the ribbon runs on to the object's present position, so it does not stop
        // at the last recorded point. A head almost on that point is left out, as it would add a
        // segment without length.
        const bool withHead = t->emitting && glm::distance(points.back().position, head) > 1e-4f;
        const std::size_t n = points.size() + (withHead ? 1 : 0);
        if (n < 2) continue;
        auto at = [&](std::size_t i) { return i < points.size() ? points[i].position : head; };
        auto age = [&](std::size_t i) {
            // Share of the trail's lifetime that has passed, 0 at the head: with a time of 2, a
            // point 0.5 seconds old gives 0.25. The lower limit on the time avoids dividing by
            // zero.
            const double a = i < points.size() ? (now - points[i].time) / std::max(t->time, 1e-3f) : 0.0;
            return std::clamp(static_cast<float>(a), 0.f, 1.f);
        };
        const auto first = static_cast<std::uint32_t>(out.ribbons.size());
        Vector3 lastSide(1.f, 0.f, 0.f);
        Vector3 prevL(0.f), prevR(0.f);
        Color prevC;
        for (std::size_t i = 0; i < n; ++i) {
            const Vector3 p = at(i);
            // From the previous point to the next, which smooths the corners; the two ends use
            // their single neighbour.
            const Vector3 tangent = at(std::min(i + 1, n - 1)) - at(i > 0 ? i - 1 : 0);
            // At right angles to both the trail and the line of sight, so the ribbon shows its
            // width to the eye. Where the trail runs straight at the eye the product vanishes, and
            // the last side is used again instead of dividing by zero.
            Vector3 side = glm::cross(tangent, p - eye_);
            const float len = glm::length(side);
            side = len > 1e-6f ? side / len : lastSide;
            lastSide = side;
            const float u = age(i);
            const Vector3 half = side * (t->WidthAt(u) * 0.5f);
            const Color c = Multiply(t->colorGradient.Evaluate(u), m.color);
            const Vector3 l = p - half, r = p + half;
            if (i > 0) {
                // Two triangles that reuse the previous point's edge, so neighbouring segments
                // meet without a gap.
                out.ribbons.insert(out.ribbons.end(),
                                   {{prevL, prevC}, {prevR, prevC}, {r, c}, {prevL, prevC}, {r, c}, {l, c}});
            }
            prevL = l;
            prevR = r;
            prevC = c;
        }
        // The whole trail sorts by the depth of its head, however far the tail reaches.
        const float distance = glm::dot(head - eye_, viewForward_);
        sorted_.push_back({t->sortingLayerValue(),
                           t->sortingOrder,
                           TransparentQueue(m),
                           distance,
                           {DrawKind::Ribbon, static_cast<std::uint32_t>(out.ribbonBatches.size())}});
        out.ribbonBatches.push_back(
            {EffectBlend(m), RoleOf(m, true), first, static_cast<std::uint32_t>(out.ribbons.size()) - first});
    }
}

// Rings lie flat in the world's xz plane: only the transform's position is read here, not its
// rotation or scale. Their triangles go into the same vertex list as the trails'.
void FrameBuilder::AddRings(const RenderWorld& world, const std::array<Plane, 6>& planes, RenderFrame& out) {
    const auto& directions = RingDirections();
    for (const RingRenderer* ring : world.rings()) {
        const Material& m = MaterialOf(*ring);
        const Color c = Multiply(ring->color, m.color);
        const float outer = ring->outerRadius();
        const Vector3 centre = ring->transform()->position();
        // Written as negated comparisons so that NaN is skipped as well. A sphere of the outer
        // radius encloses the flat ring, which makes it fit for the frustum test.
        if (!(outer > 0.f) || !(c.a > 0.f) || !InFrustum(planes, centre, outer)) continue;
        // Two bands: from the clear inner edge to the full centre line, then out to the clear outer edge.
        const float radii[3] = {ring->innerRadius(), ring->radius, outer};
        // Same colour with zero alpha, so the ring fades out without its colour shifting across
        // the band.
        const Color edge{c.r, c.g, c.b, 0.f};
        const Color colors[3] = {edge, c, edge};
        const auto first = static_cast<std::uint32_t>(out.ribbons.size());
        for (std::size_t i = 0; i < RingRenderer::kSegments; ++i) {
            const Vector3& a = directions[i];
            const Vector3& b = directions[i + 1];
            for (std::size_t band = 0; band < 2; ++band) {
                const RibbonVertex a0{centre + a * radii[band], colors[band]};
                const RibbonVertex a1{centre + a * radii[band + 1], colors[band + 1]};
                const RibbonVertex b0{centre + b * radii[band], colors[band]};
                const RibbonVertex b1{centre + b * radii[band + 1], colors[band + 1]};
                // Two triangles for the band's quad; with two bands a segment takes 12 vertices.
                out.ribbons.insert(out.ribbons.end(), {a0, a1, b1, a0, b1, b0});
            }
        }
        const float distance = glm::dot(centre - eye_, viewForward_);
        sorted_.push_back({ring->sortingLayerValue(),
                           ring->sortingOrder,
                           TransparentQueue(m),
                           distance,
                           {DrawKind::Ribbon, static_cast<std::uint32_t>(out.ribbonBatches.size())}});
        out.ribbonBatches.push_back(
            {EffectBlend(m), RoleOf(m, true), first, static_cast<std::uint32_t>(out.ribbons.size()) - first});
    }
}

void FrameBuilder::AddSprites(const RenderWorld& world, const std::array<Plane, 6>& planes) {
    blendedSprites_.clear();
    for (const SpriteRenderer* s : world.sprites()) {
        const Sprite* sprite = s->sprite.get();
        if (!sprite) continue;
        const Material& m = MaterialOf(*s);
        const Color c = Multiply(s->color, m.color);
        const glm::mat4 model = s->transform()->localToWorldMatrix();
        // The size sets the height, and the width follows from the picture's proportions below:
        // 128 by 64 pixels at size 2 and scale 1 gives 4 by 2. Icons, and pictures without a
        // height, are square.
        const float height = s->size * MaxAxisScale(model);
        const float aspect = sprite->isIcon() || sprite->height <= 0
                                 ? 1.f
                                 : static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
        const float width = height * aspect;
        // The offset is added in world axes, neither turned nor scaled with the object.
        const Vector3 at = Vector3(model[3]) + s->offset;
        // Half the diagonal, which covers the quad however it is turned about its centre: 3 by 4
        // gives 2.5.
        const float reach = 0.5f * std::hypot(width, height);
        if (!(height > 0.f) || !(c.a > 0.f) || !InFrustum(planes, at, reach)) continue;
        const float distance = glm::dot(at - eye_, viewForward_);
        sorted_.push_back({s->sortingLayerValue(),
                           s->sortingOrder,
                           TransparentQueue(m),
                           distance,
                           {DrawKind::Sprites, static_cast<std::uint32_t>(blendedSprites_.size())}});
        blendedSprites_.push_back({sprite, EffectBlend(m), {at, width, height, c}});
    }
}

}  // namespace engine
