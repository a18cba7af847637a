// HealthLinesManager: which mobiles get a line, where it goes, the hit text and the marker.
#include "game/managers/HealthLinesManager.h"

#include <algorithm>

#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "game/ITextureCaches.h"
#include "game/Mobile.h"
#include "game/Notoriety.h"
#include "game/NotorietyFlag.h"
#include "game/NotorietyHues.h"
#include "game/OverheadLayout.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "game/managers/HitPercentTexts.h"
#include "game/managers/TargetManager.h"
#include "render/EldmoorBatcher2D.h"
#include "render/RenderedText.h"

namespace {

// These hues pass through Tint, which lowers them by one: 33 reaches the batcher as 32 in mode 1.
constexpr std::uint16_t MissingHue = 33;
constexpr std::uint16_t HealthyHue = 90;
constexpr std::uint16_t PoisonedHue = 63;
constexpr std::uint16_t YellowHue = 53;

// Bit 14 as it is (mode 7); else bit 15 dropped, n - 1 in mode 1, or mode 2 with bit 15; 0 untinted.
Platform::Vector3 Tint(std::uint16_t hue, float alpha) {
    if (hue & 0x4000)
        return {float(hue), 7, alpha};
    const bool partial = (hue & 0x8000) != 0;
    hue &= 0x7FFF;
    // Tested after bit 15 is gone, so 0x8000 is untinted too and the subtraction below never
    // reaches -1. For example, 0x8021 becomes 33 and goes out as 32 in mode 2.
    if (hue == 0)
        return {0, 0, alpha};
    return {float(hue - 1), partial ? 2.0f : 1.0f, alpha};
}

// Notorieties 3 and 4 share the default art with every value not listed.
std::uint16_t GemGump(std::uint8_t notoriety) {
    switch (notoriety) {
    case 1:
        return 30064;
    case 2:
        return 30065;
    case 5:
        return 30067;
    case 6:
        return 30071;
    case 7:
        return 30069;
    default:
        return 30066;
    }
}

} // namespace

bool HealthLinesManager::get_IsEnabled() const {
    const Profile* profile = ProfileManager::Current.get();
    return profile && profile->ShowMobilesHP;
}

std::int32_t HealthLinesManager::FilledWidth(std::int32_t percentage) {
    // The division rounds down: 50 percent fills 17 pixels, 3 percent fills 1, and 2 percent fills
    // none.
    return std::clamp(percentage, 0, 100) * BarWidth / 100;
}

HealthLinesManager::Frame HealthLinesManager::CurrentFrame(Mobile& mobile) const {
    // While steps are queued, the first of them gives the facing instead of the mobile's own
    // direction.
    std::uint8_t direction = mobile.Direction;
    if (!mobile.PendingSteps.IsEmpty())
        direction = mobile.PendingSteps[0].Direction;
    const std::uint16_t body = Mobile::MapBody(mobile.Graphic);
    std::uint16_t hue = 0;
    bool packed = false;
    const auto frames = world.Services().Textures().GetAnimationFrames(
        body, mobile.GetGroupForAnimation(body, true), Mobile::RowOf(direction & 7), hue, packed, true, false,
        false);
    if (frames.empty())
        return {};
    // The modulo keeps an index beyond this frame list in range; the empty check above must come
    // first, or it would divide by zero.
    const ITextureCaches::AnimationFrame& frame = frames[mobile.FrameIndex % frames.size()];
    return {frame.CenterY, frame.Sprite.Source.width, frame.Sprite.Source.height};
}

// Walks all live mobiles and decides for each whether it gets the percentage text, the line, or
// both. The text comes first because its height and lift add up in push, which DrawHealthLine
// needs to raise the marker above it.
void HealthLinesManager::Draw(EldmoorBatcher2D& batcher, float depth) {
    const Profile* profile = ProfileManager::Current.get();
    // A negative type turns everything off, the lines of targets and the marker included.
    if (!profile || profile->MobileHPType < 0)
        return;
    const WorldServices::WorldView view = world.Services().GetWorldView();
    const TargetManager& targets = *world.TargetManager;
    const bool enabled = get_IsEnabled();
    const std::int32_t type = profile->MobileHPType;
    const std::int32_t showWhen = profile->MobileHPShowWhen;

    for (const auto& [serial, pointer] : world.Mobiles) {
        Mobile& mobile = *pointer;
        if (mobile.IsDestroyed)
            continue;
        // Any of these four roles gives the mobile a line even when the profile has the bars off.
        const bool target = serial == targets.LastTargetInfo.Serial || serial == targets.LastAttack ||
                            serial == targets.MacroTarget || serial == targets.SelectedTarget;
        const bool marked = profile->UseNewTargetSystem && serial == targets.SelectedTarget;
        const bool stranger = !target && &mobile != world.Player.get();
        // The marked mobile skips both filters, so it keeps its marker when its hits are unknown
        // or full.
        if (!marked) {
            if (mobile.HitsMax == 0)
                continue;
            if (showWhen == 1 && mobile.Hits == mobile.HitsMax)
                continue;
        }

        // A chair moves the drawn figure, and its line and numbers with it.
        std::int32_t push = 0;

        const bool damaged = mobile.Hits < mobile.HitsMax;
        // Type 1 shows lines without text and type 0 text without lines, except for targets;
        // higher types show both. A showWhen other than 0 or 1 asks for a mobile below full hits.
        if (enabled && type != 1 && !mobile.get_IsDead() && (showWhen == 0 || showWhen == 1 || damaged)) {
            if (RenderedText* text = world.HitPercentTexts ? world.HitPercentTexts->Of(mobile) : nullptr) {
                const OverheadLayout::Plate plate{mobile.ObjectHandlesStatus == 3,
                                                  profile->NameOverheadShowHpBar};
                std::int32_t lift = 0;
                const Platform::Point at = OverheadLayout::HitText(view, mobile.DrawnHead(), plate, lift);
                const std::int32_t left = at.x - text->Width / 2;
                const std::int32_t top = at.y - text->Height;
                // Counted even when the text falls outside the view and is not drawn, so the
                // marker does not jump as the text crosses the edge.
                push += lift;
                // Placed in the view, drawn in the window: the view's corner moves it there.
                if (left >= 0 && left + text->Width <= view.Width && top >= 0 && top <= view.Height &&
                    text->get_HasContent())
                    text->Draw(batcher, view.X + left, view.Y + top, 0, 0, depth, text->Width, text->Height,
                               0);
                if (marked)
                    push += text->Height;
            }
        }

        // The point is the middle of the line; half of 34 by 8 is taken off to get its corner.
        Platform::Point line = OverheadLayout::Line(view, mobile.FigureFoot());
        line.x -= BarWidth / 2;
        line.y -= BarHeight / 2;
        // The line must fit whole in the view. Otherwise it is skipped together with the marker,
        // which is drawn by the same call.
        if (line.x < 0 || line.x > view.Width - BarWidth || line.y < 0 || line.y > view.Height - BarHeight)
            continue;
        if (target || marked || (enabled && type > 0))
            DrawHealthLine(batcher, mobile, view.X + line.x, view.Y + line.y, push, depth, stranger, marked);
    }
}

void HealthLinesManager::DrawHealthLine(EldmoorBatcher2D& batcher, Mobile& mobile, std::int32_t x,
                                        std::int32_t y, std::int32_t push, float depth, bool stranger,
                                        bool marked) {
    ITextureCaches& textures = world.Services().Textures();
    const std::int32_t filled = FilledWidth(mobile.HitsPercentage);
    // A mobile that is neither a target nor the player is drawn at half opacity.
    const float alpha = stranger && !marked ? 0.5f : 1.0f;
    const NotorietyHues hues = Notoriety::ProfileHues(ProfileManager::Current.get());
    const Platform::Vector3 tint = Tint(Notoriety::GetHue(NotorietyFlag(mobile.Notoriety), hues), alpha);

    if (marked && &mobile != world.Player.get()) {
        const Frame frame = CurrentFrame(mobile);
        // The art comes in three sizes by frame width: a frame 60 wide takes 30062 and 30059. A
        // body without frames has width 0 and takes the smallest.
        const std::uint16_t top = frame.Width >= 80 ? 30061 : frame.Width >= 40 ? 30062 : 30063;
        const std::uint16_t bottom = frame.Width >= 80 ? 30058 : frame.Width >= 40 ? 30059 : 30060;
        const ITextureCaches::Sprite gem = textures.GetGump(GemGump(mobile.Notoriety));
        const ITextureCaches::Sprite topSprite = textures.GetGump(top);
        const ITextureCaches::Sprite bottomSprite = textures.GetGump(bottom);
        // 17 is half of BarWidth, so the gem is centred on the line: 20 wide, it starts at x + 7.
        // The top and bottom pieces use the same left edge.
        const std::int32_t left = x + 17 - gem.Source.width / 2;
        // Measured upwards from the line: with y 300, a frame 60 high, CenterY 5 and no push, the
        // marker starts at 205.
        std::int32_t markerY = y - (frame.Height + frame.CenterY + push + 30);
        GameObject::DrawGump(world, batcher, top, left, markerY, tint, depth);
        GameObject::DrawGump(world, batcher, GemGump(mobile.Notoriety), left, markerY, tint, depth);
        markerY += topSprite.Source.height / 2 - frame.CenterY + 7;
        GameObject::DrawGump(world, batcher, bottom, left, markerY - 1 - bottomSprite.Source.height / 2, tint,
                             depth);
    }

    const ITextureCaches::Sprite background = textures.GetGump(BackgroundGump);
    if (background.Texture)
        batcher.Draw(*background.Texture, 0, Platform::Vector2{float(x), float(y)}, tint, 0, {}, 1.0f, depth,
                     background.Source);

    const ITextureCaches::Sprite bar = textures.GetGump(BarGump);
    if (!bar.Texture)
        return;
    // The second test covers unknown hits, where 0 of 0 would otherwise pass for full.
    if (mobile.Hits != mobile.HitsMax || mobile.HitsMax == 0) {
        // The missing part starts up to 2 pixels inside the filled part, which is drawn later and
        // covers the overlap. With 17 filled it starts at x + 15 and is 16 wide; with none filled
        // it spans all 34.
        const std::int32_t d = filled < 4 ? filled : 2;
        batcher.DrawTiled(*bar.Texture, {x + filled - d, y, BarWidth - filled - d / 2, bar.Source.height},
                          bar.Source, Tint(MissingHue, alpha), depth);
    }
    if (filled >= 1) {
        std::uint16_t hue = HealthyHue;
        // Poison wins over the yellow flag when both are set.
        if (mobile.get_IsPoisoned())
            hue = PoisonedHue;
        else if (mobile.Flags & Mobile::YellowBarFlag)
            hue = YellowHue;
        batcher.DrawTiled(*bar.Texture, {x, y, filled, bar.Source.height}, bar.Source, Tint(hue, alpha),
                          depth);
    }
}
