// IVesmarVoiceEngine: what voice chat asks of the voice engine; the native library's engine and the
// do-nothing one fill it. Main thread only; every call returns at once.
#pragma once

#include <string>
#include <vector>

#include "features/voice/VoiceRecords.h"

class IVesmarVoiceEngine {
public:
    virtual ~IVesmarVoiceEngine() = default;

    virtual bool get_Available() const = 0;
    // The room's participant identities as the library lists them.
    virtual const std::vector<std::string>& get_Participants() = 0;
    virtual float get_InputLevel() = 0;
    virtual void Join(const std::string& url, std::string& token) = 0;
    virtual void Leave() = 0;
    virtual void SetMicEnabled(bool on) = 0;
    virtual void SetPtt(bool pushToTalk, bool held) = 0;
    virtual void SetSpeakers(const std::vector<VoiceSpeaker>& speakers) = 0;
    virtual void SetOutputVolume(float volume) = 0;
    // input: true = microphones, false = outputs.
    virtual std::vector<VoiceDevice> ListDevices(bool input) = 0;
    // An empty id is the system default.
    virtual void SetDevice(bool input, const std::string& id) = 0;
    virtual bool PollEvent(VoiceEvent& event) = 0;
};
