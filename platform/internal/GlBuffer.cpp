// GlBuffer: uploads go through the copy-write binding so that no vertex array state changes.
#include "platform/internal/GlBuffer.h"

#include <epoxy/gl.h>

#include <stdexcept>

namespace Platform::Internal {

unsigned CreateGlBuffer(size_t size, bool dynamic) {
    GLuint handle = 0;
    glGenBuffers(1, &handle);
    glBindBuffer(GL_COPY_WRITE_BUFFER, handle);
    glBufferData(GL_COPY_WRITE_BUFFER, GLsizeiptr(size), nullptr, dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    return handle;
}

void UploadGlBuffer(unsigned handle, size_t bufferSize, bool dynamic, size_t offset, const void* data,
                    size_t bytes, SetDataOptions options) {
    if (offset > bufferSize || bytes > bufferSize - offset) {
        throw std::out_of_range("Platform: buffer upload outside the buffer");
    }
    if (bytes == 0) {
        return;
    }
    glBindBuffer(GL_COPY_WRITE_BUFFER, handle);
    if (options == SetDataOptions::Discard) {
        // Orphan the old storage: draws still reading it keep theirs.
        glBufferData(GL_COPY_WRITE_BUFFER, GLsizeiptr(bufferSize), nullptr,
                     dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    }
    glBufferSubData(GL_COPY_WRITE_BUFFER, GLintptr(offset), GLsizeiptr(bytes), data);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
}

void DeleteGlBuffer(unsigned handle) {
    GLuint h = handle;
    glDeleteBuffers(1, &h);
}

} // namespace Platform::Internal
