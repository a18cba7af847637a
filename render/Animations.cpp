// Animations: filling body records from the loader, decoding rows into the atlas and the hit tests.
#include "render/Animations.h"

#include "base/animations/AnimationsLoader.h"
#include "core/Log.h"
#include "base/data/EOFileManager.h"

#include <exception>
#include <string>

namespace {

// Body.def and Corpse.def chains are short; a longer one is a cycle and stops here.
constexpr int MaxReplacements = 16;

// The filter behind `restricting` in GetAnimationFrames.
bool IsPeopleOrEquipment(AnimationGroupsType type) {
    return type == AnimationGroupsType::Human || type == AnimationGroupsType::Equipment;
}

} // namespace

// The table starts with InitialBodies null slots; GetIndexAnim makes the records.
Animations::Animations(AnimationsLoader& loader, Platform::GraphicsDevice& device)
    : loader_(loader), atlas_(device, PageSize, PageSize), bodies_(InitialBodies) {}

std::uint8_t Animations::DirectionToRow(std::uint8_t direction) {
    // The top bit is dropped before the lookup, so 0x83 is treated as direction 3 and gives row 0.
    const std::uint8_t d = direction & 0x7F;
    switch (d) {
    case 3:
        return 0;
    case 2:
    case 4:
        return 1;
    case 1:
    case 5:
        return 2;
    case 7:
        return 4;
    default:
        // Of the directions up to 7, just 0 and 6 get here and share row 3. A larger value passes
        // through, and GetAnimationFrames turns it away if it is not below RowCount.
        return d > 7 ? d : 3;
    }
}

// Never returns null. The table holds pointers, so growing it moves the pointers and not the
// records, and a record or frame span handed out earlier stays valid. Asking for body 3000 in a
// table of 2048 grows it to 3001 slots.
IndexAnimation* Animations::GetIndexAnim(std::uint16_t body, std::uint16_t& hue) {
    if (body >= bodies_.size())
        bodies_.resize(static_cast<std::size_t>(body) + 1);
    std::unique_ptr<IndexAnimation>& slot = bodies_[body];
    if (!slot)
        slot = std::make_unique<IndexAnimation>();
    if (!slot->filled)
        Fill(body, *slot);
    hue = slot->hue;
    return slot.get();
}

void Animations::Fill(std::uint16_t body, IndexAnimation& record) {
    // Set before the loader is called, so that a body that cannot be read is logged once and not
    // tried again on each request.
    record.filled = true;
    std::uint16_t hue = 0;
    AnimationFlags flags = AnimationFlags::None;
    std::int32_t fileIndex = 0;
    AnimationGroupsType type = AnimationGroupsType::Unknown;
    std::vector<AnimationDirection> entries;
    try {
        entries =
            loader_.GetIndices(loader_.get_Folder().get_Version(), body, hue, flags, fileIndex, type);
    } catch (const std::exception& e) {
        Log::Error("animation body " + std::to_string(body) + " cannot be read: " + e.what());
        // Without entries the record gets no groups, and GetAnimationFrames then finds no frames
        // for the body.
        entries.clear();
    }
    record.type = type;
    record.fileIndex = fileIndex;
    record.flags = flags;
    record.hue = hue;
    record.groups.clear();
    // IsPacked judges by the record itself, so it is asked only after the fields above are stored.
    if (record.IsPacked()) {
        record.groups.resize(entries.size());
        // A packed body has one entry per action. Each row gets a copy of it, and ReadRow passes
        // the row number to the loader to pick the direction.
        for (std::size_t g = 0; g < entries.size(); ++g) {
            for (IndexAnimation::Row& row : record.groups[g].rows)
                row.entry = entries[g];
        }
        return;
    }
    // Otherwise there is one entry per action and row, with the rows of an action side by side:
    // action 2, row 1 is entry 2 * RowCount + 1. The division drops an incomplete group at the
    // end, which keeps the index below in range.
    record.groups.resize(entries.size() / IndexAnimation::RowCount);
    for (std::size_t g = 0; g < record.groups.size(); ++g) {
        for (std::size_t r = 0; r < IndexAnimation::RowCount; ++r)
            record.groups[g].rows[r].entry = entries[g * IndexAnimation::RowCount + r];
    }
}

void Animations::ReadRow(std::uint16_t body, std::uint8_t action, std::uint8_t row,
                         const IndexAnimation& record, IndexAnimation::Row& slot) {
    // Marked before decoding, so a row that fails stays empty and is not decoded and logged again
    // at each draw.
    slot.read = true;
    const bool packed = record.IsPacked();
    std::span<FrameInfo> frames;
    try {
        frames =
            packed
                ? loader_.ReadEOPAnimationFrames(body, action, row, record.type, record.fileIndex, slot.entry)
                : loader_.ReadMULAnimationFrames(record.fileIndex, slot.entry, slot.entry.FromVerdata);
    } catch (const std::exception& e) {
        Log::Error("animation " + std::to_string(body) + " action " + std::to_string(action) + " row " +
                   std::to_string(row) + " cannot be read: " + e.what());
        frames = {};
    }
    // Frames without size keep their place with a null texture, so an index into the result is
    // still the frame number used in the mask key.
    slot.frames.assign(frames.size(), AnimationFrameInfo{});
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const FrameInfo& frame = frames[i];
        if (!frame.HasSize())
            continue;
        AnimationFrameInfo& out = slot.frames[i];
        out.centerX = frame.CenterX;
        out.centerY = frame.CenterY;
        out.sprite.texture = atlas_.AddSprite(frame.Pixels, true, frame.Width, frame.Height, out.sprite.uv);
        // A frame the atlas refused is not drawn, so it is not hit either.
        if (out.sprite.texture != nullptr)
            picker_.Set(Key(body, static_cast<std::uint16_t>(i), action, row, packed), frame.Width,
                        frame.Height, frame.Pixels);
    }
}

// Follows body replacements to a record that has its own frames, then finds the action and row and
// decodes the row on first use. The span points into the record's own storage.
std::span<const AnimationFrameInfo> Animations::GetAnimationFrames(std::uint16_t body, std::uint8_t action,
                                                                   std::uint8_t row, std::uint16_t& hue,
                                                                   bool& packed, bool restricting,
                                                                   bool corpse) {
    // The outputs are set first, so that they are defined on the early returns too.
    hue = 0;
    packed = false;
    if (action >= MaxActions || row >= IndexAnimation::RowCount)
        return {};
    IndexAnimation* record = GetIndexAnim(body, hue);
    // Only an unpacked body with file index 0 is replaced, and the loop goes on while the
    // replacement is of that kind as well. A table that maps A to B and B to A would otherwise
    // never end.
    for (int hops = 0; !record->IsPacked() && record->fileIndex == 0 && hops < MaxReplacements; ++hops) {
        std::uint16_t next = body;
        if (!(corpse ? loader_.ReplaceCorpse(next, hue) : loader_.ReplaceBody(next, hue)))
            break;
        body = next;
        // The replacement call has already put the hue to use in `hue`; the target record's own
        // hue must not overwrite it.
        std::uint16_t ignored = 0;
        record = GetIndexAnim(body, ignored);
    }
    packed = record->IsPacked();
    // Packed files can number actions differently, so the action is mapped before it indexes the
    // groups. The check against MaxActions was made on the action as asked for, hence the second
    // check below against the actual group count.
    if (packed)
        loader_.ReplaceEopGroup(body, action);
    if (restricting && !IsPeopleOrEquipment(record->type))
        return {};
    if (action >= record->groups.size())
        return {};
    IndexAnimation::Row& slot = record->groups[action].rows[row];
    // An entry with this position yields no frames and never reaches the loader.
    if (slot.entry.Position == 0xFFFFFFFFu)
        return {};
    if (!slot.read)
        ReadRow(body, action, row, *record, slot);
    return slot.frames;
}

void Animations::GetAnimationDimensions(std::uint8_t animationIndex, std::uint16_t body,
                                        std::uint8_t direction, std::uint8_t action, bool mounted,
                                        std::uint8_t frameOverride, std::int32_t& centerX,
                                        std::int32_t& centerY, std::int32_t& width, std::int32_t& height) {
    std::uint16_t hue = 0;
    bool packed = false;
    const auto frames = GetAnimationFrames(body, action, DirectionToRow(direction), hue, packed);
    // An override of 0 is a real frame number; only 255 falls back to the animation index.
    const std::size_t frame = frameOverride != NoFrameOverride ? frameOverride : animationIndex;
    if (frame < frames.size() && frames[frame].sprite.texture != nullptr) {
        centerX = frames[frame].centerX;
        centerY = frames[frame].centerY;
        // The size is that of the frame's rectangle in the atlas, so no pixels are needed.
        width = frames[frame].sprite.uv.width;
        height = frames[frame].sprite.uv.height;
        return;
    }
    centerX = 0;
    centerY = 0;
    width = 0;
    height = mounted ? 100 : 60;
}

// Looks up a mask that ReadRow has stored and decodes nothing itself. The body and action are
// copies, so converting them for the key does not change the caller's values.
bool Animations::PixelCheck(std::uint16_t body, std::uint8_t action, std::uint8_t row, bool packed,
                            std::uint16_t frame, std::int32_t x, std::int32_t y) {
    ConvertBodyIfNeeded(body, false);
    if (packed)
        loader_.ReplaceEopGroup(body, action);
    return picker_.Get(Key(body, frame, action, row, packed), x, y);
}

// Makes a single replacement step in place and discards the hue. A packed body, or one with a
// non-zero file index, is left as it is.
void Animations::ConvertBodyIfNeeded(std::uint16_t& body, bool corpse) {
    std::uint16_t hue = 0;
    const IndexAnimation* record = GetIndexAnim(body, hue);
    if (record == nullptr || record->fileIndex != 0 || record->IsPacked())
        return;
    if (corpse)
        loader_.ReplaceCorpse(body, hue);
    else
        loader_.ReplaceBody(body, hue);
}

bool Animations::AnimationExists(std::uint16_t body, std::uint8_t action, bool restricting) {
    // Checked here because GetIndexAnim would grow the table to hold the body.
    if (body >= bodies_.size() || action >= MaxActions)
        return false;
    std::uint16_t hue = 0;
    bool packed = false;
    // This is a real request for row 0, so a first call may decode the row and add its frames to
    // the atlas.
    const auto frames = GetAnimationFrames(body, action, 0, hue, packed, restricting);
    return !frames.empty() && frames[0].sprite.texture != nullptr;
}
