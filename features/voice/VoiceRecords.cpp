// VoiceRecords: the log forms of the voice engine's values.
#include "features/voice/VoiceRecords.h"

#include "features/channel/VesmarRecordText.h"

// Writes the voice engine's values as text for the log. Each ToString names its record, chains the
// fields in print order and closes with str(); the event form also relies on VoiceEventKindName to
// print its kind as a word and not a number.
std::string VoiceSpeaker::ToString() const {
    return VesmarRecordText("VoiceSpeaker")
        .Text("Identity", Identity)
        .Field("Gain", double(Gain))
        .Field("Pan", double(Pan))
        .Field("Muffled", Muffled)
        .str();
}

std::string VoiceDevice::ToString() const {
    return VesmarRecordText("VoiceDevice")
        .Text("Id", Id)
        .Text("Name", Name)
        .Field("IsDefault", IsDefault)
        .str();
}

const char* VoiceEventKindName(VoiceEventKind kind) {
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out a kind added without a name.
    switch (kind) {
    case VoiceEventKind::Connected:
        return "Connected";
    case VoiceEventKind::Disconnected:
        return "Disconnected";
    case VoiceEventKind::Reconnecting:
        return "Reconnecting";
    case VoiceEventKind::Error:
        return "Error";
    case VoiceEventKind::Speaking:
        return "Speaking";
    case VoiceEventKind::MicPermissionDenied:
        return "MicPermissionDenied";
    case VoiceEventKind::TokenExpired:
        return "TokenExpired";
    case VoiceEventKind::ServerKicked:
        return "ServerKicked";
    }
    // Reached by a number outside the enumerators, which a cast can put into the enum.
    return "Unknown";
}

std::string VoiceEvent::ToString() const {
    // A missing identity or text prints as the word null, which keeps it apart from one that is
    // present but empty.
    return VesmarRecordText("VoiceEvent")
        .Text("Identity", Identity.value_or("null"))
        .Text("Text", Text.value_or("null"))
        .Text("Kind", VoiceEventKindName(Kind))
        .Field("Speaking", Speaking)
        .str();
}
