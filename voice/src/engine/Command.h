// Command: the messages by which the C interface and the library's own tasks talk to the engine.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "voice/src/room/RoomClient.h"

namespace Voice {

// One entry of the caller's speaker list.
struct Speaker {
    std::string identity;
    float gain = 0.0f;
    float pan = 0.0f;
    bool muffled = false;
    bool operator==(const Speaker&) const = default;
};

namespace Commands {
struct Join {
    std::string url;
    std::string token;
};
struct Leave {};
struct SetMic {
    bool enabled = false;
};
struct SetPtt {
    bool active = false;
};
struct SetSpeakers {
    std::vector<Speaker> speakers;
};
struct SetOutputVolume {
    float volume = 1.0f;
};
struct SetDevice {
    bool output = false;
    std::string name;
};
struct Shutdown {};
struct ConnectResult {
    uint64_t generation = 0;
    std::string failure; // empty when connected
    std::shared_ptr<Connection> connection;
};
// The handling of the events arrives with the room connection; the engine takes them already.
struct RoomEvent {
    uint64_t generation = 0;
    std::shared_ptr<Voice::RoomEvent> event;
};
struct RetryJoin {
    uint64_t generation = 0;
};
struct PublishResult {
    uint64_t generation = 0;
    uint64_t capture = 0; // the capture whose source was published
    std::string failure;  // empty when published
    std::shared_ptr<LocalPublication> publication;
    std::shared_ptr<Room> room; // where it was published
};
} // namespace Commands

using Command =
    std::variant<Commands::Join, Commands::Leave, Commands::SetMic, Commands::SetPtt, Commands::SetSpeakers,
                 Commands::SetOutputVolume, Commands::SetDevice, Commands::Shutdown, Commands::ConnectResult,
                 Commands::RoomEvent, Commands::RetryJoin, Commands::PublishResult>;

} // namespace Voice
