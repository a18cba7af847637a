// The real voice library, loaded the way the client loads it, as the table of its 13 functions.
#pragma once

#include <gtest/gtest.h>

#include "core/Native.h"
#include "voice/CApiCalls.h"

namespace VoiceTest {

inline const LvApi& Api() {
    static const LvApi api = [] {
        Native::Handle library = Native::LoadLibrary(VESMAR_VOICE_LIBRARY);
        EXPECT_NE(library, nullptr);
        auto get = [&](const char* name) { return Native::GetSymbol(library, name); };
        LvApi a{};
        a.init = reinterpret_cast<decltype(a.init)>(get("lv_init"));
        a.shutdown = reinterpret_cast<decltype(a.shutdown)>(get("lv_shutdown"));
        a.join = reinterpret_cast<decltype(a.join)>(get("lv_join"));
        a.leave = reinterpret_cast<decltype(a.leave)>(get("lv_leave"));
        a.set_mic_enabled = reinterpret_cast<decltype(a.set_mic_enabled)>(get("lv_set_mic_enabled"));
        a.set_ptt = reinterpret_cast<decltype(a.set_ptt)>(get("lv_set_ptt"));
        a.set_speakers = reinterpret_cast<decltype(a.set_speakers)>(get("lv_set_speakers"));
        a.set_output_volume = reinterpret_cast<decltype(a.set_output_volume)>(get("lv_set_output_volume"));
        a.set_device = reinterpret_cast<decltype(a.set_device)>(get("lv_set_device"));
        a.list_devices = reinterpret_cast<decltype(a.list_devices)>(get("lv_list_devices"));
        a.participants = reinterpret_cast<decltype(a.participants)>(get("lv_participants"));
        a.poll_event = reinterpret_cast<decltype(a.poll_event)>(get("lv_poll_event"));
        a.input_level = reinterpret_cast<decltype(a.input_level)>(get("lv_input_level"));
        return a;
    }();
    return api;
}

} // namespace VoiceTest
