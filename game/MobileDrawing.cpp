// Mobile: drawing with shadow, mount, seated pose, body and equipment in paperdoll order; the hue
// of every frame, the hit test and the placing of the overhead texts.
#include "game/Mobile.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "base/maps/StaticTiles.h"
#include "config/ProfileManager.h"
#include "core/SaturatingConvert.h"
#include "game/ITextureCaches.h"
#include "game/Item.h"
#include "game/Mounts.h"
#include "game/Notoriety.h"
#include "game/PaperdollOrder.h"
#include "game/PlayerMobile.h"
#include "game/SelectedObject.h"
#include "game/TextContainer.h"
#include "game/TextObject.h"
#include "game/World.h"
#include "game/managers/AuraManager.h"
#include "game/managers/HealthLinesManager.h"
#include "game/managers/PartyManager.h"
#include "game/managers/TargetManager.h"
#include "render/EldmoorBatcher2D.h"

namespace {

constexpr std::uint32_t Version7 = 0x07000000;
constexpr std::uint16_t BoatHelm = 16022;

// What one Draw call carries from layer to layer; one for the program.
struct Scratch {
    std::optional<EquipConvData> conversion;
    // The seated pose's band lines and the body frame's height.
    std::int32_t line1 = 0, line2 = 0, line3 = 0, height = 0;
    // The sink depth in water and the lowest visible row.
    std::int32_t waterLine = 0;
    std::int32_t lowestRow = 0;
};
Scratch scratch;

std::int32_t Whole(float value) {
    return SaturatingConvert::ToInt32(value);
}

// The hue vector of a mobile's frame: mode 7 for a raw hue, else the partial or whole hue.
Platform::Vector3 MobileHue(std::uint16_t hue, bool partial, float alpha) {
    if (hue & 0x4000)
        return {float(hue), 7, alpha};
    hue &= 0x7FFF;
    if (hue == 0)
        return {0, 0, alpha};
    return {float(hue - 1), partial ? 2.0f : 1.0f, alpha};
}

bool IsGargoyleBody(std::uint16_t graphic) {
    return graphic == 666 || graphic == 667 || graphic == 694 || graphic == 695;
}

} // namespace

struct Mobile::DrawArgs {
    const Item* item = nullptr;
    std::int32_t x = 0;
    std::int32_t y = 0;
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

void Mobile::UpdateMirror(std::uint8_t direction) {
    direction &= 7;
    if (direction <= 2)
        IsFlipped = true;
    else if (direction >= 4 && direction <= 6)
        IsFlipped = false;
}

std::uint16_t Mobile::OverrideHue() const {
    const Profile* profile = ProfileManager::Current.get();
    if (!profile)
        return get_IsHidden() ? 910 : 0;
    const NotorietyHues hues = Notoriety::ProfileHues(profile);
    const std::uint16_t notoriety = Notoriety::GetHue(NotorietyFlag(Notoriety), hues);
    std::uint16_t hue = 0;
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
        hue = get_IsHuman() ? 0 : 902;
    } else {
        if (profile->HighlightMobilesByPoisoned && get_IsPoisoned())
            hue = profile->PoisonHue;
        if (profile->HighlightMobilesByParalize && (Flags & FrozenFlag) && Notoriety != 7)
            hue = profile->ParalyzedHue;
        if (profile->HighlightMobilesByInvul && Notoriety != 7 && (Flags & YellowBarFlag))
            hue = profile->InvulnerableHue;
    }
    if (!IsPlayer() && world.TargetManager) {
        const TargetManager& target = *world.TargetManager;
        if (target.LastAttack == Serial ||
            (target.IsTargeting && SelectedObject::Of(world).MouseOverObject == this))
            hue = notoriety;
    }
    return hue;
}

bool Mobile::Draw(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, float depth) {
    if (IsDestroyed || !AllowedToDraw)
        return false;
    scratch = {};
    const std::int32_t lastWidth = FrameBounds.width;
    const std::int32_t lastHeight = FrameBounds.height;
    FrameBounds = {};

    const std::int32_t drawX = x + Whole(Offset.x) + 22;
    std::int32_t drawY = y - 3 + Whole(Offset.y - Offset.z) + 22;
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

    std::uint8_t direction = 0;
    ProcessSteps(direction, false);
    UpdateMirror(direction);
    std::uint8_t row = RowOf(direction);
    const std::uint16_t body = MapBody(Graphic);
    std::uint8_t action = GetGroupForAnimation(body, true);
    std::uint8_t frame = FrameIndex;
    const bool human = get_IsHuman();
    const bool gargoyle = IsGargoyleBody(Graphic) && world.Services().ClientVersion() >= Version7;
    ITextureCaches& textures = world.Services().Textures();

    DrawArgs args;
    args.x = drawX;
    args.alpha = alpha;
    args.depth = depth;
    args.overrideHue = overrideHue;

    std::int32_t mountOffset = 0;
    bool seated = false;
    bool onChair = false;
    const Item* mount = human ? FindItemByLayer(Item::MountLayer) : nullptr;
    AnimationGroupsType type{};
    AnimationFlags flags{};
    const std::uint16_t mountGraphic = mount ? mount->GetGraphicForAnimation() : 0xFFFF;
    SittingInfoData seat;
    if (mount && mount->Graphic != BoatHelm && mountGraphic != 0xFFFF &&
        textures.GetBodyRecord(mountGraphic, type, flags)) {
        if (const std::optional<MountInfo> info = Mounts::TryGet(mount->Graphic))
            mountOffset = info->RiderOffsetY;
        DrawArgs m = args;
        m.mirror = IsFlipped;
        m.frame = frame;
        m.row = row;
        if (shadows) {
            DrawArgs s = m;
            s.shadow = true;
            s.graphic = body;
            s.action = action;
            s.y = drawY + 10;
            DrawInternal(batcher, s);
            s.graphic = mountGraphic;
            s.action = GetGroupForAnimation(mountGraphic, false);
            s.y = drawY;
            s.item = mount;
            s.isMount = true;
            DrawInternal(batcher, s);
        }
        m.item = mount;
        m.isMount = true;
        m.graphic = mountGraphic;
        m.action = GetGroupForAnimation(mountGraphic, false);
        m.y = drawY;
        DrawInternal(batcher, m);
        drawY += mountOffset;
    } else if (TryGetSittingInfo(seat)) {
        onChair = true;
        action = 4;
        frame = 0;
        const auto allowed = [](std::int8_t s) { return std::uint8_t(s) != 0xFF; };
        std::uint8_t facing = direction & 7;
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
        switch (facing) {
        case 0:
            IsFlipped = true, row = 3;
            break;
        case 2:
            IsFlipped = true, row = 1;
            break;
        case 4:
            IsFlipped = false, row = 1;
            break;
        case 6:
            IsFlipped = false, row = 3;
            break;
        default:
            break;
        }
        std::int32_t sx = drawX;
        if (!IsFlipped && row == 3)
            sx -= 3, drawY += seat.OffsetY2 + 23;
        else if (!IsFlipped)
            sx -= 9, drawY += seat.OffsetY1 + 10;
        else if (row == 3)
            sx += 4, drawY += seat.OffsetY2 + 25;
        else
            drawY += seat.OffsetY1 + 9;
        drawY += 4;
        args.x = sx;
        if (row == 3) {
            action = 25;
            if (gargoyle) {
                action = 42;
                drawY -= 26;
            }
        } else if (gargoyle) {
            action = 42;
        } else {
            seated = true;
        }
    } else if (shadows) {
        DrawArgs s = args;
        s.mirror = IsFlipped;
        s.shadow = true;
        s.graphic = body;
        s.action = action;
        s.row = row;
        s.frame = frame;
        s.y = drawY;
        DrawInternal(batcher, s);
    }

    args.y = drawY;
    args.mirror = IsFlipped;
    world.Services().AddGlow(*this, drawX, drawY);
    args.frame = frame;
    args.row = row;
    args.graphic = body;
    args.action = action;
    args.mountOffset = mountOffset;
    args.seated = seated;
    DrawInternal(batcher, args);

    if (FirstChild) {
        PaperdollOrder::Order layers{};
        const std::int32_t count =
            PaperdollOrder::BuildInWorld(*this, get_IsGargoyle(), direction & 7, layers);
        const bool dead = get_IsDead();
        for (std::int32_t i = 0; i < count && i < PaperdollOrder::LayerCount; ++i) {
            const std::uint8_t layer = layers[std::size_t(i)];
            const Item* item = FindItemByLayer(layer);
            if (!item || (dead && (layer == 11 || layer == 16)))
                continue;
            const StaticTiles& data = item->get_ItemData();
            if (!human) {
                if (data.get_IsLight())
                    world.Services().AddLight(*this, const_cast<Item&>(*item), args.x, args.y);
                continue;
            }
            if (IsCovered(layer))
                continue;
            if (data.AnimID != 0) {
                std::uint16_t graphic = data.AnimID;
                if (gargoyle)
                    FixGargoyleEquipments(graphic);
                if (const EquipConvData* conversion = textures.GetEquipConversion(body, graphic)) {
                    scratch.conversion = *conversion;
                    graphic = conversion->Graphic;
                }
                DrawArgs e = args;
                e.item = item;
                e.isEquipment = true;
                e.graphic = graphic;
                e.action = gargoyle && !onChair ? GetGroupForAnimation(graphic, true) : action;
                DrawInternal(batcher, e);
            } else if (data.get_IsLight()) {
                world.Services().AddLight(*this, const_cast<Item&>(*item), args.x, args.y);
            }
            scratch.conversion.reset();
        }
    }

    FrameBounds.x = std::abs(FrameBounds.x);
    FrameBounds.y = std::abs(FrameBounds.y);
    FrameBounds.width += FrameBounds.x;
    FrameBounds.height += FrameBounds.y;
    return true;
}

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
    const std::int32_t index = std::min<std::int32_t>(a.frame, count - 1) % count;
    const ITextureCaches::AnimationFrame& frame = frames[std::size_t(index)];
    if (!frame.Sprite.Texture)
        return;
    const Platform::Rectangle& source = frame.Sprite.Source;
    std::int32_t x = a.x - (a.mirror ? source.width - frame.CenterX : frame.CenterX);
    const std::int32_t y = a.y - (source.height + frame.CenterY);

    if (a.shadow) {
        world.Services().AddShadow(batcher, *frame.Sprite.Texture, source,
                                   Platform::Vector2{float(x), float(y)}, a.mirror, a.depth, 1.0f);
        return;
    }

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
        // The body sets the band lines; each equipment frame is cut at them.
        float f1 = 0.35f, f2 = 0.6f, f3 = 0.94f;
        if (!a.isEquipment) {
            const std::int32_t h = source.height == 0 ? 61 : source.height;
            scratch.height = h;
            scratch.line1 = y + Whole(float(h) * 0.35f);
            scratch.line2 = y + Whole(float(h) * 0.6f);
            scratch.line3 = y + Whole(float(h) * 0.94f);
        } else {
            const auto h = float(source.height == 0 ? 1 : source.height);
            const std::int32_t bottom = y + source.height;
            f1 = scratch.line1 <= y ? 0 : scratch.line1 >= bottom ? 1 : float(scratch.line1 - y) / h;
            if (scratch.line1 >= bottom || scratch.line2 <= y)
                f2 = 0;
            else if (scratch.line1 <= y && scratch.line2 >= bottom)
                f2 = 1;
            else
                f2 = float(std::min(scratch.line2, bottom) - std::max(scratch.line1, y)) / h + f1;
            if (scratch.line2 >= bottom)
                f3 = 0;
            else if (scratch.line2 <= y)
                f3 = 1;
            else
                f3 = float(bottom - scratch.line2) / h + f2;
            f1 = std::max(0.0f, f1), f2 = std::max(0.0f, f2), f3 = std::max(0.0f, f3);
        }
        batcher.DrawCharacterSitted(*frame.Sprite.Texture, source, a.mirror,
                                    Platform::Vector2{float(x), float(y)}, Platform::Vector3{f1, f2, f3},
                                    hueVector, a.depth + 1.0f);
    } else {
        // In bands, so that the lower part sorts in front of the tiles below it.
        const std::int32_t band = std::max(1, source.height + frame.CenterY - a.mountOffset);
        const std::int32_t bands = std::max(2, source.height / band + 1);
        std::int32_t done = 0;
        std::int32_t top = y + scratch.waterLine;
        for (std::int32_t i = 0; i < bands && done < source.height; ++i) {
            std::int32_t rows = i == 0 ? std::min(band, source.height) : source.height - done;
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

    const std::int32_t l = a.mirror ? frame.CenterX - source.width : -frame.CenterX;
    const std::int32_t t = -(source.height + frame.CenterY + 3);
    FrameBounds.x = std::min(FrameBounds.x, l);
    FrameBounds.y = std::min(FrameBounds.y, t);
    FrameBounds.width = std::max(FrameBounds.width, l + source.width);
    FrameBounds.height = std::max(FrameBounds.height, t + source.height);

    if (a.item && a.item->get_ItemData().get_IsLight())
        world.Services().AddLight(*this, const_cast<Item&>(*a.item), a.mirror ? x + source.width : x, y);
}

bool Mobile::CheckMouseSelection() {
    // The pointer in the world view's pixels, where the screen positions lie.
    const Platform::Point pointer = SelectedObject::Of(world).TranslatedMousePosition;
    const WorldServices::Point mouse{pointer.x, pointer.y};
    const std::int32_t x = ScreenPosition.X + Whole(Offset.x) + 22;
    std::int32_t y = ScreenPosition.Y + Whole(Offset.y - Offset.z) + 19;
    // Sunk in water: nothing under the surface, and the figure drawn lower by the sink.
    if (const std::int32_t sink = Whole(Swim.sink); sink > 0) {
        if (mouse.Y > y)
            return false;
        y += sink;
    }
    if (mouse.X < x - FrameBounds.x || mouse.X >= x - FrameBounds.x + FrameBounds.width ||
        mouse.Y < y - FrameBounds.y || mouse.Y >= y - FrameBounds.y + FrameBounds.height)
        return false;

    ITextureCaches& textures = world.Services().Textures();
    std::uint8_t direction = 0;
    ProcessSteps(direction, false);
    UpdateMirror(direction);
    const std::uint8_t row = RowOf(direction);
    const std::uint16_t body = MapBody(Graphic);
    const std::uint8_t action = GetGroupForAnimation(body, true);
    const bool mirror = IsFlipped;

    const auto hit = [&](std::uint16_t graphic, std::uint8_t group, std::int32_t anchorY, bool equipment) {
        std::uint16_t hue = 0;
        bool packed = false;
        const auto frames =
            textures.GetAnimationFrames(graphic, group, row, hue, packed, !equipment, equipment, false);
        if (frames.empty())
            return false;
        // The frame the drawing shows.
        const auto count = std::int32_t(frames.size());
        const auto index = std::uint16_t(std::min<std::int32_t>(FrameIndex, count - 1) % count);
        const ITextureCaches::AnimationFrame& frame = frames[index];
        if (!frame.Sprite.Texture)
            return false;
        const Platform::Rectangle& source = frame.Sprite.Source;
        // A mirrored frame is drawn with its right edge at the anchor plus its centre.
        const std::int32_t left = x - (mirror ? source.width - frame.CenterX : frame.CenterX);
        std::int32_t px = mouse.X - left;
        if (mirror)
            px = source.width - 1 - px;
        const std::int32_t py = mouse.Y - anchorY + source.height + frame.CenterY;
        std::uint16_t key = graphic;
        textures.ConvertBodyIfNeeded(key, false);
        if (packed)
            textures.ReplaceEopGroup(key, group);
        return textures.PickAnimation(key, index, group, row, packed, px, py);
    };

    const bool human = get_IsHuman();
    if (human) {
        const Item* mount = FindItemByLayer(Item::MountLayer);
        if (mount && mount->Graphic != BoatHelm && mount->GetGraphicForAnimation() != 0xFFFF) {
            const std::uint16_t mountGraphic = mount->GetGraphicForAnimation();
            if (hit(mountGraphic, GetGroupForAnimation(mountGraphic, false), y, false))
                return true;
            if (const std::optional<MountInfo> info = Mounts::TryGet(mount->Graphic))
                y += info->RiderOffsetY;
        }
    }
    if (hit(body, action, y, false))
        return true;
    if (!human || !FirstChild)
        return false;
    const bool dead = get_IsDead();
    const bool gargoyle = IsGargoyleBody(Graphic) && world.Services().ClientVersion() >= Version7;
    for (std::uint8_t layer = 1; layer < 25; ++layer) {
        const Item* item = FindItemByLayer(layer);
        if (!item || (dead && (layer == 11 || layer == 16)) || IsCovered(layer))
            continue;
        const std::uint16_t graphic = GetAnimationInfo(*item, gargoyle);
        if (graphic != 0xFFFF && hit(graphic, action, y, true))
            return true;
    }
    return false;
}

Mobile::FrameSize Mobile::TextAnchorFrame() {
    // The current frame facing north, or the usual size when there is none.
    FrameSize size{get_IsMounted() ? 100 : 60, 0};
    std::uint16_t hue = 0;
    bool packed = false;
    const std::uint16_t body = MapBody(Graphic);
    const auto frames = world.Services().Textures().GetAnimationFrames(
        body, GetGroupForAnimation(body, true), RowOf(0), hue, packed, true, false, false);
    if (!frames.empty()) {
        const auto& frame = frames[FrameIndex % frames.size()];
        size = {frame.Sprite.Source.height, frame.CenterY};
    }
    return size;
}

void Mobile::UpdateTextCoordsV() {
    if (!TextContainer)
        return;
    const Profile* profile = ProfileManager::Current.get();
    const bool mounted = get_IsMounted();
    std::int64_t x = std::int64_t(ScreenPosition.X) + Whole(Offset.x) + 22;
    std::int64_t y = ScreenPosition.Y;
    if (get_IsGargoyle() && get_IsFlying())
        y -= 22;
    else if (!mounted)
        y += 22;

    const FrameSize frame = TextAnchorFrame();
    y += Whole(Offset.y - Offset.z) - (frame.Height + frame.CenterY + 8);

    const WorldServices::WorldView view = world.Services().GetWorldView();
    const float fx = float(x), fy = float(y);
    const std::int32_t wx = Whole(fx * view.M11 + fy * view.M21 + view.M41 + float(view.X));
    std::int32_t wy = Whole(fx * view.M12 + fy * view.M22 + view.M42 + float(view.Y));
    if (ObjectHandlesStatus == 3)
        wy -= profile && profile->NameOverheadShowHpBar ? 22 : 18;
    // Speech rises over the hit percentage where the health lines draw it.
    HealthLinesManager* lines = world.HealthLinesManager.get();
    if (lines && lines->get_IsEnabled() && get_HitsTexture() && profile->MobileHPType != 1 &&
        (profile->MobileHPShowWhen == 0 || (profile->MobileHPShowWhen > 0 && Hits != HitsMax)))
        wy -= lines->HitTextHeight(*this);

    StackTexts(wx, wy);
}
