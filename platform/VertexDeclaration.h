// VertexDeclaration: the layout of one vertex (elements with offset, format and usage) and its stride.
#pragma once

#include <cstdint>
#include <vector>

namespace Platform {

enum class VertexElementFormat : uint8_t { Single, Vector2, Vector3, Vector4, Color, Byte4, Short2, Short4 };
enum class VertexElementUsage : uint8_t { Position, Normal, Color, TextureCoordinate };

struct VertexElement {
    int32_t offset = 0;
    VertexElementFormat format = VertexElementFormat::Vector3;
    VertexElementUsage usage = VertexElementUsage::Position;
    int32_t usageIndex = 0;
};

// Shaders declare their inputs at fixed locations by usage:
//   Position0 -> 0, Normal0 -> 1, Color0..1 -> 2..3, TextureCoordinate0..7 -> 4..11.
class VertexDeclaration {
public:
    static constexpr int MaxAttributes = 12;

    // The stride is the end of the last element.
    explicit VertexDeclaration(std::vector<VertexElement> elements);
    VertexDeclaration(int32_t stride, std::vector<VertexElement> elements);

    int32_t Stride() const { return stride_; }
    const std::vector<VertexElement>& Elements() const { return elements_; }

    static int32_t ElementSize(VertexElementFormat format);
    // -1 for a usage and index without a location.
    static int32_t AttributeLocation(VertexElementUsage usage, int32_t usageIndex);

private:
    int32_t stride_;
    std::vector<VertexElement> elements_;
};

} // namespace Platform
