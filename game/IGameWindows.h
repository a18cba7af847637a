// IGameWindows: the windows that the player's actions open and raise, and the bits of the interface
// around them (the cursor's held item, the Shift key, the pending double click, the music, the chat
// line, the game camera's zoom and leaving the game).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class ItemHold;
class World;

class IGameWindows {
public:
    // The window types the actions look for.
    enum class Kind : std::uint8_t {
        PaperDoll,
        Options,
        Status,
        Journal,
        Skills,
        MiniMap,
        WorldMap,
        Container,
        Macro,
        SplitMenu,
        Question,
        PartyInvite,
        // Every kind of health bar.
        HealthBar,
        // Whatever its book.
        Spellbook,
        Party,
        Buff,
        GridLoot,
        CounterBar,
    };

    struct Point {
        std::int32_t X = 0;
        std::int32_t Y = 0;
    };

    virtual ~IGameWindows() = default;

    // An open, not disposed window of the kind; the serial is the object it shows (0 for the
    // kinds that show none).
    virtual bool IsOpen(Kind kind, std::uint32_t serial = 0) const = 0;
    virtual bool IsMinimized(Kind kind, std::uint32_t serial = 0) const = 0;
    virtual void SetMinimized(Kind kind, std::uint32_t serial, bool minimized) = 0;
    // Moves the window to (0, 0) when it lies wholly outside the client area.
    virtual void SetInScreen(Kind kind, std::uint32_t serial = 0) = 0;
    virtual void BringOnTop(Kind kind, std::uint32_t serial = 0) = 0;
    virtual void Dispose(Kind kind, std::uint32_t serial = 0) = 0;
    // The serial of the front-most open window of the kind, whatever it shows; none when none is
    // open.
    virtual std::optional<std::uint32_t> FirstOpen(Kind kind) const = 0;
    // Closes every open window of the kind.
    virtual void DisposeAll(Kind kind) = 0;
    // The window's position on the screen; (0, 0) when it is not open.
    virtual Point ScreenPosition(Kind kind, std::uint32_t serial = 0) const = 0;
    // Closes every open window but the top bar, the buff bar and the world viewport.
    virtual void CloseAllGumps() = 0;
    // Closes the health bars that are not in an anchored group and do not show the player; each
    // releases its text box and leaves the anchor manager before it closes.
    virtual void CloseAllHealthBars(std::uint32_t player) = 0;
    // Closes the inactive health bars that do not show the player, taking them out of their
    // anchored group first.
    virtual void CloseInactiveHealthBars(std::uint32_t player) = 0;

    virtual void RebuildPaperDoll(std::uint32_t serial) = 0;
    // Switches the open mini map between its small and large size.
    virtual void ToggleMiniMapSize() = 0;
    // Gives the open mini map its large or its small size.
    virtual void SetMiniMapSize(bool large) = 0;
    virtual void SetOptionsPage(std::int32_t page) = 0;

    // New windows, added in front of the others.
    virtual void OpenMacro(const std::u16string& name) = 0;
    virtual void OpenOptions(std::int32_t x, std::int32_t y) = 0;
    // The status window of the right kind.
    virtual void AddStatus(std::int32_t x, std::int32_t y) = 0;
    virtual void OpenJournal(std::int32_t x, std::int32_t y) = 0;
    virtual void OpenMiniMap() = 0;
    virtual void OpenWorldMap() = 0;
    virtual void OpenHealthBar(std::uint32_t serial, std::int32_t x, std::int32_t y) = 0;
    virtual void OpenBuffs(std::int32_t x, std::int32_t y) = 0;
    // The communication window on its default tab.
    virtual void OpenComms(World& world) = 0;
    virtual void OpenParty(World& world) = 0;
    virtual void TogglePetBar(World& world) = 0;
    // Uses the counter bar slot the text names.
    virtual void UseCounterBarSlot(const std::u16string& text) = 0;
    // The amount window of a stack lifted at `point`, placed at (x, y) and dragged at once.
    virtual void OpenSplitMenu(std::uint32_t serial, Point point, std::int32_t x, std::int32_t y) = 0;
    // A modal yes/no window; the answer gets true for yes.
    virtual void OpenQuestion(const std::u16string& text, std::function<void(bool)> answer) = 0;

    virtual Point ClientSize() const = 0;
    // The one held item of the run, owned by the game cursor.
    virtual ItemHold& get_ItemHold() = 0;
    virtual bool ShiftHeld() const = 0;
    // The next press starts a new click.
    virtual void CancelPendingDoubleClick() = 0;
    // The regular track of the music (the first of the audio manager's slots).
    virtual std::int32_t RegularMusic() const = 0;
    virtual void PlayMusic(std::int32_t index, bool warMode) = 0;

    // Into the chat input line's text box.
    virtual void PasteIntoChat(const std::u16string& text) = 0;
    // Shows or hides the chat input line.
    virtual void ToggleChatVisibility() = 0;
    // Writes the open windows (gumps.xml) into the character's folder.
    virtual void SaveGumps(World& world) = 0;
    // Only while the game scene runs.
    virtual void RequestQuitGame() = 0;
    // The game camera's zoom, within its limits.
    virtual void SetZoom(float zoom) = 0;
    virtual void ZoomIn() = 0;
    virtual void ZoomOut() = 0;
};
