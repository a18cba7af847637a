// BaseHealthBarGump: the shared rules of the health bars.
#include "gumps/BaseHealthBarGump.h"

#include <pugixml.hpp>

#include "config/ProfileManager.h"
#include "core/Utf.h"
#include "game/GameActions.h"
#include "game/Mobile.h"
#include "game/Notoriety.h"
#include "game/PlayerMobile.h"
#include "game/SelectedObject.h"
#include "game/SerialHelper.h"
#include "game/World.h"
#include "game/managers/PartyManager.h"
#include "game/managers/TargetManager.h"
#include "gumps/SystemChatControl.h"
#include "network/NetClientExtTargets.h"
#include "ui/KeyCodes.h"
#include "ui/Mouse.h"
#include "ui/UIManager.h"
#include "ui/controls/StbTextBox.h"

namespace Game::UI::Gumps {

namespace {

// Holds the behaviour the health bars share, with the mobile looked up by LocalSerial at each
// event rather than kept as a pointer. A left press answers an active target cursor or else ends
// name editing; the release on the name box may then start editing, and TargetedOnPress tells it
// that the press was already spent on a target. Return sends the new name, and LeaveNameBox gives
// the keyboard to the chat line. CloseOnDeath works from outside, over the open windows, and
// closes the bars that ClosesOnDeath lets go.
bool InParty(::World& world, std::uint32_t serial) {
    return world.PartyManager && world.PartyManager->Contains(serial);
}

bool Targeting(::World& world) {
    return world.TargetManager && world.TargetManager->IsTargeting;
}

} // namespace

// BuildGump is not called here: it is pure virtual, and the derived part does not exist yet while
// this constructor runs.
BaseHealthBarGump::BaseHealthBarGump(::World& world, std::uint32_t serial,
                                     std::shared_ptr<IHealthBarParts> parts)
    : AnchorableGump(world, serial, 0), parts_(std::move(parts)) {
    AnchorKind = AnchorKindBars;
    CanMove = true;
    AcceptsMouse = true;
    CanCloseWithRightClick = true;
}

BaseHealthBarGump::BaseHealthBarGump(::World& world, std::shared_ptr<IHealthBarParts> parts)
    : BaseHealthBarGump(world, 0, std::move(parts)) {}

bool BaseHealthBarGump::IsPlayerBar() const {
    return World.Player && LocalSerial == World.Player->Serial;
}

std::uint16_t BaseHealthBarGump::NotorietyHue(std::uint8_t notoriety) {
    return Notoriety::GetHue(NotorietyFlag(notoriety), Notoriety::ProfileHues(CurrentProfile()));
}

void BaseHealthBarGump::Save(pugi::xml_node& element) const {
    Gump::Save(element);
    const Profile* profile = CurrentProfile();
    // The same switch Restore checks before it brings back the bar of anyone but the player.
    if (profile && profile->SaveHealthbars)
        element.append_attribute("name") = Utf::ToUtf8(Name).c_str();
}

void BaseHealthBarGump::Restore(const pugi::xml_node& element) {
    // Must run before IsPlayerBar, which compares the bar's serial with the player's.
    Gump::Restore(element);
    const Profile* profile = CurrentProfile();
    if (IsPlayerBar()) {
        Name = World.Player->Name;
    } else if (!profile || !profile->SaveHealthbars) {
        // Only the player's own bar comes back unless the player asked for all of them.
        Dispose();
        return;
    } else {
        Name = Utf::ToUtf16(element.attribute("name").as_string());
        // Set before BuildGump, so the derived class builds the bar as one whose mobile is away. A
        // missing name attribute reads as an empty name.
        OutOfRange = true;
    }
    BuildGump();
}

bool BaseHealthBarGump::get_IsInactive() const {
    return (IsDead || OutOfRange) && !CanRename;
}

bool BaseHealthBarGump::CheckIfAnchoredElseDispose() {
    const std::shared_ptr<UIManager> manager = Manager();
    if ((manager && manager->get_AnchorManager().Get(this)) || IsPlayerBar())
        return false;
    Dispose();
    return true;
}

bool BaseHealthBarGump::IsOwnPet(::World& world, std::uint32_t serial, const IHealthBarParts* parts) {
    // Asked first, as it can know a pet that the world does not hold at the moment; parts may be
    // null.
    if (parts && parts->IsPet(serial))
        return true;
    const Mobile* mobile = world.FindMobile(serial);
    return mobile && mobile->IsRenamable;
}

bool BaseHealthBarGump::ClosesOnDeath(::World& world, std::uint32_t serial, const IHealthBarParts* parts) {
    const Profile* profile = CurrentProfile();
    // Only the value 2 closes bars here; with any other value, or without a profile or player, the
    // bar stays.
    if (!profile || !world.Player || profile->CloseHealthBarType != 2)
        return false;
    return serial != world.Player->Serial && !InParty(world, serial) && !IsOwnPet(world, serial, parts);
}

void BaseHealthBarGump::CloseOnDeath(::World& world, std::uint32_t serial, const IHealthBarParts* parts) {
    const std::shared_ptr<UIManager> manager = Manager();
    if (!manager || !ClosesOnDeath(world, serial, parts))
        return;
    // A copy, since disposing windows may change the manager's own list; its shared pointers also
    // keep each window alive during its turn.
    const std::vector<std::shared_ptr<Control>> windows(manager->get_Gumps().begin(),
                                                        manager->get_Gumps().end());
    for (const std::shared_ptr<Control>& window : windows) {
        auto* bar = dynamic_cast<BaseHealthBarGump*>(window.get());
        if (!bar || bar->get_IsDisposed() || bar->LocalSerial != serial || bar->CanRename)
            continue;
        if (bar->textBox_)
            bar->textBox_->Dispose();
        manager->get_AnchorManager().DetachControl(bar);
        bar->Dispose();
    }
}

void BaseHealthBarGump::LeaveNameBox() {
    if (textBox_)
        textBox_->IsEditable = false;
    // Focus is cleared first, so the name box loses the keyboard even when there is no chat line
    // to take it.
    if (const std::shared_ptr<UIManager> manager = Manager()) {
        manager->set_KeyboardFocusControl(nullptr);
        if (auto chat = std::dynamic_pointer_cast<SystemChatControl>(manager->ChatLine.Get()))
            chat->SetFocus();
    }
}

void BaseHealthBarGump::OnMouseDown(std::int32_t x, std::int32_t y, MouseButtonType button) {
    // Other buttons stop here and do not reach the base handler, so they neither raise the group
    // nor reset the start of a move.
    if (button != MouseButtonType::Left)
        return;
    if (Targeting(World)) {
        TargetedOnPress = true;
        World.TargetManager->Target(LocalSerial);
        // Otherwise a quick second click after targeting would count as a double-click and attack
        // or use the mobile.
        Mouse::Current().CancelDoubleClick = true;
    } else if (CanRename) {
        LeaveNameBox();
    }
    AnchorableGump::OnMouseDown(x, y, button);
}

void BaseHealthBarGump::TextBoxOnMouseUp(MouseButtonType button) {
    if (button != MouseButtonType::Left || !World.Get(LocalSerial)) {
        TargetedOnPress = false;
        return;
    }
    const Platform::Point moved = Mouse::Current().get_LDragOffset();
    // Any drag offset means the bar was moved, and a move neither targets nor starts editing.
    if (moved.x == 0 && moved.y == 0) {
        if (Targeting(World)) {
            // Reached when a cursor is active at the release. If the press already used the cursor
            // up, the flag keeps this same click from opening the name box below.
            World.TargetManager->Target(LocalSerial);
        } else if (CanRename && !TargetedOnPress && textBox_) {
            textBox_->IsEditable = true;
            textBox_->SetKeyboardFocus();
        }
    }
    TargetedOnPress = false;
}

bool BaseHealthBarGump::OnMouseDoubleClick(std::int32_t, std::int32_t, MouseButtonType button) {
    if (button != MouseButtonType::Left)
        return false;
    // The first click of the pair may have started editing.
    if (CanRename)
        LeaveNameBox();
    if (IsPlayerBar()) {
        const Profile* profile = CurrentProfile();
        // An open status window is left as it is; a new one opens at the bar's place on the
        // screen.
        if (parts_ && !parts_->HasStatusWindow())
            parts_->OpenStatusWindow(World, get_ParentX() + X, get_ParentY() + Y);
        if (profile && profile->StatusGumpBarMutuallyExclusive)
            Dispose();
    } else if (World.Player && World.Player->get_InWarMode()) {
        // In war mode the double-click attacks; otherwise a corpse is tried first, and the plain
        // double-click is sent only when OpenCorpse returns false.
        GameActions::Attack(World, LocalSerial);
    } else if (!GameActions::OpenCorpse(World, LocalSerial)) {
        GameActions::DoubleClick(World, LocalSerial);
    }
    return true;
}

void BaseHealthBarGump::OnKeyDown(std::int32_t key, std::uint16_t) {
    // Return counts only while the name box is being edited, and only for the serial of a mobile.
    if (!SerialHelper::IsMobile(LocalSerial) || (key != KeyCodes::Return && key != KeypadEnter) ||
        !textBox_ || !textBox_->IsEditable)
        return;
    NetClientExt::Send_RenameRequest(World.Net(), LocalSerial, textBox_->get_Text());
    LeaveNameBox();
}

void BaseHealthBarGump::OnMouseOver(std::int32_t x, std::int32_t y) {
    // The bar stands in for its mobile as the object under the mouse; when the world no longer
    // holds it, the selection is left untouched.
    if (Entity* entity = World.Get(LocalSerial)) {
        SelectedObject::Of(World).MouseOverHealthBar = entity;
        SelectedObject::Of(World).MouseOverObject = entity;
    }
    AnchorableGump::OnMouseOver(x, y);
}

void BaseHealthBarGump::OnDragEnd(std::int32_t x, std::int32_t y) {
    if (Targeting(World)) {
        Mouse::Current().CancelDoubleClick = true;
        // Zeroed along with the cancel, so the click that began this drag cannot pair with the
        // next one as a double-click.
        Mouse::Current().LastLeftButtonClickTime = 0;
    }
    AnchorableGump::OnDragEnd(x, y);
}

void BaseHealthBarGump::Dispose() {
    if (textBox_)
        textBox_->Dispose();
    AnchorableGump::Dispose();
}

} // namespace Game::UI::Gumps
