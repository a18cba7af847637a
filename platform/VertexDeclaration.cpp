// VertexDeclaration: element sizes, stride and attribute locations.
#include "platform/VertexDeclaration.h"

#include <algorithm>

namespace Platform {

VertexDeclaration::VertexDeclaration(std::vector<VertexElement> elements)
    : stride_(0), elements_(std::move(elements)) {
    // Each element ends at its offset plus its size, and the largest end wins, so the elements may
    // come in any order. Vector3 at 0, Color at 12 and Vector2 at 16 end at 12, 16 and 24, so the
    // stride is 24; an empty list gives 0.
    for (const VertexElement& e : elements_) {
        stride_ = std::max(stride_, e.offset + ElementSize(e.format));
    }
}

VertexDeclaration::VertexDeclaration(int32_t stride, std::vector<VertexElement> elements)
    : stride_(stride), elements_(std::move(elements)) {}

int32_t VertexDeclaration::ElementSize(VertexElementFormat format) {
    switch (format) {
    case VertexElementFormat::Single:
    case VertexElementFormat::Color:
    case VertexElementFormat::Byte4:
    case VertexElementFormat::Short2:
        return 4;
    case VertexElementFormat::Vector2:
    case VertexElementFormat::Short4:
        return 8;
    case VertexElementFormat::Vector3:
        return 12;
    case VertexElementFormat::Vector4:
        return 16;
    }
    // Reached only by a value outside the enum.
    return 0;
}

int32_t VertexDeclaration::AttributeLocation(VertexElementUsage usage, int32_t usageIndex) {
    switch (usage) {
    case VertexElementUsage::Position:
        return usageIndex == 0 ? 0 : -1;
    case VertexElementUsage::Normal:
        return usageIndex == 0 ? 1 : -1;
    case VertexElementUsage::Color:
        // The lower bound keeps a negative index from landing on the Normal or Position location;
        // index 1 gives 3, index 2 gives -1.
        return usageIndex >= 0 && usageIndex < 2 ? 2 + usageIndex : -1;
    case VertexElementUsage::TextureCoordinate:
        // Index 7 gives 11, the last location below MaxAttributes.
        return usageIndex >= 0 && usageIndex < 8 ? 4 + usageIndex : -1;
    }
    return -1;
}

} // namespace Platform
