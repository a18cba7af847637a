// IndexBuffer: a GL buffer of 16- or 32-bit vertex indices, static or dynamic.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/GraphicsResource.h"

namespace Platform {

// Describes a GL index buffer whose element width, count and dynamic flag are set at construction
// and have no setters. The typed SetData overloads turn a span into a byte range and pass it to
// the byte-offset version, so that one does the upload.
enum class IndexElementSize : uint8_t { SixteenBits, ThirtyTwoBits };

class IndexBuffer : public GraphicsResource {
public:
    IndexBuffer(GraphicsDevice& device, IndexElementSize elementSize, int32_t indexCount, bool dynamic);
    ~IndexBuffer() override;

    // Writes bytes at a byte offset; a range outside the buffer throws std::out_of_range.
    void SetData(size_t offsetInBytes, const void* data, size_t bytes,
                 SetDataOptions options = SetDataOptions::None);
    // Replaces indices from the start of the buffer and expects a SixteenBits one: three indices
    // cover bytes 0 to 5.
    void SetData(std::span<const uint16_t> indices, SetDataOptions options = SetDataOptions::None) {
        SetData(0, indices.data(), indices.size_bytes(), options);
    }
    void SetData(std::span<const uint32_t> indices, SetDataOptions options = SetDataOptions::None) {
        SetData(0, indices.data(), indices.size_bytes(), options);
    }

    IndexElementSize ElementSize() const { return elementSize_; }
    // Also sizes the buffer: 6 indices take 12 bytes at 16 bits and 24 at 32.
    int32_t BytesPerIndex() const { return elementSize_ == IndexElementSize::SixteenBits ? 2 : 4; }
    int32_t IndexCount() const { return indexCount_; }
    bool IsDynamic() const { return dynamic_; }
    // Zero once disposed.
    unsigned Handle() const { return handle_; }

protected:
    void ReleaseNative() override;

private:
    IndexElementSize elementSize_;
    int32_t indexCount_;
    bool dynamic_;
    unsigned handle_ = 0;
};

} // namespace Platform
