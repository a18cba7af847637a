// Writers of animation data: frames and their run lists, MUL frame blocks and index files,
// packed frame entries, AnimationSequence entries and animdata.mul.
#pragma once

#include "support/GameDataWriter.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

namespace TestSupport {

class AnimationDataWriter {
public:
    using Bytes = GameDataWriter::Bytes;
    using Palette = std::array<std::uint16_t, 256>;

    // One run: `indices.size()` palette indices from (x, y), both relative to the centre.
    struct Run {
        std::int32_t x = 0;
        std::int32_t y = 0;
        Bytes indices;
    };
    struct Frame {
        std::int16_t centerX = 0;
        std::int16_t centerY = 0;
        std::int16_t width = 0;
        std::int16_t height = 0;
        std::vector<Run> runs;
        // Leaves out the 0x7FFF7FFF end mark (the data then simply ends).
        bool noEnd = false;
    };

    // The 32-bit run header: length in bits 0-11, y in 12-21, x in 22-31 (10-bit two's complement).
    static std::uint32_t RunHeader(std::int32_t x, std::int32_t y, std::uint32_t length);
    // Centre, size and the run list.
    static Bytes FrameBytes(const Frame& frame);
    // A frame from an image of palette indices (row by row, -1 = not drawn):
    // each row's drawn stretches become runs, texel (0, 0) at the top left.
    static Frame FrameFromImage(std::int16_t centerX, std::int16_t centerY, std::int16_t width,
                                std::int16_t height, const std::vector<std::int32_t>& image);

    // A MUL frame block: palette, frame count and offsets (from byte 512), frames.
    static Bytes MulBlock(const Palette& palette, const std::vector<Frame>& frames);

    // A packed frame entry: 32-byte header, count, header offset, 16-byte
    // frame headers, then each frame's palette and data.
    struct EopFrame {
        std::uint16_t id = 1;
        std::uint16_t group = 0;
        Frame frame;
    };
    static Bytes EopEntry(const Palette& palette, const std::vector<EopFrame>& frames);

    // An anim.idx / anim.mul pair with blocks at the given index record
    // numbers; every other record up to `recordCount` is missing (0xFFFFFFFF).
    class MulBuilder {
    public:
        MulBuilder& Block(std::int64_t record, Bytes block);
        // A raw record (position, size, extra) without data.
        MulBuilder& Record(std::int64_t record, std::uint32_t position, std::uint32_t size,
                           std::uint32_t extra);
        MulBuilder& RecordCount(std::int64_t count);
        void Write(const std::filesystem::path& mul, const std::filesystem::path& idx) const;

    private:
        struct Raw {
            std::uint32_t position, size, extra;
        };
        std::map<std::int64_t, Bytes> blocks_;
        std::map<std::int64_t, Raw> raw_;
        std::int64_t recordCount_ = 0;
    };

    // The first index record of a body in the three layouts.
    static std::int64_t HighRecord(std::int32_t body) { return 110LL * body; }
    static std::int64_t LowRecord(std::int32_t body) { return 22000LL + 65LL * (body - 200); }
    static std::int64_t PeopleRecord(std::int32_t body) { return 35000LL + 175LL * (body - 400); }

    // The name of a packed frame entry.
    static std::string EopFrameName(std::int32_t body, std::int32_t group);

    // One AnimationSequence.eop entry.
    struct SequenceRecord {
        std::int32_t group = 0;
        std::int32_t frameCount = 0;
        std::int32_t replacement = 0;
    };
    static Bytes SequenceEntry(std::int32_t animation, const std::vector<SequenceRecord>& records,
                               std::optional<std::int32_t> count = {});
    static std::string SequenceName(std::int32_t animation);

    // animdata.mul with records for the given graphics, `graphics` records long in all.
    struct AnimDataRecord {
        std::vector<std::int8_t> offsets;
        std::uint8_t frameCount = 0;
        std::uint8_t interval = 0;
    };
    static Bytes AnimData(const std::map<std::uint16_t, AnimDataRecord>& records, std::size_t graphics);
};

} // namespace TestSupport
