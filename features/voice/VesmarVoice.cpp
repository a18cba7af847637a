// VesmarVoice: the voice chat state machine, its settings and push-to-talk.
#include "features/voice/VesmarVoice.h"

#include <algorithm>

#include "base/text/StringHelper.h"
#include "base/text/Vesmar.h"
#include "config/Profile.h"
#include "config/Settings.h"
#include "core/Log.h"
#include "features/voice/NullVoiceEngine.h"
#include "features/voice/VesmarNativeVoiceEngine.h"
#include "features/voice/VesmarPttKey.h"
#include "features/voice/VesmarVoiceDevices.h"
#include "features/voice/VesmarVoicePacket.h"
#include "features/voice/VesmarVoiceRetry.h"
#include "game/Map.h"
#include "game/Mobile.h"
#include "game/PlayerMobile.h"
#include "game/Skill.h"
#include "game/World.h"
#include "game/managers/HouseManager.h"
#include "game/managers/PartyManager.h"
#include "network/NetClient.h"

namespace {

// Runs voice chat from settings, server answers and engine events. Start and Tick ask the server
// for a token, OnToken joins the room with it, and OnRefused, PollEngine or a passed deadline
// moves the machine to a muted, waiting or retrying state that Tick later leaves by asking again.
// While connected, Tick also hands the microphone state and each participant's gain to the engine,
// and fills the lists that the window and the overhead icons read. Everything shares State, its
// deadlines and the Speaking set without locks, so all calls belong on one thread. Tick needs
// regular calls, since no timer runs here.
constexpr std::uint32_t TickMs = 100;
// How long the server may take to answer a token request before that counts as a failure.
constexpr std::uint32_t RequestWaitMs = 10000;
// Covers the first join and also a reconnect by the library, which returns the state to Joining.
constexpr std::uint32_t JoinWaitMs = 20000;
constexpr std::uint32_t ServerOffWaitMs = 30000;
constexpr std::uint32_t NotNowWaitMs = 5000;
// A connection has to last this long before earlier failures are forgotten.
constexpr std::uint32_t SteadyMs = 30000;
// Five retries are made: failures one to five each plan one, and the sixth finds the count at 5
// and gives up.
constexpr std::int32_t MaxFailures = 5;
// The cap keeps the end of a mute within the half range that Reached can compare: 2147483 * 1000 =
// 2147483000, just under 2^31 = 2147483648. A longer mute would look as if it had ended already.
constexpr std::uint32_t MuteCapSeconds = 2147483;
// A value in the refusal's seconds field that means no end time, not a duration.
constexpr std::uint32_t UntilReleasedSeconds = 0xFFFFFFFF;
constexpr std::int32_t SpiritSpeak = 32;

// Frame-clock times wrap: a time is reached when the wrapping difference is not negative.
bool Reached(std::uint32_t now, std::uint32_t at) {
    // With at = 0xFFFFFFFE and now = 3 the difference is 5, so the time is reached although now is
    // the smaller number. This holds for spans under 2^31 ms, about 24 days.
    return std::int32_t(now - at) >= 0;
}

// A character's identity: its serial as exactly 8 hexadecimal digits.
bool ParseSerial(std::string_view identity, std::uint32_t& serial) {
    if (identity.size() != 8)
        return false;
    serial = 0;
    for (char c : identity) {
        // Going through unsigned char keeps a byte above 0x7F from being sign-extended into
        // another character.
        const int digit = StringHelper::HexDigitValue(char16_t(static_cast<unsigned char>(c)));
        if (digit < 0)
            return false;
        // Each digit shifts the earlier ones up by four bits: "0000002A" gives 42. Eight digits
        // fill the 32 bits exactly, so nothing is shifted out.
        serial = serial << 4 | std::uint32_t(digit);
    }
    return true;
}

} // namespace

// In a set or map ordered by this, "00ab12cd" and "00AB12CD" are one key, since neither sorts
// before the other.
bool VesmarVoice::IgnoreCase::operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return StringHelper::AsciiToLower(x) < StringHelper::AsciiToLower(y);
    });
}

VesmarVoice::VesmarVoice(Host host, std::mt19937 random) : host_(std::move(host)), random_(random) {}

// The bytes are overwritten before clear, because clear only sets the length and leaves the text
// in memory.
void VesmarVoice::Wipe(std::string& secret) {
    VesmarNativeVoiceEngine::Wipe(secret.data(), secret.size());
    secret.clear();
}

// Sets the visible state directly, with no word to the engine or the server. Speaking is rebuilt
// from the people's flags so that the two agree.
void VesmarVoice::SnapshotState(VoiceState state, bool serverOff, const std::vector<Nearby>& people) {
    State = state;
    ServerOff = serverOff;
    NearbyPeople.clear();
    Speaking.clear();
    for (const Nearby& person : people) {
        NearbyPeople.push_back(person);
        if (person.Speaking)
            Speaking.insert(person.Identity);
    }
}

// The engine is made on first use and then kept. A missing or failing factory gives the do-nothing
// engine, so the reference is valid in every case.
IVesmarVoiceEngine& VesmarVoice::get_Engine() {
    if (!engine_) {
        engine_ = host_.MakeEngine ? host_.MakeEngine() : nullptr;
        if (!engine_)
            engine_ = std::make_shared<NullVoiceEngine>();
    }
    return *engine_;
}

// True for any working engine that is not the do-nothing one. It can turn false later, for
// instance after the exit hook has run.
bool VesmarVoice::Usable() {
    IVesmarVoiceEngine& engine = get_Engine();
    return dynamic_cast<NullVoiceEngine*>(&engine) == nullptr && engine.get_Available();
}

// Asks only for the engine's type, not whether it is available. The calls that change the engine
// are made behind this test; an engine of some third type is never told anything.
bool VesmarVoice::Native() {
    return dynamic_cast<VesmarNativeVoiceEngine*>(&get_Engine()) != nullptr;
}

std::int32_t VesmarVoice::MapIndex(const World& world) {
    return world.Map ? world.Map->Index : -1;
}

// Settings.

bool VesmarVoice::get_Enabled() const {
    // Without a profile the switches read as off and the volumes as 100, so callers need no test
    // of their own.
    const Profile* profile = CurrentProfile();
    return profile && profile->VesmarVoiceEnabled;
}

bool VesmarVoice::get_Mic() const {
    const Profile* profile = CurrentProfile();
    return profile && profile->VesmarVoiceMic;
}

bool VesmarVoice::get_OpenMic() const {
    const Profile* profile = CurrentProfile();
    return profile && profile->VesmarVoiceOpenMic;
}

std::int32_t VesmarVoice::get_InputVolume() const {
    const Profile* profile = CurrentProfile();
    return profile ? profile->VesmarVoiceInputVolume : 100;
}

std::int32_t VesmarVoice::get_OutputVolume() const {
    const Profile* profile = CurrentProfile();
    return profile ? profile->VesmarVoiceOutputVolume : 100;
}

std::int32_t VesmarVoice::get_PttKey() {
    Profile* profile = CurrentProfile();
    if (!profile)
        return 0;
    // A stored key that is not allowed is replaced in the profile itself, so the settings window
    // and the key handling agree from then on. That is why this getter is not const.
    if (!VesmarPttKey::IsAllowed(profile->VesmarVoicePttKey))
        profile->VesmarVoicePttKey = VesmarPttKey::MouseButton4;
    return profile->VesmarVoicePttKey;
}

bool VesmarVoice::get_PttActive() const {
    return get_Enabled() && get_Mic() && !get_OpenMic();
}

bool VesmarVoice::get_Transmitting() const {
    // The player is heard only with a connected room, voice and microphone both on, and either
    // open microphone or the key held.
    return State == VoiceState::Connected && get_Enabled() && get_Mic() && (get_OpenMic() || PttHeld);
}

float VesmarVoice::get_InputLevel() {
    // The settings are tested before Usable, so this call does not create the engine while voice
    // is off.
    if (!get_Enabled() || !get_Mic() || !Usable())
        return 0;
    return std::clamp(get_Engine().get_InputLevel(), 0.0f, 1.0f);
}

VoiceBlock VesmarVoice::get_Block() {
    return VesmarVoiceAvailability::Decide(Usable(), State, ServerOff);
}

std::int64_t VesmarVoice::get_MuteSecondsLeft() const {
    // A mute without a known end gives -1, which is not the same as 0, a mute that has just run
    // out.
    if (State != VoiceState::Muted || UntilReleased || Kicked)
        return -1;
    // The signed step turns an end that has passed into a negative number instead of a huge one.
    const std::int64_t left = std::int64_t(std::int32_t(MuteEnd - Now()));
    // Rounds up, so the last second shows as 1 and not 0: 61500 ms gives 62 and 1 ms gives 1. A
    // passed end gives 0.
    return std::max<std::int64_t>((left + 999) / 1000, 0);
}

void VesmarVoice::SetEnabled(bool on) {
    // The setting is stored before the machine starts or stops. A server answer that arrives after
    // switching off finds voice disabled and changes no state.
    if (Profile* profile = CurrentProfile())
        profile->VesmarVoiceEnabled = on;
    if (on)
        Start();
    else
        Stop();
}

void VesmarVoice::SetMic(bool on) {
    if (Profile* profile = CurrentProfile())
        profile->VesmarVoiceMic = on;
    if (on)
        return;
    // Off silences the library at once; on waits for the next tick.
    PttHeld = false;
    if (Usable() && Native())
        get_Engine().SetMicEnabled(false);
}

void VesmarVoice::SetOpenMic(bool on) {
    // Nothing goes to the engine here; the next connected tick passes the new mode on.
    if (Profile* profile = CurrentProfile())
        profile->VesmarVoiceOpenMic = on;
}

void VesmarVoice::SetPttKey(std::int32_t key) {
    if (!VesmarPttKey::IsAllowed(key))
        return;
    if (Profile* profile = CurrentProfile())
        profile->VesmarVoicePttKey = key;
}

void VesmarVoice::SetInputVolume(std::int32_t volume) {
    if (Profile* profile = CurrentProfile())
        profile->VesmarVoiceInputVolume = std::clamp(volume, 0, 100);
}

void VesmarVoice::SetOutputVolume(std::int32_t volume) {
    volume = std::clamp(volume, 0, 100);
    if (Profile* profile = CurrentProfile())
        profile->VesmarVoiceOutputVolume = volume;
    // The library takes 0 to 1: a volume of 50 is sent as 0.5.
    if (Usable() && Native())
        get_Engine().SetOutputVolume(float(volume) / 100.0f);
}

std::string VesmarVoice::SavedDevice(bool input) const {
    const Settings* settings = host_.CurrentSettings ? host_.CurrentSettings() : nullptr;
    if (!settings)
        return {};
    return input ? settings->VoiceInputDevice : settings->VoiceOutputDevice;
}

void VesmarVoice::SetDevice(bool input, const std::string& name) {
    if (Settings* settings = host_.CurrentSettings ? host_.CurrentSettings() : nullptr) {
        (input ? settings->VoiceInputDevice : settings->VoiceOutputDevice) = name;
        if (host_.SaveSettings)
            host_.SaveSettings();
    }
    // Applied even when there are no settings to save to; SavedDevice is then empty.
    ApplyDevice(input);
}

void VesmarVoice::ApplyDevice(bool input) {
    if (!Usable())
        return;
    // The list is read anew each time, because devices are plugged in and out during a run.
    const std::vector<VoiceDevice> devices = get_Engine().ListDevices(input);
    // A saved device that is gone selects the system default.
    const std::string id =
        VesmarVoiceDevices::IdAt(VesmarVoiceDevices::IndexOf(SavedDevice(input), &devices), &devices);
    if (Native())
        get_Engine().SetDevice(input, id);
}

// Someone never adjusted gets the default values, and no entry is added for the asking.
VesmarVoiceRules::Person VesmarVoice::Person(std::string_view identity) const {
    const auto it = Persons.find(identity);
    return it == Persons.end() ? VesmarVoiceRules::Person{} : it->second;
}

void VesmarVoice::SetMuted(std::string_view identity, bool muted) {
    // Changes a copy and writes it back, so muting keeps the person's volume, and setting the
    // volume keeps the mute.
    VesmarVoiceRules::Person person = Person(identity);
    person.Muted = muted;
    Persons.insert_or_assign(std::string(identity), person);
}

void VesmarVoice::SetPersonVolume(std::string_view identity, std::int32_t volume) {
    VesmarVoiceRules::Person person = Person(identity);
    person.Volume = std::clamp(volume, 0, 100);
    Persons.insert_or_assign(std::string(identity), person);
}

// The state machine.

void VesmarVoice::RequestToken() {
    NetClient* net = host_.Connection ? host_.Connection() : nullptr;
    // With no connection nothing is sent and no failure is counted; Tick asks again from Waiting
    // once RetryAt is reached.
    if (!net || !net->IsConnected()) {
        State = VoiceState::Waiting;
        return;
    }
    net->Send(VesmarVoicePacket::BuildTokenRequest());
    State = VoiceState::Requesting;
    Deadline = Now() + RequestWaitMs;
}

// Also the way out of GaveUp and of a kick, since it clears the failures and the Kicked mark. It
// sends the token request itself and does not wait for a tick.
void VesmarVoice::Start() {
    Failures = 0;
    Kicked = false;
    MicDenied = false;
    if (!Usable()) {
        State = VoiceState::Unavailable;
        return;
    }
    // The devices are chosen before the token is requested, so they are in place by the time the
    // room is joined.
    ApplyDevice(true);
    ApplyDevice(false);
    RequestToken();
}

void VesmarVoice::Stop() {
    // Read once before leaving, so the final state rests on the same answer as the calls to the
    // engine.
    const bool usable = Usable();
    if (usable && Native()) {
        // The microphone goes silent before the room is left.
        get_Engine().SetMicEnabled(false);
        get_Engine().Leave();
    }
    Speaking.clear();
    NearbyPeople.clear();
    // The overhead icons read this list directly, so leaving it filled would keep icons over
    // people after voice is off.
    SpeakingSerials.clear();
    ServerOff = false;
    // Off lets Tick start again by itself when voice is enabled and a player is in the world.
    State = usable ? VoiceState::Off : VoiceState::Unavailable;
}

// Leaves the room, then either plans a retry or gives up. The engine must leave first, or a
// half-open connection could stay beside the next join.
void VesmarVoice::Fail() {
    if (Native())
        get_Engine().Leave();
    Speaking.clear();
    // GaveUp has no timer; a change of map or switching voice on again leads out of it.
    if (Failures >= MaxFailures) {
        State = VoiceState::GaveUp;
        return;
    }
    ++Failures;
    State = VoiceState::Retrying;
    // A random value from 0 up to 1 goes into the delay, so that clients cut off together need not
    // all return at the same moment.
    const double jitter = std::generate_canonical<double, 53>(random_);
    RetryAt = Now() + std::uint32_t(VesmarVoiceRetry::DelayMs(Failures, jitter));
}

void VesmarVoice::OnToken(const std::string& url, std::string& token) {
    // An answer may arrive after voice was switched off. It is dropped, but its token is still
    // wiped.
    if (!get_Enabled() || !Usable()) {
        Wipe(token);
        return;
    }
    // A token is proof that the server has voice on, so the earlier refusal no longer holds.
    ServerOff = false;
    State = VoiceState::Joining;
    Deadline = Now() + JoinWaitMs;
    if (Native())
        get_Engine().Join(url, token);
    // The native engine has wiped the token after a join; this covers the paths on which it was
    // not called or returned early.
    Wipe(token);
}

void VesmarVoice::OnRefused(std::uint8_t reason, std::uint32_t seconds) {
    if (!get_Enabled())
        return;
    const std::uint32_t now = Now();
    if (reason == 1) {
        // The server has now stated the length of the mute, which replaces the open-ended one set
        // by a kick, so the countdown can show.
        Kicked = false;
        UntilReleased = seconds == UntilReleasedSeconds;
        // A mute of 90 seconds ends at now + 90000. With no end time the 0 is never compared,
        // because UntilReleased is tested first.
        MuteEnd = UntilReleased ? 0 : now + std::min(seconds, MuteCapSeconds) * 1000u;
        State = VoiceState::Muted;
    } else if (reason == 2) {
        ServerOff = true;
        RetryAt = now + ServerOffWaitMs;
        State = VoiceState::ServerOff;
    } else {
        ServerOff = false;
        State = VoiceState::Waiting;
        // Being told to wait is not a fault of the connection, so it does not bring the machine
        // closer to giving up.
        Failures = 0;
        RetryAt = now + NotNowWaitMs;
    }
}

// Drains all queued events in order, so Tick acts on the newest state and not on one event per
// pass.
void VesmarVoice::PollEngine() {
    if (!Native())
        return;
    IVesmarVoiceEngine& engine = get_Engine();
    VoiceEvent event;
    while (engine.PollEvent(event)) {
        const std::uint32_t now = Now();
        switch (event.Kind) {
        case VoiceEventKind::Connected:
            // Connected can arrive again while connected; the log line is written only on the
            // change.
            if (State != VoiceState::Connected)
                Log::Info("Vesmar: voice connected");
            State = VoiceState::Connected;
            ConnectedAt = now;
            MicDenied = false;
            break;
        case VoiceEventKind::Reconnecting:
            // The library is reconnecting on its own, so the room is not left. It gets a new join
            // deadline, and Tick counts a failure only if that passes.
            if (State == VoiceState::Connected) {
                State = VoiceState::Joining;
                Deadline = now + JoinWaitMs;
            }
            break;
        case VoiceEventKind::Speaking:
            // A speaking event without an identity cannot be assigned to anyone and is passed
            // over.
            if (event.Identity) {
                if (event.Speaking)
                    Speaking.insert(*event.Identity);
                else if (const auto it = Speaking.find(*event.Identity); it != Speaking.end())
                    Speaking.erase(it);
            }
            break;
        case VoiceEventKind::MicPermissionDenied:
            // Listening still works without a microphone, so the state stays as it is and only the
            // status text changes.
            MicDenied = true;
            break;
        case VoiceEventKind::ServerKicked:
            engine.Leave();
            Speaking.clear();
            UntilReleased = false;
            // The event carries no duration, so no end time is set and Tick does not ask again by
            // itself.
            Kicked = true;
            State = VoiceState::Muted;
            break;
        case VoiceEventKind::Disconnected:
        case VoiceEventKind::Error:
        case VoiceEventKind::TokenExpired:
            Log::Warn(std::string("Vesmar: voice ") + VoiceEventKindName(event.Kind) + " " +
                      event.Text.value_or(std::string()));
            Fail();
            break;
        }
    }
}

void VesmarVoice::Tick(World& world) {
    const std::uint32_t now = Now();
    // Work is done at most once per 100 ms, however often frames come. The first call always
    // passes, because NextTick has no meaning before it.
    if (ticked_ && !Reached(now, NextTick))
        return;
    ticked_ = true;
    // Counted from now and not from the missed time, so a long pause is followed by one pass and
    // not by a burst.
    NextTick = now + TickMs;

    if (!world.Player) {
        // Logging out stops voice once; the state is then Off, and this branch stays quiet until a
        // player is back.
        if (State != VoiceState::Off && State != VoiceState::Unavailable)
            Stop();
        LastMap = -1;
        return;
    }
    if (!get_Enabled())
        return;
    if (!Usable()) {
        State = VoiceState::Unavailable;
        return;
    }
    if (State == VoiceState::Off || State == VoiceState::Unavailable) {
        // Set before Start, or the next tick would see a change of map, leave the room and ask for
        // a second token.
        LastMap = MapIndex(world);
        Start();
        return;
    }
    // Events come before the tests below, so a deadline is not judged against a state that a
    // queued Connected has already ended.
    PollEngine();

    const std::int32_t map = MapIndex(world);
    // A kicked player stays muted across maps. A mute with a known end asks again on the new map,
    // and the server's answer decides.
    if (map != LastMap && !(State == VoiceState::Muted && Kicked)) {
        // Each map has its own room.
        LastMap = map;
        Failures = 0;
        if (Native())
            get_Engine().Leave();
        Speaking.clear();
        RequestToken();
        return;
    }
    // UpdateSpeakers refreshes this list only while connected; without the clearing, the last
    // icons would stay during a reconnect.
    if (State != VoiceState::Connected)
        SpeakingSerials.clear();

    switch (State) {
    case VoiceState::Requesting:
    case VoiceState::Joining:
        if (std::int32_t(now - Deadline) > 0)
            Fail();
        break;
    case VoiceState::Connected:
        // Failures are not cleared at once on connecting, or a line that drops after a few seconds
        // each time would retry without end.
        if (now - ConnectedAt >= SteadyMs)
            Failures = 0;
        if (Native()) {
            const bool mic = get_Mic();
            // Sent on every tick, so a changed setting or a pressed key takes effect within about
            // 100 ms and needs no call of its own.
            get_Engine().SetMicEnabled(mic);
            get_Engine().SetPtt(!get_OpenMic(), mic && PttHeld);
        }
        UpdateSpeakers(world, *world.Player);
        break;
    case VoiceState::Retrying:
    case VoiceState::Waiting:
        // If there is still no connection, RequestToken falls back to Waiting with RetryAt already
        // passed, so each tick tries again.
        if (Reached(now, RetryAt))
            RequestToken();
        break;
    case VoiceState::Muted:
        // Both marks mean that MuteEnd holds no real time, so they are tested before it is
        // compared.
        if (!UntilReleased && !Kicked && Reached(now, MuteEnd)) {
            Failures = 0;
            RequestToken();
        }
        break;
    case VoiceState::ServerOff:
        if (Reached(now, RetryAt)) {
            // Moved on before asking: should the request fall back to Waiting for lack of a
            // connection, that state waits these 30 seconds as well.
            RetryAt = now + ServerOffWaitMs;
            RequestToken();
        }
        break;
    case VoiceState::Off:
    case VoiceState::Unavailable:
    case VoiceState::GaveUp:
        break;
    }
}

// Texts.

std::string VesmarVoice::StatusText() const {
    switch (State) {
    case VoiceState::Off:
        return Vesmar::Text("Voice is off", "Voz desligada");
    case VoiceState::Unavailable:
        return Vesmar::Text("Voice unavailable", "Voz indisponível");
    case VoiceState::Requesting:
        // While the periodic question to a server with voice off is under way the text stays the
        // same, instead of flickering to "Connecting..." every 30 seconds.
        if (ServerOff)
            return Vesmar::Text("Voice is off on this server", "Voz desligada neste servidor");
        return Vesmar::Text("Connecting...", "Conectando...");
    case VoiceState::Joining:
    case VoiceState::Retrying:
        return Vesmar::Text("Connecting...", "Conectando...");
    case VoiceState::Connected:
        if (!get_Mic())
            return Vesmar::Text("Connected, listening only (microphone off)",
                                "Conectado, só ouvindo (microfone desligado)");
        if (MicDenied)
            return Vesmar::Text("Connected, but the system denied the microphone",
                                "Conectado, mas o sistema negou o microfone");
        return Vesmar::Text("Connected", "Conectado");
    case VoiceState::Muted: {
        // The two mutes without a time are answered first, so the seconds below cannot be -1.
        if (UntilReleased)
            return Vesmar::Text("Muted until released", "Silenciado até ser liberado");
        if (Kicked)
            return Vesmar::Text("Muted by the server. Turn voice on again to see the time left",
                                "Silenciado pelo servidor. Ligue a voz de novo para ver o tempo restante");
        const std::int64_t s = get_MuteSecondsLeft();
        std::string t;
        if (s < 60) {
            t = std::to_string(s) + "s";
        } else {
            const std::int64_t rest = s % 60;
            // From a minute up the time reads as minutes and seconds: 125 gives 2:05, 60 gives
            // 1:00, while 59 stays "59s".
            t = std::to_string(s / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
        }
        return Vesmar::Text("Muted by the server, " + t + " left", "Silenciado pelo servidor, faltam " + t);
    }
    case VoiceState::ServerOff:
        return Vesmar::Text("Voice is off on this server", "Voz desligada neste servidor");
    case VoiceState::Waiting:
        return Vesmar::Text("Waiting to enter the world", "Aguardando entrar no mundo");
    case VoiceState::GaveUp:
        return Vesmar::Text("Can't connect: your network may be blocking UDP",
                            "Não foi possível conectar: sua rede pode estar bloqueando UDP");
    }
    return {};
}

std::string VesmarVoice::BlockText(VoiceBlock block) {
    switch (block) {
    case VoiceBlock::ServerOff:
        return Vesmar::Text("The server has voice off right now.",
                            "O servidor está com a voz desligada no momento.");
    case VoiceBlock::Unavailable:
        return Vesmar::Text("Voice isn't available in this client yet.",
                            "Voz ainda não disponível neste cliente.");
    case VoiceBlock::GaveUp:
        return Vesmar::Text("The controls come back when voice connects.",
                            "Os controles voltam quando a voz conectar.");
    case VoiceBlock::None:
        break;
    }
    return {};
}

// Push-to-talk.

bool VesmarVoice::CanTalkWithFocus() const {
    // With no focus test supplied, talking is allowed.
    return !host_.FocusAllowsTalk || host_.FocusAllowsTalk();
}

void VesmarVoice::OnKey(std::int32_t key, bool down) {
    // A waiting capture takes the next key press, whatever it is, and that press does not start
    // talking. Key 0 is left out because 0 in CapturedKey means none.
    if (down && KeyCapture && key != 0) {
        const std::function<void(std::int32_t)> capture = std::move(KeyCapture);
        // Cleared before the call, since a moved-from function has no defined content and the
        // callback may set a new capture, which must not be overwritten.
        KeyCapture = nullptr;
        // Remembered until its release, so SwallowsKey can hold the whole press back from the rest
        // of the client.
        CapturedKey = key;
        capture(key);
        return;
    }
    if (!down && key == CapturedKey)
        CapturedKey = 0;
    // Every press works the state out anew and every release ends it, so a release is honoured
    // even if focus or the settings changed meanwhile.
    if (key == get_PttKey())
        PttHeld = down && get_PttActive() && CanTalkWithFocus();
}

// Returns whether voice used the button, in which case the caller should not act on it too.
bool VesmarVoice::OnMouseButton(int button, bool down) {
    if (button != 4 && button != 5)
        return false;
    // Extra buttons are stored as negative keys: button 4 becomes -4, the value that VesmarPttKey
    // allows.
    const std::int32_t key = -button;
    if (down && KeyCapture) {
        const std::function<void(std::int32_t)> capture = std::move(KeyCapture);
        KeyCapture = nullptr;
        CapturedKey = key;
        capture(key);
        return true;
    }
    // The release belongs to the press that chose the key and is used up with it.
    if (!down && key == CapturedKey) {
        CapturedKey = 0;
        return true;
    }
    if (key != get_PttKey())
        return false;
    if (down) {
        if (!get_PttActive())
            return false;
        // The press counts as used even when focus forbids talking; only the holding is refused.
        PttHeld = CanTalkWithFocus();
        return true;
    }
    // Comes before the settings test, so a button held while push-to-talk was switched off still
    // stops the talking.
    if (PttHeld) {
        PttHeld = false;
        return true;
    }
    return get_PttActive();
}

bool VesmarVoice::SwallowsKey(std::int32_t key) {
    // Key 0 would otherwise match CapturedKey whenever nothing is captured.
    if (key == 0)
        return false;
    return key == CapturedKey || (get_PttActive() && key == get_PttKey());
}

// Speakers.

std::uint32_t VesmarVoice::HouseOf(World& world, const Mobile& mobile) {
    if (!world.HouseManager)
        return 0;
    for (const auto& [serial, house] : world.HouseManager->Houses)
        if (house && world.HouseManager->EntityIntoHouse(serial, &mobile))
            return serial;
    return 0;
}

// Works out how each participant sounds to the player and fills three lists in one pass: Speakers
// for the engine, NearbyPeople for the window and SpeakingSerials for the icons.
void VesmarVoice::UpdateSpeakers(World& world, PlayerMobile& player) {
    // The lists keep their storage between passes: a steady room allocates nothing.
    std::size_t speakers = 0, nearby = 0;
    SpeakingSerials.clear();
    const auto addSpeaker = [&](const std::string& identity, float gain, float pan, bool muffled) {
        // A slot is added only when the old ones are used up. Reused slots hold last pass's
        // values, so all four fields must be written.
        if (speakers == Speakers.size())
            Speakers.emplace_back();
        VoiceSpeaker& speaker = Speakers[speakers++];
        speaker.Identity.assign(identity);
        speaker.Gain = gain;
        speaker.Pan = pan;
        speaker.Muffled = muffled;
    };

    VesmarVoiceRules::Listener listener;
    listener.X = player.X;
    listener.Y = player.Y;
    listener.Dead = player.get_IsDead();
    // The size is tested before indexing, because the skill list may be shorter or have empty
    // places. Any value above 0 lets a living player hear the dead.
    listener.HearsDead = player.Skills.size() > std::size_t(SpiritSpeak) && player.Skills[SpiritSpeak] &&
                         player.Skills[SpiritSpeak]->Value > 0;
    listener.House = HouseOf(world, player);

    // This is the engine's own list, by reference. Nothing in the loop may call get_Participants
    // again, as that could replace it.
    for (const std::string& identity : get_Engine().get_Participants()) {
        std::uint32_t serial = 0;
        // Identities that are not a character's serial are skipped, and so is the player's own.
        if (!ParseSerial(identity, serial) || serial == player.Serial)
            continue;
        Mobile* mobile = world.FindMobile(serial);
        const bool party = world.PartyManager && world.PartyManager->Contains(serial);
        if (!mobile && !party) {
            // Someone out of sight and not in the party is still sent, with a gain of 0, so the
            // engine is told outright to keep them silent.
            addSpeaker(identity, 0, 0, false);
            continue;
        }
        // A party member out of sight has no mobile, so place, death and house keep their defaults
        // and the PartyMember mark is what the rules have to go by.
        VesmarVoiceRules::Speaker speaker;
        if (mobile) {
            speaker.X = mobile->X;
            speaker.Y = mobile->Y;
            speaker.Dead = mobile->get_IsDead();
            speaker.House = HouseOf(world, *mobile);
        }
        speaker.PartyMember = party;
        const VesmarVoiceRules::Person person = Person(identity);
        const VesmarVoiceRules::Result r = VesmarVoiceRules::Compute(listener, speaker, person);
        addSpeaker(identity, r.Audible ? r.Gain : 0, r.Pan, r.Muffled);
        const bool speaking = Speaking.contains(identity);
        // An icon needs a head to stand over, so an unseen party member who speaks is listed as
        // nearby but gets none.
        if (mobile && r.Audible && !person.Muted && speaking)
            SpeakingSerials.push_back(serial);
        // Far or unheard people are not listed; muted ones stay so that they can be unmuted.
        if (!r.Audible && !person.Muted)
            continue;
        if (nearby == NearbyPeople.size())
            NearbyPeople.emplace_back();
        Nearby& entry = NearbyPeople[nearby++];
        entry.Identity.assign(identity);
        // Without a known name the serial's digits stand in, so the row is never blank.
        if (mobile && !mobile->Name.empty())
            entry.Name.assign(mobile->Name);
        else
            entry.Name.assign(identity.begin(), identity.end());
        entry.Speaking = speaking;
    }
    // Cuts off slots left from a fuller pass: after five people and now three, the last two would
    // otherwise still be sent and shown.
    Speakers.resize(speakers);
    NearbyPeople.resize(nearby);
    if (Native())
        get_Engine().SetSpeakers(Speakers);
}
