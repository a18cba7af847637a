// WindowRegistry: the packet handlers' windows over the window manager.
#include "ui/WindowRegistry.h"

#include <algorithm>

#include "core/Log.h"
#include "ui/UIManager.h"

// Pairs each packet handler's record with the window that shows it, and treats the pair as open
// only while neither side is disposed. Closing is noticed lazily: the lookups by kind and the two
// ways of adding a pair call Prune, which drops closed pairs. New pairs go to the front of the
// list, so searches meet the newest first.
bool WindowRegistry::Entry::Open() const {
    const std::shared_ptr<Game::UI::Controls::Control> window = Control.Get();
    return window && !window->get_IsDisposed() && !Record->get_IsDisposed();
}

// For a pair still open, this also copies the window's current position into its record, so a
// record handed out by a lookup knows where its window stands.
void WindowRegistry::Prune() const {
    std::erase_if(open_, [](const Entry& entry) {
        if (entry.Open()) {
            const std::shared_ptr<Game::UI::Controls::Control> window = entry.Control.Get();
            entry.Record->WindowMoved(window->X, window->Y);
            return false;
        }
        // Whichever side closed first, both are closed now.
        if (const std::shared_ptr<Game::UI::Controls::Control> window = entry.Control.Get())
            window->Dispose();
        if (!entry.Record->get_IsDisposed())
            entry.Record->Dispose();
        return true;
    });
}

// Pruning first means a match is still open on both sides; with several matches the most recently
// added wins.
std::shared_ptr<IWindowRegistry::Window> WindowRegistry::Find(WindowKind kind, std::uint32_t serial) const {
    Prune();
    for (const Entry& entry : open_)
        if (entry.Record->get_Kind() == kind && entry.Record->Shows(serial))
            return entry.Record;
    return nullptr;
}

std::shared_ptr<IWindowRegistry::Window> WindowRegistry::FindFirst(WindowKind kind) const {
    Prune();
    for (const Entry& entry : open_)
        if (entry.Record->get_Kind() == kind)
            return entry.Record;
    return nullptr;
}

// The record ends up either listed with an open window or disposed, so a caller still holding it
// can tell that nothing opened.
void WindowRegistry::Add(std::shared_ptr<Window> window) {
    if (!window || window->get_IsDisposed())
        return;
    const WindowFactories::Factory* factory = factories_.Find(window->get_Kind());
    UIManager* manager = manager_ ? manager_() : nullptr;
    std::shared_ptr<Game::UI::Controls::Control> built;
    if (factory && manager) {
        // A window that cannot be built from what the server sent is logged, never opened.
        try {
            built = (*factory)(*window);
        } catch (const std::exception& e) {
            Log::Error(std::string("Cannot open the ") + std::string(WindowKindName(window->get_Kind())) +
                       ": " + e.what());
        }
    }
    // Reached with no window when the kind has no factory, there is no manager, or the factory
    // threw or returned none. Past this check the manager is known to be non-null, since nothing
    // is built without one.
    if (!built || built->get_IsDisposed()) {
        window->Dispose();
        return;
    }
    // A context menu is the manager's one game popup: a press outside it closes it.
    if (window->get_Kind() == WindowKind::PopupMenu)
        manager->ShowGamePopup(built);
    else
        manager->Add(built, true);
    Prune();
    open_.insert(open_.begin(), Entry{std::move(window), built});
}

// Pairs a record with a window that already exists, without handing it to the manager. Unlike in
// Add, a refused pair is left as it is, with neither side disposed.
void WindowRegistry::Track(std::shared_ptr<Window> record,
                           const std::shared_ptr<Game::UI::Controls::Control>& window) {
    if (!record || record->get_IsDisposed() || !window || window->get_IsDisposed())
        return;
    Prune();
    open_.insert(open_.begin(), Entry{std::move(record), window});
}

// Matches the record by identity, not by kind and serial. It does not prune, so Open is checked
// here to pass over a closed pair still in the list.
std::shared_ptr<Game::UI::Controls::Control> WindowRegistry::WindowOf(const Window& record) const {
    for (const Entry& entry : open_)
        if (entry.Record.get() == &record && entry.Open())
            return entry.Control.Get();
    return nullptr;
}
