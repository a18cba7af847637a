// The real voice library, loaded the way the client loads it, as the table of its 13 functions.
#pragma once

#include <gtest/gtest.h>

#include <type_traits>

#include "core/Native.h"
#include "voice/CApiCalls.h"

namespace VoiceTest {

inline const LvApi& Api() {
    static const LvApi api = [] {
        Native::Handle library = Native::LoadLibrary(VESMAR_VOICE_LIBRARY);
        EXPECT_NE(library, nullptr);
        LvApi a{};
        // Each entry point into its field of the table, by its exported name.
        const auto bind = [&](auto& field, const char* name) {
            field = reinterpret_cast<std::remove_reference_t<decltype(field)>>(Native::GetSymbol(library, name));
        };
        bind(a.init, "lv_init");
        bind(a.shutdown, "lv_shutdown");
        bind(a.join, "lv_join");
        bind(a.leave, "lv_leave");
        bind(a.set_mic_enabled, "lv_set_mic_enabled");
        bind(a.set_ptt, "lv_set_ptt");
        bind(a.set_speakers, "lv_set_speakers");
        bind(a.set_output_volume, "lv_set_output_volume");
        bind(a.set_device, "lv_set_device");
        bind(a.list_devices, "lv_list_devices");
        bind(a.participants, "lv_participants");
        bind(a.poll_event, "lv_poll_event");
        bind(a.input_level, "lv_input_level");
        return a;
    }();
    return api;
}

} // namespace VoiceTest
