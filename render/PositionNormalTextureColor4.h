// PositionNormalTextureColor4: the 48-byte vertex of every sprite and mesh quad, and its declaration.
#pragma once

#include "platform/Vector3.h"
#include "platform/VertexDeclaration.h"

struct PositionNormalTextureColor4 {
    Platform::Vector3 position;
    Platform::Vector3 normal;
    Platform::Vector3 textureCoordinate;
    // Hue index, hue mode, alpha (above 1: alpha - 1 with the circle of transparency).
    Platform::Vector3 hue;

    static constexpr int32_t SizeInBytes = 48;
    static const Platform::VertexDeclaration& VertexDeclaration();
};

static_assert(sizeof(PositionNormalTextureColor4) == PositionNormalTextureColor4::SizeInBytes);
