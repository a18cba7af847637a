// VesmarShopArt: an item's or a creature's picture in a framed square.
#include "features/widgets/VesmarShopArt.h"

#include <algorithm>

#include "base/animations/StandingAction.h"
#include "core/SaturatingConvert.h"
#include "render/EldmoorBatcher2D.h"
#include "ui/controls/ControlHue.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

using Game::UI::Controls::VesmarPalette;
using Game::UI::Controls::VesmarPanel;

// Shows one picture centred in a framed square. Each draw looks the picture up again from Graphic
// and Animated, scales it to fit, tints it from Hue and queues frame and picture together. A
// graphic without a usable picture still gets its frame, and the control takes no mouse input.
VesmarShopArt::VesmarShopArt(std::int32_t size, float maxScale) : MaxScale(maxScale) {
    Width = size;
    Height = size;
    CanMove = false;
    AcceptsMouse = false;
}

std::uint8_t VesmarShopArt::StandingGroup(AnimationGroupsType type) {
    return StandingAction(type);
}

InterfaceArt::Sprite VesmarShopArt::Picture() const {
    if (Graphic == 0)
        return {};
    if (!Animated)
        return InterfaceArt::Static(Graphic);
    ITextureCaches& caches = InterfaceArt::Get();
    std::uint16_t body = Graphic;
    AnimationGroupsType type = AnimationGroupsType::Unknown;
    AnimationFlags flags{};
    // A body without a record falls back to body 0, and if that has none either, the type is reset
    // to Unknown before the standing group is chosen.
    if (!caches.GetBodyRecord(body, type, flags)) {
        body = 0;
        if (!caches.GetBodyRecord(body, type, flags))
            type = AnimationGroupsType::Unknown;
    }
    // Only fills the argument of the frame lookup; the tint drawn comes from the Hue field through
    // HueVector.
    std::uint16_t hue = 0;
    bool packed = false;
    const std::vector<ITextureCaches::AnimationFrame> frames =
        caches.GetAnimationFrames(body, StandingGroup(type), 1, hue, packed, true, false, false);
    return frames.empty() ? InterfaceArt::Sprite{} : frames.front().Sprite;
}

Platform::Vector3 VesmarShopArt::HueVector(float alpha) const {
    // The partial hue test looks at item art, so a creature's body number must not be put to it.
    const bool partialTile = !Animated && InterfaceArt::IsPartialHue(Graphic);
    return ControlHue::Item(Hue, partialTile, alpha);
}

Platform::Rectangle VesmarShopArt::Place(std::int32_t size, float maxScale, std::int32_t width,
                                         std::int32_t height) {
    // The 4 taken off leaves a margin of 2 on each side. With size 44, maxScale 1 and a picture of
    // 80 by 40, the scale is 0.5, giving 40 by 20 at (2, 12). Width and height must be above zero,
    // as they are divisors.
    const double scale =
        std::min({double(maxScale), double(size - 4) / double(width), double(size - 4) / double(height)});
    const std::int32_t w = std::max(1, SaturatingConvert::RoundToInt32(width * scale));
    const std::int32_t h = std::max(1, SaturatingConvert::RoundToInt32(height * scale));
    return {(size - w) / 2, (size - h) / 2, w, h};
}

bool VesmarShopArt::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    const std::int32_t size = Width;
    const float d = depth;
    const InterfaceArt::Sprite picture = Picture();
    // Keeps empty pictures away from Place, which divides by both sides.
    const bool drawn = picture.Texture && picture.Source.width > 0 && picture.Source.height > 0;
    Platform::Rectangle place;
    if (drawn) {
        place = Place(size, MaxScale, picture.Source.width, picture.Source.height);
        place.x += x;
        place.y += y;
    }
    const Platform::Vector3 hue = HueVector(IsEnabled ? 1.0f : 0.5f);
    // One command, so the picture lands over its frame.
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        VesmarPanel::Fill(batcher, VesmarPalette::Dark, x, y, size, size, 1, d);
        VesmarPanel::Outline(batcher, VesmarPalette::DimGold, x, y, size, size, 0.749f, d);
        if (drawn)
            batcher.Draw(*picture.Texture, place, hue, d, picture.Source);
        return true;
    });
    return Control::AddToRenderLists(lists, x, y, depth);
}
