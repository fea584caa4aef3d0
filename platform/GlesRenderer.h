#pragma once
// Draws a RenderFrame, the UI draw list and an overlay with OpenGL ES 3.0 (GLSL ES 3.00): forward shading
// with one directional light, ambient and linear fog; opaque instanced batches, blob shadows, then
// transparent meshes, particle billboards, trail and ring ribbons and camera-facing sprites, then the UI,
// then the overlay. Needs a current GL ES 3.0 context.
//
// Ground decals use the stencil buffer: the opaque pass writes 1 where a ground batch is the nearest
// surface and 0 where anything else is, and decal draws pass only on 1, besides the depth test (which they
// take pulled slightly towards the camera, so that a decal on the ground plane does not flicker). Without
// stencil bits in the framebuffer the stencil test always passes and decals are only depth tested.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderFrame.h"
#include "platform/GlProgram.h"
#include "platform/Overlay.h"
#include "platform/TextRenderer.h"
#include "platform/UiRenderer.h"

namespace platform {

class GlesRenderer {
public:
    GlesRenderer();
    GlesRenderer(const GlesRenderer&) = delete;
    ~GlesRenderer();

    /// Compiles the shaders and opens the font; false with `error` set. Text is left out (with `error`
    /// naming why) when only the font is missing, and true is returned.
    bool Init(std::string& error);
    void Draw(const engine::RenderFrame& frame, const engine::UIDrawList& ui, const Overlay& overlay,
              int width, int height);
    /// The last frame's pixels, RGBA, top row first.
    void ReadPixels(int width, int height, std::vector<std::uint8_t>& rgba) const;
    /// Waits until the GPU has finished every command issued so far (for timing).
    void Finish() const;
    /// Draw calls issued by the last Draw.
    int drawCalls() const { return drawCalls_; }

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
        std::uint32_t version = 0;
    };
    GpuMesh& Upload(const engine::Mesh& mesh);
    void DrawMeshBatch(const engine::MeshBatch& batch);
    void DrawShadows(const engine::RenderFrame& frame);
    void DrawBillboards(const engine::RenderFrame& frame, const engine::BillboardBatch& batch);
    void DrawRibbon(const engine::RenderFrame& frame, const engine::RibbonBatch& batch);
    void DrawSprites(const engine::RenderFrame& frame, const engine::SpriteBatch& batch);
    void DrawOverlay(const Overlay& overlay, int width, int height);
    void SetBlend(engine::BlendMode mode);
    void SetGroundRole(engine::GroundRole role);
    void UseMeshProgram(const engine::RenderFrame& frame);

    GlProgram meshProgram_, shadowProgram_, billboardProgram_, ribbonProgram_, spriteProgram_,
        overlayProgram_;
    std::unordered_map<std::int64_t, GpuMesh> meshes_;
    unsigned instanceBuffer_ = 0;
    unsigned quadVao_ = 0, quadBuffer_ = 0, streamBuffer_ = 0, ribbonVao_ = 0, overlayVao_ = 0;
    unsigned whiteTexture_ = 0;
    TextRenderer text_;
    UiRenderer ui_{text_};
    bool hasText_ = false;
    int drawCalls_ = 0;
    std::vector<float> scratch_;
};

}  // namespace platform
