// VesmarSpeakerIcon: placing and painting the speaking icons.
#include "features/voice/VesmarSpeakerIcon.h"

#include <algorithm>

#include "config/Profile.h"
#include "features/voice/VesmarVoice.h"
#include "game/Mobile.h"
#include "game/OverheadLayout.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "game/managers/HitPercentTexts.h"
#include "platform/Point.h"
#include "render/Camera.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

namespace {

using Game::UI::Controls::VesmarPanel;

// Opaque, in the packed form the fills take.
constexpr std::uint32_t Navy = Game::UI::Controls::VesmarPalette::FromRgb(0x07111A);
// The backdrop's outline, and the colour of the whole glyph while it is not lit.
constexpr std::uint32_t Bronze = Game::UI::Controls::VesmarPalette::FromRgb(0x7D5F2A);
// The loudspeaker part of a lit glyph.
constexpr std::uint32_t LightGold = Game::UI::Controls::VesmarPalette::FromRgb(0xECD08E);
// The sound waves of a lit glyph.
constexpr std::uint32_t Gold = Game::UI::Controls::VesmarPalette::FromRgb(0xC9A45C);

} // namespace

std::int32_t VesmarSpeakerIcon::ScaleFor(float zoom) {
    // Whole steps keep the glyph's strokes on whole pixels: zoom 1.0 gives scale 2, an icon of 18
    // pixels; zoom 0.5 gives 1, an icon of 9.
    return zoom >= 1.5f ? 3 : zoom >= 0.75f ? 2 : 1;
}

void VesmarSpeakerIcon::Draw(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, std::int32_t scale,
                             bool lit, float depth) {
    // A scale of 0 or less would give empty or negative rectangles.
    const std::int32_t s = std::max(scale, 1);
    if (lit) {
        // The margin is s + 1 on each side, so the backdrop measures 9s + 2(s + 1) = 11s + 2. At
        // scale 2 that is 3 + 18 + 3 = 24. It is painted first, under the strokes.
        const std::int32_t m = s + 1;
        VesmarPanel::Fill(batcher, Navy, x - m, y - m, 11 * s + 2, 11 * s + 2, 0.85f, depth);
        VesmarPanel::Outline(batcher, Bronze, x - m, y - m, 11 * s + 2, 11 * s + 2, 1.0f, depth);
    }
    const std::uint32_t bars = lit ? LightGold : Bronze;
    const std::uint32_t waves = lit ? Gold : Bronze;
    const float alpha = lit ? 1.0f : 0.35f;
    VesmarPanel::Fill(batcher, bars, x, y + 3 * s, 2 * s, 3 * s, alpha, depth);
    VesmarPanel::Fill(batcher, bars, x + 2 * s, y + 2 * s, s, 5 * s, alpha, depth);
    VesmarPanel::Fill(batcher, bars, x + 3 * s, y + s, s, 7 * s, alpha, depth);
    VesmarPanel::Fill(batcher, bars, x + 4 * s, y, s, 9 * s, alpha, depth);
    // The two waves stand at 6s and 8s with a gap of s before each; the second ends at 9s, the
    // glyph's full width.
    VesmarPanel::Fill(batcher, waves, x + 6 * s, y + 3 * s, s, 3 * s, alpha, depth);
    VesmarPanel::Fill(batcher, waves, x + 8 * s, y + s, s, 7 * s, alpha, depth);
}

std::int32_t VesmarSpeakerIcon::DrawOverheads(EldmoorBatcher2D& batcher, World& world, VesmarVoice& voice,
                                              const View& view, float depth) {
    if (!world.Player || !view.Profile || !voice.get_Enabled())
        return 0;
    std::int32_t drawn = 0;
    // The player's own icon follows the transmitting state and not the speaking list, so it does
    // not wait for the room to report it.
    if (voice.get_Transmitting())
        drawn += DrawOver(batcher, *world.Player, view, depth);
    for (const std::uint32_t serial : voice.SpeakingSerials) {
        Mobile* mobile = world.FindMobile(serial);
        // A serial can outlast its mobile, so the lookup may find nothing. Hidden mobiles get no
        // icon, which would give their place away, and the player was handled above and must not
        // be drawn twice.
        if (!mobile || mobile->IsDestroyed || mobile->get_IsHidden() || mobile == world.Player.get())
            continue;
        drawn += DrawOver(batcher, *mobile, view, depth);
    }
    return drawn;
}

bool VesmarSpeakerIcon::DrawOver(EldmoorBatcher2D& batcher, Mobile& mobile, const View& view, float depth) {
    if (!view.Camera)
        return false;
    // The scale follows the camera's zoom, while the position below is already in screen pixels.
    const std::int32_t s = ScaleFor(view.Camera->get_Zoom());
    const std::int32_t size = 9 * s;
    Platform::Point point;
    std::int32_t lift = 0;
    if (!HeadSpot(mobile, view, point, lift))
        return false;
    const std::int32_t x = point.x - size / 2;
    // The icon stands on the lifted point with a gap of 4 pixels. At scale 2, with the point at
    // (200, 150) and a lift of 10, its corner is x = 200 - 9 = 191, y = 150 - 10 - 18 - 4 = 118.
    const std::int32_t y = point.y - lift - size - 4;
    const Platform::Rectangle& bounds = view.Camera->Bounds;
    // Whole icons only: one that would be cut by the viewport's edge is not drawn. The point is in
    // the window's pixels, so the viewport's edges lie at its origin and beyond.
    if (x < bounds.x || x > bounds.x + bounds.width - size || y < bounds.y ||
        y > bounds.y + bounds.height - size)
        return false;
    Draw(batcher, x, y, s, true, depth);
    return true;
}

bool VesmarSpeakerIcon::HeadSpot(Mobile& mobile, const View& view, Platform::Point& point,
                                 std::int32_t& lift) {
    // Both results are cleared before the first test, so a false return leaves zeros and no old
    // values.
    point = {};
    lift = 0;
    if (!view.Profile || !view.Camera)
        return false;
    // Over the head of the north-facing frame, clear of a hit text.
    std::int32_t hitText = 0;
    if (view.Profile->MobileHPType != 1 && mobile.get_HitsTexture() && mobile.world.HitPercentTexts)
        hitText = mobile.world.HitPercentTexts->HeightOf(mobile);
    // The matrix is brought up to date before it is read; otherwise the point could belong to an
    // earlier position or zoom of the camera.
    view.Camera->UpdateMatrices();
    point = OverheadLayout::Icons(IWorldView::WorldView::Of(view.Camera->ViewMatrix(), view.Camera->Bounds),
                                  mobile.FigureHead(), hitText, lift);
    return true;
}
