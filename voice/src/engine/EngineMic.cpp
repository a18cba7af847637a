// The microphone: one capture while the switch is on and a room is held, published as the track
// "mic"; push-to-talk mutes and unmutes that publication.
#include "voice/src/engine/Engine.h"

#include <algorithm>

namespace Voice {

namespace {

void PushMicError(Shared& shared, const std::string& text) {
    shared.push_event(make_event(5, 2, text));
}

using After = std::function<void(std::chrono::milliseconds, std::function<void()>)>;
using Now = std::function<MonoClock::time_point()>;

void TickAt(std::shared_ptr<PumpSlot> slot, After after, Now now, MonoClock::time_point deadline) {
    // Never before the deadline, and never more than a period away.
    const auto wait = std::min(std::chrono::ceil<std::chrono::milliseconds>(
                                   std::max(deadline - now(), MonoClock::duration::zero())),
                               CapturePeriod);
    auto schedule = after;
    schedule(wait, [slot = std::move(slot), after = std::move(after), now = std::move(now), deadline]() mutable {
        const MonoClock::time_point started = now();
        {
            std::lock_guard lock(slot->lock);
            if (!slot->pump)
                return; // stopped: the stream has closed with it
            capture_pump_tick(*slot->pump);
        }
        // The ticks keep to deadlines on the monotonic clock, so the source gets its frames at an
        // even pace; a tick more than half a period late puts the next one a period after it
        // rather than catching up in a burst.
        const MonoClock::time_point next =
            started - deadline > CapturePeriod / 2 ? started + CapturePeriod : deadline + CapturePeriod;
        TickAt(std::move(slot), std::move(after), std::move(now), next);
    });
}

} // namespace

void capture_pump(std::shared_ptr<PumpSlot> slot, After after, Now now) {
    if (!after || !now)
        return;
    const MonoClock::time_point first = now() + CapturePeriod;
    TickAt(std::move(slot), std::move(after), std::move(now), first);
}

void publish_task(std::shared_ptr<Room> room, std::shared_ptr<AudioSource> source,
                  std::weak_ptr<CommandChannel> channel, uint64_t generation, uint64_t capture) {
    Commands::PublishResult result;
    result.generation = generation;
    result.capture = capture;
    result.room = room;
    try {
        auto outcome = room->local_participant().publish(source, "mic", TrackSource::Microphone);
        if (auto* publication = std::get_if<std::shared_ptr<LocalPublication>>(&outcome))
            result.publication = std::move(*publication);
        else
            result.failure = std::get<std::string>(outcome);
    } catch (const std::exception& error) {
        result.failure = error.what();
    }
    if (!result.publication && result.failure.empty())
        result.failure = "no publication";
    auto sink = channel.lock();
    if ((!sink || !sink->send(result)) && result.publication)
        room->local_participant().unpublish(*result.publication); // the engine has stopped
}

void unpublish_task(std::shared_ptr<Room> room, std::shared_ptr<LocalPublication> publication) {
    if (!room || !publication)
        return;
    try {
        room->local_participant().unpublish(*publication);
    } catch (...) {
        // The room closes it in the end.
    }
}

void Engine::apply_mic() {
    if (!microphone || !room) {
        if (capture)
            stop_capture();
        return;
    }
    if (capture)
        return; // a device change goes through restart_input
    if (check_mic_permission(*env.devices) == MicPermission::Denied) {
        shared->push_event(make_event(7));
        return;
    }
    auto opened = build_input_stream(*env.devices, inputDevice, shared->level);
    if (auto* error = std::get_if<AudioError>(&opened)) {
        if (error->permissionDenied)
            shared->push_event(make_event(7));
        else
            PushMicError(*shared, error->message);
        return;
    }
    auto created = room->create_audio_source(PumpRate, 1, SourceQueueMs);
    if (auto* failure = std::get_if<std::string>(&created)) {
        PushMicError(*shared, "audio source failed: " + *failure);
        shared->level->store(0.0f); // the input closes here
        return;
    }
    auto source = std::get<std::shared_ptr<AudioSource>>(created);
    std::shared_ptr<LockedReference> reference;
    uint32_t referenceRate = 0;
    if (playback) {
        reference = playback->reference;
        referenceRate = playback->rate;
    }
    capture = std::make_shared<Capture>();
    capture->serial = ++captures;
    capture->pump = std::make_shared<PumpSlot>();
    capture->pump->pump = capture_pump_new(std::move(std::get<CaptureInput>(opened)), source,
                                           std::move(reference), referenceRate, transmit);
    capture_pump(capture->pump, env.after, env.now);
    if (env.spawn)
        env.spawn([room = room, source, channel = std::weak_ptr<CommandChannel>(commands),
                   current = generation,
                   serial = capture->serial] { publish_task(room, source, channel, current, serial); });
}

void Engine::stop_capture() {
    std::shared_ptr<Capture> stopped = std::exchange(capture, nullptr);
    if (stopped) {
        {
            // Waits for a running tick; the input stream closes here.
            std::lock_guard lock(stopped->pump->lock);
            stopped->pump->pump.reset();
        }
        if (stopped->publication && room && env.spawn)
            env.spawn(
                [room = room, publication = stopped->publication] { unpublish_task(room, publication); });
    }
    shared->level->store(0.0f);
}

void Engine::handle_publish_result(Commands::PublishResult result) {
    if (!result.publication) {
        PushMicError(*shared, "publish failed: " + result.failure); // the capture keeps running
        return;
    }
    // Only the running capture's own source may stay published: an answer for a capture that a
    // switch-off or a device change has stopped meanwhile is withdrawn at once, whatever the order
    // in which the answers come.
    if (capture && result.generation == generation && result.capture == capture->serial &&
        (!result.room || result.room == room)) {
        if (auto replaced = std::exchange(capture->publication, std::move(result.publication));
            replaced && env.spawn)
            env.spawn([room = room, replaced] { unpublish_task(room, replaced); });
        apply_ptt();
        return;
    }
    // A late publication of a capture that has stopped; a room that was left takes it along.
    auto where = result.room ? result.room : room;
    if (where && where == room && env.spawn)
        env.spawn(
            [where, publication = std::move(result.publication)] { unpublish_task(where, publication); });
}

void Engine::apply_ptt() {
    if (!room || !capture || !capture->publication)
        return;
    try {
        room->local_participant().set_muted(*capture->publication, !transmit->load());
    } catch (...) {
        // The next switch tries again.
    }
}

} // namespace Voice
