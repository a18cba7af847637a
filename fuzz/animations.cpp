// Fuzz target: animation frames from anim.mul with anim.idx, or from a packed AnimationFrame container.
#include "base/animations/AnimationsLoader.h"
#include "base/data/EOFileManager.h"
#include "support/FrameChecks.h"
#include "support/FuzzCheck.h"
#include "support/FuzzFolder.h"
#include "support/FuzzInput.h"
#include "support/FuzzLog.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Feeds one fuzz input to the animation loader as a set of files and checks the frames it reads
// back. The first byte picks the packed or the MUL layout; the files are written, the loader opens
// them, and frames are read for a few fixed bodies. The MUL layout also has its raw index records
// read directly. Each read must pass the frame checks and stay within one log line of the counted
// kinds.
std::uint32_t U32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    // Lowest byte first: 01 02 00 00 gives 513. The caller must make sure that four bytes are
    // there. The top byte is cast before its shift, since as a signed int a value from 0x80 up
    // would run into the sign bit.
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

} // namespace

// Parts: the choice ('P' packed), anim.mul or AnimationFrame1.eop, anim.idx, mobtypes.txt.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Kept between inputs, so each run has to overwrite or remove what the run before left behind.
    static Fuzz::FuzzFolder folder;
    const Fuzz::FuzzInput input(data, size);
    const bool packed = input.Byte(0) == 'P';
    folder.Write("MainMisc.eop", packed ? "present" : "");
    // A marker left by an earlier packed input would otherwise still be there for this one.
    if (!packed)
        std::filesystem::remove(folder.Path() / "MainMisc.eop");
    folder.Write("AnimationFrame1.eop", packed ? input.Part(1) : std::vector<std::uint8_t>{});
    folder.Write("anim.mul", input.Part(1));
    folder.Write("anim.idx", input.Part(2));
    folder.Write("mobtypes.txt", input.Part(3));

    Fuzz::FuzzLog log;
    EOFileManager manager(0x07000000, folder.Path(), EOFilesOverrideMap({}));
    AnimationsLoader loader(manager);
    try {
        loader.Load();
    } catch (const std::runtime_error&) {
        // Only a runtime_error counts as an accepted refusal; an exception of another type leaves
        // the function and is reported by the fuzzer.
        return 0; // a damaged container or mobtypes.txt fails the load, as promised
    }

    if (!packed) {
        // Every index record as the frame reader gets it.
        const auto& index = input.Part(2);
        // Takes whole 12-byte records, at most 64 of them. An index of 30 bytes gives records at 0
        // and 12, and the last 6 bytes are ignored.
        for (std::size_t at = 0; at + 12 <= index.size() && at < 12 * 64; at += 12) {
            const AnimationDirection entry{U32(index, at), U32(index, at + 4), U32(index, at + 8), 0, false};
            // Cleared before each read so that the limit below counts that read alone.
            log.Clear();
            const auto frames = loader.ReadMULAnimationFrames(0, entry, false);
            Fuzz::CheckFrames(frames, entry.Size);
            Fuzz::Require(log.Warnings() <= 1, "one frame read logs at most one warning");
        }
    }
    // The bodies the packed seed and the MUL layouts use.
    for (const std::uint16_t body :
         {std::uint16_t{1}, std::uint16_t{200}, std::uint16_t{400}, std::uint16_t{700}}) {
        // Declared inside the loop so that no body starts with values left by the one before;
        // fileIndex and type are then passed on to the frame reads.
        std::uint16_t hue = 0;
        AnimationFlags flags{};
        std::int32_t fileIndex = -1;
        AnimationGroupsType type = AnimationGroupsType::Unknown;
        const auto entries = loader.GetIndices(0x07000000, body, hue, flags, fileIndex, type);
        if (!packed) {
            for (std::size_t k = 0; k < std::min<std::size_t>(entries.size(), 40); ++k) {
                log.Clear();
                Fuzz::CheckFrames(loader.ReadMULAnimationFrames(fileIndex, entries[k], false),
                                  entries[k].Size);
                Fuzz::Require(log.Warnings() <= 1, "one frame read logs at most one warning");
            }
            continue;
        }
        // Here an entry stands for a whole group and the direction is given separately, so a body
        // costs at most 8 times 5, or 40, reads, the same cap as in the MUL branch.
        for (std::size_t group = 0; group < std::min<std::size_t>(entries.size(), 8); ++group) {
            const AnimationDirection& entry = entries[group];
            for (std::uint8_t direction = 0; direction < 5; ++direction) {
                log.Clear();
                const auto frames = loader.ReadEOPAnimationFrames(body, static_cast<std::uint8_t>(group),
                                                                  direction, type, fileIndex, entry);
                // A compressed entry is checked against Extra, an uncompressed one against Size.
                Fuzz::CheckFrames(frames, entry.Compression != 0 ? entry.Extra : entry.Size);
                Fuzz::Require(log.Warnings() + log.Errors() <= 1, "one frame read logs at most one line");
            }
        }
    }
    loader.Dispose();
    return 0;
}
