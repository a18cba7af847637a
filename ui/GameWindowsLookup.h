// GameWindowsLookup: the actions' window calls over the open windows of the window registry, the
// keyboard and mouse state and the audio manager. Raising, folding and opening windows wait for
// the window types; until then only finding and closing reach real windows.
#pragma once

#include <functional>
#include <memory>

#include "game/IGameWindows.h"
#include "game/ItemHold.h"

class AudioManager;
class IWindowRegistry;

class GameWindowsLookup : public IGameWindows {
public:
    using RegistrySource = std::function<IWindowRegistry*()>;

    GameWindowsLookup(RegistrySource registry, std::shared_ptr<AudioManager> audio);

    // The registry's name of a window kind ("PaperDollGump").
    static const char* KindName(Kind kind);

    bool IsOpen(Kind kind, std::uint32_t serial) const override;
    bool IsMinimized(Kind, std::uint32_t) const override { return false; }
    void SetMinimized(Kind, std::uint32_t, bool) override {}
    void SetInScreen(Kind, std::uint32_t) override {}
    void BringOnTop(Kind, std::uint32_t) override {}
    void Dispose(Kind kind, std::uint32_t serial) override;
    void RebuildPaperDoll(std::uint32_t) override {}
    void ToggleMiniMapSize() override {}
    void SetOptionsPage(std::int32_t) override {}
    void OpenMacro(const std::u16string&) override {}
    void OpenOptions(std::int32_t, std::int32_t) override {}
    void AddStatus(std::int32_t, std::int32_t) override {}
    void OpenJournal(std::int32_t, std::int32_t) override {}
    void OpenMiniMap() override {}
    void OpenWorldMap() override {}
    void OpenSplitMenu(std::uint32_t, Point, std::int32_t, std::int32_t) override {}
    void OpenQuestion(const std::u16string&, std::function<void(bool)>) override {}
    Point ClientSize() const override { return {}; }
    ItemHold& get_ItemHold() override { return hold_; }
    bool ShiftHeld() const override;
    void CancelPendingDoubleClick() override;
    std::int32_t RegularMusic() const override;
    void PlayMusic(std::int32_t index, bool warMode) override;

private:
    RegistrySource registry_;
    std::shared_ptr<AudioManager> audio_;
    // Until the game cursor holds it.
    ItemHold hold_;
};
