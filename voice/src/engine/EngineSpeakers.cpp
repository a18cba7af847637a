// Whom the user hears: the caller's speaker list as room subscriptions and mixer settings, and the
// remote voices attached to the mixer with the pumps that feed them.
#include "voice/src/engine/Engine.h"

#include <algorithm>

namespace Voice {

namespace {

bool IsMicrophone(const RemotePublication& publication) {
    return publication.kind() == TrackKind::Audio && publication.source() == TrackSource::Microphone;
}

// One frame a task: a backlog of frames never turns into a deep recursion.
void PumpNext(const std::weak_ptr<AudioFrameStream>& stream, const std::shared_ptr<RingProducer<float>>& ring,
              const std::shared_ptr<PumpControl>& control, const std::function<void(std::function<void()>)>& spawn) {
    auto frames = stream.lock();
    if (!frames || control->stopped.load())
        return;
    frames->next([stream, ring, control, spawn](std::optional<AudioFrame> frame) {
        if (!frame || control->stopped.load())
            return; // the stream has ended, or the voice was detached
        for (int16_t s : frame->samples)
            (void)ring_push(*ring, static_cast<float>(s) * (1.0f / 32768.0f)); // dropped when full
        if (spawn)
            spawn([stream, ring, control, spawn] { PumpNext(stream, ring, control, spawn); });
    });
}

} // namespace

WantedChange update_wanted(WantedMap& wanted, const std::vector<std::string>& identities, MonoClock::duration now,
                           MonoClock::duration grace) {
    WantedChange change;
    std::set<std::string> listed;
    for (const std::string& identity : identities) {
        listed.insert(identity);
        auto [it, inserted] = wanted.try_emplace(identity, std::nullopt);
        if (inserted)
            change.added.push_back(identity); // once, however often the list names it
        else
            it->second.reset();
    }
    change.removed = prune_absent(wanted, listed, now, grace);
    std::sort(change.added.begin(), change.added.end());
    std::sort(change.removed.begin(), change.removed.end());
    return change;
}

std::vector<std::string> prune_absent(WantedMap& wanted, const std::set<std::string>& listed,
                                      MonoClock::duration now, MonoClock::duration grace) {
    std::vector<std::string> removed;
    for (auto it = wanted.begin(); it != wanted.end();) {
        if (listed.count(it->first)) {
            ++it;
            continue;
        }
        if (!it->second) {
            it->second = now; // first missed: the grace period starts
            ++it;
            continue;
        }
        const MonoClock::duration missing = std::max(now - *it->second, MonoClock::duration::zero());
        if (missing >= grace) {
            removed.push_back(it->first);
            it = wanted.erase(it);
        } else {
            ++it;
        }
    }
    return removed;
}

void remote_pump(std::weak_ptr<AudioFrameStream> stream, std::shared_ptr<RingProducer<float>> ring,
                 std::shared_ptr<PumpControl> control, std::function<void(std::function<void()>)> spawn) {
    PumpNext(stream, ring, control, spawn);
}

void Engine::apply_speakers() {
    std::vector<std::string> identities;
    identities.reserve(speakers.size());
    for (const Speaker& speaker : speakers)
        identities.push_back(speaker.identity);
    const WantedChange change = update_wanted(wanted, identities, env.now() - epoch, grace);
    for (const std::string& identity : change.added)
        subscribe_participant(identity, true);
    for (const std::string& identity : change.removed) {
        detach_source(identity);
        subscribe_participant(identity, false);
    }
    // In list order, so that the last of duplicate entries wins.
    std::set<std::string> listed;
    for (const Speaker& speaker : speakers) {
        listed.insert(speaker.identity);
        if (auto it = sources.find(speaker.identity); it != sources.end())
            it->second.state->store(
                {std::clamp(speaker.gain, 0.0f, 1.0f), std::clamp(speaker.pan, -1.0f, 1.0f), speaker.muffled});
    }
    // Out of the list is out of the mix at once, even while the subscription stays.
    for (auto& [identity, source] : sources)
        if (!listed.count(identity)) {
            SourceState::Settings settings = source.state->load();
            settings.gain = 0.0f;
            source.state->store(settings);
        }
}

void Engine::subscribe_participant(const std::string& identity, bool on) {
    if (!room)
        return;
    for (const auto& participant : room->remote_participants()) {
        if (participant.identity != identity)
            continue;
        for (const auto& publication : participant.publications)
            if (publication && IsMicrophone(*publication))
                publication->set_subscribed(on);
        return;
    }
}

void Engine::subscribe_if_wanted(const std::string& identity,
                                 const std::vector<std::shared_ptr<RemotePublication>>& publications) {
    if (!wanted.count(identity))
        return;
    for (const auto& publication : publications)
        if (publication && IsMicrophone(*publication))
            publication->set_subscribed(true);
}

void Engine::attach_source(const std::string& identity, const std::shared_ptr<RemoteTrack>& track) {
    detach_source(identity);
    if (!playback || !track)
        return; // subscribed but unheard until a playback opens
    auto ring = ring_new<float>(RemoteRingSamples);
    Speaker initial{identity, 0.0f, 0.0f, false};
    if (auto it = std::find_if(speakers.begin(), speakers.end(),
                               [&](const Speaker& s) { return s.identity == identity; });
        it != speakers.end())
        initial = *it;
    auto state = std::make_shared<SourceState>(initial.gain, initial.pan, initial.muffled);
    const uint32_t id = nextSourceId;
    nextSourceId = nextSourceId == UINT32_MAX ? 1 : nextSourceId + 1; // 0 is never an id
    if (!mixer_add_source(playback->control, make_mixer_source(id, playback->rate, state, std::move(ring.consumer))))
        return; // the mixer's queue is full: heard again when attached again
    auto opened = track->audio_stream(48000, 1);
    auto* stream = std::get_if<std::shared_ptr<AudioFrameStream>>(&opened);
    if (!stream || !*stream) {
        mixer_remove_source(playback->control, id); // no audio to feed it
        return;
    }
    RemoteSource source;
    source.id = id;
    source.state = std::move(state);
    source.track = track;
    source.stream = *stream;
    source.pump = std::make_shared<PumpControl>();
    remote_pump(source.stream, std::make_shared<RingProducer<float>>(std::move(ring.producer)), source.pump,
                env.spawn);
    sources[identity] = std::move(source);
}

void Engine::detach_source(const std::string& identity) {
    auto it = sources.find(identity);
    if (it == sources.end())
        return;
    if (it->second.pump)
        it->second.pump->stopped.store(true);
    if (playback)
        mixer_remove_source(playback->control, it->second.id);
    sources.erase(it); // the stream ends with its last holder; the state lives on in the mixer
}

} // namespace Voice
