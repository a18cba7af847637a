// JournalWindows: the journal of the running client.
#include "app/JournalWindows.h"

#include "app/GameContext.h"
#include "app/TrackedWindows.h"
#include "gumps/JournalGump.h"
#include "ui/GumpKinds.h"
#include "ui/UIManager.h"

// Wires the journal window into two ways of opening it: the game action's hook and the kind used
// by the open-windows file. Both create the window and track it in the registry under the same
// kind, and the hook looks there first, so asking again while a journal is open does nothing. The
// callbacks hold the registry and the window manager weakly but the context by reference, so the
// context must outlive them.
void JournalWindows::Install(GameContext& context, GameWindowsLookup::Hooks& hooks,
                             const std::shared_ptr<WindowRegistry>& registry, const std::weak_ptr<UIManager>& windows) {
    const std::weak_ptr<WindowRegistry> weakRegistry = registry;
    hooks.OpenJournal = [&context, weakRegistry, windows](std::int32_t x, std::int32_t y) {
        const std::shared_ptr<WindowRegistry> open = weakRegistry.lock();
        const std::shared_ptr<UIManager> manager = windows.lock();
        World* world = context.CurrentWorld();
        if (!open || !manager || !world || TrackedWindows::Find<JournalGump>(weakRegistry, WindowKind::Journal))
            return;
        const auto window = TrackedWindows::Track(*open, WindowKind::Journal, JournalGump::Create(*world));
        window->set_Location({x, y});
        manager->Add(window, true);
    };
    GumpKinds::Kind kind;
    // Creates and tracks only: placing the window and adding it to a manager is left to the
    // caller.
    kind.Create = [weakRegistry](World& world) -> std::shared_ptr<Game::UI::Controls::Control> {
        const std::shared_ptr<WindowRegistry> open = weakRegistry.lock();
        return open ? TrackedWindows::Track(*open, WindowKind::Journal, JournalGump::Create(world)) : nullptr;
    };
    GumpKinds::Shared().Register(static_cast<std::int32_t>(GumpType::Journal), std::move(kind));
}
