// Fuzz target: random plug-in draw lists through the record checks, without a GPU. Every address
// field points into a scratch area of the target's, as a plug-in's own memory would.
#include "assistant/plugins/PluginDrawCommands.h"
#include "assistant/plugins/PluginDrawRecord.h"
#include "assistant/plugins/PluginResources.h"
#include "support/FuzzCheck.h"

#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t count = std::min<std::size_t>(size / PluginDrawRecord::Size, 256);
    std::vector<PluginDrawRecord> list(count);
    // Room for the most a record may read there: twelve vertex elements.
    std::vector<std::uint8_t> scratch(12 * sizeof(PluginDrawRecord::Element), 0);
    std::memcpy(scratch.data(), data + count * PluginDrawRecord::Size,
                std::min(scratch.size(), size - count * PluginDrawRecord::Size));
    const auto address = reinterpret_cast<std::uintptr_t>(scratch.data());
    for (std::size_t i = 0; i < count; ++i) {
        std::memcpy(list[i].bytes, data + i * PluginDrawRecord::Size, PluginDrawRecord::Size);
        // Offsets 16, 32 and 40 carry addresses in the kinds that have one.
        for (std::size_t offset : {16u, 32u, 40u}) {
            std::uint64_t value;
            std::memcpy(&value, list[i].bytes + offset, sizeof value);
            if (value != 0) {
                value = address;
                std::memcpy(list[i].bytes + offset, &value, sizeof value);
            }
        }
    }

    PluginResources resources;
    std::int32_t skipped = 0;
    const std::int32_t passed = PluginDrawCommands::Check(
        list.data(), std::int32_t(count), resources, [&](std::int32_t kind, const std::string& why) {
            Fuzz::Require(kind >= 0 && kind <= 22 && kind != 10, "only known kinds are checked");
            Fuzz::Require(!why.empty(), "a skipped record says why");
            ++skipped;
        });
    Fuzz::Require(passed >= 0 && passed + skipped <= std::int32_t(count),
                  "each record passes or is skipped once");
    // What passed made only resources within the bounds the device takes.
    for (const PluginDrawRecord& record : list) {
        const PluginResources::Resource* resource = resources.Find(record.Id());
        if (!resource)
            continue;
        const PluginResources::Shape& shape = resource->shape;
        Fuzz::Require(shape.count >= 0 && shape.count <= (1 << 24), "buffer counts within bounds");
        Fuzz::Require(shape.stride >= 0 && shape.stride <= 512, "strides within bounds");
        if (shape.kind == PluginResources::Kind::Texture)
            Fuzz::Require(shape.width >= 1 && shape.width <= 16384 && shape.height >= 1 &&
                              shape.height <= 16384,
                          "textures within the device's size");
    }
    return 0;
}
