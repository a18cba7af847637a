// Command handling, teardown, device switches and the tick of the engine.
#include "voice/src/engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <random>
#include <type_traits>

namespace Voice {

Engine::Engine(std::shared_ptr<Shared> sharedState, std::shared_ptr<CommandChannel> channel,
               EngineEnv environment)
    : epoch(environment.now()), shared(std::move(sharedState)), commands(std::move(channel)),
      transmit(std::make_shared<std::atomic<bool>>(false)), env(std::move(environment)) {
    if (!env.devices)
        env.devices = audio_devices();
    if (!env.jitter) {
        // The engine's own generator: only its task draws from it. 53 random bits, as a double's
        // mantissa holds.
        env.jitter = [rng = std::mt19937_64(std::random_device{}())]() mutable {
            return static_cast<double>(rng() >> 11) * 0x1.0p-53;
        };
    }
}

std::unique_ptr<Engine> engine_new(std::shared_ptr<Shared> shared, std::shared_ptr<CommandChannel> commands,
                                   EngineEnv env) {
    return std::make_unique<Engine>(std::move(shared), std::move(commands), std::move(env));
}

void Engine::handle(Command command) {
    std::visit(
        [this](auto& c) {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, Commands::Join>) {
                leave_room(false);
                ++generation;
                attempts = 0;
                connectedSince.reset();
                credentials = std::make_pair(std::move(c.url), std::move(c.token));
                joinedAt = env.now();
                start_connect();
            } else if constexpr (std::is_same_v<T, Commands::Leave>) {
                ++generation;
                credentials.reset();
                leave_room(false);
                shared->push_event(make_event(2, 0, "left"));
            } else if constexpr (std::is_same_v<T, Commands::SetMic>) {
                microphone = c.enabled;
                apply_mic();
            } else if constexpr (std::is_same_v<T, Commands::SetPtt>) {
                transmit->store(c.active);
                apply_ptt();
            } else if constexpr (std::is_same_v<T, Commands::SetSpeakers>) {
                speakers = std::move(c.speakers);
                apply_speakers();
            } else if constexpr (std::is_same_v<T, Commands::SetOutputVolume>) {
                // Raised to 0, then lowered to 1: NaN never gets here (the C interface refuses it).
                outputVolume = std::min(std::max(c.volume, 0.0f), 1.0f);
                if (playback)
                    mixer_set_volume(playback->control, outputVolume);
            } else if constexpr (std::is_same_v<T, Commands::SetDevice>) {
                set_device(c.output, c.name);
            } else if constexpr (std::is_same_v<T, Commands::RoomEvent>) {
                if (c.generation == generation && c.event)
                    handle_room_event(*c.event); // else a late event of an earlier join
            } else if constexpr (std::is_same_v<T, Commands::RetryJoin>) {
                if (c.generation == generation)
                    start_connect();
            } else if constexpr (std::is_same_v<T, Commands::ConnectResult>) {
                handle_connect_result(std::move(c));
            } else if constexpr (std::is_same_v<T, Commands::PublishResult>) {
                handle_publish_result(std::move(c));
            } else {
                // Shutdown belongs to the loop.
            }
        },
        command);
    if (env.handled)
        env.handled(*this, command);
}

void Engine::teardown() {
    std::vector<std::string> identities;
    for (const auto& [identity, source] : sources)
        identities.push_back(identity);
    for (const std::string& identity : identities)
        detach_source(identity);
    wanted.clear();
    speaking.clear();
    shared->clear_participants();
    if (capture) {
        capture->publication.reset(); // the room is closing: no unpublish
        stop_capture();
    }
    shared->level->store(0.0f);
    playback.reset();
    if (room)
        close_task(std::exchange(room, nullptr));
}

void Engine::leave_room(bool wait) {
    std::shared_ptr<Room> closing = room;
    teardown();
    if (!closing || !wait)
        return;
    // The close task runs on the other worker; the engine gives it a bounded time.
    if (auto closed = std::exchange(lastClose_, nullptr)) {
        std::unique_lock lock(closed->lock);
        closed->signal.wait_for(lock, CloseWait, [&] { return closed->done; });
    }
}

void Engine::restart_input() {
    if (!capture)
        return;
    stop_capture();
    apply_mic();
}

void Engine::set_device(bool output, const std::string& name) {
    if (!output) {
        inputDevice = name;
        if (capture)
            restart_input();
        else
            apply_mic(); // after a failed start, another device is another try
        return;
    }
    outputDevice = name;
    if (!playback)
        return; // used when the next connection opens the playback
    std::vector<std::pair<std::string, std::shared_ptr<RemoteTrack>>> noted;
    for (const auto& [identity, source] : sources)
        noted.emplace_back(identity, source.track);
    for (const auto& [identity, track] : noted)
        detach_source(identity);
    playback.reset();
    auto opened = build_output_stream(*env.devices, outputDevice, outputVolume);
    if (auto* error = std::get_if<AudioError>(&opened)) {
        shared->push_event(make_event(
            5, 3, error->permissionDenied ? std::string("output permission denied") : error->message));
    } else {
        playback = std::move(std::get<Playback>(opened));
    }
    for (const auto& [identity, track] : noted)
        attach_source(identity, track); // nothing without a playback
    apply_speakers();
    restart_input();
}

void Engine::on_tick() {
    if (room)
        apply_speakers();
    if (playback)
        mixer_collect_retired(playback->control);
}

} // namespace Voice
