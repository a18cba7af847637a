// The voice scenes' sample devices and nearby people.
#include "snapshot/scenes/SnapshotVoiceEngine.h"

// Stands in for the voice engine with fixed device lists and an event queue that is always empty,
// and supplies sample nearby people.
std::vector<VoiceDevice> VesmarSnapshot::SnapshotVoiceEngine::ListDevices(bool input) {
    const auto device = [](std::string name) { return VoiceDevice{name, name, false}; };
    if (input)
        return {device("Laptop Built-in Microphone"), device(UsbInterface),
                device("Wireless Headset Hands-Free AG Audio (Bluetooth Low Energy Profile 2)")};
    return {device("Laptop Built-in Speakers"), device(UsbInterface)};
}

// The caller's event is reset even though none is reported, so no old content remains in it.
bool VesmarSnapshot::SnapshotVoiceEngine::PollEvent(VoiceEvent& event) {
    event = VoiceEvent{};
    return false;
}

std::vector<VesmarVoice::Nearby> VesmarSnapshot::FakeNearby() {
    return {
        {"00000001", u"Lyra Vantis", true},
        {"00000002", u"Borin", false},
        {"00000003", u"Sir Aldemar of the Northern Watch, Keeper of the Ember Gate and Warden", false},
    };
}
