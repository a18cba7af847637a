// ITextureCaches: the texture caches and hit masks that the world's drawing and hit tests read.
//
// One call per look-up of the art, texture-map, gump and animation caches, in
// the shape those caches answer them; the render caches fill it, and until
// they are wired every look-up finds nothing (NullTextureCaches).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/animations/AnimationFlags.h"
#include "base/animations/AnimationGroupsType.h"
#include "base/animations/EquipConvData.h"
#include "platform/Rectangle.h"

namespace Platform {
class Texture2D;
}

class ITextureCaches {
public:
    // A cached picture: its texture (none when there is no picture) and its rectangle in it.
    struct Sprite {
        const Platform::Texture2D* Texture = nullptr;
        Platform::Rectangle Source;
    };
    // One frame of an animation row and its centre.
    struct AnimationFrame {
        ::ITextureCaches::Sprite Sprite;
        std::int32_t CenterX = 0;
        std::int32_t CenterY = 0;
    };

    static constexpr std::uint32_t StaticArtBase = 0x4000;

    virtual ~ITextureCaches() = default;

    // The art of an id (statics from 0x4000); an empty sprite beyond the art table.
    virtual Sprite GetArt(std::uint32_t id) = 0;
    // The land art of a graphic: the art of the graphic without bit 0x4000.
    Sprite GetLand(std::uint16_t graphic) { return GetArt(graphic & ~StaticArtBase); }
    // The land texture of a texture id; empty beyond the table.
    virtual Sprite GetTexmap(std::uint32_t id) = 0;
    // The gump picture of a graphic; empty when out of range.
    virtual Sprite GetGump(std::uint32_t id) = 0;
    // Whether the art hit mask of a static graphic is opaque at (x, y) of its picture.
    virtual bool PickArt(std::uint16_t graphic, std::int32_t x, std::int32_t y) const = 0;
    // Whether the hit mask of a gump picture is opaque at (x, y) of the picture.
    virtual bool PickGump(std::uint32_t id, std::int32_t x, std::int32_t y) const = 0;

    // The frames of one direction row (0-4) of an animation, loaded on first use; none for an
    // action from 80 up or a row from 5 up. `hue` gets the body's replacement hue (0 none),
    // `packed` whether the frames come from the packed animation files.
    virtual std::vector<AnimationFrame> GetAnimationFrames(std::uint16_t body, std::uint8_t action,
                                                           std::uint8_t row, std::uint16_t& hue, bool& packed,
                                                           bool isParent, bool isEquipment,
                                                           bool isCorpse) = 0;
    // Replaces a body that has no animation of its own, when its entry allows it.
    virtual void ConvertBodyIfNeeded(std::uint16_t& body, bool isCorpse) = 0;
    // The animation type and flags of a body's record; false for a body outside the table.
    virtual bool GetBodyRecord(std::uint16_t body, AnimationGroupsType& type, AnimationFlags& flags) = 0;
    // The stored group of a body from the packed animation files; false leaves the group.
    virtual bool ReplaceEopGroup(std::uint16_t body, std::uint8_t& group) const = 0;
    // The action that object-group replacement list `list` gives an action; 0xFF none (also for a
    // list the data files do not hold).
    virtual std::uint8_t GetGroupReplacement(std::size_t /*list*/, std::uint16_t /*action*/) const {
        return 0xFF;
    }
    // The equipment conversion of an animation graphic worn by a body, when there is one.
    virtual const EquipConvData* GetEquipConversion(std::uint16_t body, std::uint16_t graphic) const = 0;
    // Whether the hit mask of an animation frame (keyed by graphic, frame, action, row and the
    // packed flag) is opaque at (x, y) of the frame.
    virtual bool PickAnimation(std::uint16_t graphic, std::uint16_t frame, std::uint8_t action,
                               std::uint8_t row, bool packed, std::int32_t x, std::int32_t y) const = 0;
};
