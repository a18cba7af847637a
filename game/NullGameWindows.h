// NullGameWindows: no windows are open and none opens; the held item is its own.
#pragma once

#include "game/IGameWindows.h"
#include "game/ItemHold.h"

// Answers window queries with closed, empty or zero values and ignores commands, so game code can
// run with no gumps behind it. Nothing a command asks for shows up in a later query: SetMinimized
// leaves IsMinimized false. The exception is the ItemHold it owns, which is handed out by
// reference and keeps what callers put in it.
class NullGameWindows : public IGameWindows {
public:
    bool IsOpen(Kind, std::uint32_t) const override { return false; }
    bool IsMinimized(Kind, std::uint32_t) const override { return false; }
    void SetMinimized(Kind, std::uint32_t, bool) override {}
    void SetInScreen(Kind, std::uint32_t) override {}
    void BringOnTop(Kind, std::uint32_t) override {}
    void Dispose(Kind, std::uint32_t) override {}
    // Agrees with IsOpen: no kind has a first window, so a caller has no serial to pass on.
    std::optional<std::uint32_t> FirstOpen(Kind) const override { return std::nullopt; }
    void DisposeAll(Kind) override {}
    // The same default point for any window; only IsOpen tells that there is none.
    Point ScreenPosition(Kind, std::uint32_t) const override { return {}; }
    void CloseAllGumps() override {}
    void CloseAllHealthBars(std::uint32_t) override {}
    void CloseInactiveHealthBars(std::uint32_t) override {}
    void RebuildPaperDoll(std::uint32_t) override {}
    void ToggleMiniMapSize() override {}
    void SetMiniMapSize(bool) override {}
    void SetOptionsPage(std::int32_t) override {}
    void OpenMacro(const std::u16string&) override {}
    void OpenOptions(std::int32_t, std::int32_t) override {}
    void AddStatus(std::int32_t, std::int32_t) override {}
    void OpenJournal(std::int32_t, std::int32_t) override {}
    void OpenMiniMap() override {}
    void OpenWorldMap() override {}
    void OpenHealthBar(std::uint32_t, std::int32_t, std::int32_t) override {}
    void OpenBuffs(std::int32_t, std::int32_t) override {}
    void OpenComms(World&) override {}
    void OpenParty(World&) override {}
    void TogglePetBar(World&) override {}
    void UseCounterBarSlot(const std::u16string&) override {}
    void OpenSplitMenu(std::uint32_t, Point, std::int32_t, std::int32_t) override {}
    // The callback is dropped without being called, so the caller gets neither a yes nor a no, and
    // whatever depends on the answer does not run.
    void OpenQuestion(const std::u16string&, std::function<void(bool)>) override {}
    Point ClientSize() const override { return {}; }
    // The reference is to a member, so it must not outlive this object.
    ItemHold& get_ItemHold() override { return hold_; }
    bool ShiftHeld() const override { return false; }
    void CancelPendingDoubleClick() override {}
    std::int32_t RegularMusic() const override { return 0; }
    void PlayMusic(std::int32_t, bool) override {}
    void PasteIntoChat(const std::u16string&) override {}
    void ToggleChatVisibility() override {}
    void SaveGumps(World&) override {}
    void RequestQuitGame() override {}
    void SetZoom(float) override {}
    void ZoomIn() override {}
    void ZoomOut() override {}

private:
    ItemHold hold_;
};
