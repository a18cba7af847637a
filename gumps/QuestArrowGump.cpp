// QuestArrowGump: the quest arrow.
#include "gumps/QuestArrowGump.h"

#include <algorithm>

#include "config/ProfileManager.h"
#include "core/SaturatingConvert.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "game/WorldServices.h"
#include "network/NetClientExtExtended.h"
#include "render/Camera.h"
#include "ui/GameCursor.h"
#include "ui/controls/GumpPic.h"

using Game::UI::Controls::GumpPic;

// Keeps an arrow picture pointing from the player towards a fixed map target and holds it inside
// the game view. Update does the work in order: it picks the art for the current direction, works
// out where the target tile would be drawn, projects that point through the camera, clamps it to
// the view and sets the blink hue. The picture exists only after the first Update that finds a
// game, a profile and a camera. Clicks change nothing here; they are just sent to the server.
QuestArrowGump::QuestArrowGump(::World& world, std::uint32_t serial, std::int32_t targetX, std::int32_t targetY,
                               CameraSource camera)
    : Gump(world, serial, serial), TargetX(targetX), TargetY(targetY), camera_(std::move(camera)) {
    CanMove = false;
    CanCloseWithRightClick = false;
    AcceptsMouse = true;
    WantsUpdateSize = false;
}

// Shifts the base point by whole or half picture sizes, depending on the direction. For d = 3, a
// 40 by 40 picture and base (100, 100) the result is (80, 60). Direction 7 takes the default
// branch, as does a value outside 0 to 7.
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
    // Without a profile or a camera the arrow keeps its last position and hue.
    if (get_IsDisposed() || !ProfileManager::Current || !camera)
        return;
    const PlayerMobile& player = *World.Player;
    const std::int32_t d = GameCursor::GetMouseDirection(player.X, player.Y, TargetX, TargetY, 0);
    // The art is touched only when the direction changes; the null test builds the picture on the
    // first pass.
    if (d != lastDirection_ || !arrow_) {
        lastDirection_ = d;
        // The art numbers run one step ahead of the directions: 0 gives 4501, 6 gives 4507 and 7
        // wraps round to 4500.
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
    // The target tile's foot at height 0, as the ground there is drawn: the player's tile moved by
    // the tiles between them.
    const std::int64_t dx = std::int64_t(player.X) - TargetX;
    // Both differences are widened to 64 bits before subtracting, so a distant target cannot
    // overflow them.
    const std::int64_t dy = std::int64_t(player.Y) - TargetY;
    const std::int32_t w = Width;
    const std::int32_t h = Height;
    const Platform::Point foot = player.TileFoot();
    // One tile moves the point 22 pixels on both screen axes. A target 3 tiles further along X has
    // dx = -3, which adds 66 to x and to y.
    const std::int32_t baseX = SaturatingConvert::ClampToInt32(foot.x - (dx - dy) * 22);
    // Adding Z * 4 takes the player's own height out again. The cast reads Z as signed, so -5
    // subtracts 20.
    const std::int32_t baseY =
        SaturatingConvert::ClampToInt32(foot.y - (dx + dy) * 22 + std::int64_t(std::int8_t(player.Z)) * 4);
    const Platform::Point at = Anchor(d, baseX, baseY, w, h);
    // The matrices must be refreshed before ViewMatrix is read below, or the projection could use
    // an older camera state.
    camera->UpdateMatrices();
    const IWorldView::WorldView view = IWorldView::WorldView::Of(camera->ViewMatrix(), camera->Bounds);
    const Platform::Point placed = view.ProjectToWindow(at.x, at.y);
    std::int32_t sx = placed.x;
    std::int32_t sy = placed.y;
    // With a view starting at 100, 800 wide, and a 40 wide arrow, 20 becomes 100 and 950 becomes
    // 860.
    sx = sx < view.X ? view.X : std::min(sx, view.X + view.Width - w);
    sy = sy < view.Y ? view.Y : std::min(sy, view.Y + view.Height - h);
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

// Until the picture exists every point counts as inside; afterwards the picture decides.
bool QuestArrowGump::Contains(std::int32_t x, std::int32_t y) {
    return !arrow_ || arrow_->Contains(x, y);
}
