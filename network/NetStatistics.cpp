// Traffic counters and ping round-trip times of the connection.
#include "network/NetStatistics.h"


#include <fmt/format.h>

// Keeps traffic totals and ping samples. The Add methods raise the atomic totals, Update turns
// them into growth per interval by comparing them with the values of its previous run, and
// ToString prints that growth. BeginPing and PingReceived work as a pair through the stored send
// time, and get_Ping averages the samples they leave. Times come from the injected clock.
NetStatistics::NetStatistics(FrameClock clock) : clock_(std::move(clock)) {}

void NetStatistics::SetFrameClock(FrameClock clock) {
    clock_ = std::move(clock);
}

std::uint8_t NetStatistics::BeginPing() {
    pingSentAt_ = Now();
    const std::uint8_t index = pingIndex_;
    // Advanced after the copy, so the caller gets the index before the step; 4 is followed by 0.
    pingIndex_ = static_cast<std::uint8_t>((pingIndex_ + 1) % PingSampleCount);
    return index;
}

// The unsigned subtraction stays right when the clock wraps in between: sent at 0xFFFFFFF0 and
// answered at 0x10 gives 32 ms. The modulo keeps any index byte inside the array, so 7 lands in
// slot 2.
std::uint32_t NetStatistics::PingReceived(std::uint8_t index) {
    // Measured from the latest ping, whatever index the answer carries.
    const std::uint32_t roundTrip = Now() - pingSentAt_;
    pingSamples_[index % PingSampleCount] = roundTrip;
    return roundTrip;
}

std::uint32_t NetStatistics::get_Ping() const {
    // 64 bits, since five 32-bit samples can add up to more than 32 bits hold.
    std::uint64_t sum = 0;
    std::uint32_t count = 0;
    for (std::uint32_t sample : pingSamples_) {
        // Zero marks a slot not yet filled, so samples 40, 60, 0, 0, 0 average to 50; a measured
        // round trip of 0 ms is left out as well.
        if (sample != 0) {
            sum += sample;
            ++count;
        }
    }
    return count == 0 ? 0 : static_cast<std::uint32_t>(sum / count);
}

void NetStatistics::Update() {
    const std::uint32_t now = Now();
    if (now < nextUpdate_)
        return;
    // Counted from now, not from the old deadline, so a late call is not followed by catch-up
    // updates; the growth then covers the longer time.
    nextUpdate_ = now + UpdateIntervalMs;

    // Each total is read once, and that copy serves both the difference and the new baseline. A
    // second read could take in bytes another thread added meanwhile, and they would be missing
    // from every interval.
    const std::int32_t bytesReceived = BytesReceived();
    const std::int32_t bytesSent = BytesSent();
    const std::int32_t packetsReceived = PacketsReceived();
    const std::int32_t packetsSent = PacketsSent();
    bytesReceivedPerInterval_ = bytesReceived - lastBytesReceived_;
    bytesSentPerInterval_ = bytesSent - lastBytesSent_;
    packetsReceivedPerInterval_ = packetsReceived - lastPacketsReceived_;
    packetsSentPerInterval_ = packetsSent - lastPacketsSent_;
    lastBytesReceived_ = bytesReceived;
    lastBytesSent_ = bytesSent;
    lastPacketsReceived_ = packetsReceived;
    lastPacketsSent_ = packetsSent;
}

void NetStatistics::Reset() {
    pingSentAt_ = 0;
    bytesReceived_ = 0;
    bytesSent_ = 0;
    packetsReceived_ = 0;
    packetsSent_ = 0;
    // The baselines must be cleared with the totals; otherwise the next Update would subtract an
    // old baseline from a fresh total and report negative growth.
    lastBytesReceived_ = lastBytesSent_ = lastPacketsReceived_ = lastPacketsSent_ = 0;
    bytesReceivedPerInterval_ = bytesSentPerInterval_ = 0;
    packetsReceivedPerInterval_ = packetsSentPerInterval_ = 0;
}

std::string NetStatistics::ToString() const {
    // Here >> marks received and << marks sent, both per interval, not totals.
    return fmt::format("Packets:\n >> {}\n << {}\nBytes:\n >> {}\n << {}", packetsReceivedPerInterval_,
                       packetsSentPerInterval_, GetSizeAdaptive(bytesReceivedPerInterval_),
                       GetSizeAdaptive(bytesSentPerInterval_));
}

std::string NetStatistics::GetSizeAdaptive(std::int64_t bytes) {
    static constexpr const char* Units[] = {"B", "KB", "MB", "GB"};
    // The value is bytes / 1024^unit exactly; only values of 1024 or more
    // move up a unit, so a negative count stays in bytes.
    int unit = 0;
    // The unit is chosen before rounding, so 1048575 bytes stay in KB and print as "1024 KB".
    while (unit < 3 && static_cast<__int128>(bytes) >= (static_cast<__int128>(1) << (10 * (unit + 1))))
        ++unit;
    if (unit == 0)
        return fmt::format("{} B", bytes);

    // Hundredths, rounded half to even, in exact integer arithmetic.
    const __int128 divisor = static_cast<__int128>(1) << (10 * unit);
    // 128 bits because a large 64-bit count times 100 would overflow.
    const __int128 scaled = static_cast<__int128>(bytes) * 100;
    __int128 hundredths = scaled / divisor;
    const __int128 remainder = scaled % divisor;
    // Ties go to the even neighbour: 1152 bytes are 112.5 hundredths and give "1.12 KB", while
    // 1408 bytes are 137.5 and give "1.38 KB".
    if (remainder * 2 > divisor || (remainder * 2 == divisor && hundredths % 2 != 0))
        ++hundredths;

    const auto whole = static_cast<std::int64_t>(hundredths / 100);
    const auto fraction = static_cast<int>(hundredths % 100);
    if (fraction == 0)
        return fmt::format("{} {}", whole, Units[unit]);
    // Drops a trailing zero: 1536 bytes have fraction 50 and print as "1.5 KB".
    if (fraction % 10 == 0)
        return fmt::format("{}.{} {}", whole, fraction / 10, Units[unit]);
    // The padding keeps 1075 bytes at "1.05 KB"; without it the fraction 5 would read as "1.5 KB".
    return fmt::format("{}.{:02} {}", whole, fraction, Units[unit]);
}
