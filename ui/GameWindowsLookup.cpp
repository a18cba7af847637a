// GameWindowsLookup: the window calls over the registry.
#include "ui/GameWindowsLookup.h"

#include <vector>

#include "game/AudioManager.h"
#include "render/Camera.h"
#include "ui/GumpLayoutFile.h"
#include "ui/IFoldableWindow.h"
#include "ui/IWindowRegistry.h"
#include "ui/Keyboard.h"
#include "ui/Mouse.h"
#include "ui/UIManager.h"

// Carries out the game's window calls by passing them to whichever part can answer. Questions
// about a window go by kind and serial to the registry or the window lookup, work on the whole
// list goes to the UI manager, and opening windows goes to the hooks in Later. A missing manager,
// camera, audio manager or hook is not an error: actions are dropped and queries give false, zero
// or nothing. Disposed windows are treated as closed.
GameWindowsLookup::GameWindowsLookup(RegistrySource registry, std::shared_ptr<AudioManager> audio)
    : registry_(std::move(registry)), audio_(std::move(audio)) {}

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// newly added kind. A value outside the list gives Invalid.
WindowKind GameWindowsLookup::RegistryKind(Kind kind) {
    switch (kind) {
    case Kind::PaperDoll:
        return WindowKind::PaperDoll;
    case Kind::Options:
        return WindowKind::Options;
    case Kind::Status:
        return WindowKind::Status;
    case Kind::Journal:
        return WindowKind::Journal;
    case Kind::Skills:
        return WindowKind::Skills;
    case Kind::MiniMap:
        return WindowKind::MiniMap;
    case Kind::WorldMap:
        return WindowKind::WorldMap;
    case Kind::Container:
        return WindowKind::Container;
    case Kind::Macro:
        return WindowKind::Macro;
    case Kind::SplitMenu:
        return WindowKind::SplitMenu;
    case Kind::Question:
        return WindowKind::Question;
    case Kind::PartyInvite:
        return WindowKind::PartyInvite;
    case Kind::HealthBar:
        return WindowKind::BaseHealthBar;
    case Kind::Spellbook:
        return WindowKind::Spellbook;
    case Kind::Party:
        return WindowKind::Party;
    case Kind::Buff:
        return WindowKind::Buff;
    case Kind::GridLoot:
        return WindowKind::GridLoot;
    case Kind::CounterBar:
        return WindowKind::CounterBar;
    }
    return WindowKind::Invalid;
}

// The registry is asked first and the hook only when it has no live window. A true answer
// therefore does not promise that WindowOf finds a window to work on.
bool GameWindowsLookup::IsOpen(Kind kind, std::uint32_t serial) const {
    if (IWindowRegistry* registry = Registry()) {
        const auto window = registry->Find(RegistryKind(kind), serial);
        if (window && !window->get_IsDisposed())
            return true;
    }
    return Later.IsOpenOutsideRegistry && Later.IsOpenOutsideRegistry(kind, serial);
}

// The base of the calls that act on one window. It returns none for a disposed window, so callers
// need only one test.
std::shared_ptr<Game::UI::Controls::Control> GameWindowsLookup::WindowOf(Kind kind,
                                                                         std::uint32_t serial) const {
    std::shared_ptr<Game::UI::Controls::Control> window =
        windows_ ? windows_(RegistryKind(kind), serial) : nullptr;
    return window && !window->get_IsDisposed() ? window : nullptr;
}

// A window that is missing, disposed or unable to fold reads as not minimized.
bool GameWindowsLookup::IsMinimized(Kind kind, std::uint32_t serial) const {
    const auto* foldable = dynamic_cast<const IFoldableWindow*>(WindowOf(kind, serial).get());
    return foldable && foldable->get_IsMinimized();
}

void GameWindowsLookup::SetMinimized(Kind kind, std::uint32_t serial, bool minimized) {
    if (auto* foldable = dynamic_cast<IFoldableWindow*>(WindowOf(kind, serial).get()))
        foldable->set_IsMinimized(minimized);
}

// The hook is tested at each call, so it may be set after this object is built; until then the
// call has no effect. The other calls that forward to Later follow the same pattern.
void GameWindowsLookup::RebuildPaperDoll(std::uint32_t serial) {
    if (Later.RebuildPaperDoll)
        Later.RebuildPaperDoll(serial);
}

void GameWindowsLookup::OpenMacro(const std::u16string& name) {
    if (Later.OpenMacro)
        Later.OpenMacro(name);
}

// Does nothing unless both the window and the manager exist. The shared pointer keeps the window
// alive during the manager's call.
void GameWindowsLookup::SetInScreen(Kind kind, std::uint32_t serial) {
    UIManager* manager = Manager();
    if (const auto window = WindowOf(kind, serial); window && manager)
        manager->ShowInView(*window);
}

void GameWindowsLookup::BringOnTop(Kind kind, std::uint32_t serial) {
    UIManager* manager = Manager();
    if (const auto window = WindowOf(kind, serial); window && manager)
        manager->MakeTopMostGump(window.get());
}

// Goes through the registry alone; the hook that IsOpen falls back on has no part in it.
void GameWindowsLookup::Dispose(Kind kind, std::uint32_t serial) {
    if (IWindowRegistry* registry = Registry())
        registry->Close(RegistryKind(kind), serial);
}

// Looks only at the first window the registry gives for the kind. An empty result is distinct from
// a window whose serial is 0.
std::optional<std::uint32_t> GameWindowsLookup::FirstOpen(Kind kind) const {
    IWindowRegistry* registry = Registry();
    const auto window = registry ? registry->FindFirst(RegistryKind(kind)) : nullptr;
    if (!window || window->get_IsDisposed())
        return std::nullopt;
    return window->get_LocalSerial();
}

void GameWindowsLookup::DisposeAll(Kind kind) {
    IWindowRegistry* registry = Registry();
    if (!registry)
        return;
    // A registry that still hands out a window it disposed ends the loop.
    while (const auto window = registry->FindFirst(RegistryKind(kind))) {
        if (window->get_IsDisposed())
            return;
        // The loop moves on because disposal is expected to take the window out of the registry:
        // with three windows open it runs three times and then finds none.
        window->Dispose();
    }
}

// A window of the manager's list stands at its own location.
IGameWindows::Point GameWindowsLookup::ScreenPosition(Kind kind, std::uint32_t serial) const {
    // Without a window the answer is 0, 0, the same as for a window in the top left corner, so a
    // caller that must tell them apart has to ask IsOpen or similar first.
    const std::shared_ptr<Game::UI::Controls::Control> window = WindowOf(kind, serial);
    return window ? Point{window->X, window->Y} : Point{};
}

void GameWindowsLookup::CloseAllGumps() {
    UIManager* manager = Manager();
    if (!manager)
        return;
    // Disposed windows leave the list at the manager's next update; a copy keeps the walk safe
    // from windows that close others as they go.
    const std::vector<std::shared_ptr<Game::UI::Controls::Control>> windows(manager->get_Gumps().begin(),
                                                                            manager->get_Gumps().end());
    // The chat line belongs to the world viewport, which stays.
    const std::shared_ptr<Game::UI::Controls::Control> chat = manager->ChatLine.Get();
    // The disposed test is made at each step, since closing one window may have closed a later one
    // in the copy. With no chat line, chat is null and excludes nothing, and without the hook no
    // other window is kept.
    for (const auto& window : windows)
        if (window != chat && !window->get_IsDisposed() &&
            !(Later.KeptOnCloseAll && Later.KeptOnCloseAll(*window)))
            window->Dispose();
}

// Shares one hook with CloseInactiveHealthBars; the flag tells them apart, false for all bars and
// true for the inactive ones only.
void GameWindowsLookup::CloseAllHealthBars(std::uint32_t player) {
    if (Later.CloseHealthBars)
        Later.CloseHealthBars(player, false);
}

void GameWindowsLookup::CloseInactiveHealthBars(std::uint32_t player) {
    if (Later.CloseHealthBars)
        Later.CloseHealthBars(player, true);
}

void GameWindowsLookup::OpenJournal(std::int32_t x, std::int32_t y) {
    if (Later.OpenJournal)
        Later.OpenJournal(x, y);
}

// Without the hook no question appears and the answer callback is dropped without being called, so
// a caller must not count on getting a reply.
void GameWindowsLookup::OpenQuestion(const std::u16string& text, std::function<void(bool)> answer) {
    if (Later.OpenQuestion)
        Later.OpenQuestion(text, std::move(answer));
}

void GameWindowsLookup::OpenMiniMap() {
    if (Later.OpenMiniMap)
        Later.OpenMiniMap();
}

void GameWindowsLookup::ToggleMiniMapSize() {
    if (Later.ToggleMiniMapSize)
        Later.ToggleMiniMapSize();
}

void GameWindowsLookup::SetMiniMapSize(bool large) {
    if (Later.SetMiniMapSize)
        Later.SetMiniMapSize(large);
}

void GameWindowsLookup::OpenHealthBar(std::uint32_t serial, std::int32_t x, std::int32_t y) {
    if (Later.OpenHealthBar)
        Later.OpenHealthBar(serial, x, y);
}

void GameWindowsLookup::OpenBuffs(std::int32_t x, std::int32_t y) {
    if (Later.OpenBuffs)
        Later.OpenBuffs(x, y);
}

void GameWindowsLookup::OpenComms(World& world) {
    if (Later.OpenComms)
        Later.OpenComms(world);
}

void GameWindowsLookup::OpenParty(World& world) {
    if (Later.OpenParty)
        Later.OpenParty(world);
}

void GameWindowsLookup::TogglePetBar(World& world) {
    if (Later.TogglePetBar)
        Later.TogglePetBar(world);
}

void GameWindowsLookup::UseCounterBarSlot(const std::u16string& text) {
    if (Later.UseCounterBarSlot)
        Later.UseCounterBarSlot(text);
}

void GameWindowsLookup::AddStatus(std::int32_t x, std::int32_t y) {
    if (Later.AddStatus)
        Later.AddStatus(x, y);
}

void GameWindowsLookup::OpenSplitMenu(std::uint32_t serial, Point offset, std::int32_t x, std::int32_t y) {
    if (Later.OpenSplitMenu)
        Later.OpenSplitMenu(serial, offset, x, y);
}

// Reads the shared keyboard state at the moment of the call.
bool GameWindowsLookup::ShiftHeld() const {
    return Input::Keyboard::Current().Shift;
}

// Only sets a flag in the shared mouse state; nothing is cancelled within this call.
void GameWindowsLookup::CancelPendingDoubleClick() {
    Mouse::Current().CancelDoubleClick = true;
}

// Gives 0 without an audio manager, which cannot be told from a real index of 0.
std::int32_t GameWindowsLookup::RegularMusic() const {
    return audio_ ? audio_->get_LastMusicIndex(0) : 0;
}

void GameWindowsLookup::PlayMusic(std::int32_t index, bool warMode) {
    if (audio_)
        audio_->PlayMusic(index, warMode);
}

void GameWindowsLookup::PasteIntoChat(const std::u16string& text) {
    if (Later.PasteIntoChat)
        Later.PasteIntoChat(text);
}

void GameWindowsLookup::ToggleChatVisibility() {
    if (Later.ToggleChatVisibility)
        Later.ToggleChatVisibility();
}

// The manager's window list is what gets saved, so without a manager nothing is written.
void GameWindowsLookup::SaveGumps(World& world) {
    if (UIManager* manager = Manager())
        GumpLayoutFile::SaveGumps(*manager, world);
}

void GameWindowsLookup::RequestQuitGame() {
    if (Later.RequestQuitGame)
        Later.RequestQuitGame();
}

// The value is passed on as given; no range is checked here.
void GameWindowsLookup::SetZoom(float zoom) {
    if (Camera* camera = GameCamera())
        camera->set_Zoom(zoom);
}

void GameWindowsLookup::ZoomIn() {
    if (Camera* camera = GameCamera())
        camera->ZoomIn();
}

void GameWindowsLookup::ZoomOut() {
    if (Camera* camera = GameCamera())
        camera->ZoomOut();
}

void GameWindowsLookup::OpenWorldMap() {
    if (Later.OpenWorldMap)
        Later.OpenWorldMap();
}

void GameWindowsLookup::OpenOptions(std::int32_t x, std::int32_t y) {
    if (Later.OpenOptions)
        Later.OpenOptions(x, y);
}

// Does not check whether the options window is open; that is left to the hook.
void GameWindowsLookup::SetOptionsPage(std::int32_t page) {
    if (Later.SetOptionsPage)
        Later.SetOptionsPage(page);
}

// Gives the size only and leaves out the position of the client area. It is 0, 0 without a
// manager, so code that centres or divides by it has to allow for zero.
IGameWindows::Point GameWindowsLookup::ClientSize() const {
    UIManager* manager = Manager();
    if (!manager)
        return {};
    const Platform::Rectangle client = manager->get_ClientBounds();
    return {client.width, client.height};
}
