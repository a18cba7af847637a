// Command handling, teardown, device switches and the tick of the engine.
#include "voice/src/engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace Voice {

namespace {

void Call(const std::function<void(Engine&)>& seam, Engine& engine) {
    if (seam)
        seam(engine);
}

Event MakeEvent(uint32_t kind, uint32_t code, std::string text) {
    Event e;
    e.kind = kind;
    e.code = code;
    e.text = std::move(text);
    return e;
}

// The room's events come through the engine's channel, one task hop per event, never by a call
// from the client's threads into the engine. The stream lives with its room.
void ForwardEvents(const std::weak_ptr<RoomEventStream>& stream, uint64_t generation,
                   const std::function<void(std::function<void()>)>& spawn,
                   const std::weak_ptr<CommandChannel>& channel) {
    auto events = stream.lock();
    if (!events || !spawn)
        return;
    events->next([stream, generation, spawn, channel](std::optional<RoomEvent> event) {
        if (!event)
            return; // the stream has ended
        auto sink = channel.lock();
        if (!sink ||
            !sink->send(Commands::RoomEvent{generation, std::make_shared<RoomEvent>(std::move(*event))}))
            return; // the engine has stopped
        spawn([stream, generation, spawn, channel] { ForwardEvents(stream, generation, spawn, channel); });
    });
}

} // namespace

Engine::Engine(std::shared_ptr<Shared> sharedState, std::shared_ptr<CommandChannel> channel,
               EngineEnv environment)
    : epoch(environment.now()), shared(std::move(sharedState)), commands(std::move(channel)),
      transmit(std::make_shared<std::atomic<bool>>(false)), env(std::move(environment)) {
    if (!env.devices)
        env.devices = audio_devices();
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
                shared->push_event(MakeEvent(2, 0, "left"));
            } else if constexpr (std::is_same_v<T, Commands::SetMic>) {
                microphone = c.enabled;
                Call(env.apply_mic, *this);
            } else if constexpr (std::is_same_v<T, Commands::SetPtt>) {
                transmit->store(c.active);
                Call(env.apply_ptt, *this);
            } else if constexpr (std::is_same_v<T, Commands::SetSpeakers>) {
                speakers = std::move(c.speakers);
                Call(env.apply_speakers, *this);
            } else if constexpr (std::is_same_v<T, Commands::SetOutputVolume>) {
                // Raised to 0, then lowered to 1: NaN never gets here (the C interface refuses it).
                outputVolume = std::min(std::max(c.volume, 0.0f), 1.0f);
                if (playback)
                    mixer_set_volume(playback->control, outputVolume);
            } else if constexpr (std::is_same_v<T, Commands::SetDevice>) {
                set_device(c.output, c.name);
            } else if constexpr (std::is_same_v<T, Commands::RoomEvent>) {
                if (c.generation != generation)
                    return; // a late event of an earlier join
            } else if constexpr (std::is_same_v<T, Commands::RetryJoin>) {
                if (c.generation == generation)
                    start_connect();
            } else if constexpr (std::is_same_v<T, Commands::ConnectResult>) {
                handle_connect_result(std::move(c));
            } else {
                // Shutdown belongs to the loop; the publish answers arrive with the microphone.
            }
        },
        command);
    if (env.handled)
        env.handled(*this, command);
}

void Engine::start_connect() {
    if (env.start_connect) {
        env.start_connect(*this);
        return;
    }
    if (!credentials || !env.client || !env.spawn)
        return;
    // The connect blocks; it runs beside the engine and answers through the channel.
    env.spawn([client = env.client, url = credentials->first, token = credentials->second,
               channel = std::weak_ptr<CommandChannel>(commands), current = generation] {
        Commands::ConnectResult result;
        result.generation = current;
        try {
            auto outcome = client->connect(url, token, ConnectOptions{});
            if (auto* connection = std::get_if<Connection>(&outcome))
                result.connection = std::make_shared<Connection>(std::move(*connection));
            else
                result.failure = std::get<std::string>(outcome);
        } catch (const std::exception& error) {
            result.failure = std::string("voice room connect failed: ") + error.what();
        }
        auto sink = channel.lock();
        if (!sink || !sink->send(result)) {
            if (result.connection && result.connection->room)
                result.connection->room->close(); // the engine has stopped
        }
    });
}

void Engine::handle_connect_result(Commands::ConnectResult result) {
    const bool current = result.generation == generation && credentials.has_value();
    if (!current) {
        if (result.connection && result.connection->room && env.spawn)
            env.spawn([room = result.connection->room] { room->close(); });
        return;
    }
    if (!result.connection) {
        shared->log_to_host(2, "voice room failed: " + result.failure);
        return;
    }
    room = result.connection->room;
    connectedSince = env.now();
    ForwardEvents(result.connection->events, generation, env.spawn, commands);
}

void Engine::detach_source(const std::string& identity) {
    auto it = sources.find(identity);
    if (it == sources.end())
        return;
    if (playback)
        mixer_remove_source(playback->control, it->second.id);
    sources.erase(it);
}

void Engine::attach_source(const std::string&) {
    // The remote track and its pump come with the speaker subscriptions.
}

void Engine::stop_capture() {
    capture.reset();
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
    if (capture)
        stop_capture();
    shared->level->store(0.0f);
    playback.reset();
    room.reset(); // the caller closes it
}

void Engine::leave_room(bool wait) {
    std::shared_ptr<Room> closing = room;
    teardown();
    if (!closing)
        return;
    if (wait || !env.spawn)
        closing->close();
    else
        env.spawn([closing] { closing->close(); });
}

void Engine::restart_input() {
    if (!capture)
        return;
    stop_capture();
    Call(env.apply_mic, *this);
}

void Engine::set_device(bool output, const std::string& name) {
    if (!output) {
        inputDevice = name;
        restart_input();
        return;
    }
    outputDevice = name;
    if (!playback)
        return; // used when the next connection opens the playback
    std::vector<std::string> noted;
    for (const auto& [identity, source] : sources)
        noted.push_back(identity);
    for (const std::string& identity : noted)
        detach_source(identity);
    playback.reset();
    auto opened = build_output_stream(*env.devices, outputDevice, outputVolume);
    if (auto* error = std::get_if<AudioError>(&opened)) {
        shared->push_event(MakeEvent(
            5, 3, error->permissionDenied ? std::string("output permission denied") : error->message));
    } else {
        playback = std::move(std::get<Playback>(opened));
        for (const std::string& identity : noted)
            attach_source(identity);
    }
    Call(env.apply_speakers, *this);
    restart_input();
}

void Engine::on_tick() {
    if (room)
        Call(env.apply_speakers, *this);
    if (playback)
        mixer_collect_retired(playback->control);
}

} // namespace Voice
