// The harness's voice engine: usable, with sample devices and a steady input level, so the voice tab
// can be drawn connected, with devices listed, without a voice library or a room.
#pragma once

#include <string>
#include <vector>

#include "features/voice/IVesmarVoiceEngine.h"
#include "snapshot/VesmarSnapshot.h"

class VesmarSnapshot::SnapshotVoiceEngine final : public IVesmarVoiceEngine {
public:
    // The sample input that the voice scenes store as the chosen microphone.
    static constexpr const char* UsbInterface = "USB Audio Interface 2x2";
    static constexpr float InputLevel = 0.45f;

    bool get_Available() const override { return true; }
    const std::vector<std::string>& get_Participants() override { return participants_; }
    float get_InputLevel() override { return InputLevel; }
    // Joining, leaving and every setting do nothing: there is no room.
    void Join(const std::string&, std::string&) override {}
    void Leave() override {}
    void SetMicEnabled(bool) override {}
    void SetPtt(bool, bool) override {}
    void SetSpeakers(const std::vector<VoiceSpeaker>&) override {}
    void SetOutputVolume(float) override {}
    std::vector<VoiceDevice> ListDevices(bool input) override;
    void SetDevice(bool, const std::string&) override {}
    bool PollEvent(VoiceEvent& event) override;

private:
    std::vector<std::string> participants_;
};
