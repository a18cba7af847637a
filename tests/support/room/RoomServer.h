// A room server for loopback tests that the real voice client joins as it joins a LiveKit server:
// signalling over a WebSocket at /rtc (tokens signed with HS256 by a key the caller gives), and
// peer connections through GStreamer's webrtcbin on host candidates. It holds rooms and
// participants, records every request of each participant and plays scripts: refuse tokens, delay
// joins, bots with publications, speaker lists, leaves with a reason, dropped signals and resumes.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace TestSupport {

struct RoomServerOptions {
    std::string apiKey = "testkey";
    std::string apiSecret; // required: the HS256 key of the tokens
    uint16_t port = 0;     // 0: any free port
};

class RoomServer {
public:
    // Throws std::runtime_error naming a missing GStreamer element or a port that cannot be bound.
    explicit RoomServer(RoomServerOptions options);
    ~RoomServer();
    RoomServer(const RoomServer&) = delete;
    RoomServer& operator=(const RoomServer&) = delete;

    uint16_t port() const;
    std::string url() const; // ws://127.0.0.1:<port>

    // A token for `identity` in `room`, valid for `lifetime` (negative: already expired).
    std::string token(const std::string& identity, const std::string& room,
                      std::chrono::seconds lifetime = std::chrono::hours(1)) const;
    // A token signed with another key.
    static std::string token_with_key(const std::string& apiKey, const std::string& secret,
                                      const std::string& identity, const std::string& room,
                                      std::chrono::seconds lifetime);

    // Scripts.
    void refuse_tokens(bool refuse);
    void delay_join(std::chrono::milliseconds delay);
    // A bot's microphone sends a sine tone of `toneHz`; its camera is announced only, without media.
    void add_bot(const std::string& room, const std::string& identity, bool microphone, bool camera,
                 double toneHz = 440.0);
    void remove_bot(const std::string& room, const std::string& identity);
    void send_speakers(const std::string& room, const std::vector<std::string>& identities);
    void send_leave(const std::string& identity, uint32_t reason);
    // Cuts the participant's signal connection; its resume is then accepted or refused.
    void drop_signal(const std::string& identity, bool acceptResume);

    // What the server saw.
    std::vector<std::string> requests(const std::string& identity) const; // by kind, in order
    // The track sids of every subscription request, with its switch.
    struct Subscription {
        bool subscribe = false;
        std::vector<std::string> trackSids;
    };
    std::vector<Subscription> subscriptions(const std::string& identity) const;
    std::vector<std::string> participants(const std::string& room) const;
    // The sid of a participant's published track, by track source name ("microphone", "camera");
    // a client's track counts once its media has been offered.
    std::string track_sid(const std::string& identity, const std::string& source) const;
    // How many tracks the participant has published.
    std::size_t published(const std::string& identity) const;
    // Whether the participant's track of that source is muted; false without such a track.
    bool track_muted(const std::string& identity, const std::string& source) const;
    // How many tracks the server sends to the participant.
    std::size_t sending(const std::string& identity) const;
    // When a voice started (a loud packet after 100 ms without one) as it reached the server from
    // a publisher and as the server sent it on to a subscriber.
    struct Onsets {
        std::vector<std::chrono::steady_clock::time_point> received, sent;
    };
    Onsets onsets() const;
    // The server's live media pipelines, two per participant with a connection.
    int pipelines() const;
    // True once the participant's peer connection is up.
    bool media_connected(const std::string& identity) const;
    uint32_t resumes(const std::string& identity) const;

    // Decodes one signal message as if `identity` had sent it on its connection (fuzzing); false
    // with `error` set for a message that does not decode.
    bool feed_signal(const std::string& identity, const std::string& bytes, std::string& error);

    struct State;

private:
    std::shared_ptr<State> state_;
};

// The GStreamer elements the media needs; empty when all are there, else the first missing one.
std::string missing_media_element();

} // namespace TestSupport
