// MeshLayer: filling quads, per-frame visibility, alpha and hue, index lists grouped by texture.
#include "render/MeshLayer.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/GraphicsDevice.h"
#include "platform/IndexBuffer.h"
#include "platform/Texture2D.h"
#include "platform/VertexBuffer.h"

// Keeps quads in system memory beside a vertex buffer and uploads them again only when asked. A
// fill reserves capacity, writes quads, sets the count and uploads; a frame then clears the flags,
// marks visible quads, and builds and uploads the index list. Alpha and hue edits touch only the
// system copy and set a dirty flag, so FlushAlphaChanges can send many edits in one upload. Quads,
// textures and visible flags share one index and one length.
MeshLayer::MeshLayer()
    : quads_(64), textures_(64), visible_(64), indices_(384), groups_(16), previousVisible_(64),
      changed_(16) {}

MeshLayer::~MeshLayer() = default;

void MeshLayer::Check(int32_t index) const {
    if (index < 0 || size_t(index) >= quads_.size()) {
        throw std::out_of_range("MeshLayer: quad " + std::to_string(index) + " outside the layer");
    }
}

void MeshLayer::EnsureCapacity(int32_t quads) {
    if (quads > MaxQuads) {
        throw std::runtime_error("MeshLayer: " + std::to_string(quads) + " quads are more than the " +
                                 std::to_string(MaxQuads) + " that 16-bit indices address");
    }
    size_t length = quads_.size();
    if (quads <= 0 || length >= size_t(quads)) {
        return;
    }
    // The length starts at 64 and only doubles, so 100 quads give 128, and the largest result is
    // exactly MaxQuads (64 x 256).
    while (length < size_t(quads)) {
        length *= 2;
    }
    quads_.resize(length);
    textures_.resize(length);
    visible_.resize(length);
}

void MeshLayer::WriteQuadAt(int32_t index, const Platform::Texture2D& texture, float sourceX, float sourceY,
                            float width, float height, float x, float y, Platform::Vector3 hue, float depth,
                            float inset) {
    Check(index);
    const float tw = float(texture.Width()), th = float(texture.Height());
    const float u0 = (sourceX + inset) / tw, v0 = (sourceY + inset) / th;
    // The inset is taken off both sides: source 0, width 44 and inset 0.5 run from 0.5 / tw to
    // 43.5 / tw. The position keeps the full width.
    const float u1 = u0 + (width - 2 * inset) / tw, v1 = v0 + (height - 2 * inset) / th;
    // Corners go top left, top right, bottom left, bottom right; the index pattern in
    // BuildVisibleIndices relies on this order.
    const float px[4] = {x, x + width, x, x + width};
    const float py[4] = {y, y, y + height, y + height};
    const float pu[4] = {u0, u1, u0, u1};
    const float pv[4] = {v0, v0, v1, v1};
    SpriteQuad& quad = quads_[size_t(index)];
    for (size_t i = 0; i < 4; ++i) {
        PositionNormalTextureColor4& v = quad.vertices[i];
        v.position = {px[i], py[i], depth};
        v.normal = {0, 0, 1};
        v.textureCoordinate = {pu[i], pv[i], 0};
        v.hue = hue;
    }
    textures_[size_t(index)] = &texture;
}

void MeshLayer::WriteQuad(int32_t index, const Platform::Texture2D& texture, const SpriteQuad& quad) {
    Check(index);
    quads_[size_t(index)] = quad;
    textures_[size_t(index)] = &texture;
}

void MeshLayer::SetQuadCount(int32_t count) {
    if (count < 0 || size_t(count) > quads_.size()) {
        throw std::out_of_range("MeshLayer: quad count " + std::to_string(count) + " beyond the layer's " +
                                std::to_string(quads_.size()));
    }
    if (count != quadCount_) {
        indicesDirty_ = true;
    }
    quadCount_ = count;
}

// Does no range check of its own; SetVisible has already checked the index. A quad set twice is
// listed twice, and ResetAlpha then just writes 1 to it twice.
void MeshLayer::SetAlpha(int32_t index, float alpha) {
    for (PositionNormalTextureColor4& v : quads_[size_t(index)].vertices) {
        v.hue.z = alpha;
    }
    if (size_t(changedCount_) == changed_.size()) {
        changed_.resize(changed_.size() * 2);
    }
    changed_[size_t(changedCount_++)] = index;
    verticesDirty_ = true;
}

void MeshLayer::SetVisible(int32_t index, uint8_t alpha, bool circle) {
    Check(index);
    visible_[size_t(index)] = 1;
    if (circle) {
        // The added 1 puts circle quads above 1, apart from plain alpha: 51 becomes 1.2 here and
        // 0.2 without the circle, and 0 becomes 2.
        SetAlpha(index, float(alpha == 0 ? 255 : alpha) / 255.0f + 1.0f);
    } else if (alpha != 0 && alpha != 255) {
        SetAlpha(index, float(alpha) / 255.0f);
    }
}

void MeshLayer::ClearVisible() {
    std::fill(visible_.begin(), visible_.begin() + quadCount_, uint8_t(0));
}

void MeshLayer::ResetAlpha() {
    if (changedCount_ == 0) {
        return;
    }
    for (int32_t i = 0; i < changedCount_; ++i) {
        for (PositionNormalTextureColor4& v : quads_[size_t(changed_[size_t(i)])].vertices) {
            v.hue.z = 1;
        }
    }
    changedCount_ = 0;
    verticesDirty_ = true;
}

void MeshLayer::SetHue(int32_t index, uint16_t hue, uint8_t mode) {
    Check(index);
    auto& vertices = quads_[size_t(index)].vertices;
    const float x = float(hue), y = float(mode);
    // Only the first vertex is compared, and its alpha is copied to all four, so a quad's corners
    // are expected to share one hue. An unchanged hue causes no upload.
    if (vertices[0].hue.x == x && vertices[0].hue.y == y) {
        return;
    }
    const float alpha = vertices[0].hue.z;
    for (PositionNormalTextureColor4& v : vertices) {
        v.hue = {x, y, alpha};
    }
    verticesDirty_ = true;
}

void MeshLayer::UploadVertexBuffer(Platform::GraphicsDevice& device) {
    if (quadCount_ == 0) {
        return;
    }
    const int32_t vertices = quadCount_ * 4;
    // A buffer that is large enough is kept when the count shrinks; a disposed one is replaced,
    // which lets the layer be used again after Dispose.
    if (vertexBuffer_ == nullptr || vertexBuffer_->IsDisposed() || vertexBuffer_->VertexCount() < vertices) {
        vertexBuffer_.reset();
        vertexBuffer_ = std::make_unique<Platform::VertexBuffer>(
            device, PositionNormalTextureColor4::VertexDeclaration(), vertices, true);
    }
    vertexBuffer_->SetData(0, quads_.data(), size_t(quadCount_) * SpriteQuad::SizeInBytes,
                           Platform::SetDataOptions::Discard);
    verticesDirty_ = false;
}

bool MeshLayer::BuildVisibleIndices() {
    if (quadCount_ == 0) {
        visibleCount_ = 0;
        groupCount_ = 0;
        return false;
    }
    const size_t n = size_t(quadCount_);
    // With the same flags as at the last build, the old index list and groups still hold, so a
    // still scene costs one memcmp. indicesDirty_ overrides this when the count changed or the
    // layer was reset.
    if (!indicesDirty_ && previousVisible_.size() >= n &&
        std::memcmp(visible_.data(), previousVisible_.data(), n) == 0) {
        return visibleCount_ > 0;
    }
    if (previousVisible_.size() < n) {
        previousVisible_.resize(n);
    }
    std::memcpy(previousVisible_.data(), visible_.data(), n);
    indicesDirty_ = false;
    visibleCount_ = 0;
    groupCount_ = 0;
    if (indices_.size() < n * 6) {
        indices_.resize(n * 6);
    }
    auto close = [this](const Platform::Texture2D* texture, int32_t first) {
        if (size_t(groupCount_) == groups_.size()) {
            groups_.resize(groups_.size() * 2);
        }
        // Runs before the quad that starts the next group is counted, so visibleCount_ is still
        // one past the closing group's last quad.
        groups_[size_t(groupCount_++)] = {texture, first, visibleCount_ - first};
    };
    const Platform::Texture2D* groupTexture = nullptr;
    int32_t groupFirst = -1;
    uint16_t* out = indices_.data();
    // Quads keep their order, so a texture can own several groups: visible quads with textures A,
    // A, B, A give (A, 0, 2), (B, 2, 1), (A, 3, 1). A hidden quad does not split a group.
    for (size_t q = 0; q < n; ++q) {
        if (visible_[q] == 0) {
            continue;
        }
        const Platform::Texture2D* texture = textures_[q];
        if (groupFirst < 0) {
            groupTexture = texture;
            groupFirst = visibleCount_;
        } else if (texture != groupTexture) {
            close(groupTexture, groupFirst);
            groupTexture = texture;
            groupFirst = visibleCount_;
        }
        // At most 16,384 quads, so 4q + 3 fits in 16 bits.
        const uint16_t b = uint16_t(q * 4);
        // Indices are packed by visible position but point at the quad's own vertices: quad 3, if
        // first visible, fills slots 0 to 5 with 12, 13, 14, 13, 15, 14.
        uint16_t* i = out + size_t(visibleCount_) * 6;
        i[0] = b;
        i[1] = uint16_t(b + 1);
        i[2] = uint16_t(b + 2);
        i[3] = uint16_t(b + 1);
        i[4] = uint16_t(b + 3);
        i[5] = uint16_t(b + 2);
        ++visibleCount_;
    }
    // The last group has no texture change after it to close it; groupFirst is still -1 when
    // nothing was visible.
    if (groupFirst >= 0) {
        close(groupTexture, groupFirst);
    }
    return visibleCount_ > 0;
}

void MeshLayer::UploadVisibleIndices(Platform::IndexBuffer& indexBuffer) {
    if (visibleCount_ == 0) {
        return;
    }
    if (indexBuffer.ElementSize() != Platform::IndexElementSize::SixteenBits) {
        throw std::invalid_argument("MeshLayer: visible indices go into a 16-bit index buffer");
    }
    indexBuffer.SetData(0, indices_.data(), size_t(visibleCount_) * 6 * sizeof(uint16_t),
                        Platform::SetDataOptions::Discard);
}

void MeshLayer::FlushAlphaChanges() {
    // Without a usable buffer the dirty flag stays set, and a later UploadVertexBuffer sends the
    // edits along with the quads.
    if (!verticesDirty_ || quadCount_ == 0 || vertexBuffer_ == nullptr || vertexBuffer_->IsDisposed()) {
        return;
    }
    vertexBuffer_->SetData(0, quads_.data(), size_t(quadCount_) * SpriteQuad::SizeInBytes,
                           Platform::SetDataOptions::Discard);
    verticesDirty_ = false;
}

void MeshLayer::SoftReset() {
    quadCount_ = 0;
    visibleCount_ = 0;
    groupCount_ = 0;
    // The next fill may have the same count and visible flags but other textures, which the flag
    // comparison alone would not notice.
    indicesDirty_ = true;
    verticesDirty_ = false;
    // The listed indices belong to the old quads; kept, they would make ResetAlpha overwrite the
    // alpha of new ones.
    changedCount_ = 0;
    std::fill(textures_.begin(), textures_.end(), nullptr);
}

void MeshLayer::Dispose() {
    if (vertexBuffer_ != nullptr) {
        vertexBuffer_->Dispose();
    }
}
