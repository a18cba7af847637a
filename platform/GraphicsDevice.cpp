// GraphicsDevice: GL context, lazily applied state, draws, read-back and presentation.
#include "platform/GraphicsDevice.h"

#include <SDL.h>
#include <epoxy/gl.h>

#if defined(__linux__)
#include <dlfcn.h>
#include <link.h>
#endif

#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/GameWindow.h"
#include "platform/IndexBuffer.h"
#include "platform/RenderTarget2D.h"
#include "platform/VertexBuffer.h"

namespace Platform {

namespace {

// Uploads bind textures here, a unit that drawing never uses.
constexpr int ScratchUnit = 7;

// Turns a blend factor into its GL name. The return after the switch serves values outside the
// enumerators, which a cast could produce; GL_ONE leaves the term unscaled.
GLenum GlBlend(Blend b) {
    switch (b) {
    case Blend::One:
        return GL_ONE;
    case Blend::Zero:
        return GL_ZERO;
    case Blend::SourceColor:
        return GL_SRC_COLOR;
    case Blend::InverseSourceColor:
        return GL_ONE_MINUS_SRC_COLOR;
    case Blend::SourceAlpha:
        return GL_SRC_ALPHA;
    case Blend::InverseSourceAlpha:
        return GL_ONE_MINUS_SRC_ALPHA;
    case Blend::DestinationColor:
        return GL_DST_COLOR;
    case Blend::InverseDestinationColor:
        return GL_ONE_MINUS_DST_COLOR;
    case Blend::DestinationAlpha:
        return GL_DST_ALPHA;
    case Blend::InverseDestinationAlpha:
        return GL_ONE_MINUS_DST_ALPHA;
    case Blend::BlendFactor:
        return GL_CONSTANT_COLOR;
    case Blend::InverseBlendFactor:
        return GL_ONE_MINUS_CONSTANT_COLOR;
    case Blend::SourceAlphaSaturation:
        return GL_SRC_ALPHA_SATURATE;
    }
    return GL_ONE;
}

// GL ignores the blend factors for GL_MAX and GL_MIN, so with those two only the equation matters.
GLenum GlBlendFunction(BlendFunction f) {
    switch (f) {
    case BlendFunction::Add:
        return GL_FUNC_ADD;
    case BlendFunction::Subtract:
        return GL_FUNC_SUBTRACT;
    case BlendFunction::ReverseSubtract:
        return GL_FUNC_REVERSE_SUBTRACT;
    case BlendFunction::Max:
        return GL_MAX;
    case BlendFunction::Min:
        return GL_MIN;
    }
    return GL_FUNC_ADD;
}

GLenum GlCompare(CompareFunction f) {
    switch (f) {
    case CompareFunction::Always:
        return GL_ALWAYS;
    case CompareFunction::Never:
        return GL_NEVER;
    case CompareFunction::Less:
        return GL_LESS;
    case CompareFunction::LessEqual:
        return GL_LEQUAL;
    case CompareFunction::Equal:
        return GL_EQUAL;
    case CompareFunction::GreaterEqual:
        return GL_GEQUAL;
    case CompareFunction::Greater:
        return GL_GREATER;
    case CompareFunction::NotEqual:
        return GL_NOTEQUAL;
    }
    return GL_ALWAYS;
}

// The names cross over here: plain Increment and Decrement wrap round (255 goes to 0 in an 8-bit
// stencil), while the Saturation forms map to GL_INCR and GL_DECR, which stop at the ends of the
// range.
GLenum GlStencilOp(StencilOperation op) {
    switch (op) {
    case StencilOperation::Keep:
        return GL_KEEP;
    case StencilOperation::Zero:
        return GL_ZERO;
    case StencilOperation::Replace:
        return GL_REPLACE;
    case StencilOperation::Increment:
        return GL_INCR_WRAP;
    case StencilOperation::Decrement:
        return GL_DECR_WRAP;
    case StencilOperation::IncrementSaturation:
        return GL_INCR;
    case StencilOperation::DecrementSaturation:
        return GL_DECR;
    case StencilOperation::Invert:
        return GL_INVERT;
    }
    return GL_KEEP;
}

GLenum GlAddress(TextureAddressMode m) {
    switch (m) {
    case TextureAddressMode::Clamp:
        return GL_CLAMP_TO_EDGE;
    case TextureAddressMode::Wrap:
        return GL_REPEAT;
    case TextureAddressMode::Mirror:
        return GL_MIRRORED_REPEAT;
    }
    return GL_CLAMP_TO_EDGE;
}

// Packs the four fields into 4 bits each, filter lowest, so equal states give equal keys. Filter 1
// with addresses 1, 2 and 0 gives 0x211. Each enum value must stay below 16, or it would spill
// into its neighbour and two different states could share one sampler object. A field added to the
// sampler state needs its own bits here.
uint32_t SamplerKey(const SamplerState& s) {
    return uint32_t(s.filter) | uint32_t(s.addressU) << 4 | uint32_t(s.addressV) << 8 |
           uint32_t(s.addressW) << 12;
}

// How one vertex element is laid out for GL. The type and normalized flag together also decide
// whether ApplyDrawState feeds the shader floats or integers.
struct AttributeFormat {
    GLint components;
    GLenum type;
    GLboolean normalized;
};

// Color is normalized, so a byte of 255 reaches the shader as 1.0. Byte4, Short2 and Short4 are
// not, and ApplyDrawState passes them as true integers, so the shader input must be of an integer
// type.
AttributeFormat GlAttribute(VertexElementFormat f) {
    switch (f) {
    case VertexElementFormat::Single:
        return {1, GL_FLOAT, GL_FALSE};
    case VertexElementFormat::Vector2:
        return {2, GL_FLOAT, GL_FALSE};
    case VertexElementFormat::Vector3:
        return {3, GL_FLOAT, GL_FALSE};
    case VertexElementFormat::Vector4:
        return {4, GL_FLOAT, GL_FALSE};
    case VertexElementFormat::Color:
        return {4, GL_UNSIGNED_BYTE, GL_TRUE};
    case VertexElementFormat::Byte4:
        return {4, GL_UNSIGNED_BYTE, GL_FALSE};
    case VertexElementFormat::Short2:
        return {2, GL_SHORT, GL_FALSE};
    case VertexElementFormat::Short4:
        return {4, GL_SHORT, GL_FALSE};
    }
    return {4, GL_FLOAT, GL_FALSE};
}

// Keeps every library loaded so far (the GL driver among them) mapped until the process
// ends: a later device would load the driver again, and the driver does not free everything
// on unload, which the leak checker could then not trace to it.
void PinLoadedLibraries() {
#if defined(__linux__)
    // Only the first call in the process walks the libraries; anything loaded after it is not
    // pinned.
    static bool pinned = false;
    if (pinned) {
        return;
    }
    pinned = true;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            // An empty name, which the main program has, gives dlopen nothing to look up.
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
                // RTLD_NOLOAD makes dlopen return a handle only for a library that is already
                // mapped, and RTLD_NODELETE marks that library as staying mapped. The dlclose then
                // gives back just the reference taken here; the mark remains.
                if (void* handle = dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE)) {
                    dlclose(handle);
                }
            }
            // Zero tells dl_iterate_phdr to go on to the next library.
            return 0;
        },
        nullptr);
#endif
}

} // namespace

// Holds the wanted state next to a record of what GL was last given. Most setters change only the
// wanted side, and ApplyDrawState compares the two before a draw. Code that changes GL directly
// must reset the matching applied field, or a later draw will skip a call it needs.
struct GraphicsDevice::Impl {
    // Not owned: the window must outlive the device, as the destructor still makes the context
    // current on it.
    GameWindow* window = nullptr;
    SDL_GLContext context = nullptr;
    PresentationParameters parameters;
    // Frames are drawn into this target, not into the window; Present copies it across.
    std::unique_ptr<RenderTarget2D> backBuffer;
    // Null means the back buffer is the target; CurrentTarget resolves this.
    RenderTarget2D* target = nullptr;

    Viewport viewport;
    Rectangle scissor;
    Color blendFactor = Color::White();
    Platform::BlendState blend = BlendState::Opaque();
    Platform::DepthStencilState depthStencil = DepthStencilState::Default();
    Platform::RasterizerState rasterizer = RasterizerState::CullCounterClockwise();
    std::array<Platform::SamplerState, TextureSlots> samplers;
    // Borrowed pointers, as are the vertex and index buffers. Forget clears them when a resource
    // goes.
    std::array<const Texture2D*, TextureSlots> textures{};
    const VertexBuffer* vertexBuffer = nullptr;
    const IndexBuffer* indexBuffer = nullptr;

    // What GL holds now; empty means unknown, so the next draw sets it.
    std::optional<Platform::BlendState> appliedBlend;
    std::optional<Color> appliedBlendFactor;
    std::optional<Platform::DepthStencilState> appliedDepthStencil;
    std::optional<Platform::RasterizerState> appliedRasterizer;
    // GL names bound per unit. Zero matches a new context, and Forget writes all ones to force a
    // new bind.
    std::array<GLuint, TextureSlots> appliedTextures{};
    std::array<GLuint, TextureSlots> appliedSamplers{};
    const VertexBuffer* appliedVertexBuffer = nullptr;
    GLuint appliedVertexHandle = 0;
    GLuint appliedIndexHandle = 0;
    // Bit n is set while attribute location n is enabled in the vertex array object.
    uint32_t enabledAttributes = 0;

    GLuint vao = 0;
    GLuint readFramebuffer = 0;
    // The program in use, or 0 for none, in which case draws throw.
    GLuint program = 0;
    std::unordered_map<uint32_t, GLuint> samplerObjects;
    // Not owned; the resources enter and leave through Register and Unregister.
    std::unordered_set<GraphicsResource*> resources;
    int32_t drawCalls = 0;
    bool pixelsSkipped = false;

    // Returns the GL sampler for a state, creating it on first use. Samplers stay cached until the
    // device is destroyed, so their number is bounded by the distinct states used.
    GLuint SamplerObject(const Platform::SamplerState& s) {
        const uint32_t key = SamplerKey(s);
        auto it = samplerObjects.find(key);
        if (it != samplerObjects.end()) {
            return it->second;
        }
        GLuint sampler = 0;
        glGenSamplers(1, &sampler);
        // Neither filter looks at mipmaps, so minified textures are sampled from their base level.
        // Any filter other than Point becomes linear.
        const GLint filter = s.filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, filter);
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, filter);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GLint(GlAddress(s.addressU)));
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GLint(GlAddress(s.addressV)));
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_R, GLint(GlAddress(s.addressW)));
        samplerObjects.emplace(key, sampler);
        return sampler;
    }

    RenderTarget2D& CurrentTarget() const { return target != nullptr ? *target : *backBuffer; }

    // For use after GL's masks, tests or scissor were changed by hand: the next draw sends these
    // three groups again. The blend factor is left out because only ApplyDrawState changes it in
    // GL.
    void InvalidateFixedState() {
        appliedBlend.reset();
        appliedDepthStencil.reset();
        appliedRasterizer.reset();
    }
};

GraphicsDevice::GraphicsDevice(GameWindow& window, const PresentationParameters& parameters)
    : impl_(std::make_unique<Impl>()) {
    impl_->window = &window;
    impl_->context = SDL_GL_CreateContext(window.Native());
    if (impl_->context == nullptr) {
        throw std::runtime_error(std::string("Platform: could not create an OpenGL 3.3 core context: ") +
                                 SDL_GetError());
    }
    // Epoxy reports major times ten plus minor, so 3.3 reads as 33. It asks the current context,
    // which SDL_GL_CreateContext has just made current.
    if (epoxy_gl_version() < 33) {
        // The destructor does not run when a constructor throws, so the context is deleted here.
        SDL_GL_DeleteContext(impl_->context);
        throw std::runtime_error("Platform: OpenGL 3.3 is not available");
    }
    // Comes after the context exists, since the GL driver is loaded by then and must be among the
    // pinned libraries.
    PinLoadedLibraries();
    SDL_GL_SetSwapInterval(parameters.synchronizeWithVerticalRetrace ? 1 : 0);
    // A core profile context cannot draw without a vertex array object. This single one stays
    // bound for the device's life and holds the attribute layout and the index buffer binding.
    glGenVertexArrays(1, &impl_->vao);
    glBindVertexArray(impl_->vao);
    glGenFramebuffers(1, &impl_->readFramebuffer);
    // Our targets are drawn with y flipped (rows top first), which turns GL's winding round.
    glFrontFace(GL_CCW);
    // Rows of 4-byte pixels always meet this alignment, so ReadTexture writes them without
    // padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Creates the back buffer and sets the first target, viewport and scissor. The vertex array
    // and read framebuffer are made before it.
    Reset(parameters);
}

GraphicsDevice::~GraphicsDevice() {
    // Another game's context, current as this one goes, is current again afterwards.
    SDL_Window* otherWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext otherContext = SDL_GL_GetCurrentContext();
    // The GL deletions below act on whichever context is current, so it must be this one.
    SDL_GL_MakeCurrent(impl_->window->Native(), impl_->context);
    // With no target set, Forget has no reason to call SetRenderTarget for a target disposed
    // below. The loop then takes the first element afresh each round, because disposal is expected
    // to remove it from the set; it ends only when the set is empty.
    impl_->target = nullptr;
    // Whatever the owners still hold is disposed here, while the context lives.
    while (!impl_->resources.empty()) {
        (*impl_->resources.begin())->Dispose();
    }
    for (auto& [key, sampler] : impl_->samplerObjects) {
        glDeleteSamplers(1, &sampler);
    }
    impl_->backBuffer.reset();
    glDeleteFramebuffers(1, &impl_->readFramebuffer);
    glDeleteVertexArrays(1, &impl_->vao);
    SDL_GL_DeleteContext(impl_->context);
    // Nothing is restored if no context was current before, or if it was the one just deleted.
    if (otherContext != nullptr && otherContext != impl_->context)
        SDL_GL_MakeCurrent(otherWindow, otherContext);
}

const PresentationParameters& GraphicsDevice::Presentation() const {
    return impl_->parameters;
}

// Applies new presentation settings, and rebuilds the back buffer only when its size or depth
// format changes. Throws before touching anything if a dimension is zero or negative. A rebuilt
// back buffer starts without the old picture.
void GraphicsDevice::Reset(const PresentationParameters& parameters) {
    if (parameters.backBufferWidth <= 0 || parameters.backBufferHeight <= 0) {
        throw std::invalid_argument("Platform: back buffer size must be positive");
    }
    const PresentationParameters& old = impl_->parameters;
    if (impl_->backBuffer == nullptr || old.backBufferWidth != parameters.backBufferWidth ||
        old.backBufferHeight != parameters.backBufferHeight ||
        old.depthStencilFormat != parameters.depthStencilFormat) {
        // Made before the old one goes, so a size the device refuses leaves it as it was.
        auto backBuffer =
            std::make_unique<RenderTarget2D>(*this, parameters.backBufferWidth, parameters.backBufferHeight,
                                             parameters.depthStencilFormat, parameters.renderTargetUsage);
        impl_->backBuffer = std::move(backBuffer);
    }
    // Must follow the comparison above, as old refers to this same object.
    impl_->parameters = parameters;
    SDL_GL_SetSwapInterval(parameters.synchronizeWithVerticalRetrace ? 1 : 0);
    // Binds the possibly new back buffer and resets viewport and scissor to cover it, even when
    // the size is unchanged. A render target set by the caller stays in place with its own
    // viewport.
    if (impl_->target == nullptr) {
        SetRenderTarget(nullptr);
    }
}

const Viewport& GraphicsDevice::GetViewport() const {
    return impl_->viewport;
}

// Goes to GL at once, unlike the blend, depth and rasterizer setters, so the context must be
// current.
void GraphicsDevice::SetViewport(const Viewport& viewport) {
    impl_->viewport = viewport;
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glDepthRange(viewport.minDepth, viewport.maxDepth);
}

const Rectangle& GraphicsDevice::ScissorRectangle() const {
    return impl_->scissor;
}

void GraphicsDevice::SetScissorRectangle(const Rectangle& rect) {
    impl_->scissor = rect;
    // GL rejects negative sizes, so they are sent as 0, while the getter still returns the
    // rectangle as given. With pixels skipped this replaces the empty scissor, which the next draw
    // puts back.
    glScissor(rect.x, rect.y, rect.width < 0 ? 0 : rect.width, rect.height < 0 ? 0 : rect.height);
}

Color GraphicsDevice::BlendFactor() const {
    return impl_->blendFactor;
}

void GraphicsDevice::SetBlendFactor(Color factor) {
    impl_->blendFactor = factor;
}

const BlendState& GraphicsDevice::BlendState() const {
    return impl_->blend;
}

// Also overwrites the blend factor with the state's own, so a separate SetBlendFactor must come
// after this call to have effect.
void GraphicsDevice::SetBlendState(const Platform::BlendState& state) {
    impl_->blend = state;
    impl_->blendFactor = state.blendFactor;
}

const DepthStencilState& GraphicsDevice::DepthStencilState() const {
    return impl_->depthStencil;
}

void GraphicsDevice::SetDepthStencilState(const Platform::DepthStencilState& state) {
    impl_->depthStencil = state;
}

const RasterizerState& GraphicsDevice::RasterizerState() const {
    return impl_->rasterizer;
}

void GraphicsDevice::SetRasterizerState(const Platform::RasterizerState& state) {
    impl_->rasterizer = state;
}

const SamplerState& GraphicsDevice::SamplerState(int slot) const {
    return impl_->samplers.at(size_t(slot));
}

void GraphicsDevice::SetSamplerState(int slot, const Platform::SamplerState& state) {
    // at() throws std::out_of_range for a bad slot; a negative one turns into a huge size_t and is
    // caught too.
    impl_->samplers.at(size_t(slot)) = state;
}

const Texture2D* GraphicsDevice::Texture(int slot) const {
    return impl_->textures.at(size_t(slot));
}

void GraphicsDevice::SetTexture(int slot, const Texture2D* texture) {
    // A disposed texture counts as none, so ApplyDrawState does not bind a dead handle.
    impl_->textures.at(size_t(slot)) = texture != nullptr && !texture->IsDisposed() ? texture : nullptr;
}

// Switches drawing to the target, or to the back buffer for null or a disposed target. The
// viewport and scissor are reset to the whole target each time, so custom ones must be set after
// this call.
void GraphicsDevice::SetRenderTarget(RenderTarget2D* target) {
    if (target != nullptr && target->IsDisposed()) {
        target = nullptr;
    }
    impl_->target = target;
    RenderTarget2D& current = impl_->CurrentTarget();
    glBindFramebuffer(GL_FRAMEBUFFER, current.FramebufferHandle());
    SetViewport(Viewport{0, 0, current.Width(), current.Height(), 0, 1});
    SetScissorRectangle(current.Bounds());
}

RenderTarget2D* GraphicsDevice::RenderTarget() const {
    return impl_->target;
}

void GraphicsDevice::Clear(Color color) {
    // Depth goes to 1, the far end of the range, and stencil to 0. Parts the target does not have
    // are dropped by the overload below.
    Clear(ClearTarget | ClearDepthBuffer | ClearStencil, color, 1.0f, 0);
}

void GraphicsDevice::Clear(uint8_t options, Color color, float depth, int32_t stencil) {
    // A clear covers the whole target, whatever the scissor and write masks say.
    SkipOrCoverAll();
    GLbitfield mask = 0;
    if ((options & ClearTarget) != 0) {
        // glClear obeys the write masks, so each part to be cleared first has its mask opened.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    // Depth and stencil are cleared only if the current target has them: a target without a depth
    // format ignores both flags, and only Depth24Stencil8 takes the stencil one.
    const DepthFormat depthFormat = impl_->CurrentTarget().DepthStencilFormat();
    if ((options & ClearDepthBuffer) != 0 && depthFormat != DepthFormat::None) {
        glDepthMask(GL_TRUE);
        glClearDepth(depth);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if ((options & ClearStencil) != 0 && depthFormat == DepthFormat::Depth24Stencil8) {
        glStencilMask(~0u);
        glClearStencil(stencil);
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    if (mask != 0) {
        glClear(mask);
    }
    // The masks and scissor test no longer match the applied records, so the next draw must set
    // them again.
    impl_->InvalidateFixedState();
}

void GraphicsDevice::SetVertexBuffer(const VertexBuffer* buffer) {
    impl_->vertexBuffer = buffer != nullptr && !buffer->IsDisposed() ? buffer : nullptr;
}

const VertexBuffer* GraphicsDevice::GetVertexBuffer() const {
    return impl_->vertexBuffer;
}

void GraphicsDevice::SetIndexBuffer(const IndexBuffer* buffer) {
    impl_->indexBuffer = buffer != nullptr && !buffer->IsDisposed() ? buffer : nullptr;
}

const IndexBuffer* GraphicsDevice::Indices() const {
    return impl_->indexBuffer;
}

// Brings GL in line with the wanted state, sending only what differs from the applied records. The
// vertex and index buffers must not be null; DrawIndexedPrimitives checks that first.
void GraphicsDevice::ApplyDrawState() {
    Impl& d = *impl_;
    const Platform::BlendState& b = d.blend;
    if (!d.appliedBlend || !(*d.appliedBlend == b)) {
        // One times source plus zero times destination is the source itself, so blending can be
        // switched off with the same result. All six settings must match.
        const bool opaque = b.colorSourceBlend == Blend::One && b.colorDestinationBlend == Blend::Zero &&
                            b.alphaSourceBlend == Blend::One && b.alphaDestinationBlend == Blend::Zero &&
                            b.colorBlendFunction == BlendFunction::Add &&
                            b.alphaBlendFunction == BlendFunction::Add;
        if (opaque) {
            glDisable(GL_BLEND);
        } else {
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GlBlend(b.colorSourceBlend), GlBlend(b.colorDestinationBlend),
                                GlBlend(b.alphaSourceBlend), GlBlend(b.alphaDestinationBlend));
            glBlendEquationSeparate(GlBlendFunction(b.colorBlendFunction),
                                    GlBlendFunction(b.alphaBlendFunction));
        }
        // The write mask holds with blending off too, so it is set for both branches.
        glColorMask(
            (b.colorWriteChannels & ColorWriteRed) != 0, (b.colorWriteChannels & ColorWriteGreen) != 0,
            (b.colorWriteChannels & ColorWriteBlue) != 0, (b.colorWriteChannels & ColorWriteAlpha) != 0);
        d.appliedBlend = b;
    }
    // Tracked apart from the blend state because SetBlendFactor can change it alone.
    if (!d.appliedBlendFactor || !(*d.appliedBlendFactor == d.blendFactor)) {
        const Color f = d.blendFactor;
        glBlendColor(f.r / 255.0f, f.g / 255.0f, f.b / 255.0f, f.a / 255.0f);
        d.appliedBlendFactor = f;
    }
    const Platform::DepthStencilState& ds = d.depthStencil;
    if (!d.appliedDepthStencil || !(*d.appliedDepthStencil == ds)) {
        if (ds.depthBufferEnable) {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GlCompare(ds.depthBufferFunction));
        } else {
            glDisable(GL_DEPTH_TEST);
        }
        // With the depth test disabled GL writes no depth, whatever this mask says.
        glDepthMask(ds.depthBufferWriteEnable ? GL_TRUE : GL_FALSE);
        if (ds.stencilEnable) {
            glEnable(GL_STENCIL_TEST);
            glStencilFunc(GlCompare(ds.stencilFunction), ds.referenceStencil, GLuint(ds.stencilMask));
            glStencilOp(GlStencilOp(ds.stencilFail), GlStencilOp(ds.stencilDepthBufferFail),
                        GlStencilOp(ds.stencilPass));
            glStencilMask(GLuint(ds.stencilWriteMask));
        } else {
            glDisable(GL_STENCIL_TEST);
        }
        d.appliedDepthStencil = ds;
    }
    const Platform::RasterizerState& rs = d.rasterizer;
    if (!d.appliedRasterizer || !(*d.appliedRasterizer == rs)) {
        // Drawing is flipped vertically, so a face clockwise in the picture is anticlockwise to GL.
        if (rs.cullMode == CullMode::None) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            // GL counts anticlockwise faces as front. A face that is counter-clockwise in the
            // picture is clockwise to GL, hence back, so culling it means GL_BACK.
            glCullFace(rs.cullMode == CullMode::CullCounterClockwiseFace ? GL_BACK : GL_FRONT);
        }
        glPolygonMode(GL_FRONT_AND_BACK, rs.fillMode == FillMode::Solid ? GL_FILL : GL_LINE);
        if (rs.scissorTestEnable) {
            glEnable(GL_SCISSOR_TEST);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // glPolygonOffset takes the slope factor first and the constant bias second. The enable
        // covers filled polygons only, so wireframe is not offset.
        if (rs.depthBias != 0 || rs.slopeScaleDepthBias != 0) {
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(rs.slopeScaleDepthBias, rs.depthBias);
        } else {
            glDisable(GL_POLYGON_OFFSET_FILL);
        }
        d.appliedRasterizer = rs;
    }
    // Runs after the rasterizer block, which may have just disabled the scissor test. It repeats
    // for every draw because SetScissorRectangle may have replaced the empty box in between.
    if (d.pixelsSkipped)
        SkipOrCoverAll();
    for (int slot = 0; slot < TextureSlots; ++slot) {
        // An empty slot binds texture 0, so nothing from an earlier draw stays bound there.
        const GLuint texture = d.textures[size_t(slot)] != nullptr ? d.textures[size_t(slot)]->Handle() : 0;
        if (d.appliedTextures[size_t(slot)] != texture) {
            glActiveTexture(GLenum(GL_TEXTURE0 + slot));
            glBindTexture(GL_TEXTURE_2D, texture);
            d.appliedTextures[size_t(slot)] = texture;
        }
        // A bound sampler object overrides the filter and wrap settings stored in the texture, so
        // one texture can be sampled differently in two slots.
        const GLuint sampler = d.SamplerObject(d.samplers[size_t(slot)]);
        if (d.appliedSamplers[size_t(slot)] != sampler) {
            glBindSampler(GLuint(slot), sampler);
            d.appliedSamplers[size_t(slot)] = sampler;
        }
    }
    // Both pointer and handle are compared: another buffer may bring another layout, and the same
    // buffer object may have a new GL name.
    if (d.vertexBuffer != d.appliedVertexBuffer || d.vertexBuffer->Handle() != d.appliedVertexHandle) {
        // Must precede the attribute calls, as each one records the buffer bound to
        // GL_ARRAY_BUFFER at that moment.
        glBindBuffer(GL_ARRAY_BUFFER, d.vertexBuffer->Handle());
        const VertexDeclaration& decl = d.vertexBuffer->Declaration();
        uint32_t enabled = 0;
        for (const VertexElement& e : decl.Elements()) {
            const int location = VertexDeclaration::AttributeLocation(e.usage, e.usageIndex);
            // A negative location means the element has no attribute to feed, so it is left out.
            if (location < 0) {
                continue;
            }
            const AttributeFormat f = GlAttribute(e.format);
            if (f.type == GL_FLOAT || f.normalized) {
                glVertexAttribPointer(GLuint(location), f.components, f.type, f.normalized, decl.Stride(),
                                      reinterpret_cast<const void*>(intptr_t(e.offset)));
            } else {
                glVertexAttribIPointer(GLuint(location), f.components, f.type, decl.Stride(),
                                       reinterpret_cast<const void*>(intptr_t(e.offset)));
            }
            enabled |= 1u << location;
        }
        // Only the differences are sent. Going from locations 0 and 1 to 0 and 2 enables 2,
        // disables 1 and leaves 0 alone. An array left enabled would go on reading from the
        // earlier buffer.
        for (int location = 0; location < VertexDeclaration::MaxAttributes; ++location) {
            const uint32_t bit = 1u << location;
            if ((enabled & bit) != 0 && (d.enabledAttributes & bit) == 0) {
                glEnableVertexAttribArray(GLuint(location));
            } else if ((enabled & bit) == 0 && (d.enabledAttributes & bit) != 0) {
                glDisableVertexAttribArray(GLuint(location));
            }
        }
        d.enabledAttributes = enabled;
        d.appliedVertexBuffer = d.vertexBuffer;
        d.appliedVertexHandle = d.vertexBuffer->Handle();
    }
    // This binding belongs to the vertex array object, so the record holds only while that one
    // object stays bound.
    if (d.indexBuffer->Handle() != d.appliedIndexHandle) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d.indexBuffer->Handle());
        d.appliedIndexHandle = d.indexBuffer->Handle();
    }
}

// The two unnamed parameters are ignored. The buffers and program are checked before the count, so
// a draw of zero primitives still throws if one is missing, and otherwise does nothing.
void GraphicsDevice::DrawIndexedPrimitives(PrimitiveType type, int32_t baseVertex, int32_t, int32_t,
                                           int32_t startIndex, int32_t primitiveCount) {
    Impl& d = *impl_;
    if (d.vertexBuffer == nullptr || d.indexBuffer == nullptr || d.program == 0) {
        throw std::logic_error("Platform: draw without vertex buffer, index buffer or effect pass");
    }
    if (primitiveCount <= 0) {
        return;
    }
    GLenum mode = GL_TRIANGLES;
    // Four triangles need 12 indices as a list but 6 as a strip. The 64-bit type keeps tripling a
    // large primitive count from overflowing.
    int64_t count = 0;
    switch (type) {
    case PrimitiveType::TriangleList:
        mode = GL_TRIANGLES;
        count = int64_t(primitiveCount) * 3;
        break;
    case PrimitiveType::TriangleStrip:
        mode = GL_TRIANGLE_STRIP;
        count = int64_t(primitiveCount) + 2;
        break;
    case PrimitiveType::LineList:
        mode = GL_LINES;
        count = int64_t(primitiveCount) * 2;
        break;
    case PrimitiveType::LineStrip:
        mode = GL_LINE_STRIP;
        count = int64_t(primitiveCount) + 1;
        break;
    }
    // Reading up to the exact end is allowed: start 6 with two listed triangles ends at 12, which
    // a buffer of 12 indices passes. The check precedes ApplyDrawState, so a refused draw sends no
    // state to GL.
    if (startIndex < 0 || int64_t(startIndex) + count > d.indexBuffer->IndexCount()) {
        throw std::out_of_range("Platform: draw reads past the index buffer");
    }
    ApplyDrawState();
    const bool shortIndices = d.indexBuffer->ElementSize() == IndexElementSize::SixteenBits;
    // GL wants the start as a byte offset, so index 6 becomes 12 at 2 bytes each. GL adds
    // baseVertex to every index it fetches.
    glDrawElementsBaseVertex(
        mode, GLsizei(count), shortIndices ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(intptr_t(startIndex) * d.indexBuffer->BytesPerIndex()), baseVertex);
    ++d.drawCalls;
}

void GraphicsDevice::GetBackBufferData(std::span<uint32_t> pixels) const {
    impl_->backBuffer->GetData(pixels);
}

void GraphicsDevice::GetBackBufferData(const Rectangle& rect, std::span<uint32_t> pixels) const {
    impl_->backBuffer->GetData(rect, pixels);
}

const RenderTarget2D& GraphicsDevice::BackBuffer() const {
    return *impl_->backBuffer;
}

void GraphicsDevice::MakeCurrent() {
    // Skips the switch when the context is already current. The other methods that call GL do not
    // check, so use this first when several contexts share the thread.
    if (SDL_GL_GetCurrentContext() != impl_->context)
        SDL_GL_MakeCurrent(impl_->window->Native(), impl_->context);
}

// Copies the back buffer to the window, swaps, then returns to the current target, so drawing can
// go on without setting it again.
void GraphicsDevice::Present() {
    Impl& d = *impl_;
    int width = 0, height = 0;
    // In pixels, not window units. If it differs from the back buffer's size, the blit stretches
    // the picture with nearest sampling.
    SDL_GL_GetDrawableSize(d.window->Native(), &width, &height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.backBuffer->FramebufferHandle());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // A blit obeys the scissor test, which would crop the copy. Resetting the rasterizer record
    // makes the next draw restore the test.
    glDisable(GL_SCISSOR_TEST);
    d.appliedRasterizer.reset();
    // The back buffer holds rows top first; the window's rows go bottom first. A skipped frame
    // leaves the window as it was.
    if (!d.pixelsSkipped)
        glBlitFramebuffer(0, 0, d.backBuffer->Width(), d.backBuffer->Height(), 0, height, width, 0,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
    SDL_GL_SwapWindow(d.window->Native());
    // GL_FRAMEBUFFER binds both the read and the draw side, undoing the two separate binds above.
    glBindFramebuffer(GL_FRAMEBUFFER, d.CurrentTarget().FramebufferHandle());
    d.drawCalls = 0;
}

// Counts draws issued since the last Present; refused and empty draws are not included.
int32_t GraphicsDevice::DrawCallCount() const {
    return impl_->drawCalls;
}

// While this is on, draws and clears still run their checks and GL calls but change no pixels.
void GraphicsDevice::SetPixelsSkipped(bool skipped) {
    Impl& d = *impl_;
    if (d.pixelsSkipped == skipped)
        return;
    d.pixelsSkipped = skipped;
    // GL gets the last given scissor back; the next draw sets the test again.
    glScissor(d.scissor.x, d.scissor.y, std::max(d.scissor.width, 0), std::max(d.scissor.height, 0));
    // SkipOrCoverAll may have left the scissor test on without noting it in the rasterizer record,
    // so the record cannot be relied on.
    d.InvalidateFixedState();
}

bool GraphicsDevice::PixelsSkipped() const {
    return impl_->pixelsSkipped;
}

// Changes GL without updating the applied records. A caller must either invalidate them
// afterwards, as Clear does, or call this after the rasterizer state is sent, as ApplyDrawState
// does.
void GraphicsDevice::SkipOrCoverAll() {
    // An empty scissor lets the rasteriser drop every fragment; the state objects do not see it.
    if (impl_->pixelsSkipped) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 0, 0);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

void GraphicsDevice::Register(GraphicsResource* resource) {
    impl_->resources.insert(resource);
}

void GraphicsDevice::Unregister(GraphicsResource* resource) {
    impl_->resources.erase(resource);
}

// Drops every reference to a resource that is going away. It has to run while the object still has
// its full type and handle: the dynamic casts would fail once the derived destructor has finished,
// and the handles are compared below.
void GraphicsDevice::Forget(GraphicsResource* resource) {
    Impl& d = *impl_;
    for (auto& texture : d.textures) {
        if (texture == resource) {
            texture = nullptr;
        }
    }
    if (auto* texture = dynamic_cast<Texture2D*>(resource)) {
        for (size_t slot = 0; slot < d.appliedTextures.size(); ++slot) {
            if (d.appliedTextures[slot] == texture->Handle()) {
                // All ones stands for unknown. GL may give a deleted texture's name to a new one,
                // and an unchanged record would then make the next draw skip the bind.
                d.appliedTextures[slot] = GLuint(~0u);
            }
        }
    }
    if (d.target == resource) {
        // Falls back to the back buffer, which also resets the viewport and scissor.
        SetRenderTarget(nullptr);
    }
    if (d.vertexBuffer == resource) {
        d.vertexBuffer = nullptr;
    }
    // A new buffer could get both the same address and the same GL name, and would then pass for
    // the one already applied.
    if (d.appliedVertexBuffer == resource) {
        d.appliedVertexBuffer = nullptr;
        d.appliedVertexHandle = 0;
    }
    if (d.indexBuffer == resource) {
        d.indexBuffer = nullptr;
    }
    if (auto* indices = dynamic_cast<IndexBuffer*>(resource);
        indices != nullptr && indices->Handle() == d.appliedIndexHandle) {
        d.appliedIndexHandle = 0;
    }
}

// Leaves the scratch unit active. That is harmless to drawing, because ApplyDrawState selects a
// unit before each bind, and the slots' own bindings stay untouched.
void GraphicsDevice::BindScratchTexture(unsigned handle) {
    glActiveTexture(GL_TEXTURE0 + ScratchUnit);
    glBindTexture(GL_TEXTURE_2D, handle);
}

// Reads the pixels through a framebuffer of the device's own, so the texture need not be a render
// target. The out array must hold width times height values; each takes its bytes in red, green,
// blue, alpha order, with rows as the texture stores them.
void GraphicsDevice::ReadTexture(unsigned handle, const Rectangle& rect, uint32_t* out) const {
    Impl& d = *impl_;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.readFramebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, handle, 0);
    glReadPixels(rect.x, rect.y, rect.width, rect.height, GL_RGBA, GL_UNSIGNED_BYTE, out);
    // Detaches the texture, so this framebuffer does not keep it alive after it is deleted.
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, d.CurrentTarget().FramebufferHandle());
}

void GraphicsDevice::RebindTarget() {
    // No back buffer exists yet while Reset builds the first one, and CurrentTarget would then
    // dereference null.
    if (impl_->backBuffer != nullptr) {
        glBindFramebuffer(GL_FRAMEBUFFER, impl_->CurrentTarget().FramebufferHandle());
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
}

// Clears the record so that a new program given the same GL name is not mistaken for the one in
// use. Draws throw until UseProgram sets another.
void GraphicsDevice::ForgetProgram(unsigned program) {
    if (impl_->program == program) {
        impl_->program = 0;
        glUseProgram(0);
    }
}

// Skips the GL call when the program is already in use, which holds only if every program change
// goes through here or ForgetProgram.
void GraphicsDevice::UseProgram(unsigned program) {
    if (impl_->program != program) {
        glUseProgram(program);
        impl_->program = program;
    }
}

} // namespace Platform
