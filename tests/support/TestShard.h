// A loopback game server for tests: TCP or WebSocket, recording every byte
// the client sends and playing a script of replies per connection.
//
// A script is a list of steps run in order on each accepted connection:
//
//     shard.ScriptFor(0)
//         .WaitFor(4)               // until 4 bytes have arrived in total
//         .Send({0x82, 0x01})       // one reply (one binary message on ws)
//         .StartCompression()       // replies from here on are compressed
//         .WaitFor(69)
//         .Send(packet)
//         .Close();                 // the server closes
//
// Steps wait only for what the client sends; a connection with no script
// just records. Everything the client sends is kept per connection
// (Received), and on a WebSocket the size of every message (MessageSizes).
// Replies are compressed the way the game server compresses (Huffman with
// an end code per reply) once the script says so.
//
// Instead of a script, a responder can play a protocol on each connection
// (SetResponder): it sees every chunk as it arrives and its answers go out
// as they are, after the script's steps.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "support/WallClock.h"

namespace TestSupport {

class TestShard {
public:
    // SecureWebSocket serves wss with a self-signed certificate for
    // `certificateHost` (see CertificatePem).
    enum class Kind { Tcp, WebSocket, SecureWebSocket };
    using Compressor = std::function<std::vector<std::uint8_t>(std::span<const std::uint8_t>)>;
    static constexpr std::chrono::milliseconds DefaultWait = OutsideWait;

    class Script {
    public:
        // Until the connection has received at least `totalBytes` in all.
        Script& WaitFor(std::size_t totalBytes);
        Script& Send(std::vector<std::uint8_t> bytes);
        // ws only: a binary message in fragments of `fragmentBytes`.
        Script& SendFragmented(std::vector<std::uint8_t> bytes, std::size_t fragmentBytes);
        // ws only: a text message (the game stream ignores it).
        Script& SendText(std::string text);
        Script& StartCompression();
        Script& Close();

        struct Step {
            enum class Kind {
                WaitFor,
                Send,
                SendRaw,
                SendFragmented,
                SendText,
                StartCompression,
                Close
            } kind;
            std::size_t count = 0;
            std::vector<std::uint8_t> bytes;
        };
        std::vector<Step> steps;
    };

    // Plays one connection: called on the shard's thread with every chunk that arrives. Its
    // answer goes out unchanged (no compression step applies), then the shard closes when asked.
    class Responder {
    public:
        struct Answer {
            std::vector<std::uint8_t> bytes;
            bool close = false;
        };
        virtual ~Responder() = default;
        virtual Answer OnReceived(std::span<const std::uint8_t> bytes) = 0;
        virtual void OnClosed() {}
    };
    using ResponderFactory = std::function<std::unique_ptr<Responder>(std::size_t connection)>;

    // `port` 0 takes a free one.
    explicit TestShard(Kind kind = Kind::Tcp, const std::string& certificateHost = "127.0.0.1",
                       std::uint16_t port = 0);
    ~TestShard();
    TestShard(const TestShard&) = delete;
    TestShard& operator=(const TestShard&) = delete;

    [[nodiscard]] std::uint16_t Port() const;
    // The address as NetClient::Connect takes it; the port goes apart.
    [[nodiscard]] std::string Address() const;

    // The script of the connection with this index (0 is the first one).
    Script& ScriptFor(std::size_t connection);
    // The wss certificate, for the client to trust; empty for other kinds.
    [[nodiscard]] std::string CertificatePem() const;
    // For the connections accepted from now on.
    void SetResponder(ResponderFactory factory);
    // Replaces the built-in Huffman compressor.
    void SetCompressor(Compressor compressor);

    // Bounded waits; false on time-out.
    bool WaitForConnections(std::size_t count, std::chrono::milliseconds timeout = DefaultWait);
    bool WaitForReceived(std::size_t connection, std::size_t totalBytes,
                         std::chrono::milliseconds timeout = DefaultWait);
    bool WaitForScriptDone(std::size_t connection, std::chrono::milliseconds timeout = DefaultWait);
    // Until the client has closed (or broken) this connection.
    bool WaitForPeerClosed(std::size_t connection, std::chrono::milliseconds timeout = DefaultWait);

    [[nodiscard]] std::size_t ConnectionCount() const;
    [[nodiscard]] std::vector<std::uint8_t> Received(std::size_t connection) const;
    [[nodiscard]] std::vector<std::size_t> MessageSizes(std::size_t connection) const;
    // ws: the close code the client sent (0 when none came).
    [[nodiscard]] int CloseCode(std::size_t connection) const;

    // Unscripted actions on a live connection.
    void SendNow(std::size_t connection, std::vector<std::uint8_t> bytes);
    void CloseNow(std::size_t connection);

    // The server's inner workings, declared here so the connection kinds
    // in the .cpp can name it.
    struct State;

private:
    std::shared_ptr<State> state_;
};

} // namespace TestSupport
