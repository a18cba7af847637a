// The room client over LiveKit's client core: the native add-on of the pinned npm package, loaded
// after the stand-in for Node's entry points, spoken to through its four C functions and protobuf
// messages. One client core per process, initialized at the first connect.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "voice/src/room/RoomClient.h"

namespace Voice {

struct LiveKitPaths {
    std::filesystem::path standIn; // libvesmar_napi
    std::filesystem::path addon;   // rtc-node.<platform>.node
};

// Beside the voice library itself; VESMAR_VOICE_ADDON names another add-on file.
LiveKitPaths livekit_default_paths();

std::shared_ptr<RoomClient> livekit_client(LiveKitPaths paths);

// A voice handle holds the client core while it lives; the last one to let go disposes it.
void livekit_retain();
void livekit_release();

// The client core's handles that this process holds: rooms, participants, publications, tracks,
// sources and streams. None once every room is closed and let go.
std::size_t livekit_handles();

// Decodes one event message as the client core would deliver it and routes it; bad input is
// logged and dropped. The text says what was done with it (tests and fuzzing).
std::string livekit_feed_event(const uint8_t* data, std::size_t size);

} // namespace Voice
