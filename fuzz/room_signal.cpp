// Fuzz target: the test room server's decoding and handling of the signal messages a participant
// sends (offers, candidates, subscriptions, tracks, mutes, pings, leaves).
#include "support/FuzzCheck.h"
#include "support/room/RoomServer.h"

#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const auto server = std::make_unique<TestSupport::RoomServer>(
        TestSupport::RoomServerOptions{"testkey", "fuzz-secret", 0});
    std::string error;
    const bool handled = server->feed_signal("fuzzer", std::string(reinterpret_cast<const char*>(data), size), error);
    Fuzz::Require(handled || !error.empty(), "a refused message says why");
    // A fresh participant for every input: nothing piles up.
    server->remove_bot("fuzz", "fuzzer");
    return 0;
}

// GStreamer keeps its registry and GLib pools to the end (the server checks its elements at start).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libglib-2.0\n"
           "leak:libgobject-2.0\n"
           "leak:libgstreamer-1.0\n";
}
