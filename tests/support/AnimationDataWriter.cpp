// Writing animation frames, frame blocks, index files, sequences and animdata.mul.
#include "support/AnimationDataWriter.h"

#include <cassert>
#include <cstdio>
#include <map>

namespace TestSupport {

namespace {

using ByteWriter = GameDataWriter::ByteWriter;

// Turns animation data held in memory into the bytes of game files. FrameBytes writes a single
// frame, and both MulBlock and EopEntry put palettes and offsets around such frames. MulBuilder
// gathers blocks by record number and touches no file until Write puts out the data and its index
// together. Sequence entries, animdata and entry names are built separately from the frames. The
// order of the ByteWriter calls is the file layout, so moving a call changes the format.
std::uint32_t Field10(std::int32_t v) {
    // Ten bits hold -512 to 511. Without the check, the mask would turn 512 into the bits of -512.
    assert(v >= -512 && v < 512);
    return static_cast<std::uint32_t>(v) & 0x3FF;
}

} // namespace

// Packs x into the top ten bits, y into the next ten and the length into the low twelve. For x -2,
// y -3 and length 5 the parts are 0xFF800000, 0x3FD000 and 5, together 0xFFBFD005.
std::uint32_t AnimationDataWriter::RunHeader(std::int32_t x, std::int32_t y, std::uint32_t length) {
    assert(length <= 0xFFF);
    return Field10(x) << 22 | Field10(y) << 12 | length;
}

AnimationDataWriter::Bytes AnimationDataWriter::FrameBytes(const Frame& frame) {
    ByteWriter out;
    out.I16(frame.centerX).I16(frame.centerY).I16(frame.width).I16(frame.height);
    for (const Run& run : frame.runs) {
        out.U32(RunHeader(run.x, run.y, static_cast<std::uint32_t>(run.indices.size())));
        out.Raw(run.indices);
    }
    // The mark ends the list of runs, since the header holds no run count. With noEnd a frame
    // stops right after its last run.
    if (!frame.noEnd)
        out.U32(0x7FFF7FFF);
    return out.Take();
}

// Cuts each row into runs of neighbouring values of 0 or more; negative values are gaps. A row of
// -1, 5, 6, -1, 7 gives one run at column 1 with 5 and 6, and another at column 4 with 7. No run
// goes on into the next row.
AnimationDataWriter::Frame AnimationDataWriter::FrameFromImage(std::int16_t centerX, std::int16_t centerY,
                                                               std::int16_t width, std::int16_t height,
                                                               const std::vector<std::int32_t>& image) {
    assert(image.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    Frame frame{centerX, centerY, width, height, {}, false};
    for (std::int32_t row = 0; row < height; ++row) {
        std::int32_t column = 0;
        while (column < width) {
            if (image[static_cast<std::size_t>(row * width + column)] < 0) {
                ++column;
                continue;
            }
            // Texel (row, column) = (y + centerY + height) * width + x + centerX.
            Run run{column - centerX, row - centerY - height, {}};
            while (column < width && image[static_cast<std::size_t>(row * width + column)] >= 0) {
                run.indices.push_back(
                    static_cast<std::uint8_t>(image[static_cast<std::size_t>(row * width + column)]));
                ++column;
            }
            frame.runs.push_back(std::move(run));
        }
    }
    return frame;
}

AnimationDataWriter::Bytes AnimationDataWriter::MulBlock(const Palette& palette,
                                                         const std::vector<Frame>& frames) {
    ByteWriter out;
    for (std::uint16_t c : palette)
        out.U16(c);
    out.I32(static_cast<std::int32_t>(frames.size()));
    const std::size_t table = out.Size();
    // Reserves the offset table, as a frame's place is known only once the frames before it are
    // written.
    out.Fill(frames.size() * 4);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // Offsets count from the frame count, behind the 512 bytes of a palette of 256 two-byte
        // colours. With two frames the first starts at 4 + 8 = 12.
        out.PatchU32(table + i * 4, static_cast<std::uint32_t>(out.Size() - 512));
        out.Raw(FrameBytes(frames[i]));
    }
    return out.Take();
}

AnimationDataWriter::Bytes AnimationDataWriter::EopEntry(const Palette& palette,
                                                         const std::vector<EopFrame>& frames) {
    ByteWriter out;
    out.Fill(32, 0xAB);
    out.I32(static_cast<std::int32_t>(frames.size()));
    // The position of the frame headers: 32 filler bytes and two four-byte numbers. It has to
    // change if anything before the headers does.
    out.I32(40);
    const std::size_t headers = out.Size();
    for (const EopFrame& frame : frames) {
        out.U16(frame.group).U16(frame.id).Fill(8, 0xCD).U32(0);
    }
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const std::size_t header = headers + i * 16;
        // The offset counts from the frame's own header, which is 16 bytes long with this field at
        // 12. With two frames, the first header is at 40 and its data at 72, so 32 is stored.
        out.PatchU32(header + 12, static_cast<std::uint32_t>(out.Size() - header));
        for (std::uint16_t c : palette)
            out.U16(c);
        out.Raw(FrameBytes(frames[i].frame));
    }
    return out.Take();
}

// A second block for the same record replaces the first. Numbers may be skipped; Write fills the
// gaps.
AnimationDataWriter::MulBuilder& AnimationDataWriter::MulBuilder::Block(std::int64_t record, Bytes block) {
    blocks_[record] = std::move(block);
    recordCount_ = std::max(recordCount_, record + 1);
    return *this;
}

// Sets an index entry by hand without adding data. If the record also has a block, Write uses the
// block.
AnimationDataWriter::MulBuilder& AnimationDataWriter::MulBuilder::Record(std::int64_t record,
                                                                         std::uint32_t position,
                                                                         std::uint32_t size,
                                                                         std::uint32_t extra) {
    raw_[record] = {position, size, extra};
    recordCount_ = std::max(recordCount_, record + 1);
    return *this;
}

// Sets the count outright, so it can cut off records or add empty ones at the end. A later Block
// or Record call can raise it again.
AnimationDataWriter::MulBuilder& AnimationDataWriter::MulBuilder::RecordCount(std::int64_t count) {
    recordCount_ = count;
    return *this;
}

void AnimationDataWriter::MulBuilder::Write(const std::filesystem::path& mul,
                                            const std::filesystem::path& idx) const {
    ByteWriter data;
    ByteWriter index;
    // Records of the same frames share one copy: the file stays small however many groups repeat them.
    std::map<Bytes, std::uint32_t> written;
    for (std::int64_t r = 0; r < recordCount_; ++r) {
        if (const auto it = blocks_.find(r); it != blocks_.end()) {
            // Stores the current end of the data as the position of a new block, so this has to
            // come before the bytes are appended. A repeated block gets the position of its first
            // copy.
            const auto [at, added] = written.try_emplace(it->second, static_cast<std::uint32_t>(data.Size()));
            index.U32(at->second).U32(static_cast<std::uint32_t>(it->second.size())).U32(0);
            if (added)
                data.Raw(it->second);
        } else if (const auto raw = raw_.find(r); raw != raw_.end()) {
            index.U32(raw->second.position).U32(raw->second.size).U32(raw->second.extra);
        } else {
            // A gap still needs its 12 bytes, or each later record would sit at the wrong place in
            // the index.
            index.U32(0xFFFFFFFF).U32(0).U32(0);
        }
    }
    GameDataWriter::WriteFile(mul, data.Get());
    GameDataWriter::WriteFile(idx, index.Get());
}

std::string AnimationDataWriter::EopFrameName(std::int32_t body, std::int32_t group) {
    char name[64];
    // Body 400 and group 4 give "build/animationlegacyframe/000400/04.bin".
    std::snprintf(name, sizeof name, "build/animationlegacyframe/%06d/%02d.bin", body, group);
    return name;
}

AnimationDataWriter::Bytes AnimationDataWriter::SequenceEntry(std::int32_t animation,
                                                              const std::vector<SequenceRecord>& records,
                                                              std::optional<std::int32_t> count) {
    ByteWriter out;
    out.I32(animation);
    out.Fill(48, 0);
    // A given count replaces the real one, so the entry can announce more or fewer records than
    // follow.
    out.I32(count.value_or(static_cast<std::int32_t>(records.size())));
    for (const SequenceRecord& r : records)
        out.I32(r.group).I32(r.frameCount).I32(r.replacement).Fill(60, 0);
    return out.Take();
}

std::string AnimationDataWriter::SequenceName(std::int32_t animation) {
    char name[64];
    std::snprintf(name, sizeof name, "build/animationsequence/%08d.bin", animation);
    return name;
}

AnimationDataWriter::Bytes
AnimationDataWriter::AnimData(const std::map<std::uint16_t, AnimDataRecord>& records, std::size_t graphics) {
    ByteWriter out;
    for (std::size_t g = 0; g < graphics; ++g) {
        // A four-byte header precedes each group of eight graphics. A record takes 68 bytes, so 9
        // graphics give 2 headers and 620 bytes; the last group is not filled up.
        if (g % 8 == 0)
            out.U32(0);
        const auto it = records.find(static_cast<std::uint16_t>(g));
        std::int8_t offsets[64] = {};
        std::uint8_t frameCount = 0;
        std::uint8_t interval = 0;
        if (it != records.end()) {
            // Offsets past the 64th are dropped and missing ones stay 0. The frame count is
            // written as given, whatever the number of offsets.
            for (std::size_t k = 0; k < it->second.offsets.size() && k < 64; ++k)
                offsets[k] = it->second.offsets[k];
            frameCount = it->second.frameCount;
            interval = it->second.interval;
        }
        for (std::int8_t o : offsets)
            out.U8(static_cast<std::uint8_t>(o));
        out.U8(0).U8(frameCount).U8(interval).U8(0);
    }
    return out.Take();
}

} // namespace TestSupport
