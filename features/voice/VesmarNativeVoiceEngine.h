// VesmarNativeVoiceEngine: the voice engine over the voice library: the marshalling of speakers,
// devices, participants and events, and the process-exit hook that shuts the library down.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "features/voice/IVesmarVoiceEngine.h"
#include "features/voice/VesmarVoiceNative.h"

class VesmarNativeVoiceEngine final : public IVesmarVoiceEngine {
public:
    // The engine for the run: over the library when it loads with its whole interface and starts,
    // else the do-nothing engine. Never throws for a missing or broken library.
    static std::shared_ptr<IVesmarVoiceEngine> TryCreate(std::optional<std::filesystem::path> path);
    // The process-exit hook: shuts down every live engine's library once.
    static void ShutDownAll();

    bool get_Available() const override;
    const std::vector<std::string>& get_Participants() override;
    float get_InputLevel() override;
    // Wipes the token (the caller's copy and ours) once the library has it.
    void Join(const std::string& url, std::string& token) override;
    void Leave() override;
    void SetMicEnabled(bool on) override;
    void SetPtt(bool pushToTalk, bool held) override;
    void SetSpeakers(const std::vector<VoiceSpeaker>& speakers) override;
    void SetOutputVolume(float volume) override;
    std::vector<VoiceDevice> ListDevices(bool input) override;
    void SetDevice(bool input, const std::string& id) override;
    bool PollEvent(VoiceEvent& event) override;

    bool get_ShutDown() const;

    // Overwrites a secret's bytes in a way the compiler keeps.
    static void Wipe(void* bytes, std::size_t size);
    // The text followed by one NUL.
    static std::vector<char> Utf8Z(std::string_view text);
    // Clears the field, then writes the longest whole-character prefix of the UTF-8 text that
    // leaves at least one NUL at its end.
    static void WriteFixed(char* destination, std::size_t size, std::string_view text);
    // The UTF-8 text up to the first NUL within the field (ill-formed bytes become U+FFFD).
    static std::string ReadFixed(const char* bytes, std::size_t size);
    // One library event as the client reads it; none for the events it drops.
    static std::optional<VoiceEvent> Map(const LvEvent& record);
    static std::vector<VoiceDevice> ParseDevices(std::string_view text);

    struct State;
    explicit VesmarNativeVoiceEngine(std::shared_ptr<State> state);

private:
    std::shared_ptr<State> state_;
    std::vector<LvSpeaker> speakerBuffer_ = std::vector<LvSpeaker>(16);
    std::vector<char> participantBuffer_ = std::vector<char>(256);
    std::vector<char> lastParticipantBytes_ = std::vector<char>(256);
    std::size_t lastParticipantLength_ = 0;
    std::vector<std::string> participants_;
};
