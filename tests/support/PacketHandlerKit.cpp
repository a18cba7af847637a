// The handler test kit.
#include "support/PacketHandlerKit.h"

#include <algorithm>

namespace TestSupport {

// Bytes go through the real dispatcher against the kit's own world, and the three feeding methods
// differ only in how they cut the input. The split forms call Feed once per piece and add up its
// results.
PacketHandlerKit::PacketHandlerKit(bool withMaps) : world(withMaps), handlers(&windows, &packetLogger) {
    // Set here because packetLog_ is declared last and does not exist yet while the dispatcher is
    // built.
    packetLogger.SetOutput(&packetLog_);
    packetLogger.set_Enabled(true);
    // What the world said while it was made is no handler's.
    log.Clear();
}

int PacketHandlerKit::Feed(std::span<const std::uint8_t> bytes) {
    return handlers.ParsePackets(world.Net(), world.Get(), bytes);
}

int PacketHandlerKit::FeedByteByByte(std::span<const std::uint8_t> bytes) {
    int handled = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        handled += Feed(bytes.subspan(i, 1));
    return handled;
}

int PacketHandlerKit::FeedInRandomChunks(std::span<const std::uint8_t> bytes, std::mt19937& random,
                                         std::size_t maxChunk) {
    int handled = 0;
    std::size_t at = 0;
    while (at < bytes.size()) {
        // maxChunk must be at least 1; the added 1 keeps a chunk from being empty, so the loop
        // always advances.
        const std::size_t count = std::min(bytes.size() - at, 1 + random() % maxChunk);
        handled += Feed(bytes.subspan(at, count));
        at += count;
    }
    return handled;
}

} // namespace TestSupport
