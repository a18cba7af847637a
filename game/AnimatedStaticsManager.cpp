// AnimatedStaticsManager: the animated statics' frame steps.
#include "game/AnimatedStaticsManager.h"

#include <algorithm>

#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "base/animations/AnimDataLoader.h"
#include "base/files/EOFile.h"
#include "base/maps/StaticTiles.h"

// Steps the animated static graphics through the frame offsets of their animation records.
// Initialize builds the list that Process walks, and fixes there whether each graphic is a field,
// so that Process can hold fields still by the profile's setting. Process writes offsets into the
// art table it is handed and keeps in nextTime_ the moment before which another pass has nothing
// to do. Until Initialize has found a usable record, Process returns at once.
bool AnimatedStaticsManager::IsField(std::uint16_t graphic) {
    return (graphic >= 0x3914 && graphic <= 0x3929) || (graphic >= 0x3946 && graphic <= 0x3964) ||
           (graphic >= 0x3967 && graphic <= 0x397A) || (graphic >= 0x398C && graphic <= 0x399F);
}

void AnimatedStaticsManager::Initialize(const AnimDataLoader* animData,
                                        std::span<const StaticTiles> tileData) {
    animations_.clear();
    nextTime_ = 0;
    animData_ = animData;
    EOFile* file = animData ? animData->get_File() : nullptr;
    if (!file)
        return;
    const auto length = static_cast<std::int64_t>(file->View().size());
    // Graphics are 16-bit, so a longer tile table is cut at 0x10000; past that the cast below
    // would start again at 0.
    const std::size_t count = std::min<std::size_t>(tileData.size(), 0x10000);
    for (std::size_t g = 0; g < count; ++g) {
        const auto graphic = static_cast<std::uint16_t>(g);
        if (!tileData[g].get_IsAnimated() ||
            AnimDataLoader::RecordOffset(graphic) > length - AnimDataLoader::RecordSize)
            continue;
        animations_.push_back({0, graphic, 0, IsField(graphic)});
    }
}

void AnimatedStaticsManager::Process(std::uint32_t now, EOFile* artFile) {
    if (animations_.empty() || nextTime_ >= now || !animData_ || !animData_->get_File())
        return;
    std::uint32_t next = now + MaxWait;
    const Profile* profile = ProfileManager::Current.get();
    const bool fieldsOff = profile && profile->FieldsType != 0;
    std::vector<EOFileIndex>* entries = artFile ? &artFile->get_Entries() : nullptr;

    for (StaticAnimationInfo& entry : animations_) {
        if (fieldsOff && entry.IsField) {
            // Only the step goes back to 0. The offset last written to the art entry stays there.
            entry.Frame = 0;
            continue;
        }
        if (entry.Time < now) {
            const AnimDataFrame record = animData_->CalculateCurrentGraphic(entry.Index);
            // Intervals count in hundreds: an interval of 2 at now = 1000 stores 1201. An interval
            // of 0 waits 100.
            entry.Time = record.FrameInterval > 0 ? now + record.FrameInterval * 100u + 1 : now + 100;
            // A record has 64 offsets, whatever frame count it claims.
            const std::uint8_t frames =
                std::min<std::uint8_t>(record.FrameCount, std::size(record.FrameData));
            const std::size_t art = std::size_t(entry.Index) + 0x4000;
            if (entry.Frame < frames) {
                if (entries && art < entries->size()) {
                    (*entries)[art].AnimOffset = record.FrameData[entry.Frame];
                    ++entry.Frame;
                }
            } else {
                // The pass after the last frame writes no offset, so with 3 frames the third
                // offset stays for two waits before the first returns.
                entry.Frame = 0;
            }
        }
        next = std::min(next, entry.Time);
    }
    nextTime_ = next;
}
