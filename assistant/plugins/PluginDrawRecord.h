// PluginDrawRecord: one 232-byte record of a plug-in's draw list, its fields by offset, and the
// checks a record passes before anything of it reaches the graphics device.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "assistant/plugins/PluginResources.h"

struct PluginDrawRecord {
    static constexpr std::size_t Size = 232;
    // The kinds the list knows; 10 and those above 22 are skipped.
    enum Kind : std::int32_t {
        SetViewport = 0,
        SetScissor = 1,
        SetBlendState = 2,
        SetRasterizerState = 3,
        SetDepthStencilState = 4,
        SetSamplerState = 5,
        SetVertexBuffer = 6,
        SetIndexBuffer = 7,
        CreateVertexBuffer = 8,
        CreateIndexBuffer = 9,
        None = 10,
        CreateTexture = 11,
        SetTextureData = 12,
        DrawIndexed = 13,
        UseBasicEffect = 14,
        SetVertexData = 15,
        SetIndexData = 16,
        Destroy = 17,
        SetBlendFactor = 18,
        CreateBlendState = 19,
        CreateRasterizerState = 20,
        CreateDepthStencilState = 21,
        CreateSamplerState = 22,
    };
    // The plug-in's vertex element: offset, format, usage, usage index.
    struct Element {
        std::int32_t offset, format, usage, usageIndex;
    };

    unsigned char bytes[Size];

    template <typename T>
    T At(std::size_t offset) const {
        T value;
        std::memcpy(&value, bytes + offset, sizeof value);
        return value;
    }
    std::int32_t Int(std::size_t offset) const { return At<std::int32_t>(offset); }
    bool Flag(std::size_t offset) const { return bytes[offset] != 0; }
    std::uint64_t Id() const { return At<std::uint64_t>(8); }
    const void* Address(std::size_t offset) const {
        return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(At<std::uint64_t>(offset)));
    }
    std::int32_t kind() const { return Int(0); }

    // What the device has bound while the list runs, as far as the checks need it.
    struct Bound {
        const PluginResources::Resource* vertices = nullptr;
        const PluginResources::Resource* indices = nullptr;
    };
    // Why the record may not run, or none. Records naming an unknown id pass: they do nothing.
    std::optional<std::string> Check(const PluginResources& resources, const Bound& bound) const;

    // The size in bytes of a vertex element format, 0 for one without a translation.
    static std::int32_t ElementSize(std::int32_t format);
    // The indices that a primitive count of the type takes, -1 for an unknown type.
    static std::int64_t IndexCount(std::int32_t primitiveType, std::int32_t primitives);
};
