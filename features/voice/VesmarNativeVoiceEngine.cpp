// VesmarNativeVoiceEngine: the voice library behind the engine interface.
#include "features/voice/VesmarNativeVoiceEngine.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "core/Log.h"
#include "core/Utf.h"
#include "features/voice/NullVoiceEngine.h"

#if defined(__APPLE__)
#include <strings.h>
// A plain memset on a buffer that is about to be freed may be dropped as a dead store; this call
// may not.
#define VESMAR_WIPE(p, n) memset_s((p), (n), 0, (n))
#else
#include <string.h>
#define VESMAR_WIPE(p, n) explicit_bzero((p), (n))
#endif

// Turns the engine interface into calls on the loaded voice library. TryCreate binds the library,
// starts it and hands its State both to the engine and to the Live list, so the library stays
// loaded until the exit hook has shut it down. Each engine method tests get_Available first and
// then marshals its arguments through buffers that are kept between calls. Events travel the other
// way: PollEvent reads a raw record, Map turns it into a VoiceEvent or drops it. Nothing here
// takes a lock, so the calls belong on one thread.
struct VesmarNativeVoiceEngine::State {
    VesmarVoiceNative native;
    // Null until lv_init succeeds; no library call that takes a handle may be made before that.
    LvHandle* handle = nullptr;
    // Set once by the exit hook. From then on get_Available is false and the handle is not used
    // again.
    bool shutDown = false;
};

namespace {

// The libraries that the exit hook shuts down: std::atexit takes no context, so this list is the
// one place the hook can reach them from.
std::vector<std::shared_ptr<VesmarNativeVoiceEngine::State>>& Live() {
    static std::vector<std::shared_ptr<VesmarNativeVoiceEngine::State>> live;
    return live;
}

// Grows to max(needed, twice the old length); never shrinks.
template <typename T>
void Grow(std::vector<T>& buffer, std::size_t needed) {
    // A buffer of 256 asked for 300 grows to 512; asked for 600 it grows to 600. Doubling keeps
    // slowly rising needs from reallocating each time.
    if (buffer.size() < needed)
        buffer.resize(std::max(needed, buffer.size() * 2));
}

// Empty lines are dropped: "a\n\nb" gives "a" and "b", and an empty text gives no parts.
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        // At the last line find returns npos, which min turns into the text's end; start then
        // becomes size + 1 and the loop stops.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (end > start)
            parts.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Valid UTF-8 of the library's bytes.
std::string Decode(const char* bytes, std::size_t size) {
    // The round trip through UTF-16 replaces ill-formed bytes, so later code can rely on valid
    // text.
    return Utf::ToUtf8(Utf::ToUtf16(std::string_view(bytes, size)));
}

} // namespace

VesmarNativeVoiceEngine::VesmarNativeVoiceEngine(std::shared_ptr<State> state) : state_(std::move(state)) {}

// Every failure on the way (no library, a missing function, a null handle) ends in a
// NullVoiceEngine, so the result is never null. The state is listed for the exit hook only after
// lv_init has given a handle.
std::shared_ptr<IVesmarVoiceEngine>
VesmarNativeVoiceEngine::TryCreate(std::optional<std::filesystem::path> path) {
    auto state = std::make_shared<State>();
    state->native.SetResolver(std::move(path));
    try {
        if (!state->native.Bind())
            return std::make_shared<NullVoiceEngine>();
    } catch (const std::exception&) {
        // A path the loader refuses outright counts as no library.
        return std::make_shared<NullVoiceEngine>();
    }
    state->handle = state->native.lv_init(nullptr);
    if (!state->handle)
        return std::make_shared<NullVoiceEngine>();
    // The hook is registered once however many engines are made; it walks the whole list, so later
    // engines need no hook of their own.
    static std::once_flag hook;
    std::call_once(hook, [] {
        // The list first, so that it is still there when the hook runs.
        Live();
        std::atexit(ShutDownAll);
    });
    // The list shares ownership, so dropping the engine neither unloads the library nor loses the
    // handle that the hook still has to shut down.
    Live().push_back(state);
    return std::make_shared<VesmarNativeVoiceEngine>(std::move(state));
}

void VesmarNativeVoiceEngine::ShutDownAll() {
    for (const std::shared_ptr<State>& state : Live()) {
        if (state->shutDown || !state->handle)
            continue;
        // Marked before the call, so a second run of the hook skips this library and cannot shut
        // it down twice.
        state->shutDown = true;
        state->native.lv_shutdown(state->handle);
    }
}

bool VesmarNativeVoiceEngine::get_Available() const {
    return state_->handle != nullptr && !state_->shutDown;
}

bool VesmarNativeVoiceEngine::get_ShutDown() const {
    return state_->shutDown;
}

// Asks for the length, then for the bytes, and decodes them only when they differ from the last
// ones. The returned reference is to a member that the next call may replace.
const std::vector<std::string>& VesmarNativeVoiceEngine::get_Participants() {
    if (!get_Available()) {
        participants_.clear();
        return participants_;
    }
    const VesmarVoiceNative& native = state_->native;
    // A null buffer of size 0 asks only for the length in bytes.
    int a = native.lv_participants(state_->handle, nullptr, 0);
    if (a <= 0) {
        // Forgetting the length makes the next non-empty answer decode again, even if its bytes
        // equal the ones seen before the room emptied.
        lastParticipantLength_ = 0;
        participants_.clear();
        return participants_;
    }
    // One byte more than the text, for the closing NUL.
    Grow(participantBuffer_, std::size_t(a) + 1);
    const int capacity = int(std::min<std::size_t>(participantBuffer_.size(), std::size_t(INT32_MAX)));
    const int b = native.lv_participants(state_->handle, participantBuffer_.data(), capacity);
    // The list can change between the two calls, so the smallest figure counts: a first length of
    // 40, a second of 35 and a capacity of 256 read 35 bytes. The last term keeps the read inside
    // the buffer.
    a = std::min({a, b, capacity - 1});
    // The list was there a moment ago and is empty now: the previous names stay until the next
    // call.
    if (a <= 0)
        return participants_;
    const std::size_t length = std::size_t(a);
    // VesmarVoice asks on each connected tick, so an unchanged room costs one comparison and no
    // strings. Equal lengths are tested first, which also keeps memcmp within both buffers.
    if (length == lastParticipantLength_ &&
        std::memcmp(participantBuffer_.data(), lastParticipantBytes_.data(), length) == 0)
        return participants_;
    // The copy buffer is made at least as large as the read buffer, so the memcpy fits.
    Grow(lastParticipantBytes_, participantBuffer_.size());
    std::memcpy(lastParticipantBytes_.data(), participantBuffer_.data(), length);
    lastParticipantLength_ = length;
    participants_ = SplitLines(Decode(participantBuffer_.data(), length));
    return participants_;
}

float VesmarNativeVoiceEngine::get_InputLevel() {
    return get_Available() ? state_->native.lv_input_level(state_->handle) : 0.0f;
}

// When the engine is not available the token is left as it was; the caller has to wipe it then.
void VesmarNativeVoiceEngine::Join(const std::string& url, std::string& token) {
    if (!get_Available())
        return;
    const std::vector<char> urlBytes = Utf8Z(url);
    // The library wants a closing NUL, so the token gets a second copy here. It lives in a vector,
    // which frees its memory without clearing it, hence the wipe after the call.
    std::vector<char> tokenBytes = Utf8Z(token);
    state_->native.lv_join(state_->handle, urlBytes.data(), tokenBytes.data());
    Wipe(tokenBytes.data(), tokenBytes.size());
    Wipe(token.data(), token.size());
    token.clear();
}

void VesmarNativeVoiceEngine::Leave() {
    if (get_Available())
        state_->native.lv_leave(state_->handle);
}

void VesmarNativeVoiceEngine::SetMicEnabled(bool on) {
    if (get_Available())
        state_->native.lv_set_mic_enabled(state_->handle, on ? 1 : 0);
}

void VesmarNativeVoiceEngine::SetPtt(bool pushToTalk, bool held) {
    // The library is told whether sound may pass: open microphone gives 1 whatever held says,
    // push-to-talk gives 1 while held and 0 otherwise.
    if (get_Available())
        state_->native.lv_set_ptt(state_->handle, !pushToTalk || held ? 1 : 0);
}

void VesmarNativeVoiceEngine::SetSpeakers(const std::vector<VoiceSpeaker>& speakers) {
    if (!get_Available())
        return;
    // The count goes to the library as an int, so it is capped at what an int can hold.
    const std::size_t n = std::min<std::size_t>(speakers.size(), INT32_MAX);
    // The buffer may stay longer than n from an earlier call; the entries past n are stale, and
    // the count passed below keeps them out.
    Grow(speakerBuffer_, n);
    for (std::size_t i = 0; i < n; ++i) {
        LvSpeaker& out = speakerBuffer_[i];
        // The identity field has a fixed size; WriteFixed clears it first, so no tail of a longer
        // earlier identity remains.
        WriteFixed(out.identity, sizeof out.identity, speakers[i].Identity);
        out.gain = speakers[i].Gain;
        out.pan = speakers[i].Pan;
        out.muffled = speakers[i].Muffled ? 1 : 0;
    }
    state_->native.lv_set_speakers(state_->handle, speakerBuffer_.empty() ? nullptr : speakerBuffer_.data(),
                                   int(n));
}

void VesmarNativeVoiceEngine::SetOutputVolume(float volume) {
    if (!get_Available())
        return;
    state_->native.lv_set_output_volume(state_->handle, std::clamp(volume, 0.0f, 1.0f));
}

std::vector<VoiceDevice> VesmarNativeVoiceEngine::ListDevices(bool input) {
    if (!get_Available())
        return {};
    const int kind = input ? 0 : 1;
    const int length = state_->native.lv_list_devices(state_->handle, kind, nullptr, 0);
    // INT32_MAX is turned away because length + 1 below would overflow an int.
    if (length <= 0 || length == INT32_MAX)
        return {};
    std::vector<char> buffer(std::size_t(length) + 1);
    const int b = state_->native.lv_list_devices(state_->handle, kind, buffer.data(), length + 1);
    if (b <= 0)
        return {};
    // Reads no more than either call reported, since devices can come and go between them.
    return ParseDevices(Decode(buffer.data(), std::size_t(std::min(length, b))));
}

void VesmarNativeVoiceEngine::SetDevice(bool input, const std::string& id) {
    if (!get_Available())
        return;
    // An empty id becomes a single NUL, not a null pointer.
    const std::vector<char> name = Utf8Z(id);
    state_->native.lv_set_device(state_->handle, input ? 0 : 1, name.data());
}

// False means that the library has no more events, not that one was dropped, so a caller may loop
// until false without losing what is queued.
bool VesmarNativeVoiceEngine::PollEvent(VoiceEvent& event) {
    event = VoiceEvent{};
    if (!get_Available())
        return false;
    LvEvent record;
    for (;;) {
        // The record is reused in this loop; clearing it keeps one event's text or identity from
        // showing in the next.
        std::memset(&record, 0, sizeof record);
        if (state_->native.lv_poll_event(state_->handle, &record) != 1)
            return false;
        // Events that Map drops are passed over here and the next one is read.
        if (std::optional<VoiceEvent> mapped = Map(record)) {
            event = std::move(*mapped);
            return true;
        }
    }
}

void VesmarNativeVoiceEngine::Wipe(void* bytes, std::size_t size) {
    if (bytes && size > 0)
        VESMAR_WIPE(bytes, size);
}

std::vector<char> VesmarNativeVoiceEngine::Utf8Z(std::string_view text) {
    std::vector<char> bytes(text.begin(), text.end());
    bytes.push_back('\0');
    return bytes;
}

void VesmarNativeVoiceEngine::WriteFixed(char* destination, std::size_t size, std::string_view text) {
    if (size == 0)
        return;
    std::memset(destination, 0, size);
    // One byte is held back for the NUL, and the cut falls between characters: a three-byte
    // character with two bytes of room is left out whole.
    const std::size_t fit = Utf::FitBytes(text, size - 1);
    std::memcpy(destination, text.data(), fit);
}

std::string VesmarNativeVoiceEngine::ReadFixed(const char* bytes, std::size_t size) {
    const void* nul = std::memchr(bytes, 0, size);
    // A field filled to its end has no NUL; its full size is then the length, so the read never
    // runs past the field.
    const std::size_t length = nul ? std::size_t(static_cast<const char*>(nul) - bytes) : size;
    return Decode(bytes, length);
}

std::optional<VoiceEvent> VesmarNativeVoiceEngine::Map(const LvEvent& record) {
    // Decoded on demand, since several kinds carry no text that is used.
    const auto text = [&] { return ReadFixed(record.text, sizeof record.text); };
    const auto with = [](VoiceEventKind kind, std::optional<std::string> text = std::nullopt) {
        VoiceEvent event;
        event.Kind = kind;
        event.Text = std::move(text);
        return event;
    };
    switch (record.kind) {
    // Kinds 1 and 4 both mean that the room is connected, so the caller may see Connected while it
    // already is.
    case 1:
    case 4:
        return with(VoiceEventKind::Connected);
    case 2: {
        std::string reason = text();
        // The answer to the client's own Leave. Passed on as Disconnected, it would count as a
        // failure and start a retry.
        if (reason == "left" || reason == "ClientInitiated")
            return std::nullopt;
        // Removal by the server is kept apart from a lost connection: VesmarVoice mutes on it
        // instead of joining again.
        if (reason == "ParticipantRemoved")
            return with(VoiceEventKind::ServerKicked, std::move(reason));
        return with(VoiceEventKind::Disconnected, std::move(reason));
    }
    case 3:
        return with(VoiceEventKind::Reconnecting, text());
    case 5:
        // Codes 2 (microphone or publishing) and 3 (output device) leave the room connected:
        // logged, not a failure of the connection, or a missing device would rejoin forever.
        if (record.code == 2 || record.code == 3) {
            Log::Warn((record.code == 2 ? "Vesmar: voice microphone " : "Vesmar: voice output ") + text());
            return std::nullopt;
        }
        return with(VoiceEventKind::Error, text());
    case 6: {
        VoiceEvent event = with(VoiceEventKind::Speaking);
        event.Identity = ReadFixed(record.identity, sizeof record.identity);
        event.Speaking = record.flag != 0;
        return event;
    }
    case 7:
        return with(VoiceEventKind::MicPermissionDenied);
    case 8:
        return with(VoiceEventKind::TokenExpired, text());
    case 9: {
        std::string reason = text();
        // An empty reason gets a fixed word, so the warning that VesmarVoice logs says something.
        return with(VoiceEventKind::Error, reason.empty() ? std::string("unavailable") : std::move(reason));
    }
    // Kinds not listed here are dropped, and PollEvent goes on to the next event.
    default:
        return std::nullopt;
    }
}

std::vector<VoiceDevice> VesmarNativeVoiceEngine::ParseDevices(std::string_view text) {
    std::vector<VoiceDevice> devices;
    // A line serves as both texts of its VoiceDevice: "Mic A\nMic B" gives two devices.
    for (std::string& part : SplitLines(text))
        devices.push_back(VoiceDevice{part, part, false});
    return devices;
}
