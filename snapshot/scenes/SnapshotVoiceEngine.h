// The harness's voice engine: sample devices and nothing else, so the voice tab can be drawn with
// devices listed and no voice library or room.
#pragma once

#include "features/voice/IVesmarVoiceEngine.h"
#include "snapshot/VesmarSnapshot.h"

class VesmarSnapshot::SnapshotVoiceEngine final : public IVesmarVoiceEngine {
public:
    // The sample input that the voice scenes store as the chosen microphone.
    static constexpr const char* UsbInterface = "USB Audio Interface 2x2";

    bool get_Available() const override { return true; }
    const std::vector<std::string>& get_Participants() override { return none_; }
    float get_InputLevel() override { return 0; }
    void Join(const std::string&, std::string&) override {}
    void Leave() override {}
    void SetMicEnabled(bool) override {}
    void SetPtt(bool, bool) override {}
    void SetSpeakers(const std::vector<VoiceSpeaker>&) override {}
    void SetOutputVolume(float) override {}
    std::vector<VoiceDevice> ListDevices(bool input) override;
    void SetDevice(bool, const std::string&) override {}
    bool PollEvent(VoiceEvent& event) override {
        event = VoiceEvent{};
        return false;
    }

private:
    std::vector<std::string> none_;
};
