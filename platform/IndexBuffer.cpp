// IndexBuffer: creation, upload and release of the GL buffer.
#include "platform/IndexBuffer.h"

#include <stdexcept>

#include "platform/internal/GlBuffer.h"

namespace Platform {

// Owns one GL buffer whose byte size follows from index count and width; SetData fills ranges of
// it and Dispose frees it.
IndexBuffer::IndexBuffer(GraphicsDevice& device, IndexElementSize elementSize, int32_t indexCount,
                         bool dynamic)
    : GraphicsResource(device), elementSize_(elementSize), indexCount_(indexCount), dynamic_(dynamic) {
    // The base has already registered the object; a throw here runs the base destructor, which
    // unregisters it.
    if (indexCount <= 0) {
        throw std::invalid_argument("Platform: index buffer needs a positive size");
    }
    handle_ = Internal::CreateGlBuffer(size_t(indexCount) * size_t(BytesPerIndex()), dynamic);
}

IndexBuffer::~IndexBuffer() {
    Dispose();
}

void IndexBuffer::SetData(size_t offsetInBytes, const void* data, size_t bytes, SetDataOptions options) {
    // Called for its check alone: after disposal it throws std::logic_error before the zeroed
    // handle is used.
    LiveDevice();
    Internal::UploadGlBuffer(handle_, size_t(indexCount_) * size_t(BytesPerIndex()), dynamic_, offsetInBytes,
                             data, bytes, options);
}

void IndexBuffer::ReleaseNative() {
    Internal::DeleteGlBuffer(handle_);
    handle_ = 0;
}

} // namespace Platform
