// StatusGumpBase: the status window's factory, finder, locks, targeting and health-bar swap.
#include "gumps/StatusGumpBase.h"

#include <cstdlib>

#include "base/text/InvariantNumber.h"
#include "config/FrameClock.h"
#include "config/ProfileManager.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "game/WorldServices.h"
#include "game/managers/TargetManager.h"
#include "gumps/StatusGumpModern.h"
#include "gumps/StatusGumpOld.h"
#include "network/NetClientExtMenus.h"
#include "ui/Mouse.h"
#include "ui/UIManager.h"
#include "ui/controls/GumpPic.h"

namespace Game::UI::Gumps {

namespace {

// Without a loaded profile this answers false, so the window and the player's health bar may then
// stand side by side.
bool Exclusive() {
    const Profile* profile = CurrentProfile();
    return profile && profile->StatusGumpBarMutuallyExclusive;
}

bool OldLayoutAsked() {
    const Profile* profile = CurrentProfile();
    return profile && profile->UseOldStatusGump;
}

} // namespace

std::shared_ptr<StatusGumpBase> StatusGumpBase::AddStatusGump(::World& world, std::int32_t x, std::int32_t y,
                                                              std::shared_ptr<IStatusParts> parts) {
    std::shared_ptr<StatusGumpBase> window;
    // Either condition is enough, so the profile can ask for the standard layout on a newer client
    // but cannot force the modern one on an older client. The version comparison includes
    // OldLayoutVersion itself.
    if (world.Services().ClientVersion() <= OldLayoutVersion || OldLayoutAsked())
        window = StatusGumpOld::Create(world, std::move(parts));
    else
        window = StatusGumpModern::Create(world, std::move(parts));
    window->X = x;
    window->Y = y;
    return window;
}

std::shared_ptr<StatusGumpBase> StatusGumpBase::GetStatusGump(const UIManager& windows) {
    std::shared_ptr<StatusGumpBase> found;
    if (OldLayoutAsked())
        found = windows.GetGump<StatusGumpOld>(0u);
    else
        found = windows.GetGump<StatusGumpModern>(0u);
    return found;
}

std::u16string StatusGumpBase::Decimal(std::int64_t n) {
    return InvariantNumber::ToString(n);
}

std::uint16_t StatusGumpBase::GetStatLockGraphic(std::uint8_t state) {
    switch (state) {
    case 0:
        return 2436;
    case 1:
        return 2438;
    case 2:
        return 2092;
    default:
        return 0xFFFF;
    }
}

StatusGumpBase::StatusGumpBase(::World& world, std::shared_ptr<IStatusParts> parts)
    : Gump(world, 0, 0), parts_(std::move(parts)) {
    // One half of the exclusion: opening this window closes the bar, while OpenHealthBar opens the
    // bar and disposes the window.
    if (Exclusive() && parts_)
        parts_->ClosePlayerHealthBar(World);
    CanMove = true;
    CanCloseWithRightClick = true;
    AcceptsMouse = true;
    AcceptsKeyboard = false;
}

// The result tells the caller whether the click was used up: OnMouseUp goes on to its health bar
// check only after false.
bool StatusGumpBase::TargetPlayer() {
    if (!World.TargetManager || !World.TargetManager->IsTargeting || !World.Player)
        return false;
    World.TargetManager->Target(World.Player->Serial);
    // The press must not count toward a double click.
    Mouse::Current().LastLeftButtonClickTime = 0;
    return true;
}

void StatusGumpBase::OnMouseDown(std::int32_t, std::int32_t, MouseButtonType button) {
    if (button == MouseButtonType::Left)
        TargetPlayer();
}

void StatusGumpBase::OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) {
    if (button != MouseButtonType::Left || TargetPlayer())
        return;
    const Platform::Point drag = Mouse::Current().get_LDragOffset();
    // While AreaX and AreaY hold NoArea (1073741823), no coordinate on a screen passes, so a
    // layout has to set both to make its corner clickable.
    const bool inArea = x >= AreaX && x <= Width + 16 && y >= AreaY && y <= Height + 16;
    // Only a click counts, not the end of a drag: an offset of (4, -4) still opens the bar, one of
    // (5, 0) does not.
    if (inArea && std::abs(drag.x) < 5 && std::abs(drag.y) < 5)
        OpenHealthBar();
}

void StatusGumpBase::OpenHealthBar() {
    if (parts_) {
        // An earlier bar is closed first so that a second one does not join it. The new bar takes
        // the window's position, which is read before the window may be disposed below.
        parts_->ClosePlayerHealthBar(World);
        parts_->OpenPlayerHealthBar(World, get_ParentX() + X, get_ParentY() + Y);
    }
    if (Exclusive())
        Dispose();
}

void StatusGumpBase::OnButtonClick(std::int32_t buttonId) {
    if (buttonId == 0 && parts_)
        parts_->OpenBuffs(100, 100);
}

std::uint8_t StatusGumpBase::LockState(std::int32_t index) const {
    const PlayerMobile* player = World.Player.get();
    if (!player)
        return 0;
    // Every index other than 0 and 1 reads intelligence.
    return index == 0 ? player->StrLock : index == 1 ? player->DexLock : player->IntLock;
}

// The local lock changes at once, without waiting for an answer, so a following LockState already
// returns the new state. Without a player nothing is stored or sent.
void StatusGumpBase::SetLockState(std::int32_t index, std::uint8_t state) {
    PlayerMobile* player = World.Player.get();
    if (!player)
        return;
    (index == 0 ? player->StrLock : index == 1 ? player->DexLock : player->IntLock) = state;
    NetClientExt::Send_StatLockStateRequest(World.Net(), std::uint8_t(index), state);
}

void StatusGumpBase::UpdateContents() {
    for (std::int32_t i = 0; i < 3; ++i)
        if (locks_[std::size_t(i)])
            locks_[std::size_t(i)]->set_Graphic(GetStatLockGraphic(LockState(i)));
}

// A true result also books the next one, so ask once per frame. With Now at 1000 the next time
// becomes 1250, and the first true after that comes at 1251.
bool StatusGumpBase::RefreshDue() {
    if (refreshTime_ >= FrameClock::Now)
        return false;
    refreshTime_ = FrameClock::Now + RefreshInterval;
    return true;
}

} // namespace Game::UI::Gumps
