// A stand-in voice library for the tests: the 13 functions of the voice library's C interface,
// recording every call and playing what a test scripts (participants, device lists, events), plus
// a few voice_stub_ functions through which the test scripts it. Built three times: whole, without
// lv_input_level (VOICE_STUB_INCOMPLETE) for the library that lacks an entry point, and one whose
// lv_init fails until a test allows it (VOICE_STUB_REFUSES_INIT), beside the test programs.
#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "voice/src/lib/vesmar_voice.h"

#define STUB_API extern "C" __attribute__((visibility("default")))

struct LvHandle {
    int unused = 0;
};

namespace {

struct Stub {
#ifdef VOICE_STUB_REFUSES_INIT
    bool failInit = true;
#else
    bool failInit = false;
#endif
    bool recording = true;
    int unrecorded = 0;
    int liveHandles = 0;
    std::vector<std::string> calls;
    std::string participants;
    std::string devices[2];
    std::deque<LvEvent> events;
    std::vector<LvSpeaker> speakers;
    std::string log;
    float level = 0;
};

Stub& State() {
    static Stub stub;
    return stub;
}

// The call's text is made only while recording.
template <typename Text>
void Record(Text text) {
    if (State().recording)
        State().calls.push_back(std::string(text()));
    else
        ++State().unrecorded;
}

// The copy rule of the interface: at most capacity - 1 bytes, cut back to the last whole line.
int CopyList(const std::string& list, char* buffer, int capacity) {
    if (capacity < 0 || (capacity > 0 && !buffer))
        return -1;
    if (capacity > 0) {
        std::size_t n = std::min(list.size(), std::size_t(capacity - 1));
        if (n < list.size()) {
            const std::size_t line = list.rfind('\n', n);
            n = line == std::string::npos ? 0 : line;
        }
        std::memcpy(buffer, list.data(), n);
        buffer[n] = '\0';
    }
    return int(list.size());
}

} // namespace

STUB_API LvHandle* lv_init(LvLogFunction) {
    Record([&] { return "init"; });
    if (State().failInit)
        return nullptr;
    ++State().liveHandles;
    return new LvHandle;
}

STUB_API void lv_shutdown(LvHandle* handle) {
    Record([&] { return "shutdown"; });
    if (!handle)
        return;
    --State().liveHandles;
    delete handle;
}

STUB_API int lv_join(LvHandle* handle, const char* url, const char* token) {
    if (!handle || !url || !token || !*url || !*token)
        return -1;
    Record([&] { return std::string("join ") + url + " " + token; });
    return 0;
}

STUB_API int lv_leave(LvHandle* handle) {
    Record([&] { return "leave"; });
    return handle ? 0 : -1;
}

STUB_API int lv_set_mic_enabled(LvHandle*, int enabled) {
    Record([&] { return "mic " + std::to_string(enabled); });
    return 0;
}

STUB_API int lv_set_ptt(LvHandle*, int active) {
    Record([&] { return "ptt " + std::to_string(active); });
    return 0;
}

STUB_API int lv_set_speakers(LvHandle*, const LvSpeaker* speakers, int count) {
    if (count < 0 || (count > 0 && !speakers))
        return -1;
    Record([&] { return "speakers " + std::to_string(count) + (speakers ? "" : " null"); });
    State().speakers.assign(speakers, speakers + count);
    return 0;
}

STUB_API int lv_set_output_volume(LvHandle*, float volume) {
    Record([&] { return "volume " + std::to_string(int(volume * 100 + 0.5f)); });
    return 0;
}

STUB_API int lv_set_device(LvHandle*, int kind, const char* name) {
    Record([&] { return "device " + std::to_string(kind) + " [" + (name ? name : "null") + "]"; });
    return kind == 0 || kind == 1 ? 0 : -1;
}

STUB_API int lv_list_devices(LvHandle*, int kind, char* buffer, int capacity) {
    if (kind != 0 && kind != 1)
        return -1;
    Record([&] { return "list " + std::to_string(kind) + " " + std::to_string(capacity); });
    return CopyList(State().devices[kind], buffer, capacity);
}

STUB_API int lv_participants(LvHandle*, char* buffer, int capacity) {
    Record([&] { return "participants " + std::to_string(capacity); });
    return CopyList(State().participants, buffer, capacity);
}

STUB_API int lv_poll_event(LvHandle* handle, LvEvent* out) {
    if (!handle || !out)
        return -1;
    if (State().events.empty())
        return 0;
    Record([&] { return "event"; });
    *out = State().events.front();
    State().events.pop_front();
    return 1;
}

#ifndef VOICE_STUB_INCOMPLETE
STUB_API float lv_input_level(LvHandle* handle) {
    return handle ? State().level : 0.0f;
}
#endif

// The scripting side.

STUB_API void voice_stub_reset() {
    const int live = State().liveHandles;
    State() = Stub{};
    State().liveHandles = live;
}

STUB_API void voice_stub_fail_init(int fail) {
    State().failInit = fail != 0;
}

STUB_API int voice_stub_live_handles() {
    return State().liveHandles;
}

STUB_API void voice_stub_set_participants(const char* list) {
    State().participants = list;
}

STUB_API void voice_stub_set_devices(int kind, const char* list) {
    State().devices[kind & 1] = list;
}

STUB_API void voice_stub_set_level(float level) {
    State().level = level;
}

// The event as the library would queue it; identity and text are copied raw (up to the field).
STUB_API void voice_stub_push_event(std::uint32_t kind, std::uint32_t flag, const char* identity,
                                    int identityLength, const char* text) {
    LvEvent event{};
    event.kind = kind;
    event.flag = flag;
    if (identity && identityLength > 0)
        std::memcpy(event.identity, identity, std::size_t(std::min(identityLength, 16)));
    std::strncpy(event.text, text, sizeof event.text - 1);
    State().events.push_back(event);
}

// Off: calls are only counted, so that a measured stretch allocates nothing here.
STUB_API void voice_stub_record(int on) {
    State().recording = on != 0;
}

STUB_API int voice_stub_unrecorded() {
    return State().unrecorded;
}

STUB_API int voice_stub_call_count() {
    return int(State().calls.size());
}

STUB_API const char* voice_stub_call(int index) {
    return State().calls[std::size_t(index)].c_str();
}

STUB_API void voice_stub_clear_calls() {
    State().calls.clear();
}

STUB_API int voice_stub_speakers(LvSpeaker* out, int capacity) {
    const int count = int(State().speakers.size());
    if (out && capacity > 0)
        std::memcpy(out, State().speakers.data(), sizeof(LvSpeaker) * std::size_t(std::min(count, capacity)));
    return count;
}
