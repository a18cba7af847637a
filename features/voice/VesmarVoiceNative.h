// VesmarVoiceNative: the voice library's 13 C functions, bound from the one file the resolver
// allows: the configured path, else "libvesmar_voice" beside the program.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "core/Native.h"
#include "voice/src/lib/vesmar_voice.h"

class VesmarVoiceNative {
public:
    static constexpr std::string_view LibraryName = "libvesmar_voice";

    // The configured library path for the next Resolve; none looks beside the program.
    void SetResolver(std::optional<std::filesystem::path> path) { path_ = std::move(path); }
    // The loaded library for exactly the name "libvesmar_voice"; nothing for any other name, a
    // missing file or one that is not a library for this machine.
    Native::Handle Resolve(std::string_view name) const;
    // Resolves the library and binds all 13 entry points; false (nothing bound) when the library
    // is missing or lacks one of them.
    bool Bind();

    decltype(&::lv_init) lv_init = nullptr;
    decltype(&::lv_shutdown) lv_shutdown = nullptr;
    decltype(&::lv_join) lv_join = nullptr;
    decltype(&::lv_leave) lv_leave = nullptr;
    decltype(&::lv_set_mic_enabled) lv_set_mic_enabled = nullptr;
    decltype(&::lv_set_ptt) lv_set_ptt = nullptr;
    decltype(&::lv_set_speakers) lv_set_speakers = nullptr;
    decltype(&::lv_set_output_volume) lv_set_output_volume = nullptr;
    decltype(&::lv_set_device) lv_set_device = nullptr;
    decltype(&::lv_list_devices) lv_list_devices = nullptr;
    decltype(&::lv_participants) lv_participants = nullptr;
    decltype(&::lv_poll_event) lv_poll_event = nullptr;
    decltype(&::lv_input_level) lv_input_level = nullptr;

private:
    std::optional<std::filesystem::path> path_;
};
