/*
 * Runs one set of tests over two readers, one on a mapped file and one on bytes in memory; Open
 * picks the form from the test parameter, and the tests see only FileReader. They revolve around a
 * position counter that may run past the data: number reads then throw, raw and record reads give
 * what is left, and a Seek brings counter and data together again. After Dispose, reads and seeks
 * throw ClosedError.
 */
#include "base/io/MMFileReader.h"
#include "base/io/MemoryFileReader.h"
#include "support/GameDataWriter.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

namespace {

using TestSupport::GameDataWriter;
using Bytes = GameDataWriter::Bytes;

// Both forms of the reader must behave alike, so every test runs on each.
enum class Storage { Mapped, Memory };

class FileReaderTest : public ::testing::TestWithParam<Storage> {
protected:
    std::unique_ptr<FileReader> Open(const Bytes& bytes) {
        if (GetParam() == Storage::Memory)
            return std::make_unique<MemoryFileReader>("memory", std::make_shared<const Bytes>(bytes));
        const auto path = TestSupport::ScratchDir("reader") / "data.bin";
        GameDataWriter::WriteFile(path, bytes);
        return std::make_unique<MMFileReader>(path);
    }
};

TEST_P(FileReaderTest, NumbersAreLittleEndianWithTheirSignedness) {
    auto r = Open({0xFF, 0xFF, 0x01, 0x00, 0x00, 0x80, 0x01, 0x00, 0x00, 0x80,
                   0xFE, 0xFF, 0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x81});
    EXPECT_EQ(r->ReadInt8(), -1);
    EXPECT_EQ(r->ReadUInt8(), 255);
    EXPECT_EQ(r->ReadUInt32(), 0x80000001u);
    EXPECT_LT(r->ReadInt32(), 0);
    EXPECT_EQ(r->ReadInt16(), -2);
    // Offset 12 of 20: the same last eight bytes are read once unsigned and once signed, and the
    // top byte 0x81 makes the signed value negative.
    r->Seek(-8, SeekOrigin::End);
    EXPECT_EQ(r->ReadUInt64(), 0x8102030405060708ull);
    r->Seek(-8, SeekOrigin::End);
    EXPECT_LT(r->ReadInt64(), 0);
    EXPECT_EQ(r->get_Position(), 20);
}

TEST_P(FileReaderTest, ShortRawReadCopiesWhatIsLeftButCountsTheRequest) {
    auto r = Open({1, 2, 3, 4, 5, 6});
    r->Seek(2, SeekOrigin::Begin);
    std::array<std::uint8_t, 10> buffer{};
    EXPECT_EQ(r->Read(buffer.data(), 10), 4);
    EXPECT_EQ((std::array<std::uint8_t, 4>{buffer[0], buffer[1], buffer[2], buffer[3]}),
              (std::array<std::uint8_t, 4>{3, 4, 5, 6}));
    // The counter moves by the 10 bytes asked for (2 + 10 = 12), not by the 4 copied, so only the
    // return value tells how much was read.
    EXPECT_EQ(r->get_Position(), 12);
    EXPECT_EQ(r->Read(buffer.data(), 3), 0);
    // A seek brings the counter and the data back together.
    r->Seek(0, SeekOrigin::Current);
    // The relative seek starts from the end of the data, 6, not from where the counter stood.
    EXPECT_EQ(r->get_Position(), 6);
}

TEST_P(FileReaderTest, RecordPastTheEndIsZeroFilled) {
    struct Record {
        std::uint8_t bytes[12];
    };
    auto r = Open({9, 9, 9, 1, 2, 3, 4, 5});
    r->Seek(3, SeekOrigin::Begin);
    const Record rec = r->Read<Record>();
    // Five bytes are left for a 12-byte record: the rest is zero, and no exception tells the
    // caller. The counter ends at 3 + 12 = 15.
    const std::array<std::uint8_t, 12> expected{1, 2, 3, 4, 5, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), rec.bytes));
    EXPECT_EQ(r->get_Position(), 15);
}

TEST_P(FileReaderTest, NumberReadPastTheEndFailsAfterMovingTheCounter) {
    auto r = Open({1, 2, 3});
    r->Seek(2, SeekOrigin::Begin);
    EXPECT_THROW(r->ReadUInt16(), FileReader::EndOfDataError);
    // The counter has moved by 2 although the read failed, so a caller that catches the error has
    // to seek before reading on.
    EXPECT_EQ(r->get_Position(), 4);
}

TEST_P(FileReaderTest, SeekFromEachOrigin) {
    Bytes bytes(100);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i);
    auto r = Open(bytes);
    r->Seek(-4, 2);
    EXPECT_EQ(r->ReadUInt8(), 96);
    r->Seek(10, SeekOrigin::Current);
    // 97 after the read, plus 10: seeking past the 100 bytes is allowed and only the next read
    // fails. A target before the start is refused by the seek itself.
    EXPECT_EQ(r->get_Position(), 107);
    EXPECT_THROW(r->ReadUInt8(), FileReader::EndOfDataError);
    r->Seek(5, SeekOrigin::Begin);
    EXPECT_EQ(r->ReadUInt8(), 5);
    EXPECT_THROW(r->Seek(-1, 0), FileReader::SeekError);
    EXPECT_THROW(r->Seek(-200, SeekOrigin::End), FileReader::SeekError);
}

TEST_P(FileReaderTest, EmptyDataOpensAndEveryNumberReadFails) {
    // Systems refuse to map zero bytes, so an empty file is where the two forms could most easily
    // differ.
    auto r = Open({});
    EXPECT_EQ(r->get_Length(), 0);
    EXPECT_THROW(r->ReadUInt8(), FileReader::EndOfDataError);
    std::uint8_t b = 0;
    EXPECT_EQ(r->Read(&b, 1), 0);
    r->Dispose();
}

TEST_P(FileReaderTest, ReadsAfterDisposeFailAsClosed) {
    auto r = Open({1, 2, 3, 4});
    r->Dispose();
    EXPECT_THROW(r->ReadUInt8(), FileReader::ClosedError);
    std::uint8_t b = 0;
    EXPECT_THROW(r->Read(&b, 1), FileReader::ClosedError);
    EXPECT_THROW(r->Seek(0, SeekOrigin::Begin), FileReader::ClosedError);
    r->Dispose(); // twice is harmless
}

INSTANTIATE_TEST_SUITE_P(BothForms, FileReaderTest, ::testing::Values(Storage::Mapped, Storage::Memory),
                         [](const auto& info) {
                             return info.param == Storage::Mapped ? "Mapped" : "Memory";
                         });

TEST(MMFileReaderTest, MissingFileThrowsAndKeepsItsPath) {
    const auto path = TestSupport::ScratchDir("reader") / "absent.mul";
    EXPECT_THROW(MMFileReader reader(path), std::filesystem::filesystem_error);
    GameDataWriter::WriteFile(path, {1});
    MMFileReader reader(path);
    EXPECT_EQ(reader.get_FilePath(), path);
    EXPECT_EQ(reader.get_Length(), 1);
}

TEST(MemoryFileReaderTest, ReadsTheCreatorsArrayInPlace) {
    auto data = std::make_shared<const Bytes>(Bytes{1, 2, 3});
    MemoryFileReader reader("patch", data);
    // Comparing addresses proves that the bytes are not copied; equal contents would not.
    EXPECT_EQ(reader.View().data(), data->data());
    EXPECT_EQ(reader.get_FilePath(), "patch");
}

} // namespace
