// Fuzz target: the packet reader, driven by a list of reads over the packet's bytes.
#include "base/io/StackDataReader.h"
#include "support/FuzzCheck.h"
#include "support/FuzzInput.h"

#include <array>

namespace {

// The bounds gate as the reader promises it.
bool Fits(std::int64_t position, std::int64_t length, std::int64_t count) {
    // The position is checked first, so the subtraction cannot go negative, and comparing with
    // what remains avoids adding to the position. At position 3 of 5, a count of 2 fits and 4 does
    // not.
    return position >= 0 && position <= length && count <= length - position;
}

} // namespace

// Parts: the packet, the reads (one byte each, some followed by an argument byte).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Fuzz::FuzzInput input(data, size);
    const auto& packet = input.Part(0);
    const auto& reads = input.Part(1);
    StackDataReader reader(packet);
    Fuzz::Require(reader.Length() == static_cast<std::int64_t>(packet.size()), "the length is the packet's");

    for (std::size_t r = 0; r < reads.size(); ++r) {
        const std::uint8_t op = reads[r];
        // The next byte is only peeked at here. Cases 9 to 15 consume it with their own ++r; for
        // the number reads it stays in the list and becomes the next operation. At the end of the
        // list it is 0.
        const std::uint8_t argument = r + 1 < reads.size() ? reads[r + 1] : 0;
        // Taken before the read, because the read runs while the arguments of number are
        // evaluated; inside the lambda, Position() is already the new one.
        const std::int32_t before = reader.Position();
        // A number read either succeeds, giving the bytes big-endian and
        // moving by its size, or fails, giving 0 and staying put.
        const auto number = [&](int width, std::uint64_t value) {
            const bool fits = Fits(before, reader.Length(), width);
            if (reader.Position() == before) {
                Fuzz::Require(value == 0, "a read that is too short gives 0");
                return;
            }
            Fuzz::Require(fits && reader.Position() == before + width, "a read moves by exactly its size");
            // Rebuilds the value independently of the reader, first byte highest: bytes 12 34
            // (hex) give 0x1234.
            std::uint64_t expected = 0;
            for (int i = 0; i < width; ++i)
                expected = expected << 8 | packet[static_cast<std::size_t>(before) + i];
            // Width 4 is shared by cases 5, 6 and 8, so the operation has to be tested as well.
            // For case 8, bytes 01 02 03 04 become 0x04030201.
            if (width == 4 && op % 16 == 8) // the little-endian read
                expected = __builtin_bswap32(static_cast<std::uint32_t>(expected));
            Fuzz::Require(value == expected, "a read gives the packet's bytes");
        };
        // The low four bits choose the read. The text cases also use bits 6 and 7 of the same byte
        // as options.
        switch (op % 16) {
        case 0:
            number(1, reader.ReadUInt8());
            break;
        case 1:
            // The cast to the unsigned type of the same width prevents sign extension: a byte 0xFF
            // is read as -1 and must compare as 255, not as a 64-bit value of all ones.
            number(1, static_cast<std::uint8_t>(reader.ReadInt8()));
            break;
        case 2: {
            const bool value = reader.ReadBool();
            if (reader.Position() == before)
                Fuzz::Require(!value, "a read that is too short gives false");
            else
                Fuzz::Require(Fits(before, reader.Length(), 1) && reader.Position() == before + 1 &&
                                  value == (packet[static_cast<std::size_t>(before)] != 0),
                              "a bool is one byte, true when not 0");
            break;
        }
        case 3:
            number(2, reader.ReadUInt16BE());
            break;
        case 4:
            number(2, static_cast<std::uint16_t>(reader.ReadInt16BE()));
            break;
        case 5:
            number(4, reader.ReadUInt32BE());
            break;
        case 6:
            number(4, static_cast<std::uint32_t>(reader.ReadInt32BE()));
            break;
        case 7:
            number(8, reader.ReadUInt64BE());
            break;
        case 8:
            number(4, reader.ReadUInt32LE());
            break;
        case 9: {
            std::array<std::uint8_t, 64> buffer{};
            // The remainder is 0 to 64, so the span never exceeds the buffer, and both an empty
            // and a full read occur.
            const std::size_t want = argument % 65;
            const std::int32_t got = reader.Read(std::span(buffer.data(), want));
            Fuzz::Require(got == -1
                              ? reader.Position() == before
                              : got == static_cast<std::int32_t>(want) && reader.Position() == before + got,
                          "Read copies all it is asked for, or nothing");
            ++r;
            break;
        }
        case 10:
            // The argument is signed, giving targets from -384 to 381, so seeks before the start
            // and past the end are tried. Nothing is checked here; the next read is judged from
            // wherever the reader then stands.
            reader.Seek(static_cast<std::int8_t>(argument) * 3);
            ++r;
            break;
        case 11:
            // Steps run from -128000 to 127000, far beyond a short packet in both directions.
            reader.Skip(static_cast<std::int8_t>(argument) * 1000);
            ++r;
            break;
        case 12:
        case 13:
        case 14:
        case 15: {
            // The remainder keeps its sign, so lengths run from -39 to 39: argument 200 is -56 and
            // gives -16.
            const std::int32_t length = static_cast<std::int8_t>(argument) % 40;
            std::u16string text;
            std::int32_t unit = 1;
            if (op % 16 == 12) {
                // Bit 7 selects a unit of 1 or 2 bytes and bit 6 sets the last argument. Operation
                // 140 is case 12 with 2-byte units and that flag off.
                text = reader.ReadRawString(length, 1 + op / 128, (op & 64) != 0);
                unit = 1 + op / 128;
            } else {
                const TextEncoding encoding = op % 16 == 13   ? TextEncoding::Utf8
                                              : op % 16 == 14 ? TextEncoding::Utf16LE
                                                              : TextEncoding::Utf16BE;
                text = reader.ReadString(encoding, length, (op & 64) != 0);
                unit = UnitWidthOf(encoding);
            }
            const std::int64_t moved = std::int64_t{reader.Position()} - before;
            Fuzz::Require(moved >= 0, "a text read never moves back");
            // Only a positive length is a fixed field: length 10 with 2-byte units moves 20 bytes
            // or none. Zero and negative lengths are held just to the checks before and after this
            // one.
            if (length > 0)
                Fuzz::Require(moved == 0 || moved == std::int64_t{length} * unit,
                              "a fixed field moves by its full size or not at all");
            // The limit allows one unit beyond the bytes taken, so a move of 4 permits at most 5
            // units.
            Fuzz::Require(text.size() <= static_cast<std::size_t>(std::max<std::int64_t>(moved, 0)) + 1,
                          "a text holds no more units than the bytes it took");
            ++r;
            break;
        }
        }
    }
    return 0;
}
