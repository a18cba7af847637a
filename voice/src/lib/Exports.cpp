// The library's 13 exported C functions: argument checks, conversions, posting to the engine and
// reading Shared. No fault crosses this boundary.
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>

#include "voice/src/audio/AudioDevices.h"
#include "voice/src/engine/EngineLoop.h"
#include "voice/src/lib/CInterface.h"
#include "voice/src/lib/Runtime.h"
#include "voice/src/lib/vesmar_voice.h"
#include "voice/src/room/LiveKitClient.h"

using namespace Voice;

static_assert(sizeof(LvEvent) == 220 && alignof(LvEvent) == 4);
static_assert(offsetof(LvEvent, kind) == 0 && offsetof(LvEvent, flag) == 4 && offsetof(LvEvent, code) == 8);
static_assert(offsetof(LvEvent, identity) == 12 && offsetof(LvEvent, text) == 28);
static_assert(sizeof(LvSpeaker) == 28 && alignof(LvSpeaker) == 4);
static_assert(offsetof(LvSpeaker, identity) == 0 && offsetof(LvSpeaker, gain) == 16);
static_assert(offsetof(LvSpeaker, pan) == 20 && offsetof(LvSpeaker, muffled) == 24);

namespace {

// Everything a task can touch. Held by the handle and by every worker thread, so a worker that
// outlives the shutdown bound never runs on freed memory.
struct Core {
    // The client core stays initialized while a handle lives; the last one disposes it.
    struct ClientHold {
        ClientHold() { livekit_retain(); }
        ~ClientHold() { livekit_release(); }
    } clientHold;
    Runtime runtime;
    std::shared_ptr<Shared> shared;
    std::shared_ptr<CommandChannel> channel;
    std::shared_ptr<EngineLoop> loop;
    std::shared_ptr<Platform::IAudioDevices> devices;
    // Calls made to fail on purpose, from VESMAR_VOICE_TEST_FAULTS (comma-separated names).
    std::string faults;
};

constexpr auto ShutdownBound = std::chrono::seconds(2);

bool FaultWanted(const Core& core, const char* name) {
    const std::string key = std::string(",") + name + ",";
    return (std::string(",") + core.faults + ",").find(key) != std::string::npos;
}

void MaybeFault(const Core& core, const char* name) {
    if (!core.faults.empty() && FaultWanted(core, name))
        throw std::runtime_error("injected fault");
}

int PostCommand(Core& core, Command command) {
    return core.channel->send(std::move(command)) ? 0 : -3;
}

// Every call runs its body under one guard: a caught fault gives -2, and a posting call (not a
// reading one) also queues the error event.
enum class Fault { QueuesEvent, Silent };

template <class Body>
int Guard(LvHandle* handle, const char* name, Fault fault, Body body) {
    if (!handle)
        return -1;
    Core& core = *reinterpret_cast<std::shared_ptr<Core>*>(handle)->get();
    try {
        MaybeFault(core, name);
        return body(core);
    } catch (...) {
        if (fault == Fault::QueuesEvent) {
            try {
                Event event;
                event.kind = 5;
                event.code = 1;
                event.text = "internal error (panic)";
                core.shared->push_event(std::move(event));
            } catch (...) {
            }
        }
        return -2;
    }
}

template <class Body>
int Guarded(LvHandle* handle, const char* name, Body body) {
    return Guard(handle, name, Fault::QueuesEvent, std::move(body));
}

template <class Body>
int Reading(LvHandle* handle, const char* name, Body body) {
    return Guard(handle, name, Fault::Silent, std::move(body));
}

} // namespace

extern "C" {

LV_API LvHandle* lv_init(LvLogFunction log) {
    try {
        auto core = std::make_shared<Core>();
        if (const char* faults = std::getenv("VESMAR_VOICE_TEST_FAULTS"))
            core->faults = faults;
        core->shared = shared_new(log);
        core->channel = std::make_shared<CommandChannel>();
        core->devices = audio_devices();
        EngineEnv env;
        env.devices = core->devices;
        env.client = livekit_client(livekit_default_paths());
        env.spawn = [io = &core->runtime.io](std::function<void()> task) { boost::asio::post(*io, std::move(task)); };
        env.after = [io = &core->runtime.io](std::chrono::milliseconds delay, std::function<void()> task) {
            auto timer = std::make_shared<boost::asio::steady_timer>(*io, delay);
            timer->async_wait([timer, task = std::move(task)](const boost::system::error_code& ec) {
                if (!ec)
                    task();
            });
        };
        if (FaultWanted(*core, "engine"))
            env.handled = [](const Engine&, const Command&) {
                throw std::runtime_error("injected engine fault");
            };
        auto engine = engine_new(core->shared, core->channel, std::move(env));
        core->loop = engine_main_loop(core->runtime.io, std::move(engine), core->channel);
        if (FaultWanted(*core, "hang")) {
            // A task that never ends.
            boost::asio::post(core->runtime.io, [] {
                for (;;)
                    std::this_thread::sleep_for(std::chrono::hours(1));
            });
        }
        core->runtime.start(2, core);
        return reinterpret_cast<LvHandle*>(new std::shared_ptr<Core>(std::move(core)));
    } catch (...) {
        return nullptr;
    }
}

LV_API void lv_shutdown(LvHandle* handle) {
    if (!handle)
        return;
    auto* holder = reinterpret_cast<std::shared_ptr<Core>*>(handle);
    try {
        Core& core = **holder;
        const auto deadline = std::chrono::steady_clock::now() + ShutdownBound;
        if (core.channel->send(Commands::Shutdown{}))
            core.loop->wait_ended_until(deadline);
        core.runtime.shutdown(deadline);
    } catch (...) {
    }
    delete holder; // workers still running keep their own reference
}

LV_API int lv_join(LvHandle* handle, const char* url, const char* token) {
    return Guarded(handle, "lv_join", [&](Core& core) {
        auto u = cstr_to_string(url);
        auto t = cstr_to_string(token);
        if (!u || !t || u->empty() || t->empty())
            return -1;
        return PostCommand(core, Commands::Join{std::move(*u), std::move(*t)});
    });
}

LV_API int lv_leave(LvHandle* handle) {
    return Guarded(handle, "lv_leave", [](Core& core) { return PostCommand(core, Commands::Leave{}); });
}

LV_API int lv_set_mic_enabled(LvHandle* handle, int enabled) {
    return Guarded(handle, "lv_set_mic_enabled",
                   [&](Core& core) { return PostCommand(core, Commands::SetMic{enabled != 0}); });
}

LV_API int lv_set_ptt(LvHandle* handle, int active) {
    return Guarded(handle, "lv_set_ptt",
                   [&](Core& core) { return PostCommand(core, Commands::SetPtt{active != 0}); });
}

LV_API int lv_set_speakers(LvHandle* handle, const LvSpeaker* speakers, int count) {
    return Guarded(handle, "lv_set_speakers", [&](Core& core) {
        if (count < 0 || (count > 0 && !speakers))
            return -1;
        std::vector<Speaker> list;
        for (int i = 0; i < count; ++i)
            if (auto speaker = parse_speaker_entry(speakers[i]))
                list.push_back(std::move(*speaker));
        return PostCommand(core, Commands::SetSpeakers{std::move(list)});
    });
}

LV_API int lv_set_output_volume(LvHandle* handle, float volume) {
    return Guarded(handle, "lv_set_output_volume", [&](Core& core) {
        if (!std::isfinite(volume))
            return -1;
        return PostCommand(core, Commands::SetOutputVolume{volume});
    });
}

LV_API int lv_set_device(LvHandle* handle, int kind, const char* name) {
    return Guarded(handle, "lv_set_device", [&](Core& core) {
        if (kind != 0 && kind != 1)
            return -1;
        return PostCommand(core,
                           Commands::SetDevice{kind == 1, cstr_to_string(name).value_or(std::string())});
    });
}

LV_API int lv_list_devices(LvHandle* handle, int kind, char* buffer, int capacity) {
    return Reading(handle, "lv_list_devices", [&](Core& core) {
        if (capacity < 0 || (capacity > 0 && !buffer) || (kind != 0 && kind != 1))
            return -1;
        const auto names =
            list_device_names(*core.devices, kind == 0 ? DeviceKind::Input : DeviceKind::Output);
        std::string text;
        for (std::size_t i = 0; i < names.size(); ++i)
            text += (i ? "\n" : "") + names[i];
        return copy_list(text, buffer, capacity);
    });
}

LV_API int lv_participants(LvHandle* handle, char* buffer, int capacity) {
    return Reading(handle, "lv_participants", [&](Core& core) {
        if (capacity < 0 || (capacity > 0 && !buffer))
            return -1;
        return copy_list(core.shared->participants_text(), buffer, capacity);
    });
}

LV_API int lv_poll_event(LvHandle* handle, LvEvent* out) {
    return Reading(handle, "lv_poll_event", [&](Core& core) {
        if (!out)
            return -1;
        std::optional<Event> event = core.shared->pop_event();
        if (!event)
            return 0;
        fill_event(*event, *out);
        return 1;
    });
}

LV_API float lv_input_level(LvHandle* handle) {
    if (!handle)
        return 0.0f;
    try {
        const float level = (*reinterpret_cast<std::shared_ptr<Core>*>(handle))->shared->level->load();
        return std::isnan(level) ? 0.0f : std::min(std::max(level, 0.0f), 1.0f);
    } catch (...) {
        return 0.0f;
    }
}

} // extern "C"
