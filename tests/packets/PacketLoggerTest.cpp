// The packet log: the entry layout on golden text, the masked packets, the file and its folder.
#include "packets/PacketLogger.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <sstream>
#include <thread>

#include "config/CRVEnviroment.h"
#include "config/FrameClock.h"
#include "core/Clock.h"
#include "core/LogFile.h"
#include "support/PacketBuilder.h"
#include "support/TestPaths.h"

namespace {

using TestSupport::PacketBuilder;
using Bytes = std::vector<std::uint8_t>;

// Gives the text of one entry without any file or output. The golden tests pin this text down, and
// the file tests then use it as their expected value, so a change of layout shows up in the golden
// tests alone.
std::string Entry(const Bytes& packet, bool toServer, std::uint32_t ticks = 0) {
    std::string text;
    PacketLogger::FormatEntry(text, packet, toServer, ticks);
    return text;
}

// Binary mode keeps line ends as they were written, so the comparison is byte for byte. A missing
// file reads as an empty string and fails the comparison instead of throwing.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

// The ten leading spaces stand over a row's eight offset digits and the two spaces after them. The
// wider gap after column 7 splits a row into two groups of eight.
constexpr const char* Columns = "          0  1  2  3  4  5  6  7   8  9  A  B  C  D  E  F\n"
                                "          -- -- -- -- -- -- -- --  -- -- -- -- -- -- -- --\n";

// The text column must stay in place on a short row. After "73 05" come 45 spaces: 14 empty
// columns of 3, 1 for the gap between the groups and 2 before the text. The byte 0x05 shows as a
// dot.
TEST(PacketLoggerTest, AReceivedPingIsOneRowOfTwoBytesAndFourteenEmptyColumns) {
    EXPECT_EQ(Entry({0x73, 0x05}, false, 1234),
              std::string("          Ticks: 1234 | Server -> Client |  ID: 73   Length: 2\n") + Columns +
                  "00000000  73 05                                             s.\n"
                  "\n\n");
}

TEST(PacketLoggerTest, SixteenBytesAreOneRowSeventeenTwoAndOnlyPrintableBytesShowAsText) {
    Bytes packet(17);
    for (std::size_t i = 0; i < packet.size(); ++i)
        packet[i] = static_cast<std::uint8_t>(0x1A + i);
    // Bytes 5 to 7 would run on as 0x1F, 0x20 and 0x21; they are replaced by values at the edges
    // of the text range. The golden row keeps 0x7F as its own character and turns 0x80 and 0x1F
    // into dots. In that literal a dot follows \x7f, which matters because the escape would
    // swallow any hex digit after it.
    packet[5] = 0x7F;
    packet[6] = 0x80;
    packet[7] = 0x1F;
    EXPECT_EQ(Entry(packet, true, 0),
              std::string("          Ticks: 0 | Client -> Server |  ID: 1A   Length: 17\n") + Columns +
                  "00000000  1A 1B 1C 1D 1E 7F 80 1F  22 23 24 25 26 27 28 29  .....\x7f..\"#$%&'()\n"
                  "00000010  2A                                                *\n"
                  "\n\n");
    // Exactly 16 bytes fill one row, and no empty row may follow at offset 0x10.
    packet.pop_back();
    const std::string sixteen = Entry(packet, true, 0);
    EXPECT_NE(sixteen.find("00000000"), std::string::npos);
    EXPECT_EQ(sixteen.find("00000010"), std::string::npos);
}

TEST(PacketLoggerTest, SecretsKeepOnlyTheHeaderLine) {
    // The sub-command sits right behind the three header bytes and decides the masking. The text
    // is a marker that the leak check at the end searches for.
    const auto Product = [](std::uint16_t sub) {
        return PacketBuilder::Variable(0xBF).U16(sub).U8(2).Ascii("token-of-the-room").Build();
    };
    // These same bytes appear twice in the table, masked towards the server and shown from it, so
    // the direction counts. The speech below has the same id and direction as the masked reply but
    // stays readable, so id and direction alone do not settle it.
    const Bytes talkReply = PacketBuilder::Variable(0x03).Zero(37).Build();
    const Bytes speech = PacketBuilder::Variable(0x03).U8(0).U16(0).U16(3).Ascii("hi").Build();
    // Rows come in contrasts, so a rule that is too wide fails as surely as one that is too
    // narrow. The four-byte 0xBF packet ends after 0x52, the first half of a masked sub-command
    // such as 0x5255: it must count as unmasked, without a read past its end.
    const struct {
        const char* name;
        Bytes packet;
        bool toServer;
        PacketLogger::Masking masking;
    } cases[] = {
        {"first login", PacketBuilder::Fixed(0x80).Ascii("account", 30).Ascii("secret", 30).U8(0).Build(),
         true, PacketLogger::Masking::Credentials},
        {"game login", PacketBuilder::Fixed(0x91).U32(1).Ascii("account", 30).Ascii("secret", 30).Build(),
         true, PacketLogger::Masking::Credentials},
        {"login echoed", PacketBuilder::Fixed(0x80).Zero(61).Build(), false,
         PacketLogger::Masking::Credentials},
        {"update token", Product(0x5255), false, PacketLogger::Masking::Secret},
        {"update resume", Product(0x5255), true, PacketLogger::Masking::Secret},
        {"voice token", Product(0x5256), false, PacketLogger::Masking::Secret},
        {"store", Product(0x5259), false, PacketLogger::Masking::Secret},
        {"store request", Product(0x5259), true, PacketLogger::Masking::Secret},
        {"chat join",
         PacketBuilder::Variable(0xB3).Ascii("ENU", 4).U16(0x62).Utf16(u"\"room\" secret").Build(), true,
         PacketLogger::Masking::Secret},
        {"talk reply", talkReply, true, PacketLogger::Masking::Secret},
        {"other product message", Product(0x524E), false, PacketLogger::Masking::None},
        {"short extended command", Bytes{0xBF, 0x00, 0x04, 0x52}, false, PacketLogger::Masking::None},
        {"chat from the server", PacketBuilder::Variable(0xB3).Zero(6).Build(), false,
         PacketLogger::Masking::None},
        {"old speech", speech, true, PacketLogger::Masking::None},
        {"server talk handshake", talkReply, false, PacketLogger::Masking::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PacketLogger::MaskingOf(c.packet, c.toServer), c.masking) << c.name;
        const std::string text = Entry(c.packet, c.toServer, 7);
        // Built by hand, since a masked entry must still tell ticks, direction, id and full
        // length.
        const std::string header = "          Ticks: 7 | " +
                                   std::string(c.toServer ? "Client -> Server" : "Server -> Client") +
                                   " |  ID: " + fmt::format("{:02X}", c.packet[0]) +
                                   "   Length: " + std::to_string(c.packet.size()) + "\n";
        switch (c.masking) {
        case PacketLogger::Masking::Credentials:
            EXPECT_EQ(text, header + "          [ACCOUNT CREDENTIALS HIDDEN]\n\n\n") << c.name;
            break;
        case PacketLogger::Masking::Secret:
            EXPECT_EQ(text, header + "          [SECRET CONTENT HIDDEN]\n\n\n") << c.name;
            break;
        case PacketLogger::Masking::None:
            // Only the start is compared; the rows themselves are covered by the golden tests
            // above.
            EXPECT_EQ(text.substr(0, header.size() + std::string(Columns).size()), header + Columns)
                << c.name;
            break;
        }
        // The search is case-sensitive, so the capitals of the "[SECRET CONTENT HIDDEN]" notice do
        // not match.
        if (c.masking != PacketLogger::Masking::None) {
            EXPECT_EQ(text.find("secret"), std::string::npos) << c.name;
            EXPECT_EQ(text.find("token-of"), std::string::npos) << c.name;
        }
    }
}

// Pins down the global state that a log entry depends on: the wall clock names the file, the frame
// clock gives the ticks, and the main thread's id tells which thread may read them. Tests move
// wallTime to move the clock, because the source reads the member at each call.
class PacketLoggerFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = TestSupport::ScratchDir("packet-log");
        Clock::SetWallSource([this] { return wallTime; });
        CRVEnviroment::MainThread = std::this_thread::get_id();
    }
    // The wall source captures this fixture and must go before the fixture does. The frame clock
    // returns to 0 because another test expects entries stamped with 0.
    void TearDown() override {
        Clock::SetWallSource({});
        CRVEnviroment::MainThread = {};
        FrameClock::Now = 0;
    }

    std::filesystem::path NetworkFolder() const { return folder / "Logs" / "Network"; }
    std::filesystem::path FileAt(std::chrono::system_clock::time_point time) const {
        return NetworkFolder() / (LogFile::TimeStamp(time) + "_packets.log");
    }

    std::filesystem::path folder;
    std::chrono::system_clock::time_point wallTime = std::chrono::system_clock::from_time_t(1'700'000'000);
    PacketLogger logger;
};

TEST_F(PacketLoggerFileTest, TheFileLiesInLogsNetworkNamedByTheTimeAndEachCreateFileStartsAnother) {
    logger.set_Enabled(true);
    EXPECT_EQ(logger.CreateFile(folder).Path(), FileAt(wallTime));
    FrameClock::Now = 500;
    logger.Log(Bytes{0x73, 0x05}, false);
    // The file is read while the logger still has it open, so an entry must have reached the file
    // by the time Log returns. One newline follows the formatted entry.
    EXPECT_EQ(ReadFile(FileAt(wallTime)), Entry({0x73, 0x05}, false, 500) + "\n");

    const auto first = wallTime;
    // The step has to change the time stamp, or both files would share one path.
    wallTime += std::chrono::seconds(3);
    EXPECT_EQ(logger.CreateFile(folder).Path(), FileAt(wallTime));
    logger.Log(Bytes{0x73, 0x06}, true);
    // The first file is unchanged, so the second entry went to the new file alone.
    EXPECT_EQ(ReadFile(FileAt(first)), Entry({0x73, 0x05}, false, 500) + "\n");
    EXPECT_EQ(ReadFile(FileAt(wallTime)), Entry({0x73, 0x06}, true, 500) + "\n");
}

TEST_F(PacketLoggerFileTest, OffItWritesNothingAndOnWithoutAFileItWritesToItsOutput) {
    std::ostringstream output;
    logger.SetOutput(&output);
    logger.Log(Bytes{0x73, 0x05}, false);
    EXPECT_EQ(output.str(), "");
    logger.set_Enabled(true);
    // An empty packet leaves no trace: the output below holds just the ping's entry.
    logger.Log(Bytes{}, false);
    logger.Log(Bytes{0x73, 0x05}, false);
    EXPECT_EQ(output.str(), Entry({0x73, 0x05}, false, 0) + "\n");
    EXPECT_FALSE(std::filesystem::exists(NetworkFolder()));
}

TEST_F(PacketLoggerFileTest, OtherThreadsStampTheTicksTheMainThreadLastSaw) {
    std::ostringstream output;
    logger.SetOutput(&output);
    logger.set_Enabled(true);
    FrameClock::Now = 9000;
    logger.Log(Bytes{0x73, 0x01}, false);
    FrameClock::Now = 9100; // not yet seen by a main-thread entry
    // The join comes before the output is read, so the two threads never use the stream at the
    // same time. The entry carries 9000, the ticks of the last main-thread entry, although the
    // clock already stands at 9100.
    std::thread([&] { logger.Log(Bytes{0x73, 0x02}, true); }).join();
    EXPECT_EQ(output.str(), Entry({0x73, 0x01}, false, 9000) + "\n" + Entry({0x73, 0x02}, true, 9000) + "\n");
}

TEST_F(PacketLoggerFileTest, AFolderThatCannotBeMadeFailsClearlyAndLeavesNoFile) {
    // A plain file named Logs blocks the folder of that name. The temporary stream closes at the
    // end of the statement, so the file is in place before CreateFile runs.
    std::ofstream(folder / "Logs") << "a file where the folder should be";
    logger.set_Enabled(true);
    EXPECT_THROW(logger.CreateFile(folder), std::filesystem::filesystem_error);
    EXPECT_EQ(logger.get_File(), nullptr);
}

} // namespace
