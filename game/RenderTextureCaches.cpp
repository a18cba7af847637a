// RenderTextureCaches: forwarding of the world's texture look-ups to the render caches.
#include "game/RenderTextureCaches.h"

#include "base/animations/AnimationsLoader.h"
#include "render/Animations.h"
#include "render/Art.h"
#include "render/Gump.h"
#include "render/Texmap.h"

// Answers the world's look-ups of sprites, hit picks and animation data by passing each one to a
// cache or loader held as a raw pointer. Each look-up tests the pointer it needs first, so a null
// one yields an empty sprite, false, a null pointer or 0xFF instead of a dereference. Sprites pass
// through From, which keeps the texture and its uv. Frames and body records come from animations_,
// while group replacements and equipment conversions come from animationsLoader_. The pointers are
// set only here and not owned, so their targets must outlive this object.
RenderTextureCaches::RenderTextureCaches(::Art* art, ::Texmap* texmap, Renderer::Gumps::Gump* gumps,
                                         ::Animations* animations, const AnimationsLoader* animationsLoader)
    : art_(art), texmap_(texmap), gumps_(gumps), animations_(animations),
      animationsLoader_(animationsLoader) {}

ITextureCaches::Sprite RenderTextureCaches::From(const SpriteInfo& info) {
    return {info.texture, info.uv};
}

ITextureCaches::Sprite RenderTextureCaches::GetArt(std::uint32_t id) {
    return art_ ? From(art_->Get(id)) : Sprite{};
}

ITextureCaches::Sprite RenderTextureCaches::GetTexmap(std::uint32_t id) {
    return texmap_ ? From(texmap_->GetTexmap(id)) : Sprite{};
}

ITextureCaches::Sprite RenderTextureCaches::GetGump(std::uint32_t id) {
    return gumps_ ? From(gumps_->GetGump(id)) : Sprite{};
}

bool RenderTextureCaches::PickArt(std::uint16_t graphic, std::int32_t x, std::int32_t y) const {
    // The art cache keys the masks of statics by static id.
    return art_ && art_->get_Picker().Get(graphic, x, y);
}

bool RenderTextureCaches::PickGump(std::uint32_t id, std::int32_t x, std::int32_t y) const {
    return gumps_ && gumps_->get_Picker().Get(id, x, y);
}

std::vector<ITextureCaches::AnimationFrame>
RenderTextureCaches::GetAnimationFrames(std::uint16_t body, std::uint8_t action, std::uint8_t row,
                                        std::uint16_t& hue, bool& packed, bool /*isParent*/, bool isEquipment,
                                        bool isCorpse) {
    // Both outputs are reset before the null test, so a caller that reuses its variables does not
    // keep the hue or packed flag of an earlier body when no animation cache exists.
    hue = 0;
    packed = false;
    if (!animations_)
        return {};
    // Worn pieces only come from people and equipment bodies; the parent flag changes nothing here.
    const auto frames =
        animations_->GetAnimationFrames(body, action, row, hue, packed, isEquipment, isCorpse);
    std::vector<AnimationFrame> out;
    out.reserve(frames.size());
    // The order is kept: element i of the result is frame i of the cache's answer.
    for (const AnimationFrameInfo& frame : frames)
        out.push_back({From(frame.sprite), frame.centerX, frame.centerY});
    return out;
}

void RenderTextureCaches::ConvertBodyIfNeeded(std::uint16_t& body, bool isCorpse) {
    if (animations_)
        animations_->ConvertBodyIfNeeded(body, isCorpse);
}

bool RenderTextureCaches::GetBodyRecord(std::uint16_t body, AnimationGroupsType& type,
                                        AnimationFlags& flags) {
    // The body is checked against the count before it is used as an index, so a body equal to the
    // count is refused. On false, type and flags are left as the caller had them.
    if (!animations_ || body >= animations_->get_BodyCount())
        return false;
    // GetIndexAnim needs a hue to work on; it stays local, because this look-up reports only the
    // type and the flags.
    std::uint16_t hue = 0;
    const IndexAnimation* record = animations_->GetIndexAnim(body, hue);
    if (!record)
        return false;
    type = record->type;
    flags = record->flags;
    return true;
}

bool RenderTextureCaches::ReplaceEopGroup(std::uint16_t body, std::uint8_t& group) const {
    return animationsLoader_ && animationsLoader_->ReplaceEopGroup(body, group);
}

std::uint8_t RenderTextureCaches::GetGroupReplacement(std::size_t list, std::uint16_t action) const {
    // 0xFF stands for "no replacement", whether the loader is absent, the list number is too large
    // or no entry matches the action.
    if (!animationsLoader_ || list >= animationsLoader_->get_ObjectGroupLists().size())
        return 0xFF;
    // Searched from the front, so the first entry wins if two share the same From.
    for (const ObjectGroupReplacement& entry : animationsLoader_->get_ObjectGroupLists()[list])
        if (entry.From == action)
            return entry.To;
    return 0xFF;
}

const EquipConvData* RenderTextureCaches::GetEquipConversion(std::uint16_t body,
                                                             std::uint16_t graphic) const {
    if (!animationsLoader_)
        return nullptr;
    const auto& conversions = animationsLoader_->get_EquipConversions();
    const auto ofBody = conversions.find(body);
    if (ofBody == conversions.end())
        return nullptr;
    // The result points at the entry itself, not at a copy, so it may be used only while the
    // loader keeps that entry.
    const auto it = ofBody->second.find(graphic);
    return it == ofBody->second.end() ? nullptr : &it->second;
}

bool RenderTextureCaches::PickAnimation(std::uint16_t graphic, std::uint16_t frame, std::uint8_t action,
                                        std::uint8_t row, bool packed, std::int32_t x, std::int32_t y) const {
    // The caller has already converted the body and the packed group: the mask is read as keyed.
    return animations_ &&
           animations_->get_Picker().Get(::Animations::Key(graphic, frame, action, row, packed), x, y);
}
