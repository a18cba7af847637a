// The journal's frame with its list full (the window manager's update, the layout and the render
// lists of every window), and one more line added to a full journal.
#include <benchmark/benchmark.h>

#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "game/managers/JournalManager.h"
#include "gumps/JournalGump.h"
#include "support/TestFonts.h"
#include "support/TestWorld.h"
#include "ui/UIManager.h"

namespace {

struct FullJournal {
    // The profile and the current UI manager are globals and are set before the journal is
    // created. The entries are global too, so they are cleared to keep lines of an earlier
    // benchmark out of the list.
    FullJournal() {
        ProfileManager::Current = std::make_shared<Profile>();
        IUIManager::set_Current(ui);
        world.EnterWorld();
        JournalManager::Entries().clear();
        journal = JournalGump::Create(world.Get());
        ui->Add(journal);
        for (int i = 0; i < JournalGump::RenderedTextList::Capacity; ++i)
            journal->get_List()->AddEntry(u"Brann: the line number " + std::u16string(1, char16_t(u'0' + i % 10)) +
                                              u" of a journal full of talk",
                                          0, 0, true, {}, i % 4);
        ui->Update();
    }
    // The gump goes first, and the manager gets one more Update after Clear while it is still the
    // current one. The globals are emptied last, so the next benchmark starts without them.
    ~FullJournal() {
        journal.reset();
        ui->Clear();
        ui->Update();
        IUIManager::set_Current({});
        JournalManager::Entries().clear();
        ProfileManager::Current.reset();
    }

    // Members are built in this order and destroyed in reverse, so the fonts outlive the world,
    // the manager and the journal.
    TestSupport::TestFonts fonts{"bench-journal"};
    TestSupport::TestWorld world;
    // The lambda is called on the spot to build the host; its fixed bounds stand in for a real
    // window.
    std::shared_ptr<UIManager> ui = std::make_shared<UIManager>([] {
        UIManager::Host hooks;
        hooks.ClientBounds = [] { return Platform::Rectangle{0, 0, 1024, 768}; };
        return hooks;
    }());
    std::shared_ptr<JournalGump> journal;
};

void JournalFrameFull(benchmark::State& state) {
    FullJournal screen;
    for (auto _ : state) {
        screen.ui->Update();
        screen.journal->Layout();
        benchmark::DoNotOptimize(screen.ui->QueueWindows());
    }
    state.counters["entries"] = double(screen.journal->get_List()->Count());
}
BENCHMARK(JournalFrameFull);

void JournalAddToFull(benchmark::State& state) {
    FullJournal screen;
    for (auto _ : state)
        screen.journal->get_List()->AddEntry(u"System: one more line", 0, 0, true, {}, 1);
}
BENCHMARK(JournalAddToFull);

} // namespace
