// MeshLayer: textured quads of one part of the world kept on the device between frames, drawn by visibility.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/Vector3.h"
#include "render/SpriteQuad.h"

namespace Platform {
class GraphicsDevice;
class IndexBuffer;
class Texture2D;
class VertexBuffer;
} // namespace Platform

// Positions are world pixels, drawn under the batcher's world offset. Main thread only.
class MeshLayer {
public:
    // What 16-bit indices can address: 65,536 vertices.
    static constexpr int32_t MaxQuads = 16384;

    struct TextureGroup {
        const Platform::Texture2D* texture = nullptr;
        // First visible quad of the group, in the order of the index list.
        int32_t first = 0;
        int32_t count = 0;
    };

    MeshLayer();
    ~MeshLayer();
    MeshLayer(const MeshLayer&) = delete;
    MeshLayer& operator=(const MeshLayer&) = delete;

    // Grows the arrays (doubling) to hold the quads; more than MaxQuads throws std::runtime_error.
    void EnsureCapacity(int32_t quads);
    // Texture coordinates run from the source corner moved in by the inset to the far corner
    // moved in by it; an index outside the arrays throws std::out_of_range.
    void WriteQuadAt(int32_t index, const Platform::Texture2D& texture, float sourceX, float sourceY,
                     float width, float height, float x, float y, Platform::Vector3 hue, float depth,
                     float inset);
    // Four vertices of the caller's own (a folded or stretched quad); std::out_of_range as above.
    void WriteQuad(int32_t index, const Platform::Texture2D& texture, const SpriteQuad& quad);
    // At most the capacity (std::out_of_range beyond); a new count rebuilds the indices.
    void SetQuadCount(int32_t count);
    int32_t QuadCount() const { return quadCount_; }

    // Marks the quad drawn this frame. With the circle the alpha becomes alpha / 255 + 1 (0 counts
    // as 255); without it 0 and 255 keep the quad's alpha and others become alpha / 255.
    void SetVisible(int32_t index, uint8_t alpha, bool circle);
    // Every visible flag off, for the start of a frame.
    void ClearVisible();
    // The quads whose alpha was set go back to alpha 1.
    void ResetAlpha();
    void SetHue(int32_t index, uint16_t hue, uint8_t mode);

    void UploadVertexBuffer(Platform::GraphicsDevice& device);
    // Rebuilds the index list and the texture groups when the visibility changed; true when a
    // quad is visible.
    bool BuildVisibleIndices();
    // The buffer must hold 16-bit indices (std::invalid_argument otherwise).
    void UploadVisibleIndices(Platform::IndexBuffer& indexBuffer);
    // Re-uploads the quads after alpha or hue changes.
    void FlushAlphaChanges();
    // Empty for the next fill; the arrays and the vertex buffer are kept.
    void SoftReset();
    void Dispose();

    std::span<const SpriteQuad> Quads() const { return {quads_.data(), size_t(quadCount_)}; }
    std::span<const Platform::Texture2D* const> Textures() const {
        return {textures_.data(), size_t(quadCount_)};
    }
    int32_t Capacity() const { return int32_t(quads_.size()); }
    std::span<const uint16_t> Indices() const { return {indices_.data(), size_t(visibleCount_) * 6}; }
    std::span<const TextureGroup> Groups() const { return {groups_.data(), size_t(groupCount_)}; }
    std::span<const int32_t> ChangedQuads() const { return {changed_.data(), size_t(changedCount_)}; }
    int32_t VisibleCount() const { return visibleCount_; }
    int32_t GroupCount() const { return groupCount_; }
    bool IsVisible(int32_t index) const { return visible_.at(size_t(index)) != 0; }
    bool IndicesDirty() const { return indicesDirty_; }
    bool VerticesDirty() const { return verticesDirty_; }
    // Null until the first upload.
    Platform::VertexBuffer* VertexBuffer() const { return vertexBuffer_.get(); }

private:
    void Check(int32_t index) const;
    void SetAlpha(int32_t index, float alpha);

    std::vector<SpriteQuad> quads_;
    std::vector<const Platform::Texture2D*> textures_;
    std::unique_ptr<Platform::VertexBuffer> vertexBuffer_;
    std::vector<uint8_t> visible_;
    std::vector<uint16_t> indices_;
    std::vector<TextureGroup> groups_;
    std::vector<uint8_t> previousVisible_;
    std::vector<int32_t> changed_;
    int32_t quadCount_ = 0;
    int32_t visibleCount_ = 0;
    int32_t groupCount_ = 0;
    int32_t changedCount_ = 0;
    bool indicesDirty_ = true;
    bool verticesDirty_ = false;
};
