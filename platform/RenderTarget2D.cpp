// RenderTarget2D: the framebuffer over the texture and its depth-stencil renderbuffer.
#include "platform/RenderTarget2D.h"

#include <epoxy/gl.h>

#include <stdexcept>

#include "platform/GraphicsDevice.h"

namespace Platform {

namespace {
// Builds a framebuffer around the texture that the Texture2D base has already allocated, adding a
// depth renderbuffer of the same size when a format is asked for. The constructor checks the
// result and then calls the device's RebindTarget, since it has changed the framebuffer binding.
// Teardown goes through ReleaseNative, which drops the framebuffer and renderbuffer before the
// base's texture. This helper yields 0 for None, a format the constructor filters out first.
GLenum DepthInternalFormat(DepthFormat format) {
    switch (format) {
    case DepthFormat::Depth16:
        return GL_DEPTH_COMPONENT16;
    case DepthFormat::Depth24:
        return GL_DEPTH_COMPONENT24;
    case DepthFormat::Depth24Stencil8:
        return GL_DEPTH24_STENCIL8;
    case DepthFormat::None:
        break;
    }
    return 0;
}
} // namespace

RenderTarget2D::RenderTarget2D(GraphicsDevice& device, int32_t width, int32_t height, DepthFormat depthFormat,
                               RenderTargetUsage usage)
    : Texture2D(device, width, height), depthFormat_(depthFormat), usage_(usage) {
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    framebuffer_ = fbo;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, Handle(), 0);
    if (depthFormat != DepthFormat::None) {
        GLuint rb = 0;
        glGenRenderbuffers(1, &rb);
        depthBuffer_ = rb;
        glBindRenderbuffer(GL_RENDERBUFFER, rb);
        glRenderbufferStorage(GL_RENDERBUFFER, DepthInternalFormat(depthFormat), width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        const GLenum attachment =
            depthFormat == DepthFormat::Depth24Stencil8 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, rb);
    }
    // Must be read while the new framebuffer is still bound, so it comes before RebindTarget.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    device.RebindTarget();
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // A throwing constructor never runs ~RenderTarget2D, so the GL objects made above have to
        // be released first.
        Dispose();
        throw std::runtime_error("Platform: render target framebuffer incomplete");
    }
}

RenderTarget2D::~RenderTarget2D() {
    // Needed at this level because a virtual call made during ~Texture2D no longer reaches this
    // class's ReleaseNative.
    Dispose();
}

void RenderTarget2D::ReleaseNative() {
    GLuint fbo = framebuffer_;
    glDeleteFramebuffers(1, &fbo);
    framebuffer_ = 0;
    if (depthBuffer_ != 0) {
        GLuint rb = depthBuffer_;
        glDeleteRenderbuffers(1, &rb);
        depthBuffer_ = 0;
    }
    Texture2D::ReleaseNative();
}

} // namespace Platform
