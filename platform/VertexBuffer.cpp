// VertexBuffer: creation, upload and release of the GL buffer.
#include "platform/VertexBuffer.h"

#include <stdexcept>

#include "platform/internal/GlBuffer.h"

namespace Platform {

// Ties a GL buffer to a vertex layout and count chosen at construction, leaving the GL calls to
// the shared buffer helpers. SetData hands them the total size and the same dynamic flag used at
// creation, along with the byte range to write.
VertexBuffer::VertexBuffer(GraphicsDevice& device, VertexDeclaration declaration, int32_t vertexCount,
                           bool dynamic)
    : GraphicsResource(device), declaration_(std::move(declaration)), vertexCount_(vertexCount),
      dynamic_(dynamic) {
    // Tests the member, because the declaration parameter has already been moved from.
    if (vertexCount <= 0 || declaration_.Stride() <= 0) {
        throw std::invalid_argument("Platform: vertex buffer needs a positive size");
    }
    handle_ = Internal::CreateGlBuffer(SizeInBytes(), dynamic);
}

VertexBuffer::~VertexBuffer() {
    Dispose();
}

void VertexBuffer::SetData(size_t offsetInBytes, const void* data, size_t bytes, SetDataOptions options) {
    LiveDevice();
    Internal::UploadGlBuffer(handle_, SizeInBytes(), dynamic_, offsetInBytes, data, bytes, options);
}

void VertexBuffer::ReleaseNative() {
    Internal::DeleteGlBuffer(handle_);
    handle_ = 0;
}

} // namespace Platform
