// VertexBuffer: a GL buffer of vertices of one declaration, static or dynamic.
#pragma once

#include <cstddef>
#include <span>

#include "platform/GraphicsResource.h"
#include "platform/VertexDeclaration.h"

namespace Platform {

class VertexBuffer : public GraphicsResource {
public:
    VertexBuffer(GraphicsDevice& device, VertexDeclaration declaration, int32_t vertexCount, bool dynamic);
    ~VertexBuffer() override;

    // Writes bytes at a byte offset; a range outside the buffer throws std::out_of_range.
    void SetData(size_t offsetInBytes, const void* data, size_t bytes,
                 SetDataOptions options = SetDataOptions::None);
    template <class T>
    void SetData(std::span<const T> vertices, SetDataOptions options = SetDataOptions::None) {
        SetData(0, vertices.data(), vertices.size_bytes(), options);
    }

    const VertexDeclaration& Declaration() const { return declaration_; }
    int32_t VertexCount() const { return vertexCount_; }
    bool IsDynamic() const { return dynamic_; }
    size_t SizeInBytes() const { return size_t(vertexCount_) * size_t(declaration_.Stride()); }
    unsigned Handle() const { return handle_; }

protected:
    void ReleaseNative() override;

private:
    VertexDeclaration declaration_;
    int32_t vertexCount_;
    bool dynamic_;
    unsigned handle_ = 0;
};

} // namespace Platform
