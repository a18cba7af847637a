// The loader of the animation containers and definition files, and the reader of their frames.
//
// MUL animations: anim.mul/anim.idx (slot 0) and anim2 ... anim10 (slots 1
// to 9); the index holds five 12-byte records (one per stored direction) per
// group, from a first record that depends on the body's layout. Packed
// animations: AnimationFrame1.eop ... AnimationFrame10.eop, one entry per
// body and group named "build/animationlegacyframe/<body:D6>/<group:D2>.bin".
//
// Frame data (both containers, little-endian): centre x, centre y, width,
// height (i16 each), then runs of a 32-bit header (bits 0-11 length, 12-21
// signed y, 22-31 signed x) and one palette index per pixel, ended by
// 0x7FFF7FFF. Every count, offset, run and palette index is checked against
// the data: a frame that does not fit is left without pixels and the read
// logs one warning.
#pragma once

#include "base/animations/AnimIdxBlock.h"
#include "base/animations/AnimationDirection.h"
#include "base/animations/AnimationFlags.h"
#include "base/animations/AnimationGroupsType.h"
#include "base/animations/BodyConvFlags.h"
#include "base/animations/BodyConvInfo.h"
#include "base/animations/BodyInfo.h"
#include "base/files/EOFile.h"
#include "base/files/EOFileEop.h"
#include "base/files/EOFileIndex5D.h"
#include "base/files/EOFileLoader.h"
#include "base/animations/EopInfo.h"
#include "base/animations/EquipConvData.h"
#include "base/animations/FrameInfo.h"
#include "base/animations/MobTypeInfo.h"
#include "base/animations/ObjectGroupReplacement.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

class AnimationsLoader : public EOFileLoader {
public:
    static constexpr std::int32_t MaxAnimationsFiles = 10;
    static constexpr std::int32_t MaxGroups = 80;
    static constexpr std::int32_t Directions = 5;
    static constexpr std::int32_t IndexRecordSize = 12;
    static constexpr std::int32_t PaletteColors = 256;
    static constexpr std::int32_t PaletteBytes = 512;
    static constexpr std::uint32_t RunListEnd = 0x7FFF7FFF;
    // Stored frames are a few hundred texels on a side; a frame header that
    // asks for more than this is damaged and gets no pixel array.
    static constexpr std::int64_t MaxFrameTexels = 4 * 1024 * 1024;
    // Many frame offsets may share one frame header, so one read of a block
    // or entry is bounded as a whole too: by the bytes it holds, and never
    // below one largest frame. Frames past it are left empty.
    static constexpr std::int64_t TexelsPerStoredByte = 16;
    static constexpr std::int64_t DecodeTexelBudget(std::size_t storedBytes) {
        const auto byBytes = static_cast<std::int64_t>(storedBytes) * TexelsPerStoredByte;
        return byBytes > MaxFrameTexels ? byBytes : MaxFrameTexels;
    }

    static constexpr std::int32_t FirstDefinitionsVersion = 0x03000000;
    static constexpr std::int32_t FirstMobTypesVersion = 0x05000061;
    static constexpr std::int32_t FirstSequenceVersion = 0x06000E05;

    using Palette = std::array<std::uint16_t, PaletteColors>;

    explicit AnimationsLoader(const EOFileFolder& folder);
    ~AnimationsLoader() override;

    // Opens the containers and reads every definition source but Bodyconv.def.
    // A body or flags piece of mobtypes.txt that is not a number, or an
    // Anim1/Anim2.def line without a group, fails the load.
    void Load() override;
    // The tables and containers stay for the run.
    void ClearResources() override {}

    // Reads Bodyconv.def for the enabled columns; may run again on every
    // arrival of the server's feature flags. Entries are only added or replaced.
    void ProcessBodyConvDef(BodyConvFlags flags);

    // The stored frame blocks of a body: 5 per group (entry 5g + d) for MUL
    // bodies, 80 (one per group) for packed ones; empty when it has none.
    std::vector<AnimationDirection> GetIndices(std::int32_t clientVersion, std::uint16_t body,
                                               std::uint16_t& hue, AnimationFlags& flags,
                                               std::int32_t& fileIndex, AnimationGroupsType& animType);

    bool ReplaceBody(std::uint16_t& body, std::uint16_t& hue) const;
    bool ReplaceCorpse(std::uint16_t& body, std::uint16_t& hue) const;
    // The stored group of a packed-animation body; false (group unchanged)
    // without a sequence table or for a group of 80 or more.
    bool ReplaceEopGroup(std::uint16_t body, std::uint8_t& group) const;

    // The byte offset of the body's first index record and its group count.
    // Negative for bodies that the layout places before the index.
    static std::int32_t CalculateOffset(std::uint16_t body, AnimationGroupsType animType,
                                        AnimationFlags flags, std::int32_t& groupCount);

    // The frames of one MUL block. The result lives in this thread's frame
    // buffer until the next frame read on the thread.
    std::span<FrameInfo> ReadMULAnimationFrames(std::int32_t fileIndex, const AnimationDirection& entry,
                                                bool fromVerdata);
    // The frames of one direction of a packed group, frames per direction long.
    std::span<FrameInfo> ReadEOPAnimationFrames(std::uint16_t body, std::uint8_t group,
                                                std::uint8_t direction, AnimationGroupsType animType,
                                                std::int32_t fileIndex, const AnimationDirection& entry);

    // Decodes the frame at the start of `data` into `frame`. False (the frame
    // then has no size) when a run, palette index or the frame's size does
    // not fit; a width or height below 1 is a frame without pixels, not an error.
    // A frame of more than `maxTexels` texels does not fit either.
    [[nodiscard]] static bool ReadSpriteData(std::span<const std::uint8_t> data, const Palette& palette,
                                             std::int32_t paletteLength, FrameInfo& frame,
                                             bool zeroIsTransparent, std::int64_t maxTexels = MaxFrameTexels);

    EOFile* GetMulFile(std::int32_t slot) const;
    EOFile* GetMulIndex(std::int32_t slot) const;
    EOFileEop* GetEopFile(std::int32_t slot) const;

    const std::unordered_map<std::uint16_t, MobTypeInfo>& get_MobTypes() const { return mobTypes_; }
    const std::unordered_map<std::uint16_t, BodyInfo>& get_BodyReplacements() const {
        return bodyReplacements_;
    }
    const std::unordered_map<std::uint16_t, BodyInfo>& get_CorpseReplacements() const {
        return corpseReplacements_;
    }
    const std::unordered_map<std::uint16_t, BodyConvInfo>& get_BodyConversions() const {
        return bodyConversions_;
    }
    const std::unordered_map<std::uint16_t, std::unordered_map<std::uint16_t, EquipConvData>>&
    get_EquipConversions() const {
        return equipConversions_;
    }
    const std::unordered_map<std::int32_t, EopInfo>& get_GroupReplacements() const {
        return groupReplacements_;
    }
    const std::array<std::vector<ObjectGroupReplacement>, 2>& get_ObjectGroupLists() const {
        return objectGroupLists_;
    }
    // Verdata's animation records (file 6) by block, built on first use.
    const std::unordered_map<std::int32_t, EOFileIndex5D>& get_VerdataAnimationBlocks();

private:
    struct MulPair {
        std::unique_ptr<EOFile> data;
        std::unique_ptr<EOFile> index;
    };

    void LoadMobTypes(const std::filesystem::path& path);
    void LoadObjectGroups(const std::filesystem::path& path, std::vector<ObjectGroupReplacement>& list);
    void ProcessEquipConvDef();
    void ProcessBodyDef();
    void ProcessCorpseDef();
    void ReadBodyReplacements(const char* fileName, std::unordered_map<std::uint16_t, BodyInfo>& table);
    void LoadEop();
    void ApplyVerdataPatches(std::vector<AnimationDirection>& entries, std::int64_t firstRecord);
    std::vector<AnimationDirection> GetEopIndices(std::uint16_t body, std::int32_t& fileIndex);
    // The decompressed bytes of a packed entry into `out`; false when it cannot be read.
    bool ReadEopEntry(std::int32_t fileIndex, const AnimationDirection& entry, std::vector<std::uint8_t>& out,
                      std::uint16_t body, std::uint8_t group, std::uint8_t direction);
    void CloseFiles();

    std::array<MulPair, MaxAnimationsFiles> mulFiles_;
    std::array<std::unique_ptr<EOFileEop>, MaxAnimationsFiles> eopFiles_;
    std::unordered_map<std::uint16_t, MobTypeInfo> mobTypes_;
    std::unordered_map<std::uint16_t, BodyInfo> bodyReplacements_;
    std::unordered_map<std::uint16_t, BodyInfo> corpseReplacements_;
    std::unordered_map<std::uint16_t, BodyConvInfo> bodyConversions_;
    std::unordered_map<std::uint16_t, std::unordered_map<std::uint16_t, EquipConvData>> equipConversions_;
    std::unordered_map<std::int32_t, EopInfo> groupReplacements_;
    std::array<std::vector<ObjectGroupReplacement>, 2> objectGroupLists_;
    std::unordered_map<std::int32_t, EOFileIndex5D> verdataBlocks_;
    bool verdataBlocksBuilt_ = false;
};
