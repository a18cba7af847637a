// Gump: the base of every game window: its world, its persisted kind, gumps.xml saving, rebuilds on
// request, the reply of a server window, and keeping a dragged window reachable on screen.
#include "gumps/Gump.h"

#include <algorithm>
#include <vector>

#include "game/Item.h"
#include "game/ProfileListFile.h"
#include "game/World.h"
#include "network/NetClientExtReplies.h"
#include "ui/ICheckable.h"
#include "ui/ITextEntry.h"
#include "ui/UIManager.h"

namespace Game::UI::Gumps {

Gump::Gump(::World& world, std::uint32_t localSerial, std::uint32_t serverSerial) : World(world) {
    LocalSerial = localSerial;
    ServerSerial = serverSerial;
}

std::shared_ptr<UIManager> Gump::Manager() {
    return std::dynamic_pointer_cast<UIManager>(IUIManager::get_Current());
}

// ---- Persistence ----

void Gump::Save(pugi::xml_node& element) const {
    element.append_attribute("type") = static_cast<std::int32_t>(get_GumpType());
    // Its own place: the client area may show it elsewhere for now.
    const Platform::Point own = get_OwnPlace();
    element.append_attribute("x") = own.x;
    element.append_attribute("y") = own.y;
    element.append_attribute("serial") = LocalSerial;
}

void Gump::Restore(const pugi::xml_node&) {}

void Gump::UpdateContents() {}

void Gump::WriteBool(pugi::xml_node& element, const char* name, bool value) {
    element.append_attribute(name) = value ? "True" : "False";
}

bool Gump::ReadBool(const pugi::xml_node& element, const char* name) {
    bool value = false;
    return ProfileListFile::ParseBool(element.attribute(name).as_string(), value) && value;
}

// ---- Control ----

bool Gump::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    return IsVisible && Control::AddToRenderLists(lists, x, y, depth);
}

void Gump::Update() {
    if (ContentsStale) {
        UpdateContents();
        ContentsStale = false;
    }
    if (ActivePage == 0) {
        ActivePage = 1;
        OnPageChanged();
    }
    Control::Update();
}

void Gump::OnDragEnd(std::int32_t, std::int32_t) {
    const std::shared_ptr<UIManager> manager = Manager();
    if (!manager)
        return;
    if (!CanMove && !manager->FitsClient(*this)) {
        // Moved only because it is larger than the area: it still covers what it can of the area, and
        // its own place stays for when the area lets it back.
        set_ShownPlace(manager->KeepInView({X, Y, Width, Height}, {Width, Height}, true));
        return;
    }
    // A quarter of the window stays in reach where the player lets it go.
    const Platform::Point at = manager->KeepInView({X, Y, Width, Height}, {Width >> 2, Height >> 2}, false);
    if (!CanMove) {
        set_ShownPlace(at);
        return;
    }
    set_OwnPlace(at);
    if (FromServerLayout && ServerSerial != 0)
        manager->SavedPositions[ServerSerial] = get_OwnPlace();
}

void Gump::CloseWithRightClick() {
    if (!CanCloseWithRightClick)
        return;
    if (ServerSerial != 0)
        OnButtonClick(0);
    Control::CloseWithRightClick();
}

void Gump::OnButtonClick(std::int32_t buttonId) {
    if (get_IsDisposed() || LocalSerial == 0)
        return;
    std::vector<std::uint32_t> switches;
    std::vector<NetClientExt::GumpTextEntry> entries;
    // Direct children only: controls nested in a scroll area or a box are not part of the reply.
    for (const std::shared_ptr<Control>& child : get_Children()) {
        if (const auto* box = dynamic_cast<const ICheckable*>(child.get()); box && box->get_IsChecked())
            switches.push_back(child->LocalSerial);
        if (const auto* text = dynamic_cast<const ITextEntry*>(child.get()))
            entries.emplace_back(static_cast<std::uint16_t>(child->LocalSerial), text->get_Text());
    }
    NetClientExt::Send_GumpResponse(World.Net(), LocalSerial, ServerSerial, buttonId, switches, entries);
    if (const std::shared_ptr<UIManager> manager = Manager()) {
        // The next window with this server id opens where this one was left.
        if (CanMove)
            manager->SavedPositions[ServerSerial] = get_OwnPlace();
        else
            manager->SavedPositions.erase(ServerSerial);
    }
    Dispose();
}

void Gump::ChangePage(std::int32_t page) {
    ActivePage = page;
    OnPageChanged();
}

void Gump::Dispose() {
    // Once only: a second call must not clear the flag of a window opened since for the item.
    if (get_IsDisposed())
        return;
    if (const auto it = World.Items.find(LocalSerial); it != World.Items.end() && it->second)
        it->second->Opened = false;
    Control::Dispose();
}

} // namespace Game::UI::Gumps
