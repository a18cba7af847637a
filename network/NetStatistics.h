// Traffic counters and ping round-trip times of the connection: a record that the connection
// feeds and the statistics window reads; it knows nothing of the connection itself.
//
// Times are the frame clock (32-bit milliseconds, wrapping), injected so that
// tests drive it. The totals of bytes and packets are atomics: the sent ones
// are raised by whichever thread sends. Everything else is main-thread state.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

class NetStatistics {
public:
    using FrameClock = std::function<std::uint32_t()>;
    static constexpr std::uint32_t UpdateIntervalMs = 500;
    static constexpr std::size_t PingSampleCount = 5;

    // Without a clock the frame time reads 0 (the frame loop sets one).
    explicit NetStatistics(FrameClock clock = nullptr);
    void SetFrameClock(FrameClock clock);

    void AddBytesReceived(std::int32_t count) { bytesReceived_.fetch_add(count, std::memory_order_relaxed); }
    void AddBytesSent(std::int32_t count) { bytesSent_.fetch_add(count, std::memory_order_relaxed); }
    void AddPacketsReceived(std::int32_t count) {
        packetsReceived_.fetch_add(count, std::memory_order_relaxed);
    }
    void AddPacketsSent(std::int32_t count) { packetsSent_.fetch_add(count, std::memory_order_relaxed); }

    // The ping sender's half (NetClientExt::SendPing): stamps the send time,
    // answers the index the ping carries and advances it (0 to 4).
    std::uint8_t BeginPing();
    // Round trip since the latest ping sent, stored as sample index % 5.
    std::uint32_t PingReceived(std::uint8_t index);
    // Mean of the non-zero samples; 0 without any.
    [[nodiscard]] std::uint32_t get_Ping() const;

    // At most once per 500 ms of frame clock: per-interval values become the
    // growth of each total since the previous update.
    void Update();
    // Clears totals, interval values and the ping send time; the samples,
    // the ping index and the update pacing stay.
    void Reset();

    [[nodiscard]] std::string ToString() const;
    // "0 B", "1.5 KB", "976.56 KB": base 1024, up to GB, 2 decimals (halves
    // to even), no trailing zeros.
    static std::string GetSizeAdaptive(std::int64_t bytes);

    [[nodiscard]] std::int32_t BytesReceived() const {
        return bytesReceived_.load(std::memory_order_relaxed);
    }
    [[nodiscard]] std::int32_t BytesSent() const { return bytesSent_.load(std::memory_order_relaxed); }
    [[nodiscard]] std::int32_t PacketsReceived() const {
        return packetsReceived_.load(std::memory_order_relaxed);
    }
    [[nodiscard]] std::int32_t PacketsSent() const { return packetsSent_.load(std::memory_order_relaxed); }
    [[nodiscard]] std::int32_t BytesReceivedPerInterval() const { return bytesReceivedPerInterval_; }
    [[nodiscard]] std::int32_t BytesSentPerInterval() const { return bytesSentPerInterval_; }
    [[nodiscard]] std::int32_t PacketsReceivedPerInterval() const { return packetsReceivedPerInterval_; }
    [[nodiscard]] std::int32_t PacketsSentPerInterval() const { return packetsSentPerInterval_; }
    [[nodiscard]] std::uint8_t PingIndex() const { return pingIndex_; }
    [[nodiscard]] std::uint32_t PingSample(std::size_t index) const { return pingSamples_.at(index); }

private:
    [[nodiscard]] std::uint32_t Now() const { return clock_ ? clock_() : 0; }

    FrameClock clock_;
    std::array<std::uint32_t, PingSampleCount> pingSamples_{};
    std::int32_t lastBytesReceived_ = 0;
    std::int32_t lastBytesSent_ = 0;
    std::int32_t lastPacketsReceived_ = 0;
    std::int32_t lastPacketsSent_ = 0;
    std::uint32_t pingSentAt_ = 0;
    std::uint32_t nextUpdate_ = 0;
    std::atomic<std::int32_t> bytesReceived_{0};
    std::atomic<std::int32_t> bytesSent_{0};
    std::atomic<std::int32_t> packetsReceived_{0};
    std::atomic<std::int32_t> packetsSent_{0};
    std::int32_t bytesReceivedPerInterval_ = 0;
    std::int32_t bytesSentPerInterval_ = 0;
    std::int32_t packetsReceivedPerInterval_ = 0;
    std::int32_t packetsSentPerInterval_ = 0;
    std::uint8_t pingIndex_ = 0;
};
