// NullVoiceEngine: the engine when the voice library is missing: not available, nothing to hear.
#pragma once

#include "features/voice/IVesmarVoiceEngine.h"

// Fills the engine interface with calls that do nothing, so callers can hold an engine without
// null checks. VesmarVoice recognises this type by a cast and treats voice as unusable.
class NullVoiceEngine : public IVesmarVoiceEngine {
public:
    bool get_Available() const override { return false; }
    // The caller gets a reference, so the empty list has to be a member and not a temporary.
    const std::vector<std::string>& get_Participants() override { return none_; }
    float get_InputLevel() override { return 0; }
    void Join(const std::string&, std::string&) override {}
    void Leave() override {}
    void SetMicEnabled(bool) override {}
    void SetPtt(bool, bool) override {}
    void SetSpeakers(const std::vector<VoiceSpeaker>&) override {}
    void SetOutputVolume(float) override {}
    std::vector<VoiceDevice> ListDevices(bool) override { return {}; }
    void SetDevice(bool, const std::string&) override {}
    bool PollEvent(VoiceEvent& event) override {
        // Clearing the event keeps a caller that reuses one record from reading old data.
        event = VoiceEvent{};
        return false;
    }

private:
    std::vector<std::string> none_;
};
