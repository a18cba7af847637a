// GlBuffer: buffer creation and upload shared by the vertex and index buffers (GL inside platform/ only).
#pragma once

#include <cstddef>

#include "platform/GraphicsResource.h"

namespace Platform::Internal {

unsigned CreateGlBuffer(size_t size, bool dynamic);
void UploadGlBuffer(unsigned handle, size_t bufferSize, bool dynamic, size_t offset, const void* data,
                    size_t bytes, SetDataOptions options);
void DeleteGlBuffer(unsigned handle);

} // namespace Platform::Internal
