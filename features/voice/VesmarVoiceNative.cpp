// VesmarVoiceNative: resolving the voice library and binding its entry points.
#include "features/voice/VesmarVoiceNative.h"

#include <string>
#include <system_error>

#include "core/PlatformHelper.h"

Native::Handle VesmarVoiceNative::Resolve(std::string_view name) const {
    if (name != LibraryName)
        return nullptr;
    std::filesystem::path file;
    if (path_ && !path_->empty()) {
        file = *path_;
    } else {
        // Beside the program file, never the working folder: the program may be started from anywhere.
        const std::optional<std::filesystem::path> folder = PlatformHelper::ExecutableFolder();
        if (!folder)
            return nullptr;
        file = *folder / Native::MapLibraryName(std::string(LibraryName) + ".dylib");
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return nullptr;
    return Native::LoadLibrary(file);
}

bool VesmarVoiceNative::Bind() {
    const Native::Handle library = Resolve(LibraryName);
    if (!library)
        return false;
    bool all = true;
    const auto bind = [&](auto& slot, const char* symbol) {
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(Native::GetSymbol(library, symbol));
        all = all && slot != nullptr;
    };
    bind(lv_init, "lv_init");
    bind(lv_shutdown, "lv_shutdown");
    bind(lv_join, "lv_join");
    bind(lv_leave, "lv_leave");
    bind(lv_set_mic_enabled, "lv_set_mic_enabled");
    bind(lv_set_ptt, "lv_set_ptt");
    bind(lv_set_speakers, "lv_set_speakers");
    bind(lv_set_output_volume, "lv_set_output_volume");
    bind(lv_set_device, "lv_set_device");
    bind(lv_list_devices, "lv_list_devices");
    bind(lv_participants, "lv_participants");
    bind(lv_poll_event, "lv_poll_event");
    bind(lv_input_level, "lv_input_level");
    if (!all) {
        // A library without its whole interface is not used at all.
        *this = VesmarVoiceNative{};
        Native::FreeLibrary(library);
    }
    return all;
}
