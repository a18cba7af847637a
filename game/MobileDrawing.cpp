// Mobile: drawing with shadow, mount, seated pose, body and equipment in paperdoll order; the hue
// of every frame, the hit test and the placing of the overhead texts.
#include "game/Mobile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "base/maps/StaticTiles.h"
#include "config/ProfileManager.h"
#include "core/SaturatingConvert.h"
#include "game/ITextureCaches.h"
#include "game/Item.h"
#include "game/Mounts.h"
#include "game/Notoriety.h"
#include "game/OverheadLayout.h"
#include "game/PaperdollOrder.h"
#include "game/PlayerMobile.h"
#include "game/SelectedObject.h"
#include "game/TextContainer.h"
#include "game/TextObject.h"
#include "game/World.h"
#include "game/managers/AuraManager.h"
#include "game/managers/HitPercentTexts.h"
#include "game/managers/PartyManager.h"
#include "game/managers/TargetManager.h"
#include "render/EldmoorBatcher2D.h"

namespace {

constexpr std::uint32_t Version7 = 0x07000000;
constexpr std::uint16_t BoatHelm = 16022;

// What one Draw call carries from layer to layer; one for the program.
struct Scratch {
    // Draw fills this just before a worn item is drawn and resets it after, so the body and the
    // mount are drawn without one; DrawInternal takes its Color as the last resort for a hue.
    std::optional<EquipConvData> conversion;
    // The seated pose's band lines and the body frame's height.
    std::int32_t line1 = 0, line2 = 0, line3 = 0, height = 0;
    // The sink depth in water and the lowest visible row.
    std::int32_t waterLine = 0;
    // Used as an exclusive bound: Draw sets it to drawY + 1, so the last row left above the water
    // is drawY itself. It clips when waterLine is 1 or more.
    std::int32_t lowestRow = 0;
};
// Draw clears this on entry and DrawInternal reads and writes it, so two Draw calls must not
// overlap. The hit test keeps a Scratch of its own and leaves this one alone.
Scratch scratch;

std::int32_t Whole(float value) {
    return SaturatingConvert::ToInt32(value);
}

// The hue vector of a mobile's frame: mode 7 for a raw hue, else the partial or whole hue.
Platform::Vector3 MobileHue(std::uint16_t hue, bool partial, float alpha) {
    // A raw hue goes out with its bits unchanged, so this test has to come before the mask below.
    if (hue & 0x4000)
        return {float(hue), 7, alpha};
    // The top bit only marks a partial hue for the callers. Once it is cleared, 0x8000 alone
    // counts as no hue at all.
    hue &= 0x7FFF;
    if (hue == 0)
        return {0, 0, alpha};
    // The hue number goes out one lower, so 0x8021 with partial set becomes 33 after the mask and
    // leaves as {32, 2, alpha}.
    return {float(hue - 1), partial ? 2.0f : 1.0f, alpha};
}

// The seated bend's three cut factors of a frame whose top row is y: the body sets the band lines,
// each equipment frame is cut at them.
Platform::Vector3 SeatedCuts(Scratch& lines, std::int32_t y, std::int32_t height, bool body) {
    if (body) {
        const std::int32_t h = height == 0 ? 61 : height;
        lines.height = h;
        lines.line1 = y + Whole(float(h) * 0.35f);
        lines.line2 = y + Whole(float(h) * 0.6f);
        lines.line3 = y + Whole(float(h) * 0.94f);
        return {0.35f, 0.6f, 0.94f};
    }
    // Each factor is a share of this frame's own height, and an empty frame divides by 1 instead
    // of 0. With lines at 121 and 136, a frame from 110 to 130 gets f1 = 11/20 = 0.55, f2 = 9/20 +
    // 0.55 = 1 and f3 = 0: bent in the upper two sections, with no third. A frame wholly below 136
    // gets 0, 0, 1 and stays straight.
    const auto h = float(height == 0 ? 1 : height);
    const std::int32_t bottom = y + height;
    float f1 = lines.line1 <= y ? 0 : lines.line1 >= bottom ? 1 : float(lines.line1 - y) / h;
    float f2 = 0;
    if (lines.line1 >= bottom || lines.line2 <= y)
        f2 = 0;
    else if (lines.line1 <= y && lines.line2 >= bottom)
        f2 = 1;
    else
        f2 = float(std::min(lines.line2, bottom) - std::max(lines.line1, y)) / h + f1;
    float f3 = 0;
    if (lines.line2 >= bottom)
        f3 = 0;
    else if (lines.line2 <= y)
        f3 = 1;
    else
        f3 = float(bottom - lines.line2) / h + f2;
    return {std::max(0.0f, f1), std::max(0.0f, f2), std::max(0.0f, f3)};
}

// The seated bend draws the upper body this far to the side (the batcher's own offset).
std::int32_t SeatedBendShift(bool mirror) {
    // The drawn bounds, the hit test and the label shift all take the value from here, so it has
    // to stay equal to what the batcher does or clicks and labels drift off the picture.
    return mirror ? -8 : 8;
}

// A point of the seated bend's picture, relative to its unbent top-left corner, in the frame's own
// pixels; false where the bend draws nothing. The inverse of the batcher's three sections.
bool SeatedBendPixel(std::int32_t px, std::int32_t py, std::int32_t width, std::int32_t height, bool mirror,
                     float c1, float c2, float c3, std::int32_t& fx, std::int32_t& fy) {
    // px and py are copies, so a caller may pass the same variables again as fx and fy. The
    // outputs mean something only when the result is true.
    const float h = float(height);
    const float row = float(py) + 0.5f;
    float source = 0;
    float shift = 0;
    const auto shiftOf = [mirror](float part) { return float(SeatedBendShift(mirror)) * part; };
    if (row < 0) {
        return false;
    } else if (c1 != 0 && row < h * c1) {
        // Upper section, moved aside by the full shift. For a height of 60 and c1 = 0.35 the
        // section is 21 rows; py = 10 gives row 10.5, source 0.5 * 59 * 0.35 = 10.3, and so frame
        // row 10.
        source = row / (h * c1) * (h - 1) * c1;
        shift = shiftOf(1);
    } else if (c2 != 0 && row >= h * c1 && row < h * c2) {
        // Middle section: part runs from 0 to 1 down its rows, so the sideways shift fades from 8
        // px to 0, with 4 px left halfway. This joins the leaning upper body to the unshifted
        // section below.
        const float part = (row - h * c1) / (h * (c2 - c1));
        source = h * c1 + part * (h - 1 - h * c1) * c2;
        shift = shiftOf(1 - part);
    } else if (c3 != 0 && row >= h * c2 && row < h * c3) {
        const float part = (row - h * c2) / (h * (c3 - c2));
        source = h * c2 + part * (h - 1 - h * c2) * c3;
    } else {
        // Rows below the last cut are not drawn, so with c3 = 0.94 the bottom rows of a frame
        // cannot be hit. A section whose factor is 0 is skipped in the same way.
        return false;
    }
    // The batcher spreads the texel centres over the section's width and samples the texel under
    // source + 0.5, as it does down the rows.
    const float column = (float(px) + 0.5f - shift) / float(width);
    if (column < 0 || column >= 1)
        return false;
    // A mirrored frame is read from its right edge. Unmirrored, with width 40 and a shift of 8, px
    // = 8 reads column 0 and px = 47 reads column 39.
    fx = Whole(std::floor(0.5f + (mirror ? 1 - column : column) * float(width - 1)));
    fy = Whole(std::floor(source + 0.5f));
    return fx >= 0 && fx < width && fy >= 0 && fy < height;
}

bool IsGargoyleBody(std::uint16_t graphic) {
    return graphic == 666 || graphic == 667 || graphic == 694 || graphic == 695;
}

} // namespace

// The input of one DrawInternal call. Draw fills a common set and copies it for the shadow, the
// mount and each worn item, so that a change for one part does not reach the next.
struct Mobile::DrawArgs {
    // Null for the body, whose hue then comes from the mobile itself.
    const Item* item = nullptr;
    std::int32_t x = 0;
    std::int32_t y = 0;
    // The figure's anchor on its tile, which the frame bounds are kept from.
    std::int32_t anchorX = 0;
    std::int32_t anchorY = 0;
    bool mirror = false;
    float alpha = 1;
    float depth = 0;
    std::uint8_t frame = 0;
    bool shadow = false;
    std::uint16_t graphic = 0;
    std::uint8_t action = 0;
    std::uint8_t row = 0;
    bool isEquipment = false;
    bool isMount = false;
    std::int32_t mountOffset = 0;
    std::uint16_t overrideHue = 0;
    bool seated = false;
};

std::uint8_t Mobile::DrawnDirection() const {
    // With steps waiting, the figure faces the way of the first one and not its stored direction.
    // A walking step's value comes back unmasked, so code that compares facings masks it with 7
    // again.
    if (PendingSteps.IsEmpty() || IsDestroyed)
        return Direction & 7;
    const MoveStep& step = PendingSteps[0];
    return step.Run ? std::uint8_t(step.Direction & 7) : step.Direction;
}

// 0 means no override, and DrawInternal then looks for the frame's own hue. Any other value
// replaces the hues of body, mount and equipment alike.
std::uint16_t Mobile::OverrideHue() const {
    const Profile* profile = ProfileManager::Current.get();
    if (!profile)
        return get_IsHidden() ? 910 : 0;
    const NotorietyHues hues = Notoriety::ProfileHues(profile);
    const std::uint16_t notoriety = Notoriety::GetHue(NotorietyFlag(Notoriety), hues);
    std::uint16_t hue = 0;
    // The first match in this chain wins, so a hidden mobile under the pointer shows the highlight
    // and not the hidden hue.
    if (profile->HighlightGameObjects && SelectedObject::Of(world).MouseOverObject == this) {
        hue = 20;
    } else if (SelectedObject::Of(world).MouseOverHealthBar == this) {
        hue = notoriety;
    } else if (profile->NoColorObjectsOutOfRange && get_Distance() > world.ViewRange) {
        hue = 907;
    } else if (world.Player && world.Player->get_IsDead() && profile->EnableBlackWhiteEffect) {
        hue = 910;
    } else if (get_IsHidden()) {
        hue = 910;
    } else if (get_IsDead()) {
        // A dead human gets 0 here and so keeps its own hue.
        hue = get_IsHuman() ? 0 : 902;
    } else {
        // These three tests are not exclusive and the last match wins: invulnerable replaces
        // paralysed, which replaces poisoned.
        if (profile->HighlightMobilesByPoisoned && get_IsPoisoned())
            hue = profile->PoisonHue;
        if (profile->HighlightMobilesByParalize && (Flags & FrozenFlag) && Notoriety != 7)
            hue = profile->ParalyzedHue;
        if (profile->HighlightMobilesByInvul && Notoriety != 7 && (Flags & YellowBarFlag))
            hue = profile->InvulnerableHue;
    }
    // Runs after the chain and overwrites its result, so the last attacked mobile shows its
    // notoriety hue even when it is hidden or highlighted. The player's own figure is left out.
    if (!IsPlayer() && world.TargetManager) {
        const TargetManager& target = *world.TargetManager;
        if (target.LastAttack == Serial ||
            (target.IsTargeting && SelectedObject::Of(world).MouseOverObject == this))
            hue = notoriety;
    }
    return hue;
}

// Works out everything that drawing, hit test and labels need to agree on, relative to the drawn
// corner and not to the screen. UpdatePose stores the result and GetDrawnPose adds the position.
// The mirror passed in matters for directions 3 and 7, which neither range below covers.
Mobile::DrawnPose Mobile::ComputePose(bool mirror) const {
    ++PosesComputed;
    DrawnPose pose;
    // The figure stands 3 px over its tile's foot point.
    pose.x = 22;
    pose.y = 22 - 3;
    pose.direction = DrawnDirection();
    // Facing north or south keeps the mirror it had.
    if ((pose.direction & 7) <= 2)
        mirror = true;
    else if ((pose.direction & 7) >= 4 && (pose.direction & 7) <= 6)
        mirror = false;
    pose.row = RowOf(pose.direction);
    pose.body = MapBody(Graphic);
    pose.action = GetGroupForAnimation(pose.body, true);
    pose.frame = FrameIndex;
    pose.gargoyle = IsGargoyleBody(Graphic) && world.Services().ClientVersion() >= Version7;
    pose.bodyX = pose.x;
    pose.bodyY = pose.y;

    ITextureCaches& textures = world.Services().Textures();
    // Only a human body looks for a mount. A missing item or the value 0xFFFF means there is none
    // to draw, and the chair test gets its turn, as it does for the boat helm.
    const Item* mount = get_IsHuman() ? FindItemByLayer(Item::MountLayer) : nullptr;
    const std::uint16_t mountGraphic = mount ? mount->GetGraphicForAnimation() : 0xFFFF;
    AnimationGroupsType type{};
    AnimationFlags flags{};
    SittingInfoData seat;
    if (mount && mount->Graphic != BoatHelm && mountGraphic != 0xFFFF &&
        textures.GetBodyRecord(mountGraphic, type, flags)) {
        pose.mount = mount;
        pose.mountGraphic = mountGraphic;
        if (const std::optional<MountInfo> info = Mounts::TryGet(mount->Graphic))
            pose.mountOffset = info->RiderOffsetY;
        // Only the body's position takes the rider's shift; pose.y stays at the tile for the
        // mount, the shadows and the aura.
        pose.bodyY += pose.mountOffset;
    } else if (TryGetSittingInfo(seat)) {
        pose.onChair = true;
        pose.action = 4;
        pose.frame = 0;
        // 0xFF, stored as -1 in the signed field, marks a facing the chair does not allow.
        const auto allowed = [](std::int8_t s) { return std::uint8_t(s) != 0xFF; };
        // Turns the sitter to a facing the chair offers: first the slot of its own pair of
        // directions, else the neighbouring slot on the side it leans to. Facing 1 with Direction2
        // at 0xFF takes Direction1, while facing 2 takes Direction3.
        std::uint8_t facing = pose.direction & 7;
        switch (facing) {
        case 0:
        case 7:
            facing = std::uint8_t(allowed(seat.Direction1) ? seat.Direction1
                                  : facing == 7            ? seat.Direction4
                                                           : seat.Direction2);
            break;
        case 1:
        case 2:
            facing = std::uint8_t(allowed(seat.Direction2) ? seat.Direction2
                                  : facing == 1            ? seat.Direction1
                                                           : seat.Direction3);
            break;
        case 3:
        case 4:
            facing = std::uint8_t(allowed(seat.Direction3) ? seat.Direction3
                                  : facing == 3            ? seat.Direction2
                                                           : seat.Direction4);
            break;
        default:
            facing = std::uint8_t(allowed(seat.Direction4) ? seat.Direction4
                                  : facing == 5            ? seat.Direction3
                                                           : seat.Direction1);
            break;
        }
        // The four seat facings share two frame rows, and the mirror tells the two of a pair
        // apart. Any other value keeps the mirror and row found from the walking direction.
        switch (facing) {
        case 0:
            mirror = true, pose.row = 3;
            break;
        case 2:
            mirror = true, pose.row = 1;
            break;
        case 4:
            mirror = false, pose.row = 1;
            break;
        case 6:
            mirror = false, pose.row = 3;
            break;
        default:
            break;
        }
        // Moves the figure onto the seat, by row and mirror. For facing 6 (row 3, unmirrored)
        // bodyX is 22 - 3 = 19 and bodyY is 19 + OffsetY2 + 23, plus the 4 added below: 46 +
        // OffsetY2.
        if (!mirror && pose.row == 3)
            pose.bodyX -= 3, pose.bodyY += seat.OffsetY2 + 23;
        else if (!mirror)
            pose.bodyX -= 9, pose.bodyY += seat.OffsetY1 + 10;
        else if (pose.row == 3)
            pose.bodyX += 4, pose.bodyY += seat.OffsetY2 + 25;
        else
            pose.bodyY += seat.OffsetY1 + 9;
        pose.bodyY += 4;
        // Row 3 has a seated action of its own, as gargoyles have in both rows. Only what is left,
        // action 4, is a standing frame that the batcher has to bend, and pose.seated asks for
        // that.
        if (pose.row == 3) {
            pose.action = 25;
            if (pose.gargoyle) {
                pose.action = 42;
                pose.bodyY -= 26;
            }
        } else if (pose.gargoyle) {
            pose.action = 42;
        } else {
            pose.seated = true;
        }
    }
    pose.mirror = mirror;

    // The labels measure the north-facing frame, the hit text the frame drawn; on a chair both the
    // seated frame where the chair puts it, so that they stand over the drawn figure.
    const std::int32_t usual = get_IsMounted() ? 100 : 60;
    // When no frames are found the usual height and a centre of 0 remain, so labels still get a
    // sensible place.
    const auto measure = [&](std::uint8_t action, std::uint8_t row, std::uint8_t frame, std::int32_t& height,
                             std::int32_t& centerY) {
        height = usual;
        centerY = 0;
        std::uint16_t hue = 0;
        bool packed = false;
        const auto frames =
            textures.GetAnimationFrames(pose.body, action, row, hue, packed, true, false, false);
        if (frames.empty())
            return;
        const auto& chosen = frames[frame % frames.size()];
        height = chosen.Sprite.Source.height;
        centerY = chosen.CenterY;
    };
    measure(pose.action, pose.row, pose.frame, pose.drawnHeight, pose.drawnCenterY);
    if (pose.onChair) {
        // With row 1 unmirrored and bent, the sideways label shift below is -9 + 4 = -5; mirrored
        // it is 0 - 4 = -4.
        pose.labelHeight = pose.drawnHeight;
        pose.labelCenterY = pose.drawnCenterY;
        // The bend leans the upper body aside; the picture's middle lies half of that over.
        pose.labelShiftX = pose.bodyX - pose.x + (pose.seated ? SeatedBendShift(pose.mirror) / 2 : 0);
        pose.labelShiftY = pose.bodyY - pose.y;
    } else if (pose.row == RowOf(0)) {
        // The drawn row is already the one the labels use, so a second frame lookup is saved.
        pose.labelHeight = pose.drawnHeight;
        pose.labelCenterY = pose.drawnCenterY;
    } else {
        // Measuring a fixed row keeps the labels from jumping when the mobile merely turns and its
        // frame height changes.
        measure(pose.action, RowOf(0), pose.frame, pose.labelHeight, pose.labelCenterY);
    }
    return pose;
}

void Mobile::UpdatePose() {
    // The old mirror goes back in because two of the directions do not decide it. IsFlipped is
    // then set from the same result, so the two cannot disagree.
    pose_ = ComputePose(pose_.mirror);
    IsFlipped = pose_.mirror;
}

Mobile::DrawnPose Mobile::GetDrawnPose(std::int32_t x, std::int32_t y) const {
    DrawnPose pose = pose_;
    const Platform::Point corner = DrawnCorner(x, y);
    // Adds in 64 bits and clamps, since a far-off corner could overflow a 32-bit sum. The label
    // shifts are not moved here: FigureFoot adds them to a foot point that already has its place.
    const auto move = [](std::int32_t& value, std::int32_t by) {
        value = SaturatingConvert::ClampToInt32(std::int64_t(value) + by);
    };
    move(pose.x, corner.x);
    move(pose.y, corner.y);
    move(pose.bodyX, corner.x);
    move(pose.bodyY, corner.y);
    return pose;
}

bool Mobile::Draw(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, float depth) {
    // Leaves before FrameBounds is cleared, so a mobile that is not drawn keeps the bounds of its
    // last drawing.
    if (IsDestroyed || !AllowedToDraw)
        return false;
    scratch = {};
    // Saved before the reset, because EnterWater needs a size and this frame's is not known until
    // its parts are drawn.
    const std::int32_t lastWidth = FrameBounds.width;
    const std::int32_t lastHeight = FrameBounds.height;
    // Starting from zero, the minima and maxima gathered by DrawInternal include the foot point.
    FrameBounds = {};

    const DrawnPose pose = GetDrawnPose(x, y);
    const std::int32_t drawX = pose.x;
    const std::int32_t drawY = pose.y;
    const Profile* profile = ProfileManager::Current.get();
    scratch.waterLine =
        world.Services().EnterWater(*this, drawX, drawY, lastWidth, lastHeight, std::uint8_t(AlphaHue));
    scratch.lowestRow = drawY + 1;
    const bool shadows =
        !get_IsDead() && !get_IsHidden() && profile && profile->ShadowsEnabled && !Swim.inWater;
    if (world.AuraManager && world.AuraManager->get_IsEnabled()) {
        const bool party =
            profile && profile->PartyAura && world.PartyManager && world.PartyManager->Contains(Serial);
        const std::uint16_t hue =
            party ? std::uint16_t(profile->PartyAuraHue)
                  : Notoriety::GetHue(NotorietyFlag(Notoriety), Notoriety::ProfileHues(profile));
        world.AuraManager->aura.Draw(batcher, drawX, drawY, hue, depth);
    }
    const std::uint16_t overrideHue = OverrideHue();
    const float alpha = float(AlphaHue) / 255.0f;
    const bool human = get_IsHuman();
    ITextureCaches& textures = world.Services().Textures();

    DrawArgs args;
    args.x = drawX;
    args.anchorX = drawX;
    args.anchorY = drawY;
    args.alpha = alpha;
    args.depth = depth;
    args.overrideHue = overrideHue;
    args.mirror = pose.mirror;
    args.frame = pose.frame;
    args.row = pose.row;

    // The order is rider's shadow, mount's shadow, mount, and then the body below. Someone on a
    // chair casts no shadow.
    if (pose.mount) {
        if (shadows) {
            DrawArgs s = args;
            s.shadow = true;
            s.graphic = pose.body;
            s.action = pose.action;
            s.y = drawY + 10;
            DrawInternal(batcher, s);
            s.graphic = pose.mountGraphic;
            s.action = GetGroupForAnimation(pose.mountGraphic, false);
            s.y = drawY;
            s.item = pose.mount;
            s.isMount = true;
            DrawInternal(batcher, s);
        }
        DrawArgs m = args;
        m.item = pose.mount;
        m.isMount = true;
        m.graphic = pose.mountGraphic;
        m.action = GetGroupForAnimation(pose.mountGraphic, false);
        m.y = drawY;
        DrawInternal(batcher, m);
    } else if (!pose.onChair && shadows) {
        DrawArgs s = args;
        s.shadow = true;
        s.graphic = pose.body;
        s.action = pose.action;
        s.y = drawY;
        DrawInternal(batcher, s);
    }

    // From here args carries the body's place and not the tile's, and the worn items copied from
    // it inherit the rider's or the chair's shift. The anchor fields stay on the tile.
    args.x = pose.bodyX;
    args.y = pose.bodyY;
    world.Services().AddGlow(*this, drawX, pose.bodyY);
    args.graphic = pose.body;
    args.action = pose.action;
    args.mountOffset = pose.mountOffset;
    args.seated = pose.seated;
    // Must come before the layers: for a seated figure this call stores the band lines that the
    // equipment is cut at.
    DrawInternal(batcher, args);

    if (FirstChild) {
        PaperdollOrder::Order layers{};
        const std::int32_t count =
            PaperdollOrder::BuildInWorld(*this, get_IsGargoyle(), pose.direction & 7, layers);
        const bool dead = get_IsDead();
        for (std::int32_t i = 0; i < count && i < PaperdollOrder::LayerCount; ++i) {
            const std::uint8_t layer = layers[std::size_t(i)];
            const Item* item = FindItemByLayer(layer);
            if (!item || (dead && (layer == 11 || layer == 16)))
                continue;
            const StaticTiles& data = item->get_ItemData();
            // A body that is not human shows no worn items, but a light it carries still shines.
            if (!human) {
                if (data.get_IsLight())
                    world.Services().AddLight(*this, const_cast<Item&>(*item), args.x, args.y);
                continue;
            }
            if (IsCovered(layer))
                continue;
            if (data.AnimID != 0) {
                std::uint16_t graphic = data.AnimID;
                if (pose.gargoyle)
                    FixGargoyleEquipments(graphic);
                // The table may swap the graphic for this body; the entry is copied to scratch
                // because its colour is needed later, inside DrawInternal.
                if (const EquipConvData* conversion = textures.GetEquipConversion(pose.body, graphic)) {
                    scratch.conversion = *conversion;
                    graphic = conversion->Graphic;
                }
                DrawArgs e = args;
                e.item = item;
                e.isEquipment = true;
                e.graphic = graphic;
                // Worn items follow the body's action to stay in step with it. A gargoyle off a
                // chair asks for the group by each item's graphic instead.
                e.action = pose.gargoyle && !pose.onChair ? GetGroupForAnimation(graphic, true) : pose.action;
                DrawInternal(batcher, e);
            } else if (data.get_IsLight()) {
                world.Services().AddLight(*this, const_cast<Item&>(*item), args.x, args.y);
            }
            // Without this the conversion's colour could tint the next layer that has no hue of
            // its own.
            scratch.conversion.reset();
        }
    }

    // Until here x and y are the least offsets from the foot point and width and height the
    // greatest. Now x and y become distances and the others full sizes: left -20 and right 24 turn
    // into x = 20, width = 44. CheckMouseSelection relies on this form.
    FrameBounds.x = std::abs(FrameBounds.x);
    FrameBounds.y = std::abs(FrameBounds.y);
    FrameBounds.width += FrameBounds.x;
    FrameBounds.height += FrameBounds.y;
    return true;
}

// Draws one part: finds its frame, places it by its centre, picks the hue, draws it bent or in
// bands and widens FrameBounds. A part with no record, frames or texture is skipped and adds
// nothing to the bounds.
void Mobile::DrawInternal(EldmoorBatcher2D& batcher, const DrawArgs& a) {
    ITextureCaches& textures = world.Services().Textures();
    AnimationGroupsType type{};
    AnimationFlags flags{};
    if (!textures.GetBodyRecord(a.graphic, type, flags))
        return;
    std::uint16_t frameHue = 0;
    bool packed = false;
    const std::vector<ITextureCaches::AnimationFrame> frames = textures.GetAnimationFrames(
        a.graphic, a.action, a.row, frameHue, packed, !a.isEquipment, a.isEquipment, false);
    if (frameHue == 0)
        frameHue = a.overrideHue;
    if (frames.empty())
        return;
    const auto count = std::int32_t(frames.size());
    // A part with fewer frames than the body holds its last one: frame 6 of a 5-frame item shows
    // index 4. The hit test picks the same way.
    const std::int32_t index = std::min<std::int32_t>(a.frame, count - 1) % count;
    const ITextureCaches::AnimationFrame& frame = frames[std::size_t(index)];
    if (!frame.Sprite.Texture)
        return;
    const Platform::Rectangle& source = frame.Sprite.Source;
    // The centre is counted from the right edge when mirrored. A frame 40 wide with CenterX 15
    // starts 15 px left of the anchor, or 25 px when mirrored.
    std::int32_t x = a.x - (a.mirror ? source.width - frame.CenterX : frame.CenterX);
    const std::int32_t y = a.y - (source.height + frame.CenterY);

    // Shadows leave before the bounds and the light below, so they do not widen the clickable area
    // or light a mount's item twice.
    if (a.shadow) {
        world.Services().AddShadow(batcher, *frame.Sprite.Texture, source,
                                   Platform::Vector2{float(x), float(y)}, a.mirror, a.depth, 1.0f);
        return;
    }

    // The hue comes from the first of these that is not 0: the override, the item's or mobile's
    // own hue, the frame's hue, the conversion's colour. An override also skips the partial flags,
    // so it colours the whole frame.
    std::uint16_t hue = a.overrideHue;
    bool partial = false;
    if (hue == 0) {
        hue = a.item ? a.item->Hue : Hue;
        if (hue != 0) {
            partial = a.item && !a.isMount && (hue & 0x8000) != 0;
        } else {
            hue = frameHue;
            if (hue == 0 && scratch.conversion) {
                hue = scratch.conversion->Color;
                partial = (hue & 0x8000) != 0;
            }
        }
        if (a.item && !a.isMount && a.item->get_ItemData().get_IsPartialHue())
            partial = true;
    }
    const Platform::Vector3 hueVector = MobileHue(hue, partial, a.alpha);

    if (a.seated) {
        const Platform::Vector3 cuts = SeatedCuts(scratch, y, source.height, !a.isEquipment);
        const float f1 = cuts.x, f2 = cuts.y, f3 = cuts.z;
        batcher.DrawCharacterSitted(*frame.Sprite.Texture, source, a.mirror,
                                    Platform::Vector2{float(x), float(y)}, Platform::Vector3{f1, f2, f3},
                                    hueVector, a.depth + 1.0f);
    } else {
        // In bands, so that the lower part sorts in front of the tiles below it.
        const std::int32_t band = std::max(1, source.height + frame.CenterY - a.mountOffset);
        const std::int32_t bands = std::max(2, source.height / band + 1);
        std::int32_t done = 0;
        // The figure is drawn lower by the sink depth, while the source rows still start at its
        // top.
        std::int32_t top = y + scratch.waterLine;
        for (std::int32_t i = 0; i < bands && done < source.height; ++i) {
            std::int32_t rows = i == 0 ? std::min(band, source.height) : source.height - done;
            // Cuts what lies under the surface. With the top at 140, a sink of 10 and drawY at
            // 200, a frame 60 high shows 201 - 150 = 51 rows.
            if (scratch.waterLine >= 1)
                rows = std::min(rows, scratch.lowestRow - top);
            if (rows <= 0)
                break;
            const Platform::Rectangle part{source.x, source.y + done, source.width, rows};
            batcher.Draw(*frame.Sprite.Texture, a.mirror ? 1 : 0, Platform::Vector2{float(x), float(top)},
                         hueVector, 0, {}, 1.0f, a.depth + 1.0f + 2.0f * float(i), part);
            done += rows;
            top += rows;
        }
    }

    // Kept from the tile's foot point, 3 px below the anchor, where the player's rectangle and the hit
    // test read them; a rider's offset, a chair's shift and the seated bend are inside.
    const std::int32_t l = x - a.anchorX + (a.seated ? std::min(0, SeatedBendShift(a.mirror)) : 0);
    const std::int32_t r =
        x - a.anchorX + source.width + (a.seated ? std::max(0, SeatedBendShift(a.mirror)) : 0);
    // Taken without the sink depth, which the hit test adds itself.
    const std::int32_t t = y - (a.anchorY + 3);
    FrameBounds.x = std::min(FrameBounds.x, l);
    FrameBounds.y = std::min(FrameBounds.y, t);
    FrameBounds.width = std::max(FrameBounds.width, r);
    FrameBounds.height = std::max(FrameBounds.height, t + source.height);

    if (a.item && a.item->get_ItemData().get_IsLight())
        world.Services().AddLight(*this, const_cast<Item&>(*a.item), a.mirror ? x + source.width : x, y);
}

// Repeats the drawing's choices of frame, place and bend for the pointer's pixel, so a change to
// Draw or DrawInternal has to be made here too. The box of the last drawing is tried first, to
// spare the pixel lookups.
bool Mobile::CheckMouseSelection() {
    // The pointer in the world view's pixels, where the screen positions lie.
    const Platform::Point pointer = SelectedObject::Of(world).TranslatedMousePosition;
    const WorldServices::Point mouse{pointer.x, pointer.y};
    const DrawnPose pose = GetDrawnPose(ScreenPosition.X, ScreenPosition.Y);
    // Sunk in water: nothing under the surface, and the figure drawn lower by the sink.
    std::int32_t sunk = 0;
    if (const std::int32_t sink = Whole(Swim.sink); sink > 0) {
        if (mouse.Y > pose.y)
            return false;
        sunk = sink;
    }
    // The bounds are kept from the tile's foot point, 3 px below the anchor.
    const std::int32_t boxX = pose.x - FrameBounds.x;
    const std::int32_t boxY = pose.y + 3 + sunk - FrameBounds.y;
    if (mouse.X < boxX || mouse.X >= boxX + FrameBounds.width || mouse.Y < boxY ||
        mouse.Y >= boxY + FrameBounds.height)
        return false;

    ITextureCaches& textures = world.Services().Textures();
    // Filled by the body's call to hit and read by the calls for equipment, as scratch is while
    // drawing.
    Scratch lines;
    const auto hit = [&](std::uint16_t graphic, std::uint8_t group, std::int32_t anchorX,
                         std::int32_t anchorY, bool equipment, bool seated) {
        std::uint16_t hue = 0;
        bool packed = false;
        const auto frames =
            textures.GetAnimationFrames(graphic, group, pose.row, hue, packed, !equipment, equipment, false);
        if (frames.empty())
            return false;
        // The frame the drawing shows.
        const auto count = std::int32_t(frames.size());
        const auto index = std::uint16_t(std::min<std::int32_t>(pose.frame, count - 1) % count);
        const ITextureCaches::AnimationFrame& frame = frames[index];
        if (!frame.Sprite.Texture)
            return false;
        const Platform::Rectangle& source = frame.Sprite.Source;
        // A mirrored frame is drawn with its right edge at the anchor plus its centre.
        const std::int32_t left = anchorX - (pose.mirror ? source.width - frame.CenterX : frame.CenterX);
        const std::int32_t top = anchorY - (source.height + frame.CenterY);
        std::int32_t px = mouse.X - left;
        std::int32_t py = mouse.Y - top;
        if (seated) {
            const Platform::Vector3 cuts = SeatedCuts(lines, top, source.height, !equipment);
            if (!SeatedBendPixel(px, py, source.width, source.height, pose.mirror, cuts.x, cuts.y, cuts.z, px,
                                 py))
                return false;
        } else if (pose.mirror) {
            // The picture's left column shows the frame's right one: at width 40, px 0 reads
            // column 39. The bent case has already turned its column round in SeatedBendPixel.
            px = source.width - 1 - px;
        }
        // The lookup goes by the converted body and group, so copies are changed here and the
        // caller's values stay as they were.
        std::uint16_t key = graphic;
        textures.ConvertBodyIfNeeded(key, false);
        std::uint8_t pickGroup = group;
        if (packed)
            textures.ReplaceEopGroup(key, pickGroup);
        return textures.PickAnimation(key, index, pickGroup, pose.row, packed, px, py);
    };

    if (pose.mount && hit(pose.mountGraphic, GetGroupForAnimation(pose.mountGraphic, false), pose.x,
                          pose.y + sunk, false, false))
        return true;
    const std::int32_t bodyY = pose.bodyY + sunk;
    // The body first: it sets the seated bend's band lines that the equipment is cut at.
    const bool onBody = hit(pose.body, pose.action, pose.bodyX, bodyY, false, pose.seated);
    if (onBody)
        return true;
    if (!get_IsHuman() || !FirstChild)
        return false;
    const bool dead = get_IsDead();
    // The layers need no paperdoll order here, since a hit on any of them selects the same mobile.
    for (std::uint8_t layer = 1; layer < 25; ++layer) {
        const Item* item = FindItemByLayer(layer);
        if (!item || (dead && (layer == 11 || layer == 16)) || IsCovered(layer))
            continue;
        const std::uint16_t graphic = GetAnimationInfo(*item, pose.gargoyle);
        if (graphic == 0xFFFF)
            continue;
        const std::uint8_t group =
            pose.gargoyle && !pose.onChair ? GetGroupForAnimation(graphic, true) : pose.action;
        if (hit(graphic, group, pose.bodyX, bodyY, true, pose.seated))
            return true;
    }
    return false;
}

Platform::Point Mobile::FigureFoot() const {
    const Platform::Point foot = DrawnFoot();
    return {foot.x + pose_.labelShiftX, foot.y + pose_.labelShiftY};
}

Platform::Point Mobile::HeadOver(std::int32_t height, std::int32_t centerY) const {
    const Platform::Point foot = FigureFoot();
    // A rider's frame holds the mount's height; a flying gargoyle rises a further tile's height.
    std::int32_t lift = 0;
    if (get_IsGargoyle() && get_IsFlying())
        lift = -44;
    else if (get_IsMounted())
        lift = -22;
    // For a foot at 300, a frame 60 high with centre 4 and a mounted figure, the head is at 300 -
    // 22 - 64 = 214. The sum is made in 64 bits and clamped at the end.
    const std::int64_t top = std::int64_t(foot.y) + lift - (std::int64_t(height) + centerY);
    return {foot.x, SaturatingConvert::ClampToInt32(top)};
}

Platform::Point Mobile::FigureHead() const {
    // Uses the label measures, which off a chair come from one fixed row; DrawnHead follows the
    // frame on screen instead.
    return HeadOver(pose_.labelHeight, pose_.labelCenterY);
}

Platform::Point Mobile::DrawnHead() const {
    return HeadOver(pose_.drawnHeight, pose_.drawnCenterY);
}

void Mobile::UpdateTextCoordsV() {
    if (!TextContainer)
        return;
    const Profile* profile = ProfileManager::Current.get();
    const OverheadLayout::Plate plate{ObjectHandlesStatus == 3, profile && profile->NameOverheadShowHpBar};
    // Speech rises over the hit percentage where the health lines draw it.
    std::int32_t hitText = 0;
    // Room is kept only when the percentage shows: mode 0 shows it at any health, a mode above 0
    // once Hits differs from HitsMax. Otherwise hitText stays 0 and speech sits lower.
    if (profile && profile->ShowMobilesHP && get_HitsTexture() && profile->MobileHPType != 1 &&
        (profile->MobileHPShowWhen == 0 || (profile->MobileHPShowWhen > 0 && Hits != HitsMax)) &&
        world.HitPercentTexts)
        hitText = world.HitPercentTexts->HeightOf(*this);
    const Platform::Point at =
        OverheadLayout::Speech(world.Services().GetWorldView(), FigureHead(), plate, hitText);
    StackTexts(at.x, at.y);
}
