// PositionNormalTextureColor4: the vertex declaration, built once from the four elements.
#include "render/PositionNormalTextureColor4.h"

#include <cstddef>

using Platform::VertexElementFormat;
using Platform::VertexElementUsage;

// Describes the vertex to the device as four three-float elements, with the hue travelling as a
// second texture coordinate set (index 1). Offsets come from the struct itself, so they follow a
// reordering of its fields. The declaration is built on the first call and shared by reference
// afterwards.
const Platform::VertexDeclaration& PositionNormalTextureColor4::VertexDeclaration() {
    static const Platform::VertexDeclaration declaration({
        {int32_t(offsetof(PositionNormalTextureColor4, position)), VertexElementFormat::Vector3,
         VertexElementUsage::Position, 0},
        {int32_t(offsetof(PositionNormalTextureColor4, normal)), VertexElementFormat::Vector3,
         VertexElementUsage::Normal, 0},
        {int32_t(offsetof(PositionNormalTextureColor4, textureCoordinate)), VertexElementFormat::Vector3,
         VertexElementUsage::TextureCoordinate, 0},
        {int32_t(offsetof(PositionNormalTextureColor4, hue)), VertexElementFormat::Vector3,
         VertexElementUsage::TextureCoordinate, 1},
    });
    return declaration;
}
