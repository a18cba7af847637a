// QuestArrowGump: the quest arrow.
#include "gumps/QuestArrowGump.h"

#include <algorithm>

#include "config/ProfileManager.h"
#include "core/SaturatingConvert.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "network/NetClientExtExtended.h"
#include "platform/Matrix.h"
#include "render/Camera.h"
#include "ui/GameCursor.h"
#include "ui/controls/GumpPic.h"

using Game::UI::Controls::GumpPic;

QuestArrowGump::QuestArrowGump(::World& world, std::uint32_t serial, std::int32_t targetX, std::int32_t targetY,
                               CameraSource camera)
    : Gump(world, serial, serial), TargetX(targetX), TargetY(targetY), camera_(std::move(camera)) {
    CanMove = false;
    CanCloseWithRightClick = false;
    AcceptsMouse = true;
    WantsUpdateSize = false;
}

Platform::Point QuestArrowGump::Anchor(std::int32_t d, std::int32_t x, std::int32_t y, std::int32_t w,
                                       std::int32_t h) {
    switch (d) {
    case 0:
        return {x - w, y};
    case 1:
        return {x - w, y - h / 2};
    case 2:
        return {x - w, y - h};
    case 3:
        return {x - w / 2, y - h};
    case 4:
        return {x, y - h};
    case 5:
        return {x + w / 2, y - h / 2};
    case 6:
        return {x, y};
    default:
        return {x - w / 2, y + h / 2};
    }
}

void QuestArrowGump::Update() {
    Gump::Update();
    if (!World.get_InGame()) {
        Dispose();
        return;
    }
    Camera* camera = camera_ ? camera_() : nullptr;
    if (get_IsDisposed() || !ProfileManager::Current || !camera)
        return;
    const PlayerMobile& player = *World.Player;
    const std::int32_t d = GameCursor::GetMouseDirection(player.X, player.Y, TargetX, TargetY, 0);
    if (d != lastDirection_ || !arrow_) {
        lastDirection_ = d;
        const auto art = std::uint16_t(FirstArt + (d + 1) % 8);
        if (!arrow_) {
            arrow_ = std::make_shared<GumpPic>(0, 0, art, 0);
            Add(arrow_);
        } else {
            arrow_->set_Graphic(art);
        }
        Width = arrow_->Width;
        Height = arrow_->Height;
    }
    const std::int32_t dx = std::int32_t(player.X) - TargetX;
    const std::int32_t dy = std::int32_t(player.Y) - TargetY;
    const std::int32_t w = Width;
    const std::int32_t h = Height;
    const std::int32_t baseX = camera->Bounds.width / 2 - (dx - dy) * 22 - SaturatingConvert::ToInt32(player.Offset.x);
    const std::int32_t baseY = camera->Bounds.height / 2 - (dx + dy) * 22 -
                               SaturatingConvert::ToInt32(player.Offset.y - player.Offset.z) +
                               std::int32_t(std::int8_t(player.Z)) * 4;
    const Platform::Point at = Anchor(d, baseX, baseY, w, h);
    camera->UpdateMatrices();
    const Platform::Matrix& m = camera->ViewMatrix();
    const Platform::Viewport view = camera->GetViewport();
    std::int32_t sx = SaturatingConvert::ToInt32(float(at.x) * m.m11 + float(at.y) * m.m21 + m.m41) + view.x;
    std::int32_t sy = SaturatingConvert::ToInt32(float(at.x) * m.m12 + float(at.y) * m.m22 + m.m42) + view.y;
    sx = sx < view.x ? view.x : std::min(sx, view.x + view.width - w);
    sy = sy < view.y ? view.y : std::min(sy, view.y + view.height - h);
    X = sx;
    Y = sy;

    const std::uint32_t now = World.Services().Now();
    if (now > nextBlink_) {
        nextBlink_ = now + 1000;
        blink_ = !blink_;
    }
    arrow_->Hue = blink_ ? 0 : BlinkHue;
}

void QuestArrowGump::OnMouseUp(std::int32_t, std::int32_t, MouseButtonType button) {
    if (button == MouseButtonType::Left)
        NetClientExt::Send_ClickQuestArrow(World.Net(), false);
    else if (button == MouseButtonType::Right)
        NetClientExt::Send_ClickQuestArrow(World.Net(), true);
}

bool QuestArrowGump::Contains(std::int32_t x, std::int32_t y) {
    return !arrow_ || arrow_->Contains(x, y);
}
