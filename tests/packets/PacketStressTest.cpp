// Four threads log and inject while the main thread parses: every entry and every packet arrives
// whole, each thread's packets in their order.
#include "packets/PacketHandlers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "core/LogFile.h"
#include "base/io/StackDataReader.h"
#include "packets/PacketLogger.h"
#include "support/LogCapture.h"
#include "support/PacketBuilder.h"
#include "support/StubWindowRegistry.h"
#include "support/TestPaths.h"
#include "support/TestWorld.h"

namespace {

using TestSupport::PacketBuilder;
using Bytes = std::vector<std::uint8_t>;

// Thread numbers 0 to 3 mark the workers' packets; the value 4 itself marks the server's, so the
// checks can tell the five senders apart.
constexpr int Threads = 4;
constexpr int PacketsPerThread = 250;

// A variable packet whose every byte follows from (thread, sequence): a torn or mixed packet shows.
Bytes Patterned(std::uint8_t id, std::uint8_t thread, std::uint32_t sequence) {
    // The thread byte lands at offset 3 and the sequence, high byte first, at offsets 4 to 7,
    // behind the id and the two length bytes. IsPatterned reads them back from there.
    PacketBuilder builder = PacketBuilder::Variable(id).U8(thread).U32(sequence);
    // The body is 5 to 44 bytes long, so packet sizes keep changing. Thread 1 with sequence 10
    // gives 5 + 71 % 40 = 36 bytes, a packet of 44 in all.
    const std::size_t body = 5 + (sequence * 7 + thread) % 40;
    for (std::size_t i = 0; i < body; ++i)
        builder.U8(static_cast<std::uint8_t>(thread * 31 + sequence + i));
    return builder.Build();
}

// Rebuilds the packet from the id, thread and sequence it claims and compares the whole, length
// field included. A mix of two packets fails even when its header is intact.
bool IsPatterned(const Bytes& packet) {
    if (packet.size() < 8)
        return false;
    const std::uint8_t thread = packet[3];
    // The first byte is widened before the shift because a byte promotes to int, where 128 << 24
    // does not fit.
    const std::uint32_t sequence =
        std::uint32_t(packet[4]) << 24 | packet[5] << 16 | packet[6] << 8 | packet[7];
    return Patterned(packet[0], thread, sequence) == packet;
}

// Hex rows back into bytes.
Bytes Decode(const std::vector<std::string>& rows) {
    Bytes bytes;
    for (const std::string& row : rows) {
        for (int column = 0; column < 16; ++column) {
            // The hex pairs begin at column 10, with one more space after the eighth: byte 7 is at
            // 31, byte 8 at 35 and byte 15 at 56.
            const std::size_t at = 8 + 1 + column * 3 + (column >= 8 ? 1 : 0) + 1;
            if (at + 2 > row.size() || row[at] == ' ')
                return bytes;
            bytes.push_back(static_cast<std::uint8_t>(std::stoi(row.substr(at, 2), nullptr, 16)));
        }
    }
    return bytes;
}

TEST(PacketStressTest, LoggingAndInjectingThreadsNeverTearAnEntryOrAPacket) {
    TestSupport::LogCapture log;
    TestSupport::TestWorld world;
    TestSupport::StubWindowRegistry windows;
    PacketLogger logger;
    PacketHandlers handlers(&windows, &logger);
    const auto folder = TestSupport::ScratchDir("stress");
    logger.set_Enabled(true);
    const std::filesystem::path file = logger.CreateFile(folder).Path();

    // Neither seen nor torn has a lock: the handler that fills them has to run inside
    // ParsePackets, which this test calls on the main thread alone.
    std::map<int, std::vector<std::uint32_t>> seen;
    int torn = 0;
    handlers.Add(0xAE, [&](World&, StackDataReader& reader) {
        Bytes packet(static_cast<std::size_t>(reader.Length()));
        // Rewinds to the id byte, since the check needs the header as well as the body.
        reader.Seek(0);
        reader.Read(packet);
        if (!IsPatterned(packet)) {
            ++torn;
            return;
        }
        seen[packet[3]].push_back(std::uint32_t(packet[4]) << 24 | packet[5] << 16 | packet[6] << 8 |
                                  packet[7]);
    });

    std::atomic<int> running{Threads};
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([&, t] {
            for (std::uint32_t i = 0; i < PacketsPerThread; ++i) {
                handlers.Append(Patterned(0xAE, static_cast<std::uint8_t>(t), i), true);
                logger.Log(Patterned(0x1C, static_cast<std::uint8_t>(t), i), true);
            }
            // Counted down after the thread's last append, so once the main loop reads zero no
            // further packet can enter the ring. That is also why the loop tests running before
            // pending.
            --running;
        });
    }
    // The server's packets come in pieces meanwhile.
    const auto pending = [&] {
        std::lock_guard guard(handlers.PluginRing().lock);
        return handlers.PluginRing().buffer.get_Length();
    };
    std::uint32_t serverSequence = 0;
    int frames = 0;
    while (running > 0 || pending() > 0) {
        const Bytes packet = Patterned(0xAE, Threads, serverSequence++);
        // Cut behind the thread byte: the length is known but the body is not there yet, so the
        // parser has to keep these four bytes until the second call.
        handlers.ParsePackets(world.Net(), world.Get(), std::span(packet).subspan(0, 4));
        handlers.ParsePackets(world.Net(), world.Get(), std::span(packet).subspan(4));
        ASSERT_LT(++frames, 1'000'000);
    }
    for (std::thread& thread : threads)
        thread.join();
    handlers.ParsePackets(world.Net(), world.Get(), {});

    EXPECT_EQ(torn, 0);
    for (int t = 0; t < Threads; ++t) {
        // The full list 0 to 249 in order: a lost, doubled or swapped packet makes the comparison
        // fail.
        std::vector<std::uint32_t> expected(PacketsPerThread);
        for (std::uint32_t i = 0; i < PacketsPerThread; ++i)
            expected[i] = i;
        EXPECT_EQ(seen[t], expected) << "thread " << t;
    }
    EXPECT_EQ(seen[Threads].size(), serverSequence);

    // Every entry of the file is whole: its header, its rows, the blank lines, and the bytes of one
    // patterned packet.
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::size_t at = 0;
    int entries = 0;
    while (at < lines.size()) {
        ASSERT_EQ(lines[at].rfind("          Ticks: ", 0), 0u) << "line " << at;
        const std::size_t length = std::stoul(lines[at].substr(lines[at].rfind(' ') + 1));
        // An entry is three heading lines, its rows and three closing lines. A packet of 44 bytes
        // has (44 + 15) / 16 = 3 rows and so takes 9 lines.
        const std::size_t rows = (length + 15) / 16;
        ASSERT_LE(at + 3 + rows + 3, lines.size());
        const Bytes packet =
            Decode(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(at + 3),
                                            lines.begin() + static_cast<std::ptrdiff_t>(at + 3 + rows)));
        EXPECT_TRUE(IsPatterned(packet)) << "entry at line " << at;
        std::string expected;
        PacketLogger::FormatEntry(expected, packet, lines[at].find("Client -> Server") != std::string::npos,
                                  0);
        std::string actual;
        for (std::size_t i = at; i < at + 3 + rows + 3; ++i)
            actual += lines[i] + "\n";
        EXPECT_EQ(actual, expected + "\n");
        at += 3 + rows + 3;
        ++entries;
    }
    // Sent by the threads, received from them and from the server.
    EXPECT_EQ(entries, 2 * Threads * PacketsPerThread + static_cast<int>(serverSequence));
}

} // namespace
