// The harness's voice engine: available, with sample devices, and otherwise the do-nothing engine,
// so the voice tab can be drawn with devices listed and no voice library or room.
#pragma once

#include "features/voice/NullVoiceEngine.h"
#include "snapshot/VesmarSnapshot.h"

class VesmarSnapshot::SnapshotVoiceEngine final : public NullVoiceEngine {
public:
    // The sample input that the voice scenes store as the chosen microphone.
    static constexpr const char* UsbInterface = "USB Audio Interface 2x2";

    bool get_Available() const override { return true; }
    std::vector<VoiceDevice> ListDevices(bool input) override;
};
