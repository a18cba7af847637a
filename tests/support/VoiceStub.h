// VoiceStub: the tests' side of the stand-in voice library (support/voicestub): loads the same
// library the client loads and scripts it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "voice/src/lib/vesmar_voice.h"

namespace TestSupport {

class VoiceStub {
public:
    // The whole stand-in, and the one without lv_input_level.
    static std::filesystem::path Path();
    static std::filesystem::path IncompletePath();
    // The one beside the test programs, where the client looks for its library; its lv_init fails
    // until FailInit(false).
    static std::filesystem::path BesidePath();

    // Over the library at the path (the same instance as the client's when the path is the same);
    // resets its script and its calls.
    explicit VoiceStub(const std::filesystem::path& path = Path());

    void FailInit(bool fail);
    int LiveHandles();
    void SetParticipants(const std::string& list);
    void SetDevices(bool input, const std::string& list);
    void SetLevel(float level);
    void PushEvent(std::uint32_t kind, std::uint32_t flag = 0, std::string_view identity = {},
                   const std::string& text = {});
    // Every call since the last Clear, as "name arguments" lines; with a prefix only those that
    // begin with it.
    std::vector<std::string> Calls(std::string_view prefix = {});
    void ClearCalls();
    // Off: the library only counts its calls (recording allocates).
    void Record(bool on);
    int Unrecorded();
    std::vector<LvSpeaker> Speakers();

private:
    template <typename F>
    F Bind(const char* name);
    void* library_ = nullptr;
};

} // namespace TestSupport
