// VoiceRecords: the values that cross the voice engine's interface: a speaker's mix, a device, an
// event of the engine.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct VoiceSpeaker {
    std::string Identity;
    float Gain = 0; // 0..1
    float Pan = 0;  // -1..1, negative = left
    bool Muffled = false;
    friend bool operator==(const VoiceSpeaker&, const VoiceSpeaker&) = default;
    std::string ToString() const;
};

struct VoiceDevice {
    std::string Id;
    std::string Name;
    bool IsDefault = false;
    friend bool operator==(const VoiceDevice&, const VoiceDevice&) = default;
    std::string ToString() const;
};

enum class VoiceEventKind : std::int32_t {
    Connected = 0,
    Disconnected = 1,
    Reconnecting = 2,
    Error = 3,
    Speaking = 4,
    MicPermissionDenied = 5,
    TokenExpired = 6,
    ServerKicked = 7,
};

// The kind's name as the warnings print it ("Disconnected", "TokenExpired", ...).
const char* VoiceEventKindName(VoiceEventKind kind);

struct VoiceEvent {
    std::optional<std::string> Identity;
    std::optional<std::string> Text;
    VoiceEventKind Kind = VoiceEventKind::Connected;
    bool Speaking = false;
    friend bool operator==(const VoiceEvent&, const VoiceEvent&) = default;
    std::string ToString() const;
};
