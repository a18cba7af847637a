// IGameWindows: the windows that the player's actions open and raise, and the bits of the interface
// around them (the cursor's held item, the Shift key, the pending double click, the music).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class ItemHold;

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

    virtual void RebuildPaperDoll(std::uint32_t serial) = 0;
    // Switches the open mini map between its small and large size.
    virtual void ToggleMiniMapSize() = 0;
    virtual void SetOptionsPage(std::int32_t page) = 0;

    // New windows, added in front of the others.
    virtual void OpenMacro(const std::u16string& name) = 0;
    virtual void OpenOptions(std::int32_t x, std::int32_t y) = 0;
    // The status window of the right kind.
    virtual void AddStatus(std::int32_t x, std::int32_t y) = 0;
    virtual void OpenJournal(std::int32_t x, std::int32_t y) = 0;
    virtual void OpenMiniMap() = 0;
    virtual void OpenWorldMap() = 0;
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
};
