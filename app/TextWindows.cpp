// TextWindows: the journal and the books of the running client.
#include "app/TextWindows.h"

#include "app/ClientAssistant.h"
#include "app/GameContext.h"
#include "app/TrackedWindows.h"
#include "app/WiringKit.h"
#include "features/widgets/VesmarWindowParts.h"
#include "gumps/JournalGump.h"
#include "gumps/MacroButtonGump.h"
#include "gumps/MacroGump.h"
#include "gumps/ModernBookGump.h"
#include "packets/WindowRecords.h"
#include "scenes/GameScene.h"
#include "ui/WindowFactories.h"
#include "ui/GumpKinds.h"
#include "ui/UIManager.h"

namespace {

// Each call makes a new object, so no two journals share their parts.
std::shared_ptr<Game::UI::Gumps::IWindowParts> Parts() {
    return std::make_shared<VesmarWindowParts>();
}

} // namespace

void TextWindows::AddFactories(WindowFactories& factories, GameContext& context, SoundPlayer sounds) {
    // The book at the record's place; the server's pages and repeated headers follow into it.
    factories.Set(WindowKind::ModernBook, [&context, sounds](IWindowRegistry::Window& record)
                                              -> std::shared_ptr<Game::UI::Controls::Control> {
        // A record of another type, or no current world, gives no window.
        auto* book = dynamic_cast<BookWindow*>(&record);
        World* world = context.CurrentWorld();
        if (!book || !world)
            return nullptr;
        auto window = ModernBookGump::Create(*world, book->get_LocalSerial(), book->PageCount, book->Writable,
                                             book->NewForm, book->Title, book->Author, sounds);
        window->set_OwnPlace({book->X, book->Y});
        // Keeps the window in step with its record by comparing counters. `shown` starts at 0, so
        // text that came before the window existed is applied on the first run: with TextShown at
        // 2, 2 differs from 0. `raised` starts at the record's value because Create was already
        // given that header. The record is held by plain pointer and must outlive this callback.
        window->Follow = [book, shown = 0, raised = book->Raised](ModernBookGump& open) mutable {
            if (book->TextShown != shown) {
                shown = book->TextShown;
                // The record counts pages from 0 and the window from 1, so received page 0 is
                // marked as page 1. The text set afterwards is the whole book, not just these
                // pages.
                for (const std::int32_t page : book->ReceivedPages)
                    open.MarkReceived(page + 1);
                open.ServerSetBookText(book->Lines);
            }
            if (book->Raised != raised) {
                raised = book->Raised;
                open.SetHeader(book->Title, book->Author, book->Writable, book->NewForm);
            }
        };
        return window;
    });
}

void TextWindows::Install(const WiringKit& kit) {
    GameContext& context = kit.context;
    GameWindowsLookup::Hooks& hooks = *kit.hooks;
    const std::shared_ptr<WindowRegistry>& registry = kit.registry;
    const std::weak_ptr<UIManager> windows = kit.windows;
    // The callbacks below capture this weak pointer, so they don't keep the registry alive and do
    // nothing once it is gone.
    const std::weak_ptr<WindowRegistry> weakRegistry = registry;
    hooks.OpenJournal = [&context, weakRegistry, windows](std::int32_t x, std::int32_t y) {
        const std::shared_ptr<WindowRegistry> open = weakRegistry.lock();
        const std::shared_ptr<UIManager> manager = windows.lock();
        World* world = context.CurrentWorld();
        // A journal that is already open stays as it is: the call returns without moving it or
        // making a second one.
        if (!open || !manager || !world || TrackedWindows::Find<JournalGump>(weakRegistry, WindowKind::Journal))
            return;
        // Tracking puts the journal where the Find above looks, so the next call sees it.
        const auto window =
            TrackedWindows::Track(*open, WindowKind::Journal, JournalGump::Create(*world, Parts()));
        window->set_OwnPlace({x, y});
        manager->Add(window, true);
    };
    GumpKinds::Kind kind;
    // This creator only makes and tracks the journal. Unlike the hook, it neither looks for an
    // open one nor sets a place or adds the window to the manager.
    kind.Create = [weakRegistry](World& world) -> std::shared_ptr<Game::UI::Controls::Control> {
        const std::shared_ptr<WindowRegistry> open = weakRegistry.lock();
        return open ? TrackedWindows::Track(*open, WindowKind::Journal, JournalGump::Create(world, Parts()))
                    : nullptr;
    };
    GumpKinds::Shared().Register(static_cast<std::int32_t>(GumpType::Journal), std::move(kind));
    // One macro editor at a time, in the middle of the game view; the actions find and close it.
    hooks.OpenMacro = [&context, weakRegistry, windows](const std::u16string& name) {
        const std::shared_ptr<WindowRegistry> open = weakRegistry.lock();
        const std::shared_ptr<UIManager> manager = windows.lock();
        World* world = context.CurrentWorld();
        if (!open || !manager || !world)
            return;
        const GameScene* scene = context.CurrentGameScene();
        // The width is 0 when there is no game scene or it isn't loaded yet; the camera is read
        // only after both checks.
        const std::int32_t viewWidth = scene && scene->IsLoaded() ? scene->Camera.Bounds.width : 0;
        // The assistant is optional: without one the editor is still opened, with null for its
        // choices.
        const std::shared_ptr<ClientAssistant> assistant = context.SharedAssistant();
        manager->Add(TrackedWindows::Track(*open, WindowKind::Macro,
                                           Game::UI::Gumps::MacroGump::Create(*world, name, viewWidth,
                                                                              assistant ? assistant->MacroChoices() : nullptr)),
                     true);
    };
    // Macro buttons come back by their macro's name.
    GumpKinds::Kind button;
    // The button is made from the world alone; no macro is set on it here.
    button.Create = [](World& world) -> std::shared_ptr<Game::UI::Controls::Control> {
        return std::make_shared<MacroButtonGump>(world);
    };
    button.Groupable = true;
    GumpKinds::Shared().Register(static_cast<std::int32_t>(GumpType::MacroButton), std::move(button));
}
