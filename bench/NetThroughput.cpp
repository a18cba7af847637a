// Connection throughput: Send from four threads, and receiving plus Huffman
// decoding over loopback beside the bare loopback receive, in bytes per second.
#include "network/NetClient.h"
#include "network/TcpSocketWrapper.h"

#include "support/HuffmanEncoder.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

// Always connected; takes every byte and forgets it.
class NullTransport final : public SocketWrapper {
public:
    NullTransport() : SocketWrapper(std::chrono::milliseconds(1)) {}
    bool get_IsConnected() const override { return true; }
    std::optional<EndPoint> get_LocalEndPoint() const override { return std::nullopt; }
    void Connect(const Uri&) override { InvokeOnConnected(); }
    int Send(const std::uint8_t*, int, int count) override { return count; }
    int Read(std::span<std::uint8_t>) override { return 0; }
    void Disconnect() override {}
    void Dispose() override {}
};

NetClient& SendingClient() {
    static NetClient* client = [] {
        auto* c = new NetClient();
        c->SetTransportFactory(
            [](int, std::chrono::milliseconds) { return std::make_unique<NullTransport>(); });
        c->Connect("127.0.0.1", 1);
        c->CollectAvailableData();
        return c;
    }();
    return *client;
}

// Four threads queue 64-byte packets while one more flushes, as the frame
// loop would, so the queue stays small.
void BM_SendFourThreads(benchmark::State& state) {
    NetClient& client = SendingClient();
    static std::atomic<bool> sending{false};
    static std::thread flusher;
    if (state.thread_index() == 0) {
        sending = true;
        flusher = std::thread([&client] {
            while (sending)
                client.Flush();
            client.Flush();
        });
    }
    std::vector<std::uint8_t> packet(64, 0x5A);
    for (auto _ : state)
        client.Send(packet);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 64);
    if (state.thread_index() == 0) {
        sending = false;
        flusher.join();
    }
}
BENCHMARK(BM_SendFourThreads)->Threads(4)->UseRealTime();

// 1 MiB of 128-byte packets as the shard compresses them.
constexpr std::size_t Decoded = 1 << 20;

const std::vector<std::uint8_t>& Wire() {
    static const std::vector<std::uint8_t> wire = [] {
        std::vector<std::uint8_t> bytes;
        std::vector<std::uint8_t> packet(128);
        for (std::size_t done = 0; done < Decoded; done += packet.size()) {
            for (std::size_t i = 0; i < packet.size(); ++i)
                packet[i] = static_cast<std::uint8_t>((done + i * 13) & 0x3F);
            TestSupport::HuffmanEncoder::Append(bytes, packet);
        }
        return bytes;
    }();
    return wire;
}

// A bare loopback peer that writes the compressed megabyte whenever asked,
// with blocking sends from a thread of its own, so that the figures are the
// client's and not a test server's.
class LoopbackSender {
public:
    LoopbackSender() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(listener_, 1) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("loopback sender: no listening socket");
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Run(); });
    }
    ~LoopbackSender() {
        {
            std::lock_guard guard(lock_);
            stop_ = true;
        }
        wake_.notify_all();
        ::shutdown(listener_, SHUT_RDWR);
        if (peer_ >= 0)
            ::shutdown(peer_, SHUT_RDWR);
        thread_.join();
        ::close(listener_);
        if (peer_ >= 0)
            ::close(peer_);
    }

    std::uint16_t Port() const { return port_; }
    void SendWire() {
        {
            std::lock_guard guard(lock_);
            ++asked_;
        }
        wake_.notify_all();
    }

private:
    void Run() {
        const int peer = ::accept(listener_, nullptr, nullptr);
        {
            std::lock_guard guard(lock_);
            peer_ = peer;
        }
        const std::vector<std::uint8_t>& wire = Wire();
        for (;;) {
            {
                std::unique_lock guard(lock_);
                wake_.wait(guard, [this] { return stop_ || asked_ > 0; });
                if (stop_ || peer < 0)
                    return;
                --asked_;
            }
            for (std::size_t sent = 0; sent < wire.size();) {
                const ssize_t n = ::send(peer, wire.data() + sent, wire.size() - sent, MSG_NOSIGNAL);
                if (n <= 0)
                    return;
                sent += static_cast<std::size_t>(n);
            }
        }
    }

    int listener_ = -1;
    int peer_ = -1;
    std::uint16_t port_ = 0;
    std::mutex lock_;
    std::condition_variable wake_;
    int asked_ = 0;
    bool stop_ = false;
    std::thread thread_;
};

// The peer sends the compressed megabyte per iteration; the client collects
// and decodes it frame by frame, 4096 received bytes at a time.
void BM_CollectAndHuffmanDecode(benchmark::State& state) {
    LoopbackSender peer;
    NetClient client;
    client.Connect("127.0.0.1", peer.Port());
    client.CollectAvailableData();
    client.EnableCompression();
    if (!client.IsConnected()) {
        state.SkipWithError("no connection");
        return;
    }

    for (auto _ : state) {
        peer.SendWire();
        std::size_t got = 0;
        while (got < Decoded) {
            got += client.CollectAvailableData().size();
            if (!client.IsConnected()) {
                state.SkipWithError("connection lost");
                return;
            }
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(Decoded));
    state.counters["wire_bytes"] = static_cast<double>(Wire().size());
}
BENCHMARK(BM_CollectAndHuffmanDecode)->UseRealTime()->Unit(benchmark::kMillisecond);

// The reference: the same bytes over the same loopback, read by the bare
// transport into a 4096-byte buffer and not looked at. Bytes are wire bytes.
void BM_RawLoopbackReceive(benchmark::State& state) {
    LoopbackSender peer;
    TcpSocketWrapper transport;
    transport.Connect(*SocketWrapper::Uri::Parse("tcp://127.0.0.1:" + std::to_string(peer.Port())));
    if (!transport.get_IsConnected()) {
        state.SkipWithError("no connection");
        return;
    }

    std::array<std::uint8_t, NetClient::ReceiveBufferSize> buffer;
    const std::size_t wire = Wire().size();
    for (auto _ : state) {
        peer.SendWire();
        std::size_t got = 0;
        while (got < wire) {
            got += static_cast<std::size_t>(transport.Read(buffer));
            if (!transport.get_IsConnected()) {
                state.SkipWithError("connection lost");
                return;
            }
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(wire));
}
BENCHMARK(BM_RawLoopbackReceive)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
