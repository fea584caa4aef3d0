/*
 * Draws a finished RenderFrame with OpenGL ES 3, then the UI and an overlay of text and
 * rectangles. Opaque meshes come first and leave depth and ground marks in the stencil; shadows
 * and transparent batches then test against these without writing them. Meshes are cached on the
 * GPU by instance id, instance data is uploaded once per frame, and other geometry passes through
 * one shared stream buffer. GL state persists between draws, so each method sets the blend,
 * stencil and culling it depends on or relies on Draw to do so. Init must succeed before Draw,
 * with the GL context current throughout.
 */
#include "platform/GlesRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Mesh.h"
#include "engine/ui/Sprite.h"

namespace platform {
namespace {

// The model matrix arrives as four per-instance columns at locations 2 to 5, matching
// DrawMeshBatch. For a scale of (2, 1, 1), a normal (1, 1, 0) becomes (0.25, 1, 0) after the
// division and (0.5, 1, 0) after the matrix, which keeps it perpendicular to the stretched
// surface. The 1e-8 floor avoids dividing by zero when an axis is scaled flat. The result is not
// unit length; the fragment shader normalises it.
constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    // The normal matrix of a translation-rotation-scale matrix: M applied to n divided by the squared scales.
    vec3 scale2 = vec3(dot(aModel0.xyz, aModel0.xyz), dot(aModel1.xyz, aModel1.xyz), dot(aModel2.xyz, aModel2.xyz));
    vNormal = mat3(model) * (aNormal / max(scale2, vec3(1e-8)));
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

constexpr const char* kMeshFragment = R"(#version 300 es
precision mediump float;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform float uFogAmount;
uniform float uUnlit;
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
out vec4 outColor;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    // Ambient light comes more from the sky than from the ground.
    float sky = 0.75 + 0.25 * n.y;
    vec3 lit = vColor.rgb * (uAmbient * sky + uLightColor * diffuse);
    vec3 color = mix(lit, vColor.rgb, uUnlit);
    float depth = distance(vWorld, uEye);
    float fog = uFogAmount * (1.0 - uUnlit) * clamp((depth - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    outColor = vec4(mix(color, uFogColor, fog), vColor.a);
}
)";

// Lays the quad flat in the XZ plane around aShadow.xyz, with w as the radius: for w = 2 the
// corner (1, -1) lands 2 along x and -2 along z. The lift of 0.02 keeps it from fighting in depth
// with a floor at the same height.
constexpr const char* kShadowVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aShadow;
uniform mat4 uViewProjection;
out vec2 vLocal;
void main() {
    vLocal = aCorner;
    vec3 p = vec3(aShadow.x + aCorner.x * aShadow.w, aShadow.y + 0.02, aShadow.z + aCorner.y * aShadow.w);
    gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

// Full strength 0.35 up to 0.3 of the radius, then a smooth fall to 0 at the rim; at 0.65 it is
// 0.175. The quad's corners lie beyond radius 1 and stay transparent.
constexpr const char* kShadowFragment = R"(#version 300 es
precision mediump float;
in vec2 vLocal;
out vec4 outColor;
void main() {
    float a = 0.35 * (1.0 - smoothstep(0.3, 1.0, length(vLocal)));
    outColor = vec4(0.0, 0.0, 0.05, a);
}
)";

// aCenter.w is the full width here, not a radius: a billboard of size 2 reaches 1 to each side.
// uRight and uUp decide whether it faces the camera or lies flat.
constexpr const char* kBillboardVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenter;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vLocal;
out vec4 vColor;
void main() {
    vLocal = aCorner;
    vColor = aColor;
    vec3 p = aCenter.xyz + (uRight * aCorner.x + uUp * aCorner.y) * (0.5 * aCenter.w);
    gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

// Cuts a soft disc out of the square: solid up to 0.55 of the half width, half faded at 0.775,
// gone at 1.
constexpr const char* kBillboardFragment = R"(#version 300 es
precision mediump float;
in vec2 vLocal;
in vec4 vColor;
out vec4 outColor;
void main() {
    float a = 1.0 - smoothstep(0.55, 1.0, length(vLocal));
    outColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// Positions are already in world space, so only the camera matrix applies.
constexpr const char* kRibbonVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kRibbonFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 outColor;
void main() { outColor = vColor; }
)";

// Sprites face the camera; uFit is the share of the quad the picture covers (an icon keeps its aspect).
constexpr const char* kSpriteVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenter;
layout(location = 2) in float aHeight;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec2 uFit;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = vec2(0.5 + 0.5 * aCorner.x, 0.5 - 0.5 * aCorner.y);
    vColor = aColor;
    vec2 extent = 0.5 * vec2(aCenter.w, aHeight) * uFit;
    vec3 p = aCenter.xyz + uRight * (aCorner.x * extent.x) + uUp * (aCorner.y * extent.y);
    gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

// The texture is multiplied by the instance colour, so white shows the picture unchanged and the
// colour's alpha fades it.
constexpr const char* kSpriteFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;
void main() { outColor = texture(uTexture, vUv) * vColor; }
)";

/// Pixel size at which icon glyphs drawn in the world are rasterised.
constexpr int kWorldIconPixels = 96;

// Maps pixels with the origin at the top left to clip space, flipping y: on an 800 x 600 screen
// the pixel (200, 150) becomes (-0.5, 0.5).
constexpr const char* kOverlayVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
uniform vec2 uScreen;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

constexpr const char* kOverlayFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
uniform vec4 uColor;
in vec2 vUv;
out vec4 outColor;
void main() { outColor = texture(uTexture, vUv) * uColor; }
)";

// Sets the uniform on the program in use, so `p` must be current. Alpha is dropped.
void Color3(const GlProgram& p, const char* name, const engine::Color& c) {
    glUniform3f(p.Uniform(name), c.r, c.g, c.b);
}

// Describes an attribute that advances once per instance. The vertex array and the buffer must be
// bound beforehand: GL records the buffer bound to GL_ARRAY_BUFFER at this moment and reads
// `offset` as a byte position in it.
void InstanceAttribute(GLuint location, GLint size, GLsizei stride, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(location, 1);
}

}  // namespace

GlesRenderer::GlesRenderer() = default;

// Needs the GL context still current. GL ignores the id 0 in these calls, so a renderer whose Init
// stopped early can be destroyed too; the GlProgram members delete their programs afterwards.
GlesRenderer::~GlesRenderer() {
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    const GLuint buffers[] = {instanceBuffer_, quadBuffer_, streamBuffer_};
    glDeleteBuffers(3, buffers);
    const GLuint arrays[] = {quadVao_, ribbonVao_, overlayVao_};
    glDeleteVertexArrays(3, arrays);
    glDeleteTextures(1, &whiteTexture_);
}

bool GlesRenderer::Init(std::string& error) {
    // The chain stops at the first failure, so `error` describes that one.
    if (!meshProgram_.Build(kMeshVertex, kMeshFragment, error) ||
        !shadowProgram_.Build(kShadowVertex, kShadowFragment, error) ||
        !billboardProgram_.Build(kBillboardVertex, kBillboardFragment, error) ||
        !ribbonProgram_.Build(kRibbonVertex, kRibbonFragment, error) ||
        !spriteProgram_.Build(kSpriteVertex, kSpriteFragment, error) ||
        !overlayProgram_.Build(kOverlayVertex, kOverlayFragment, error) || !ui_.Init(error)) {
        return false;
    }
    glGenBuffers(1, &instanceBuffer_);
    glGenBuffers(1, &streamBuffer_);
    glGenBuffers(1, &quadBuffer_);
    // Corners in order around the square, so a fan of four vertices gives its two triangles.
    // Attribute 0 stays recorded in quadVao_ and is shared by shadows, billboards and sprites,
    // which add their per-instance attributes from location 1 up.
    const float corners[] = {-1.f, -1.f, 1.f, -1.f, 1.f, 1.f, -1.f, 1.f};
    glGenVertexArrays(1, &quadVao_);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenVertexArrays(1, &ribbonVao_);
    glGenVertexArrays(1, &overlayVao_);
    glBindVertexArray(0);

    // One white pixel lets plain overlay rectangles use the textured shader: white times uColor is
    // uColor.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // A failure here does not fail Init. The renderer then runs without text, and icon sprites and
    // overlay text are skipped.
    hasText_ = text_.Init(error);
    return true;
}

// Returns the GPU copy of `mesh`, uploading only on first use or when its version differs from the
// cached one. A change to the mesh that leaves version() as it was is therefore not picked up.
// Rebinds GL_ARRAY_BUFFER when it uploads and leaves no vertex array bound.
GlesRenderer::GpuMesh& GlesRenderer::Upload(const engine::Mesh& mesh) {
    // A mesh not seen before gets a new entry here, whose vao of 0 marks it as having no buffers
    // yet.
    GpuMesh& g = meshes_[mesh.GetInstanceID()];
    if (g.vao && g.version == mesh.version()) return g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    scratch_.clear();
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const engine::Vector3& p = mesh.vertices[i];
        // A mesh with fewer normals than vertices gets "up" for the rest, so the buffer always
        // holds six floats per vertex: position at byte 0, normal at byte 12, stride 24.
        const engine::Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : engine::Vec3::up;
        scratch_.insert(scratch_.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)), scratch_.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    // The index buffer binding is part of the vertex array, so this must happen while g.vao is
    // bound; drawing later needs only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.triangles.size() * sizeof(std::int32_t)), mesh.triangles.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    g.indexCount = static_cast<int>(mesh.triangles.size());
    // Recorded after the upload, so the next call with the same version returns early.
    g.version = mesh.version();
    return g;
}

// Alpha covers what lies behind: at alpha 0.25 the result is a quarter source and three quarters
// background. Additive keeps the whole background and adds the source weighted by its alpha, so it
// only brightens.
void GlesRenderer::SetBlend(engine::BlendMode mode) {
    switch (mode) {
        case engine::BlendMode::Opaque: glDisable(GL_BLEND); break;
        case engine::BlendMode::Alpha:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case engine::BlendMode::Additive:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            break;
    }
}

// Chooses the stencil test that confines decals to the ground. With the GL_REPLACE set in Draw,
// visible ground writes 1 and other opaque meshes write 0. A box in front of the floor thus resets
// its pixels to 0, and a decal, which needs 1, does not spill onto the box.
void GlesRenderer::SetGroundRole(engine::GroundRole role) {
    switch (role) {
        case engine::GroundRole::None: glStencilFunc(GL_ALWAYS, 0, 0xFF); break;
        case engine::GroundRole::Ground: glStencilFunc(GL_ALWAYS, 1, 0xFF); break;
        case engine::GroundRole::Decal: glStencilFunc(GL_EQUAL, 1, 0xFF); break;
    }
    // A decal lying on the ground itself wins the depth test against it instead of flickering.
    if (role == engine::GroundRole::Decal) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.f, -2.f);
    } else {
        // The offset would otherwise carry over from an earlier decal.
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
}

// Makes the mesh program current and loads the uniforms shared by a frame's meshes; uUnlit differs
// per batch and is left to DrawMeshBatch. Draw calls this again before each transparent mesh
// because other kinds of draw switch programs.
void GlesRenderer::UseMeshProgram(const engine::RenderFrame& frame) {
    meshProgram_.Use();
    const glm::mat4 vp = frame.projection * frame.view;
    glUniformMatrix4fv(meshProgram_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(vp));
    // Without a light the colour below is black, so this direction adds nothing and only ambient
    // light remains.
    const engine::Vector3 dir = frame.hasLight ? frame.lightDirection : engine::Vector3(0.f, -1.f, 0.f);
    glUniform3f(meshProgram_.Uniform("uLightDirection"), dir.x, dir.y, dir.z);
    Color3(meshProgram_, "uLightColor", frame.hasLight ? frame.lightColor : engine::Color::Black());
    Color3(meshProgram_, "uAmbient", frame.ambient);
    glUniform3f(meshProgram_.Uniform("uEye"), frame.cameraPosition.x, frame.cameraPosition.y,
                frame.cameraPosition.z);
    Color3(meshProgram_, "uFogColor", frame.fogColor);
    glUniform2f(meshProgram_.Uniform("uFogRange"), frame.fogStart, frame.fogEnd);
    glUniform1f(meshProgram_.Uniform("uFogAmount"), frame.fog ? 1.f : 0.f);
}

// Draws the instances of one batch in a single call. The mesh program must be in use and the
// frame's instances already in instanceBuffer_. An empty batch returns before any upload and is
// not counted.
void GlesRenderer::DrawMeshBatch(const engine::MeshBatch& batch) {
    if (!batch.mesh || batch.count == 0 || batch.mesh->triangles.empty()) return;
    const GpuMesh& g = Upload(*batch.mesh);
    glBindVertexArray(g.vao);
    // Bound after Upload, which may have left the mesh's own vertex buffer bound; the attributes
    // below would then point into the wrong buffer.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(engine::MeshInstance));
    // OpenGL ES 3.0 has no base instance parameter, so the batch's start is built into the
    // attribute offsets, which are set again for each draw. Matrix column c sits 16 * c bytes into
    // an instance, so column 2 starts at base + 32.
    const std::size_t base = batch.first * sizeof(engine::MeshInstance);
    for (GLuint c = 0; c < 4; ++c) InstanceAttribute(2 + c, 4, stride, base + c * sizeof(glm::vec4));
    InstanceAttribute(6, 4, stride, base + offsetof(engine::MeshInstance, color));
    glUniform1f(meshProgram_.Uniform("uUnlit"), batch.unlit ? 1.f : 0.f);
    SetBlend(batch.blend);
    SetGroundRole(batch.ground);
    // The indices are stored as signed 32-bit values; non-negative ones have the same bits when
    // read as unsigned.
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(batch.count));
    ++drawCalls_;
}

// Draws the blob shadows in one instanced call, with the first four floats of each BlobShadow as
// centre and radius. Runs after the opaque meshes, so the depth test hides shadows behind them.
void GlesRenderer::DrawShadows(const engine::RenderFrame& frame) {
    if (frame.shadows.empty()) return;
    shadowProgram_.Use();
    const glm::mat4 vp = frame.projection * frame.view;
    glUniformMatrix4fv(shadowProgram_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(vp));
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.shadows.size() * sizeof(engine::BlobShadow)),
                 frame.shadows.data(), GL_STREAM_DRAW);
    InstanceAttribute(1, 4, sizeof(engine::BlobShadow), 0);
    SetBlend(engine::BlendMode::Alpha);
    SetGroundRole(engine::GroundRole::None);
    // Overlapping shadows blend with each other instead of one hiding another by depth.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDrawArraysInstanced(GL_TRIANGLE_FAN, 0, 4, static_cast<GLsizei>(frame.shadows.size()));
    // quadVao_ is shared, so attributes beyond the corner are switched off again; the next user
    // enables just those its shader reads.
    glDisableVertexAttribArray(1);
    ++drawCalls_;
}

// Draws one batch of soft discs as instances of the shared quad, with axes taken from the world or
// the camera.
void GlesRenderer::DrawBillboards(const engine::RenderFrame& frame, const engine::BillboardBatch& batch) {
    if (batch.count == 0) return;
    billboardProgram_.Use();
    const glm::mat4 vp = frame.projection * frame.view;
    glUniformMatrix4fv(billboardProgram_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(vp));
    // Horizontal billboards span the world X and Z axes and so lie flat, whatever the camera does.
    if (batch.horizontal) {
        glUniform3f(billboardProgram_.Uniform("uRight"), 1.f, 0.f, 0.f);
        glUniform3f(billboardProgram_.Uniform("uUp"), 0.f, 0.f, 1.f);
    } else {
        const glm::mat4& v = frame.view;
        // The rows of the view matrix's rotation are the camera's axes in world space. glm indexes
        // by column first, so v[0][0], v[1][0], v[2][0] is the first row, the camera's right; the
        // second row is its up.
        glUniform3f(billboardProgram_.Uniform("uRight"), v[0][0], v[1][0], v[2][0]);
        glUniform3f(billboardProgram_.Uniform("uUp"), v[0][1], v[1][1], v[2][1]);
    }
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer_);
    // Only this batch's slice is uploaded, so the attribute offsets start at 0. glBufferData
    // replaces the whole content, and earlier draws from the buffer still see their own data.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.count * sizeof(engine::Billboard)),
                 frame.billboards.data() + batch.first, GL_STREAM_DRAW);
    InstanceAttribute(1, 4, sizeof(engine::Billboard), 0);
    InstanceAttribute(2, 4, sizeof(engine::Billboard), offsetof(engine::Billboard, color));
    SetBlend(batch.blend);
    SetGroundRole(batch.ground);
    glDisable(GL_CULL_FACE);
    glDrawArraysInstanced(GL_TRIANGLE_FAN, 0, 4, static_cast<GLsizei>(batch.count));
    glDisableVertexAttribArray(1);
    glDisableVertexAttribArray(2);
    ++drawCalls_;
}

// Draws a plain triangle list, so batch.count is a number of vertices, three per triangle. It has
// its own vertex array because its location 0 is a streamed position, not the quad's fixed corner.
void GlesRenderer::DrawRibbon(const engine::RenderFrame& frame, const engine::RibbonBatch& batch) {
    if (batch.count == 0) return;
    ribbonProgram_.Use();
    const glm::mat4 vp = frame.projection * frame.view;
    glUniformMatrix4fv(ribbonProgram_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(vp));
    glBindVertexArray(ribbonVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.count * sizeof(engine::RibbonVertex)),
                 frame.ribbons.data() + batch.first, GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(engine::RibbonVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(engine::RibbonVertex),
                          reinterpret_cast<const void*>(offsetof(engine::RibbonVertex, color)));
    SetBlend(batch.blend);
    SetGroundRole(batch.ground);
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.count));
    ++drawCalls_;
}

// Draws camera-facing pictures that share one sprite, hence one texture per batch. The texture is
// settled first, so a batch without one returns before this method sets any state.
void GlesRenderer::DrawSprites(const engine::RenderFrame& frame, const engine::SpriteBatch& batch) {
    if (batch.count == 0 || !batch.sprite) return;
    GLuint texture = 0;
    float fitX = 1.f, fitY = 1.f;
    if (batch.sprite->isIcon()) {
        if (!hasText_) return;
        const TextRenderer::Texture t = text_.Get(batch.sprite->glyph, kWorldIconPixels, FontFace::Icon);
        if (!t.id || t.width <= 0 || t.height <= 0) return;
        texture = t.id;
        // Scales the longer side to the full quad and the other in proportion: a glyph of 96 x 48
        // pixels gives a fit of (1, 0.5). Other sprites keep (1, 1) and fill the instance's width
        // and height.
        const float longest = static_cast<float>(std::max(t.width, t.height));
        fitX = static_cast<float>(t.width) / longest;
        fitY = static_cast<float>(t.height) / longest;
    } else {
        texture = ui_.TextureOf(*batch.sprite).id;
    }
    if (!texture) return;
    spriteProgram_.Use();
    const glm::mat4 vp = frame.projection * frame.view;
    glUniformMatrix4fv(spriteProgram_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(vp));
    const glm::mat4& v = frame.view;
    glUniform3f(spriteProgram_.Uniform("uRight"), v[0][0], v[1][0], v[2][0]);
    glUniform3f(spriteProgram_.Uniform("uUp"), v[0][1], v[1][1], v[2][1]);
    glUniform2f(spriteProgram_.Uniform("uFit"), fitX, fitY);
    glUniform1i(spriteProgram_.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.count * sizeof(engine::SpriteInstance)),
                 frame.sprites.data() + batch.first, GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(engine::SpriteInstance));
    InstanceAttribute(1, 4, stride, 0);
    InstanceAttribute(2, 1, stride, offsetof(engine::SpriteInstance, height));
    InstanceAttribute(3, 4, stride, offsetof(engine::SpriteInstance, color));
    SetBlend(batch.blend);
    SetGroundRole(engine::GroundRole::None);
    glDisable(GL_CULL_FACE);
    glDrawArraysInstanced(GL_TRIANGLE_FAN, 0, 4, static_cast<GLsizei>(batch.count));
    for (GLuint location = 1; location <= 3; ++location) glDisableVertexAttribArray(location);
    ++drawCalls_;
}

// Paints the overlay items in list order, later ones on top, with one draw call each. Expects the
// stencil test to be off already, as Draw leaves it.
void GlesRenderer::DrawOverlay(const Overlay& overlay, int width, int height) {
    if (overlay.empty()) return;
    overlayProgram_.Use();
    glUniform2f(overlayProgram_.Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
    glUniform1i(overlayProgram_.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(overlayVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer_);
    glEnableVertexAttribArray(0);
    // Set once for all items: the loop replaces the buffer's content, but its layout of x, y, u, v
    // stays the same.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    SetBlend(engine::BlendMode::Alpha);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    for (const OverlayItem& item : overlay) {
        float x = item.x, y = item.y, w = item.w, h = item.h;
        GLuint texture = whiteTexture_;
        if (item.kind == OverlayItem::Kind::Text) {
            if (!hasText_) continue;
            const TextRenderer::Texture t = text_.Get(item.text, item.fontSize, FontFace::Bold);
            if (!t.id) continue;
            texture = t.id;
            w = static_cast<float>(t.width);
            h = static_cast<float>(t.height);
            // Text is centred on its position, while a rectangle starts there with its top left
            // corner: an 80 x 20 text at (400, 300) covers from (360, 290).
            x -= w * 0.5f;
            y -= h * 0.5f;
        }
        const float quad[] = {x, y, 0.f, 0.f, x + w, y, 1.f, 0.f, x + w, y + h, 1.f, 1.f, x, y + h, 0.f, 1.f};
        glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STREAM_DRAW);
        glBindTexture(GL_TEXTURE_2D, texture);
        glUniform4f(overlayProgram_.Uniform("uColor"), item.color.r, item.color.g, item.color.b,
                    item.color.a);
        glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
        ++drawCalls_;
    }
}

// Renders one complete frame. The order carries the result: ground marks and depth must be
// complete before shadows and decals test them, and the UI and overlay cover the scene.
void GlesRenderer::Draw(const engine::RenderFrame& frame, const engine::UIDrawList& ui,
                        const Overlay& overlay, int width, int height) {
    drawCalls_ = 0;
    glViewport(0, 0, width, height);
    // glClear obeys the write masks, so depth and stencil writes must be on or the old values
    // would survive.
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(frame.background.r, frame.background.g, frame.background.b, 1.f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_STENCIL_TEST);
    // The stencil changes only where a fragment passes both tests, so ground hidden behind an
    // object leaves no mark.
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glDepthFunc(GL_LEQUAL);
    // Clockwise triangles count as front faces; the back-face culling below depends on it.
    glFrontFace(GL_CW);

    // Holds the instances of opaque and transparent meshes alike, so it must not be refilled until
    // the last mesh batch is drawn.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(frame.instances.size() * sizeof(engine::MeshInstance)),
                 frame.instances.data(), GL_STREAM_DRAW);
    UseMeshProgram(frame);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    for (const engine::MeshBatch& b : frame.opaque) DrawMeshBatch(b);

    // The ground marks are final: later draws only test them.
    glStencilMask(0x00);
    DrawShadows(frame);
    // Set here as well because DrawShadows returns before touching the mask when there are no
    // shadows.
    glDepthMask(GL_FALSE);
    // Blending depends on order, so the entries are drawn as listed, whatever their kind; `batch`
    // indexes the list that belongs to that kind.
    for (const engine::TransparentDraw& d : frame.transparent) {
        switch (d.kind) {
            case engine::DrawKind::Mesh:
                UseMeshProgram(frame);
                // Billboards, ribbons and sprites turn culling off, so it is restored for each
                // mesh.
                glEnable(GL_CULL_FACE);
                DrawMeshBatch(frame.transparentMeshes[d.batch]);
                break;
            case engine::DrawKind::Billboards: DrawBillboards(frame, frame.billboardBatches[d.batch]); break;
            case engine::DrawKind::Ribbon: DrawRibbon(frame, frame.ribbonBatches[d.batch]); break;
            case engine::DrawKind::Sprites: DrawSprites(frame, frame.spriteBatches[d.batch]); break;
        }
    }
    glDisable(GL_STENCIL_TEST);
    // The last transparent draw may have been a decal, whose depth offset would still be on.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glStencilMask(0xFF);
    glDepthMask(GL_TRUE);
    drawCalls_ += ui_.Draw(ui, width, height, hasText_);
    DrawOverlay(overlay, width, height);
    // Comes after the overlay, whose text items still fetch textures from text_ for this frame.
    text_.EndFrame();
    glBindVertexArray(0);
}

void GlesRenderer::Finish() const { glFinish(); }

// Copies the lower left width x height pixels of the current read framebuffer into `rgba`, resized
// to four bytes per pixel with the top row first. Neither size may be negative.
void GlesRenderer::ReadPixels(int width, int height, std::vector<std::uint8_t>& rgba) const {
    const auto w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
    std::vector<std::uint8_t> raw(w * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    rgba.resize(raw.size());
    for (std::size_t row = 0; row < h; ++row) {
        // GL delivers the bottom row first, so rows are copied in reverse: with a height of 3,
        // output row 0 comes from raw row 2.
        std::copy_n(raw.data() + (h - 1 - row) * w * 4, w * 4, rgba.data() + row * w * 4);
    }
}

}  // namespace platform
