// Gump: the base of every game window: its world, its persisted kind, gumps.xml saving, rebuilds on
// request, the reply of a server window, and keeping a dragged window reachable on screen.
#pragma once

#include <cstdint>
#include <memory>

#include "gumps/GumpType.h"
#include "ui/Control.h"
#include "ui/ISavableGump.h"

class UIManager;
class World;

namespace Game::UI::Gumps {

// A window the server lays out is a plain Gump filled with controls; every other window derives.
class Gump : public Controls::Control, public ISavableGump {
public:
    // A client window has no server id; a window showing a world object gets its serial.
    explicit Gump(::World& world, std::uint32_t localSerial = 0, std::uint32_t serverSerial = 0);

    ::World& World;
    // Asks for UpdateContents at the next Update, outside input and packet handling.
    bool ContentsStale = false;
    // A server window's "mastergump" id; kept, not used.
    std::uint32_t MasterGumpSerial = 0;

    // ---- Persistence; a kind of 0 is never saved ----
    GumpType get_GumpType() const override { return GumpType::None; }
    // "type", "x", "y" and "serial" (unsigned) on the opened element; overrides append theirs.
    void Save(pugi::xml_node& element) const override;
    void Restore(const pugi::xml_node& element) override;
    virtual void UpdateContents();

    // The boolean form of the file: "True" or "False".
    static void WriteBool(pugi::xml_node& element, const char* name, bool value);
    // "true" or "false" in any letter case; a missing or other value reads as false.
    static bool ReadBool(const pugi::xml_node& element, const char* name);

    // ---- Control ----
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    void Update() override;
    void OnDragEnd(std::int32_t x, std::int32_t y) override;
    void CloseWithRightClick() override;
    // The reply to the server: the button, the ticked direct children and the direct text boxes;
    // then the window closes. Nothing without a local serial.
    void OnButtonClick(std::int32_t buttonId) override;
    void ChangePage(std::int32_t page) override;
    // Clears the Opened flag of the world item the window shows.
    void Dispose() override;

protected:
    // The window manager of the run; none outside a run (the tests install one).
    static std::shared_ptr<UIManager> Manager();
};

} // namespace Game::UI::Gumps
