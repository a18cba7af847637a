// The engine and its room: connecting beside the engine, the answer of a join, the bounded retry
// policy, the room's events and closing a room in the background.
#include "voice/src/engine/Engine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>

namespace Voice {

namespace {

constexpr std::array<const char*, 17> ReasonNames = {
    "UnknownReason",    "ClientInitiated",   "DuplicateIdentity", "ServerShutdown",   "ParticipantRemoved",
    "RoomDeleted",      "StateMismatch",     "JoinFailure",       "Migration",        "SignalClose",
    "RoomClosed",       "UserUnavailable",   "UserRejected",      "SipTrunkFailure",  "ConnectionTimeout",
    "MediaFailure",     "AgentError"};

constexpr uint32_t ClientInitiated = 1;
constexpr uint32_t DuplicateIdentity = 2;
constexpr uint32_t ParticipantRemoved = 4;

// Tested in this order against the lower-cased text.
constexpr std::array<const char*, 7> AuthenticationMarkers = {"401",   "403",     "unauthorized", "invalid token",
                                                              "token", "expired", "forbidden"};

int64_t WholeSeconds(MonoClock::duration d) {
    return std::chrono::duration_cast<std::chrono::seconds>(d).count();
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

const char* disconnect_reason_name(uint32_t reason) {
    return reason < ReasonNames.size() ? ReasonNames[reason] : ReasonNames[0];
}

bool authentication_failure(const std::string& text) {
    std::string lower = text;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return std::any_of(AuthenticationMarkers.begin(), AuthenticationMarkers.end(),
                       [&](const char* marker) { return lower.find(marker) != std::string::npos; });
}

Backoff reconnect_backoff(uint32_t attempts, MonoClock::duration sinceJoin, double jitter) {
    if (attempts >= MaxRetries)
        return {Backoff::Kind::RetriesUsedUp, {}};
    const double base = std::min(2000.0 * std::ldexp(1.0, static_cast<int>(attempts)), 30000.0);
    const double j = std::isnan(jitter) ? 0.0 : std::clamp(jitter, 0.0, 1.0);
    const double rounded = std::round((1.0 - 0.25 * j) * base); // halves away from zero
    const auto ms = std::chrono::milliseconds(rounded > 0 ? static_cast<uint64_t>(rounded) : 0);
    if (WholeSeconds(sinceJoin + ms) >= JoinBudget.count())
        return {Backoff::Kind::BudgetSpent, {}};
    return {Backoff::Kind::Delay, ms};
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
        ConnectOptions options;
        options.autoSubscribe = false; // the engine subscribes itself
        options.joinRetries = 0;       // and retries itself
        try {
            auto outcome = client->connect(url, token, options);
            if (auto* connection = std::get_if<Connection>(&outcome))
                result.connection = std::make_shared<Connection>(std::move(*connection));
            else
                result.failure = std::get<std::string>(outcome);
        } catch (const std::exception& error) {
            result.failure = std::string("voice room connect failed: ") + error.what();
        }
        if (!result.connection && result.failure.empty())
            result.failure = "voice room connect failed";
        // Whatever the client says, the text leaves this task without the token.
        result.failure = mask_secrets(redact(std::move(result.failure), url, token), token);
        auto sink = channel.lock();
        if (!sink || !sink->send(result)) {
            if (result.connection && result.connection->room)
                result.connection->room->close(); // the engine has stopped
        }
    });
}

void Engine::handle_connect_result(Commands::ConnectResult result) {
    const bool current = result.generation == generation && credentials.has_value();
    if (!result.connection) {
        if (current)
            handle_connect_failure(result.failure);
        else
            shared->log_to_host(2, "voice room failed: " + result.failure); // logged, nothing more
        return;
    }
    if (!current) {
        close_task(result.connection->room); // its event stream goes with it
        return;
    }
    ForwardEvents(result.connection->events, generation, env.spawn, commands);
    room = result.connection->room;
    connectedSince = env.now();
    auto opened = build_output_stream(*env.devices, outputDevice, outputVolume);
    if (auto* error = std::get_if<AudioError>(&opened)) {
        // The room stays: nobody is heard until another device opens.
        shared->push_event(
            make_event(5, 3, error->permissionDenied ? std::string("output permission denied") : error->message));
    } else {
        playback = std::move(std::get<Playback>(opened));
    }
    shared->push_event(make_event(1));
    apply_mic();
    apply_speakers();
}

void Engine::handle_connect_failure(const std::string& text) {
    shared->log_to_host(2, "voice room failed: " + text);
    const MonoClock::time_point now = env.now();
    if (connectedSince) {
        if (WholeSeconds(now - *connectedSince) >= SteadyConnection.count())
            attempts = 0;
        connectedSince.reset();
    }
    if (!credentials)
        return; // the caller has left
    const MonoClock::duration sinceJoin = now - joinedAt;
    if (authentication_failure(text) && WholeSeconds(sinceJoin) >= JoinBudget.count()) {
        credentials.reset();
        shared->push_event(make_event(8, 0, text));
        return;
    }
    const Backoff outcome = reconnect_backoff(attempts, sinceJoin, env.jitter());
    switch (outcome.kind) {
    case Backoff::Kind::Delay:
        ++attempts;
        shared->push_event(make_event(3, attempts, text));
        if (env.after)
            env.after(outcome.delay, [channel = std::weak_ptr<CommandChannel>(commands), current = generation] {
                if (auto sink = channel.lock())
                    (void)sink->send(Commands::RetryJoin{current}); // refused once the engine has stopped
            });
        return;
    case Backoff::Kind::BudgetSpent:
        credentials.reset();
        shared->push_event(make_event(8, 0, text));
        return;
    case Backoff::Kind::RetriesUsedUp:
        credentials.reset();
        shared->push_event(make_event(9, 0, "voice can't connect (UDP blocked, no TURN?): " + text));
        return;
    }
}

void Engine::refresh_participants() {
    if (!room)
        return;
    std::vector<std::string> identities;
    for (const auto& participant : room->remote_participants())
        identities.push_back(participant.identity);
    shared->replace_participants(identities);
}

void Engine::push_speaking(const std::string& identity, bool started) {
    Event event = make_event(6);
    event.identity = identity;
    event.flag = started ? 1 : 0;
    shared->push_event(std::move(event));
}

void Engine::close_task(std::shared_ptr<Room> closing) {
    if (!closing)
        return;
    auto done = std::make_shared<CloseDone>();
    lastClose_ = done;
    auto run = [closing = std::move(closing), done]() mutable {
        try {
            closing->close();
        } catch (...) {
            // The room is dropped all the same.
        }
        closing.reset();
        {
            std::lock_guard lock(done->lock);
            done->done = true;
        }
        done->signal.notify_all();
    };
    if (env.spawn)
        env.spawn(std::move(run));
    else
        run();
}

void Engine::handle_room_event(RoomEvent& event) {
    std::visit(
        [this](auto& e) {
            using T = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<T, RoomEvents::ParticipantConnected>) {
                shared->add_participant(e.identity);
            } else if constexpr (std::is_same_v<T, RoomEvents::ParticipantDisconnected>) {
                shared->remove_participant(e.identity);
                detach_source(e.identity);
            } else if constexpr (std::is_same_v<T, RoomEvents::TrackPublished>) {
                if (e.publication)
                    subscribe_if_wanted(e.identity, {e.publication});
            } else if constexpr (std::is_same_v<T, RoomEvents::TrackSubscribed>) {
                if (!e.track || e.track->kind() != TrackKind::Audio)
                    return; // video is never listened to
                const bool microphone = e.publication && e.publication->source() == TrackSource::Microphone;
                if (microphone && wanted.count(e.identity)) {
                    attach_source(e.identity, e.track);
                } else if (e.publication) {
                    e.publication->set_subscribed(false);
                }
            } else if constexpr (std::is_same_v<T, RoomEvents::TrackUnsubscribed>) {
                // Only the attached track's own unsubscription takes the voice away.
                auto it = sources.find(e.identity);
                if (it != sources.end() && (!it->second.track || it->second.track->sid() == e.trackSid))
                    detach_source(e.identity);
            } else if constexpr (std::is_same_v<T, RoomEvents::ActiveSpeakersChanged>) {
                const std::set<std::string> now(e.identities.begin(), e.identities.end());
                for (const std::string& identity : now)
                    if (!speaking.count(identity))
                        push_speaking(identity, true);
                for (const std::string& identity : speaking)
                    if (!now.count(identity))
                        push_speaking(identity, false);
                speaking = now;
            } else if constexpr (std::is_same_v<T, RoomEvents::ParticipantsPresent>) {
                refresh_participants();
                for (const auto& participant : e.participants)
                    subscribe_if_wanted(participant.identity, participant.publications);
            } else if constexpr (std::is_same_v<T, RoomEvents::Disconnected>) {
                teardown();
                const char* name = disconnect_reason_name(e.reason);
                shared->push_event(make_event(2, e.reason, name));
                if (e.reason == ClientInitiated)
                    return; // the local side asked for it: the credentials wait for the next join
                if (e.reason == DuplicateIdentity || e.reason == ParticipantRemoved) {
                    credentials.reset();
                    return;
                }
                handle_connect_failure(name);
            } else if constexpr (std::is_same_v<T, RoomEvents::Reconnecting>) {
                shared->push_event(make_event(3));
            } else if constexpr (std::is_same_v<T, RoomEvents::Reconnected>) {
                refresh_participants();
                shared->push_event(make_event(4));
                apply_speakers();
            }
        },
        event);
}

} // namespace Voice
