// PluginDrawCommands: runs a plug-in's list of draw records on the graphics device, every record
// checked before it reaches GL; a bad record is skipped with one warning per plug-in and kind.
#include "assistant/plugins/PluginDrawCommands.h"

#include <fmt/format.h>
#include <memory>
#include <stdexcept>

#include "assistant/plugins/Plugin.h"
#include "assistant/plugins/PluginDrawRecord.h"
#include "assistant/plugins/PluginResources.h"
#include "core/Log.h"
#include "platform/BlendState.h"
#include "platform/DepthStencilState.h"
#include "platform/Effect.h"
#include "platform/EffectParameter.h"
#include "platform/EffectSource.h"
#include "platform/EffectTechnique.h"
#include "platform/GraphicsDevice.h"
#include "platform/IndexBuffer.h"
#include "platform/Matrix.h"
#include "platform/RasterizerState.h"
#include "platform/RenderTarget2D.h"
#include "platform/SamplerState.h"
#include "platform/Texture2D.h"
#include "platform/VertexBuffer.h"
#include "platform/VertexDeclaration.h"

namespace {

using Record = PluginDrawRecord;
using Kind = PluginResources::Kind;
using Resource = PluginResources::Resource;
using Shape = PluginResources::Shape;

// The translations of the framework's numbers where ours differ.
constexpr Platform::TextureFilter Filters[] = {
    Platform::TextureFilter::Linear, Platform::TextureFilter::Point, Platform::TextureFilter::Linear,
    Platform::TextureFilter::Linear, Platform::TextureFilter::Point, Platform::TextureFilter::Linear,
    Platform::TextureFilter::Linear, Platform::TextureFilter::Point, Platform::TextureFilter::Point};
// Indexed by the number in the record, so the order is fixed: 0 wraps, 1 clamps, 2 mirrors.
constexpr Platform::TextureAddressMode AddressModes[] = {Platform::TextureAddressMode::Wrap,
                                                         Platform::TextureAddressMode::Clamp,
                                                         Platform::TextureAddressMode::Mirror};
// Indexed by the usage number of a vertex element: 0 position, 1 colour, 2 texture coordinate, 3
// normal. Reordering it would feed the shader inputs from the wrong fields.
constexpr Platform::VertexElementUsage Usages[] = {
    Platform::VertexElementUsage::Position, Platform::VertexElementUsage::Color,
    Platform::VertexElementUsage::TextureCoordinate, Platform::VertexElementUsage::Normal};
// Indexed by the first number of a DrawIndexed record: 0 and 1 are triangles as list and strip, 2
// and 3 lines as list and strip.
constexpr Platform::PrimitiveType Primitives[] = {
    Platform::PrimitiveType::TriangleList, Platform::PrimitiveType::TriangleStrip,
    Platform::PrimitiveType::LineList, Platform::PrimitiveType::LineStrip};

// The basic effect: world, view and projection, an optional texture and optional vertex colours.
constexpr const char* BasicVertex = R"(#version 330 core
layout(location = 0) in vec3 Position;
layout(location = 2) in vec4 Color;
layout(location = 4) in vec2 TexCoord;
uniform mat4 World;
uniform mat4 View;
uniform mat4 Projection;
out vec4 vColor;
out vec2 vTexCoord;
void main() {
    gl_Position = Projection * (View * (World * vec4(Position, 1.0)));
    vColor = Color;
    vTexCoord = TexCoord;
}
)";
// The two switches are floats set to 0 or 1 by UseEffect and compared with 0.5. The texture is
// multiplied onto the vertex colour, or onto white when vertex colours are off; with both off the
// result is plain white.
constexpr const char* BasicFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vTexCoord;
out vec4 FragColor;
uniform sampler2D Texture;
uniform float TextureEnabled;
uniform float VertexColorEnabled;
void main() {
    vec4 colour = VertexColorEnabled > 0.5 ? vColor : vec4(1.0);
    if (TextureEnabled > 0.5)
        colour *= texture(Texture, vTexCoord);
    FragColor = colour;
}
)";

// A buffer, unbound from the device when it goes.
template <typename Buffer, const Buffer* (Platform::GraphicsDevice::*Bound)() const,
          void (Platform::GraphicsDevice::*Bind)(const Buffer*)>
struct BufferResource : Resource {
    BufferResource(Shape shape, Platform::GraphicsDevice& device, std::unique_ptr<Buffer> buffer)
        : Resource(shape), device(device), buffer(std::move(buffer)) {}
    // The body runs before the members are destroyed, so the pointer can still be compared.
    // Without the unbinding the device would go on holding a pointer to a deleted buffer; a
    // different buffer that is bound meanwhile stays bound.
    ~BufferResource() override {
        if ((device.*Bound)() == buffer.get())
            (device.*Bind)(nullptr);
    }
    // A reference that the destructor uses, so the device must outlive each buffer resource kept
    // in PluginResources.
    Platform::GraphicsDevice& device;
    std::unique_ptr<Buffer> buffer;
};
using VertexResource = BufferResource<Platform::VertexBuffer, &Platform::GraphicsDevice::GetVertexBuffer,
                                      &Platform::GraphicsDevice::SetVertexBuffer>;
using IndexResource = BufferResource<Platform::IndexBuffer, &Platform::GraphicsDevice::Indices,
                                     &Platform::GraphicsDevice::SetIndexBuffer>;
// The pointer may also own a RenderTarget2D, which CreateTexture stores through the same type.
struct TextureResource : Resource {
    TextureResource(Shape shape, std::unique_ptr<Platform::Texture2D> texture)
        : Resource(shape), texture(std::move(texture)) {}
    std::unique_ptr<Platform::Texture2D> texture;
};
// Holds a device state by value. Each State makes a type of its own, which lets the dynamic_cast
// in Device::Run tell a blend state from, say, a sampler state under the same id.
template <typename State>
struct StateResource : Resource {
    StateResource(Shape shape, State state) : Resource(shape), state(state) {}
    State state;
};
struct EffectResource : Resource {
    EffectResource(Shape shape, std::unique_ptr<Platform::Effect> effect)
        : Resource(shape), effect(std::move(effect)) {}
    std::unique_ptr<Platform::Effect> effect;
};

// Sizes that a kind does not have stay 0: buffers fill count and stride, textures stride, width
// and height, states and effects none.
Shape ShapeOf(Kind kind, std::int32_t count = 0, std::int32_t stride = 0, std::int32_t width = 0,
              std::int32_t height = 0) {
    return Shape{kind, count, stride, width, height};
}

// The records in order, each checked; `run` executes one that passed.
template <typename Run>
std::int32_t Walk(const void* list, std::int32_t count, PluginResources& resources,
                  const std::function<void(std::int32_t, const std::string&)>& bad, Run&& run) {
    // A null list or a count below 1 holds no records, which is no error and gives 0.
    if (!list || count < 1)
        return 0;
    const auto* bytes = static_cast<const unsigned char*>(list);
    // Starts anew with each list, so what an earlier list bound does not count when the draws of
    // this one are checked.
    Record::Bound bound;
    std::int32_t passed = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        Record record;
        // Copied into a local record, so the list needs no particular alignment and the checks and
        // the run both see the same bytes.
        std::memcpy(record.bytes, bytes + std::size_t(i) * Record::Size, Record::Size);
        const std::int32_t kind = record.kind();
        // Kinds outside the known range, and None, are passed over without a warning and are not
        // counted.
        if (kind < 0 || kind == Record::None || kind > Record::CreateSamplerState)
            continue;
        // A failed check gives its reason to bad and the walk goes on, so one bad record costs
        // only itself.
        if (const auto why = record.Check(resources, bound)) {
            bad(kind, *why);
            continue;
        }
        ++passed;
        // Remembered for its address alone. The run may delete the object, so the pointer is
        // compared afterwards but must not be dereferenced.
        const Resource* before = resources.Find(record.Id());
        run(record, bound);
        // What the next draws are checked against; a replaced or destroyed buffer is bound no more.
        if (kind == Record::SetVertexBuffer)
            bound.vertices = resources.Find(record.Id(), Kind::VertexBuffer);
        else if (kind == Record::SetIndexBuffer)
            bound.indices = resources.Find(record.Id(), Kind::IndexBuffer);
        // The id now leads to another object or to none, so the old one is gone. After
        // SetVertexBuffer 7 and Destroy 7 the lookup gives null, bound.vertices is cleared, and a
        // following draw is checked without a vertex buffer.
        if (before && resources.Find(record.Id()) != before) {
            if (bound.vertices == before)
                bound.vertices = nullptr;
            if (bound.indices == before)
                bound.indices = nullptr;
        }
    }
    // Counts the records that passed their check, including those for which run then found nothing
    // to do.
    return passed;
}

// Gives the shape a create record would leave, without making a GL object. The offsets repeat
// those of the create cases in Device::Run and must change with them, or a dry check would judge
// later records by the wrong sizes.
std::unique_ptr<Resource> DryResource(const Record& record) {
    switch (record.kind()) {
    case Record::CreateVertexBuffer:
        return std::make_unique<Resource>(ShapeOf(Kind::VertexBuffer, record.Int(16), record.Int(20)));
    case Record::CreateIndexBuffer:
        // The third number is the index size in bytes: 300 wide indices have count 300 and stride
        // 4, narrow ones stride 2.
        return std::make_unique<Resource>(ShapeOf(Kind::IndexBuffer, record.Int(20), record.Int(16) ? 4 : 2));
    case Record::CreateTexture:
        return std::make_unique<Resource>(ShapeOf(Kind::Texture, 0, 4, record.Int(20), record.Int(24)));
    case Record::CreateBlendState:
        return std::make_unique<Resource>(ShapeOf(Kind::BlendState));
    case Record::CreateRasterizerState:
        return std::make_unique<Resource>(ShapeOf(Kind::RasterizerState));
    case Record::CreateDepthStencilState:
        return std::make_unique<Resource>(ShapeOf(Kind::DepthStencilState));
    case Record::CreateSamplerState:
        return std::make_unique<Resource>(ShapeOf(Kind::SamplerState));
    // Null tells PluginDrawCommands::Check that the record creates nothing it has to store.
    default:
        return nullptr;
    }
}

Platform::Color ColorAt(const Record& record, std::size_t offset) {
    return Platform::Color(record.bytes[offset], record.bytes[offset + 1], record.bytes[offset + 2],
                           record.bytes[offset + 3]);
}

// Copies 64 bytes as they lie, so the record must hold the elements in the same order as
// Platform::Matrix; the assertion stops the build if that type ever stops being 16 floats.
Platform::Matrix MatrixAt(const Record& record, std::size_t offset) {
    Platform::Matrix matrix;
    static_assert(sizeof(Platform::Matrix) == 16 * sizeof(float));
    std::memcpy(&matrix, record.bytes + offset, sizeof matrix);
    return matrix;
}

// A name the effect does not have is passed over, so the caller need not know which uniforms
// exist.
void SetParameter(Platform::Effect& effect, const char* name, auto value) {
    if (Platform::EffectParameter* parameter = effect.Parameter(name))
        parameter->SetValue(value);
}

// One record that passed its checks, on the device.
class Device {
public:
    Device(Platform::GraphicsDevice& device, PluginResources& resources, Plugin& plugin)
        : device_(device), resources_(resources), plugin_(plugin) {}

    // Expects a record that Walk has already checked: each case reads its fields at fixed byte
    // offsets, and the tables above are indexed without a further test. Resources are looked up by
    // id and by concrete type, so that an id of another type is not used as the wrong object.
    void Run(const Record& r) {
        const std::uint64_t id = r.Id();
        switch (r.kind()) {
        case Record::SetViewport:
            // The record gives only position and size; the depth range is fixed at 0 to 1.
            device_.SetViewport(Platform::Viewport{r.Int(4), r.Int(8), r.Int(12), r.Int(16), 0.0f, 1.0f});
            break;
        case Record::SetScissor:
            device_.SetScissorRectangle(Platform::Rectangle{r.Int(4), r.Int(8), r.Int(12), r.Int(16)});
            break;
        case Record::SetBlendState:
            // The cast gives null both for an unknown id and for a resource of another type; the
            // state set before then stays in force.
            if (auto* state = dynamic_cast<StateResource<Platform::BlendState>*>(resources_.Find(id)))
                device_.SetBlendState(state->state);
            break;
        case Record::SetRasterizerState:
            if (auto* state = dynamic_cast<StateResource<Platform::RasterizerState>*>(resources_.Find(id)))
                device_.SetRasterizerState(state->state);
            break;
        case Record::SetDepthStencilState:
            if (auto* state = dynamic_cast<StateResource<Platform::DepthStencilState>*>(resources_.Find(id)))
                device_.SetDepthStencilState(state->state);
            break;
        case Record::SetSamplerState:
            // The slot comes from the record and must lie below the device's number of texture
            // slots; other slots are ignored.
            if (auto* state = dynamic_cast<StateResource<Platform::SamplerState>*>(resources_.Find(id)))
                if (r.Int(16) >= 0 && r.Int(16) < Platform::GraphicsDevice::TextureSlots)
                    device_.SetSamplerState(r.Int(16), state->state);
            break;
        case Record::SetVertexBuffer: {
            auto* buffer = resources_.FindAs<VertexResource>(id);
            // Unlike the states above, a buffer that is not found unbinds the current one, and
            // Draw then does nothing until another is set.
            device_.SetVertexBuffer(buffer ? buffer->buffer.get() : nullptr);
            break;
        }
        case Record::SetIndexBuffer: {
            auto* buffer = resources_.FindAs<IndexResource>(id);
            device_.SetIndexBuffer(buffer ? buffer->buffer.get() : nullptr);
            break;
        }
        case Record::CreateVertexBuffer: {
            std::vector<Platform::VertexElement> elements;
            // The elements lie in the plug-in's own memory, so the address has to stay valid until
            // the copy below is done.
            const auto* list = static_cast<const unsigned char*>(r.Address(32));
            for (std::int32_t i = 0; i < r.Int(24); ++i) {
                Record::Element element;
                // Copied one by one, which asks no alignment of the plug-in's array. The format
                // number is cast unchanged, whereas the usage goes through the Usages table.
                std::memcpy(&element, list + std::size_t(i) * sizeof element, sizeof element);
                elements.push_back({element.offset,
                                    static_cast<Platform::VertexElementFormat>(element.format),
                                    Usages[element.usage], element.usageIndex});
            }
            auto buffer = std::make_unique<Platform::VertexBuffer>(
                device_, Platform::VertexDeclaration(r.Int(20), std::move(elements)), r.Int(16), r.Flag(44));
            // The shape stored with the buffer is what later records are checked against, so its
            // count and stride must be the very numbers the buffer was made with.
            resources_.Put(id,
                           std::make_unique<VertexResource>(ShapeOf(Kind::VertexBuffer, r.Int(16), r.Int(20)),
                                                            device_, std::move(buffer)));
            break;
        }
        case Record::CreateIndexBuffer: {
            // The choice sets both the element size of the buffer and the stride in its shape: 1
            // gives 32-bit indices of 4 bytes, otherwise 16-bit ones of 2.
            const bool wide = r.Int(16) == 1;
            auto buffer = std::make_unique<Platform::IndexBuffer>(
                device_,
                wide ? Platform::IndexElementSize::ThirtyTwoBits : Platform::IndexElementSize::SixteenBits,
                r.Int(20), r.Flag(28));
            resources_.Put(
                id, std::make_unique<IndexResource>(ShapeOf(Kind::IndexBuffer, r.Int(20), wide ? 4 : 2),
                                                    device_, std::move(buffer)));
            break;
        }
        case Record::CreateTexture: {
            std::unique_ptr<Platform::Texture2D> texture;
            // The flag asks for a texture that can be drawn into, which gets a depth and stencil
            // buffer as well. Both sorts are stored as TextureResource, so later records treat
            // them alike.
            if (r.Flag(32))
                texture = std::make_unique<Platform::RenderTarget2D>(device_, r.Int(20), r.Int(24),
                                                                     Platform::DepthFormat::Depth24Stencil8);
            else
                texture = std::make_unique<Platform::Texture2D>(device_, r.Int(20), r.Int(24));
            resources_.Put(id, std::make_unique<TextureResource>(
                                   ShapeOf(Kind::Texture, 0, 4, r.Int(20), r.Int(24)), std::move(texture)));
            break;
        }
        case Record::SetTextureData:
            if (auto* texture = resources_.FindAs<TextureResource>(id)) {
                const auto* pixels = static_cast<const std::uint32_t*>(r.Address(40));
                // The span must cover the whole rectangle, one 32-bit value per pixel: 64 by 32
                // needs 2048 values. The width is widened first, so the product is not formed in
                // 32 bits.
                texture->texture->SetData(
                    Platform::Rectangle{r.Int(20), r.Int(24), r.Int(28), r.Int(32)},
                    std::span<const std::uint32_t>(pixels, std::size_t(r.Int(28)) * r.Int(32)));
            }
            break;
        case Record::DrawIndexed:
            Draw(r);
            break;
        case Record::UseBasicEffect:
            UseEffect(r);
            break;
        case Record::SetVertexData:
            // A size of zero or less is dropped before the cast, which would turn a negative
            // number into a huge one.
            if (auto* buffer = resources_.FindAs<VertexResource>(id); buffer && r.Int(24) > 0)
                buffer->buffer->SetData(0, r.Address(16), std::size_t(r.Int(24)));
            break;
        case Record::SetIndexData:
            if (auto* buffer = resources_.FindAs<IndexResource>(id); buffer && r.Int(24) > 0)
                buffer->buffer->SetData(0, r.Address(16), std::size_t(r.Int(24)));
            break;
        case Record::Destroy:
            // Has to come before Remove, which ends the effect's life: a later draw in this list
            // would otherwise use a dangling pointer. The test of effect_ first keeps an unknown
            // id, which also finds null, from matching an empty effectResource_.
            if (effect_ && resources_.Find(id, Kind::Effect) == effectResource_) {
                effect_ = nullptr;
                effectResource_ = nullptr;
            }
            resources_.Remove(id);
            break;
        case Record::SetBlendFactor:
            device_.SetBlendFactor(ColorAt(r, 4));
            break;
        case Record::CreateBlendState: {
            // The numbers are cast without a table, so the values of BlendFunction and Blend must
            // stay equal to those that the records use; renumbering these enums would change what
            // plug-ins draw.
            Platform::BlendState state;
            state.alphaBlendFunction = static_cast<Platform::BlendFunction>(r.Int(16));
            state.alphaDestinationBlend = static_cast<Platform::Blend>(r.Int(20));
            state.alphaSourceBlend = static_cast<Platform::Blend>(r.Int(24));
            state.colorBlendFunction = static_cast<Platform::BlendFunction>(r.Int(28));
            state.colorDestinationBlend = static_cast<Platform::Blend>(r.Int(32));
            state.colorSourceBlend = static_cast<Platform::Blend>(r.Int(36));
            state.colorWriteChannels = static_cast<std::uint8_t>(r.Int(40));
            state.blendFactor = ColorAt(r, 56);
            resources_.Put(
                id, std::make_unique<StateResource<Platform::BlendState>>(ShapeOf(Kind::BlendState), state));
            break;
        }
        case Record::CreateRasterizerState: {
            // The two switches are single bytes next to each other at 28 and 29, between the
            // floats at 24 and 32, so they are read as flags and not as integers.
            Platform::RasterizerState state;
            state.cullMode = static_cast<Platform::CullMode>(r.Int(16));
            state.fillMode = static_cast<Platform::FillMode>(r.Int(20));
            state.depthBias = r.At<float>(24);
            state.multiSampleAntiAlias = r.Flag(28);
            state.scissorTestEnable = r.Flag(29);
            state.slopeScaleDepthBias = r.At<float>(32);
            resources_.Put(id, std::make_unique<StateResource<Platform::RasterizerState>>(
                                   ShapeOf(Kind::RasterizerState), state));
            break;
        }
        case Record::CreateDepthStencilState: {
            // The two depth switches share the first four bytes as single flags at 16 and 17; the
            // integers go on at 20. As with blending, the enum numbers are taken over unchanged.
            Platform::DepthStencilState state;
            state.depthBufferEnable = r.Flag(16);
            state.depthBufferWriteEnable = r.Flag(17);
            state.depthBufferFunction = static_cast<Platform::CompareFunction>(r.Int(20));
            state.stencilEnable = r.Flag(24);
            state.stencilFunction = static_cast<Platform::CompareFunction>(r.Int(28));
            state.stencilPass = static_cast<Platform::StencilOperation>(r.Int(32));
            state.stencilFail = static_cast<Platform::StencilOperation>(r.Int(36));
            state.stencilDepthBufferFail = static_cast<Platform::StencilOperation>(r.Int(40));
            state.stencilMask = r.Int(64);
            state.stencilWriteMask = r.Int(68);
            state.referenceStencil = r.Int(72);
            resources_.Put(id, std::make_unique<StateResource<Platform::DepthStencilState>>(
                                   ShapeOf(Kind::DepthStencilState), state));
            break;
        }
        case Record::CreateSamplerState: {
            Platform::SamplerState state;
            // Unlike the other state records, this one goes through tables, as the filter and
            // address numbers differ from the platform's. Filter 1 gives Point and filter 0 gives
            // Linear.
            state.filter = Filters[r.Int(20)];
            state.addressU = AddressModes[r.Int(24)];
            state.addressV = AddressModes[r.Int(28)];
            state.addressW = AddressModes[r.Int(32)];
            resources_.Put(id, std::make_unique<StateResource<Platform::SamplerState>>(
                                   ShapeOf(Kind::SamplerState), state));
            break;
        }
        default:
            break;
        }
    }

private:
    // The first record for an id only builds the effect and returns: its matrices and switches are
    // not applied and the current effect stays. A later record for the same id fills in the
    // parameters and makes the effect current.
    void UseEffect(const Record& r) {
        Resource* resource = resources_.Find(r.Id());
        if (!resource) {
            // Created now, used from the next list on.
            Platform::EffectSource source;
            // The technique's samplers tie Texture to slot 0, so the sampler state that matters
            // for this effect is the one in slot 0.
            source.techniques = {{"BasicEffect", BasicVertex, BasicFragment}};
            source.samplers = {{"Texture", 0}};
            resources_.Put(r.Id(),
                           std::make_unique<EffectResource>(
                               ShapeOf(Kind::Effect), std::make_unique<Platform::Effect>(device_, source)));
            return;
        }
        auto* effect = dynamic_cast<EffectResource*>(resource);
        // The id belongs to a resource of another type; the effect chosen before remains current.
        if (!effect)
            return;
        Platform::Effect& e = *effect->effect;
        SetParameter(e, "World", MatrixAt(r, 16));
        SetParameter(e, "View", MatrixAt(r, 80));
        SetParameter(e, "Projection", MatrixAt(r, 144));
        // Sent as 1 or 0 because the fragment shader declares the switches as floats and compares
        // them with 0.5.
        SetParameter(e, "TextureEnabled", r.Flag(208) ? 1.0f : 0.0f);
        SetParameter(e, "VertexColorEnabled", r.Flag(224) ? 1.0f : 0.0f);
        // An id without a texture gives a null pointer, which is passed on so that the texture of
        // an earlier record does not remain set.
        const auto* texture = resources_.FindAs<TextureResource>(r.At<std::uint64_t>(216));
        SetParameter(e, "Texture",
                     static_cast<const Platform::Texture2D*>(texture ? texture->texture.get() : nullptr));
        // Stays current for the draws that follow in this list, until another effect record
        // replaces it or its resource is destroyed.
        effect_ = &e;
        effectResource_ = resource;
    }

    void Draw(const Record& r) {
        // Asks the device itself, since a buffer can have been unbound by its own destructor after
        // it was set.
        if (!device_.Indices() || !device_.GetVertexBuffer())
            return;
        const auto draw = [&] {
            device_.DrawIndexedPrimitives(Primitives[r.Int(16)], r.Int(20), r.Int(24), r.Int(28), r.Int(32),
                                          r.Int(36));
        };
        // With no current effect the draw is issued once, with whatever the device has applied at
        // that moment.
        if (!effect_ || !effect_->CurrentTechnique()) {
            draw();
            return;
        }
        // Each pass must be applied before its draw, and the same primitives are drawn once for
        // each pass.
        for (Platform::EffectPass& pass : effect_->CurrentTechnique()->Passes()) {
            pass.Apply();
            draw();
        }
    }

    Platform::GraphicsDevice& device_;
    PluginResources& resources_;
    [[maybe_unused]] Plugin& plugin_;
    // Begins null with each Device, and HandleCmdList makes one for each list, so a list has to
    // name its effect before its draws can use it.
    Platform::Effect* effect_ = nullptr;
    // The resource that owns effect_, kept so that Destroy can tell by identity whether the
    // current effect is the one going away.
    Resource* effectResource_ = nullptr;
};

} // namespace

// Runs the same walk without a device and returns how many records passed. It still changes
// resources: creates and destroys are played through with bare shapes, so that later records in
// the list see the ids they would see in a real run.
std::int32_t PluginDrawCommands::Check(const void* list, std::int32_t count, PluginResources& resources,
                                       const std::function<void(std::int32_t, const std::string&)>& bad) {
    return Walk(list, count, resources, bad, [&](const Record& record, const Record::Bound&) {
        if (record.kind() == Record::Destroy) {
            resources.Remove(record.Id());
        } else if (record.kind() == Record::UseBasicEffect) {
            // Put only when the id is free, as UseEffect does, so a repeated effect record does
            // not replace the first.
            if (!resources.Find(record.Id()))
                resources.Put(record.Id(), std::make_unique<Resource>(ShapeOf(Kind::Effect)));
        } else if (auto resource = DryResource(record)) {
            resources.Put(record.Id(), std::move(resource));
        }
    });
}

void PluginDrawCommands::HandleCmdList(Platform::GraphicsDevice& device, const void* list, std::int32_t count,
                                       Plugin& plugin) {
    if (!list || count < 1)
        return;
    // The client's own state is saved before the plug-in can touch it and put back at the end, so
    // that its next drawing is not affected by what the list set.
    const Platform::Viewport viewport = device.GetViewport();
    const Platform::Rectangle scissor = device.ScissorRectangle();
    const Platform::Color blendFactor = device.BlendFactor();
    const Platform::BlendState blend = device.BlendState();
    const Platform::RasterizerState rasterizer = device.RasterizerState();
    const Platform::DepthStencilState depthStencil = device.DepthStencilState();
    const Platform::SamplerState sampler = device.SamplerState(0);

    // Made for this one call, while the resources belong to the plug-in and last from list to
    // list: a buffer created in one list can be drawn in the next.
    Device gl(device, plugin.Resources(), plugin);
    const auto bad = [&plugin](std::int32_t kind, const std::string& why) {
        // The key holds the kind but not the reason, so a second bad record of the same kind stays
        // silent even when it fails for another cause. A list sent again and again thus cannot
        // flood the log.
        if (plugin.FirstWarning("draw" + std::to_string(kind)))
            Log::Warn(fmt::format("Plugin '{}': draw record of kind {} skipped: {}",
                                  plugin.get_PluginPath().string(), kind, why));
    };
    try {
        // An exception ends the rest of the list, not the program; what the earlier records
        // created or drew remains.
        Walk(list, count, plugin.Resources(), bad,
             [&](const Record& record, const Record::Bound&) { gl.Run(record); });
    } catch (const std::exception& error) {
        if (plugin.FirstWarning("draw-failed"))
            Log::Warn(fmt::format("Plugin '{}': its draw list failed: {}", plugin.get_PluginPath().string(),
                                  error.what()));
    }

    // Placed after the handler, so the saved state also returns when the list stopped halfway with
    // a standard exception.
    device.SetViewport(viewport);
    device.SetScissorRectangle(scissor);
    device.SetBlendFactor(blendFactor);
    device.SetBlendState(blend);
    device.SetRasterizerState(rasterizer);
    device.SetDepthStencilState(depthStencil);
    device.SetSamplerState(0, sampler);
}
