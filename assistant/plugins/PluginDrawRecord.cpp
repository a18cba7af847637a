// PluginDrawRecord: one 232-byte record of a plug-in's draw list, its fields by offset, and the
// checks a record passes before anything of it reaches the graphics device.
#include "assistant/plugins/PluginDrawRecord.h"

#include <fmt/format.h>

namespace {

using Kind = PluginResources::Kind;

// Bounds the width and height of viewports, scissor rectangles and textures; the corner of the
// first two may lie between minus and plus this value.
constexpr std::int32_t MaxSize = 16384;
constexpr std::int32_t MaxStride = 512;
// Also bounds how far the plug-in's element array is read: at 16 bytes an element, 12 elements are
// 192 bytes.
constexpr std::int32_t MaxElements = 12;
// Limits the vertices or indices of one buffer to 16777216; that number itself still passes, as
// the checks test against MaxCount + 1.
constexpr std::int32_t MaxCount = 1 << 24;

// The number of values each enumeration of the graphics framework has a translation for.
constexpr std::int32_t PrimitiveTypes = 4, BufferUsages = 2, Blends = 13, BlendFunctions = 5, CullModes = 3,
                       FillModes = 2, CompareFunctions = 8, StencilOperations = 8, TextureFilters = 9,
                       AddressModes = 3, ElementUsages = 4;

// The range is half open and negative values fail, so a caller with an inclusive limit passes the
// limit plus one.
bool In(std::int32_t value, std::int32_t count) {
    return value >= 0 && value < count;
}

// Gives none for a usable value and the reason otherwise, so a check can hand the result straight
// on as its own answer.
std::optional<std::string> Enum(const char* what, std::int32_t value, std::int32_t count) {
    if (In(value, count))
        return std::nullopt;
    return fmt::format("{} {} has no translation", what, value);
}

} // namespace

std::int32_t PluginDrawRecord::ElementSize(std::int32_t format) {
    // Single, Vector2, Vector3, Vector4, Color, Byte4, Short2, Short4.
    constexpr std::int32_t sizes[] = {4, 8, 12, 16, 4, 4, 4, 8};
    // The range test comes before the lookup, so an unknown format gives 0 instead of reading past
    // the table; Check takes that 0 as its sign to refuse the element.
    return In(format, 8) ? sizes[format] : 0;
}

// Widens to 64 bits before the arithmetic, so a large primitive count cannot overflow. Four
// triangles take 12 indices as a list and 6 as a strip.
std::int64_t PluginDrawRecord::IndexCount(std::int32_t primitiveType, std::int32_t primitives) {
    switch (primitiveType) {
    case 0: // triangle list
        return std::int64_t(primitives) * 3;
    case 1: // triangle strip
        return std::int64_t(primitives) + 2;
    case 2: // line list
        return std::int64_t(primitives) * 2;
    case 3: // line strip
        return std::int64_t(primitives) + 1;
    default:
        return -1;
    }
}

// Reads the fields that belong to the record's kind and stops at the first one that fails. Nothing
// is changed here, and the answer for a draw depends on `bound`, so the caller has to pass what is
// bound at that point of the list.
std::optional<std::string> PluginDrawRecord::Check(const PluginResources& resources,
                                                   const Bound& bound) const {
    const auto fail = [](std::string why) { return std::optional<std::string>(std::move(why)); };
    switch (kind()) {
    case SetViewport:
    case SetScissor:
        // Width and height may be 0 and may reach MaxSize itself, hence the + 1; only the corner
        // may be negative.
        if (!In(Int(12), MaxSize + 1) || !In(Int(16), MaxSize + 1) || Int(4) < -MaxSize || Int(4) > MaxSize ||
            Int(8) < -MaxSize || Int(8) > MaxSize)
            return fail(fmt::format("rectangle {} {} {} {} out of bounds", Int(4), Int(8), Int(12), Int(16)));
        return std::nullopt;
    case CreateVertexBuffer: {
        const std::int32_t count = Int(16), stride = Int(20), elements = Int(24);
        if (!In(count, MaxCount + 1) || stride < 1 || stride > MaxStride)
            return fail(fmt::format("{} vertices of {} bytes", count, stride));
        // The count is tested before the array is touched, because the loop below trusts it for
        // every read.
        if (elements < 1 || elements > MaxElements || !Address(32))
            return fail(fmt::format("{} vertex elements", elements));
        if (auto bad = Enum("buffer usage", Int(40), BufferUsages))
            return bad;
        const auto* list = static_cast<const unsigned char*>(Address(32));
        for (std::int32_t i = 0; i < elements; ++i) {
            Element element;
            // Copied out rather than read through a cast pointer, as the plug-in's address need
            // not be aligned for Element.
            std::memcpy(&element, list + std::size_t(i) * sizeof element, sizeof element);
            const std::int32_t size = ElementSize(element.format);
            if (size == 0)
                return fail(fmt::format("vertex element format {} has no translation", element.format));
            if (auto bad = Enum("vertex element usage", element.usage, ElementUsages))
                return bad;
            // How many usage indexes each usage has: one for 0 and 3, two for 1, eight for the
            // remaining usage 2. An element of usage 1 with index 2 is therefore refused, while
            // usage 2 accepts 0 to 7.
            const std::int32_t indexes = element.usage == 0 || element.usage == 3 ? 1
                                         : element.usage == 1                     ? 2
                                                                                  : 8;
            if (!In(element.usageIndex, indexes))
                return fail(fmt::format("vertex element usage index {}", element.usageIndex));
            if (element.offset < 0 || element.offset + size > stride)
                return fail(
                    fmt::format("vertex element at {} past the stride of {}", element.offset, stride));
        }
        return std::nullopt;
    }
    case CreateIndexBuffer:
        if (!In(Int(16), 2) || !In(Int(20), MaxCount + 1))
            return fail(fmt::format("{} indices of size {}", Int(20), Int(16)));
        return Enum("buffer usage", Int(24), BufferUsages);
    case CreateTexture:
        // Format 0 is the only one accepted, which is what lets the SetTextureData check count
        // four bytes for every pixel.
        if (Int(16) != 0)
            return fail(fmt::format("surface format {} has no translation", Int(16)));
        if (Int(20) < 1 || Int(20) > MaxSize || Int(24) < 1 || Int(24) > MaxSize)
            return fail(fmt::format("texture of {} x {}", Int(20), Int(24)));
        return std::nullopt;
    case SetTextureData: {
        const PluginResources::Resource* texture = resources.Find(Id(), PluginResources::Kind::Texture);
        // An unknown id, or one of another kind, passes because there is no shape to compare with
        // and the record does nothing.
        if (!texture)
            return std::nullopt;
        const std::int32_t x = Int(20), y = Int(24), w = Int(28), h = Int(32);
        if (Int(36) != 0)
            return fail(fmt::format("mip level {} of a texture without mip maps", Int(36)));
        // The sums are widened so that a huge x or y cannot wrap round to a small value. On a
        // texture 256 wide, x 200 with w 56 ends exactly at the edge and passes; w 57 does not.
        if (x < 0 || y < 0 || w < 1 || h < 1 || std::int64_t(x) + w > texture->shape.width ||
            std::int64_t(y) + h > texture->shape.height)
            return fail(fmt::format("rectangle {} {} {} {} outside the {} x {} texture", x, y, w, h,
                                    texture->shape.width, texture->shape.height));
        // The data may be longer than needed but not shorter: 16 x 8 pixels need at least 512
        // bytes.
        if (!Address(40) || Int(48) < 0 || std::int64_t(Int(48)) < std::int64_t(w) * h * 4)
            return fail(fmt::format("{} bytes for {} pixels", Int(48), std::int64_t(w) * h));
        return std::nullopt;
    }
    case DrawIndexed: {
        const std::int32_t base = Int(20), minimum = Int(24), vertices = Int(28), start = Int(32),
                           primitives = Int(36);
        // Has to come before IndexCount, whose -1 for an unknown type would otherwise slip through
        // the sum below.
        if (auto bad = Enum("primitive type", Int(16), PrimitiveTypes))
            return bad;
        if (base < 0 || minimum < 0 || vertices < 0 || start < 0 || primitives < 0)
            return fail("a negative count");
        if (!bound.indices)
            return std::nullopt; // nothing is drawn
        // The last index read must lie within the bound buffer. Four triangles of a list from
        // index 6 need 6 + 12 = 18 indices, so a buffer of 18 passes and one of 17 fails.
        if (start + IndexCount(Int(16), primitives) > bound.indices->shape.count)
            return fail(fmt::format("{} primitives from index {} past the {} indices bound", primitives,
                                    start, bound.indices->shape.count));
        // Unlike missing indices, a missing vertex buffer is refused, since the draw would go
        // ahead without one. The range tested is the one the record declares: base, plus minimum,
        // plus the number of vertices.
        if (!bound.vertices || std::int64_t(base) + minimum + vertices > bound.vertices->shape.count)
            return fail(fmt::format("{} vertices from {} past the vertices bound", vertices, base + minimum));
        return std::nullopt;
    }
    case SetVertexData:
    case SetIndexData: {
        const PluginResources::Resource* buffer =
            resources.Find(Id(), kind() == SetVertexData ? PluginResources::Kind::VertexBuffer
                                                         : PluginResources::Kind::IndexBuffer);
        if (!buffer)
            return std::nullopt;
        // A length of 0 needs no address; any other length needs one and may at most fill the
        // buffer.
        if (Int(24) < 0 || Int(24) > buffer->shape.Bytes() || (Int(24) > 0 && !Address(16)))
            return fail(fmt::format("{} bytes for a buffer of {}", Int(24), buffer->shape.Bytes()));
        return std::nullopt;
    }
    case CreateBlendState:
        for (std::size_t offset : {16u, 28u})
            if (auto bad = Enum("blend function", Int(offset), BlendFunctions))
                return bad;
        for (std::size_t offset : {20u, 24u, 32u, 36u})
            if (auto bad = Enum("blend", Int(offset), Blends))
                return bad;
        // Each value is a mask of four bits, so every number from 0 to 15 is a valid combination.
        for (std::size_t offset : {40u, 44u, 48u, 52u})
            if (auto bad = Enum("colour channels", Int(offset), 16))
                return bad;
        return std::nullopt;
    case CreateRasterizerState:
        if (auto bad = Enum("cull mode", Int(16), CullModes))
            return bad;
        return Enum("fill mode", Int(20), FillModes);
    case CreateDepthStencilState:
        for (std::size_t offset : {20u, 28u, 48u})
            if (auto bad = Enum("compare function", Int(offset), CompareFunctions))
                return bad;
        for (std::size_t offset : {32u, 36u, 40u, 52u, 56u, 60u})
            if (auto bad = Enum("stencil operation", Int(offset), StencilOperations))
                return bad;
        return std::nullopt;
    case CreateSamplerState:
        if (auto bad = Enum("texture filter", Int(20), TextureFilters))
            return bad;
        for (std::size_t offset : {24u, 28u, 32u})
            if (auto bad = Enum("address mode", Int(offset), AddressModes))
                return bad;
        if (Int(36) < 0 || Int(40) < 0)
            return fail("a negative anisotropy or mip level");
        return std::nullopt;
    // Kinds without fields to verify here end up in this branch, as do None and unknown numbers;
    // passing does not mean that the record will do anything.
    default:
        return std::nullopt;
    }
}
