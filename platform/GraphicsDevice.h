// GraphicsDevice: the OpenGL 3.3 core device of a window: states, targets, buffers, draws and presentation.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/BlendState.h"
#include "platform/Color.h"
#include "platform/DepthStencilState.h"
#include "platform/PresentationParameters.h"
#include "platform/RasterizerState.h"
#include "platform/Rectangle.h"
#include "platform/SamplerState.h"
#include "platform/Viewport.h"

namespace Platform {

class GameWindow;
class GraphicsResource;
class IndexBuffer;
class RenderTarget2D;
class Texture2D;
class VertexBuffer;

enum class PrimitiveType : uint8_t { TriangleList, TriangleStrip, LineList, LineStrip };

// Bits of the Clear options.
enum ClearOptions : uint8_t {
    ClearTarget = 1,
    ClearDepthBuffer = 2,
    ClearStencil = 4,
};

// Every frame is drawn into an off-screen back buffer of the presentation size; Present
// copies it to the window. Reading the back buffer therefore gives exactly what is shown.
// All targets keep their rows top first, so drawing, uploads and read-back agree.
// The device and everything made on it belong to the thread that created it.
class GraphicsDevice {
public:
    static constexpr int TextureSlots = 4;
    static constexpr int MaxTextureSize = 16384;

    // Creates the GL context on the window; throws std::runtime_error when it cannot.
    GraphicsDevice(GameWindow& window, const PresentationParameters& parameters);
    ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    const PresentationParameters& Presentation() const;
    // Applies a new back-buffer size and formats (the window is sized by its manager).
    void Reset(const PresentationParameters& parameters);

    const Viewport& GetViewport() const;
    void SetViewport(const Viewport& viewport);
    const Rectangle& ScissorRectangle() const;
    void SetScissorRectangle(const Rectangle& rect);
    Color BlendFactor() const;
    void SetBlendFactor(Color factor);

    // States are copied; changing the caller's object afterwards has no effect until set again.
    const Platform::BlendState& BlendState() const;
    void SetBlendState(const Platform::BlendState& state);
    const Platform::DepthStencilState& DepthStencilState() const;
    void SetDepthStencilState(const Platform::DepthStencilState& state);
    const Platform::RasterizerState& RasterizerState() const;
    void SetRasterizerState(const Platform::RasterizerState& state);
    const Platform::SamplerState& SamplerState(int slot) const;
    void SetSamplerState(int slot, const Platform::SamplerState& state);
    // Null empties the slot. A disposed texture leaves every slot it was in.
    const Texture2D* Texture(int slot) const;
    void SetTexture(int slot, const Texture2D* texture);

    // Null draws into the back buffer again. Either way viewport and scissor become the whole target.
    void SetRenderTarget(RenderTarget2D* target);
    RenderTarget2D* RenderTarget() const;

    void Clear(Color color);
    void Clear(uint8_t options, Color color, float depth, int32_t stencil);

    void SetVertexBuffer(const VertexBuffer* buffer);
    const VertexBuffer* GetVertexBuffer() const;
    void SetIndexBuffer(const IndexBuffer* buffer);
    const IndexBuffer* Indices() const;

    // Draws with the bound buffers and the last applied effect pass. minVertexIndex and
    // numVertices are hints. Throws std::logic_error when nothing is bound to draw with.
    void DrawIndexedPrimitives(PrimitiveType type, int32_t baseVertex, int32_t minVertexIndex,
                               int32_t numVertices, int32_t startIndex, int32_t primitiveCount);

    // The back buffer's pixels, rows top first.
    void GetBackBufferData(std::span<uint32_t> pixels) const;
    void GetBackBufferData(const Rectangle& rect, std::span<uint32_t> pixels) const;
    const RenderTarget2D& BackBuffer() const;

    // Shows the back buffer in the window.
    void Present();
    // Makes this device's context the thread's current one: games side by side each draw and
    // upload into their own.
    void MakeCurrent();

    // Draw calls since the last Present (for frame reports).
    int32_t DrawCallCount() const;

    // While on, draws and clears run as usual but colour no pixel, and Present shows nothing new:
    // for frames nobody looks at, where only the state that drawing advances matters. States keep
    // the values they are given.
    void SetPixelsSkipped(bool skipped);
    bool PixelsSkipped() const;

private:
    friend class GraphicsResource;
    friend class Texture2D;
    friend class RenderTarget2D;
    friend class EffectPass;
    friend class Effect;

    void Register(GraphicsResource* resource);
    void Unregister(GraphicsResource* resource);
    void Forget(GraphicsResource* resource);
    void BindScratchTexture(unsigned handle);
    void ReadTexture(unsigned handle, const Rectangle& rect, uint32_t* out) const;
    void RebindTarget();
    void UseProgram(unsigned program);
    void ForgetProgram(unsigned program);
    void ApplyDrawState();
    void SkipOrCoverAll();

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace Platform
