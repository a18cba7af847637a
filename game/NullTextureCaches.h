// NullTextureCaches: texture caches that hold nothing: every picture is empty and no pixel is hit.
// Test doubles derive from it to give only the pictures they need.
#pragma once

#include "game/ITextureCaches.h"

class NullTextureCaches : public ITextureCaches {
public:
    Sprite GetArt(std::uint32_t) override { return {}; }
    Sprite GetTexmap(std::uint32_t) override { return {}; }
    Sprite GetGump(std::uint32_t) override { return {}; }
    bool PickArt(std::uint16_t, std::int32_t, std::int32_t) const override { return false; }
    bool PickGump(std::uint32_t, std::int32_t, std::int32_t) const override { return false; }
    std::vector<AnimationFrame> GetAnimationFrames(std::uint16_t, std::uint8_t, std::uint8_t,
                                                   std::uint16_t& hue, bool& packed, bool, bool,
                                                   bool) override {
        hue = 0;
        packed = false;
        return {};
    }
    void ConvertBodyIfNeeded(std::uint16_t&, bool) override {}
    bool GetBodyRecord(std::uint16_t, AnimationGroupsType&, AnimationFlags&) override { return false; }
    bool ReplaceEopGroup(std::uint16_t, std::uint8_t&) const override { return false; }
    const EquipConvData* GetEquipConversion(std::uint16_t, std::uint16_t) const override { return nullptr; }
    bool PickAnimation(std::uint16_t, std::uint16_t, std::uint8_t, std::uint8_t, bool, std::int32_t,
                       std::int32_t) const override {
        return false;
    }
};
