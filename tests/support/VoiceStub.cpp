// VoiceStub: scripting the stand-in voice library.
#include "support/VoiceStub.h"

#include <stdexcept>

#include "core/Native.h"

namespace TestSupport {

std::filesystem::path VoiceStub::Path() {
    return VESMAR_VOICE_STUB;
}

std::filesystem::path VoiceStub::IncompletePath() {
    return VESMAR_VOICE_STUB_INCOMPLETE;
}

std::filesystem::path VoiceStub::BesidePath() {
    return VESMAR_VOICE_STUB_BESIDE;
}

VoiceStub::VoiceStub(const std::filesystem::path& path) : library_(Native::LoadLibrary(path)) {
    if (!library_)
        throw std::runtime_error("the voice stub does not load: " + Native::LastError());
    Bind<void (*)()>("voice_stub_reset")();
}

template <typename F>
F VoiceStub::Bind(const char* name) {
    void* symbol = Native::GetSymbol(library_, name);
    if (!symbol)
        throw std::runtime_error(std::string("the voice stub lacks ") + name);
    // The cast checks nothing: F must match the C signature of the export exactly.
    return reinterpret_cast<F>(symbol);
}

void VoiceStub::FailInit(bool fail) {
    Bind<void (*)(int)>("voice_stub_fail_init")(fail ? 1 : 0);
}

int VoiceStub::LiveHandles() {
    return Bind<int (*)()>("voice_stub_live_handles")();
}

void VoiceStub::SetParticipants(const std::string& list) {
    Bind<void (*)(const char*)>("voice_stub_set_participants")(list.c_str());
}

void VoiceStub::SetDevices(bool input, const std::string& list) {
    Bind<void (*)(int, const char*)>("voice_stub_set_devices")(input ? 0 : 1, list.c_str());
}

void VoiceStub::SetLevel(float level) {
    Bind<void (*)(float)>("voice_stub_set_level")(level);
}

void VoiceStub::PushEvent(std::uint32_t kind, std::uint32_t flag, std::string_view identity,
                          const std::string& text) {
    // The identity goes with its length because a string_view need not end in a zero byte.
    Bind<void (*)(std::uint32_t, std::uint32_t, const char*, int, const char*)>("voice_stub_push_event")(
        kind, flag, identity.data(), int(identity.size()), text.c_str());
}

std::vector<std::string> VoiceStub::Calls(std::string_view prefix) {
    const int count = Bind<int (*)()>("voice_stub_call_count")();
    const auto call = Bind<const char* (*)(int)>("voice_stub_call");
    std::vector<std::string> calls;
    for (int i = 0; i < count; ++i) {
        std::string text = call(i);
        if (text.starts_with(prefix))
            calls.push_back(std::move(text));
    }
    return calls;
}

void VoiceStub::ClearCalls() {
    Bind<void (*)()>("voice_stub_clear_calls")();
}

void VoiceStub::Record(bool on) {
    Bind<void (*)(int)>("voice_stub_record")(on ? 1 : 0);
}

int VoiceStub::Unrecorded() {
    return Bind<int (*)()>("voice_stub_unrecorded")();
}

std::vector<LvSpeaker> VoiceStub::Speakers() {
    const auto speakers = Bind<int (*)(LvSpeaker*, int)>("voice_stub_speakers");
    // The first call, with no buffer, asks for the count; the second fills a vector of that size.
    std::vector<LvSpeaker> out(std::size_t(speakers(nullptr, 0)));
    speakers(out.data(), int(out.size()));
    return out;
}

} // namespace TestSupport
