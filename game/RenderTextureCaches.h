// RenderTextureCaches: the world's texture look-ups answered by the renderer's art, texture-map,
// gump and animation caches.
#pragma once

#include "game/ITextureCaches.h"

// Declares the adapter that lets the world ask for textures through ITextureCaches without knowing
// the renderer's classes. The cache types are only named here, since the class stores pointers to
// them; the source file includes their headers. The adapter holds no state beyond those pointers
// and deletes none of them, so whoever creates it keeps the caches alive.
class AnimationsLoader;
class Animations;
class Art;
class Texmap;
struct SpriteInfo;

namespace Renderer::Gumps {
class Gump;
}

class RenderTextureCaches final : public ITextureCaches {
public:
    // Any cache may be absent (its loader was missing): its look-ups then find nothing.
    RenderTextureCaches(::Art* art, ::Texmap* texmap, Renderer::Gumps::Gump* gumps, ::Animations* animations,
                        const AnimationsLoader* animationsLoader);

    Sprite GetArt(std::uint32_t id) override;
    Sprite GetTexmap(std::uint32_t id) override;
    Sprite GetGump(std::uint32_t id) override;
    bool PickArt(std::uint16_t graphic, std::int32_t x, std::int32_t y) const override;
    bool PickGump(std::uint32_t id, std::int32_t x, std::int32_t y) const override;
    // hue and packed are outputs and are written even when the result is empty; isParent is
    // accepted for the interface but not read.
    std::vector<AnimationFrame> GetAnimationFrames(std::uint16_t body, std::uint8_t action, std::uint8_t row,
                                                   std::uint16_t& hue, bool& packed, bool isParent,
                                                   bool isEquipment, bool isCorpse) override;
    void ConvertBodyIfNeeded(std::uint16_t& body, bool isCorpse) override;
    bool GetBodyRecord(std::uint16_t body, AnimationGroupsType& type, AnimationFlags& flags) override;
    bool ReplaceEopGroup(std::uint16_t body, std::uint8_t& group) const override;
    std::uint8_t GetGroupReplacement(std::size_t list, std::uint16_t action) const override;
    const EquipConvData* GetEquipConversion(std::uint16_t body, std::uint16_t graphic) const override;
    bool PickAnimation(std::uint16_t graphic, std::uint16_t frame, std::uint8_t action, std::uint8_t row,
                       bool packed, std::int32_t x, std::int32_t y) const override;

private:
    static Sprite From(const SpriteInfo& info);

    ::Art* art_;
    ::Texmap* texmap_;
    Renderer::Gumps::Gump* gumps_;
    ::Animations* animations_;
    // Const, because this class only reads the loader's replacement and conversion tables; it may
    // be null even when animations_ is set, and each is tested separately.
    const AnimationsLoader* animationsLoader_;
};
