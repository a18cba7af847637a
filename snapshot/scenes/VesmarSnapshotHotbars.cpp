// VesmarSnapshot: the hotbars and their menu, the game files window and the spellbook.
#include <algorithm>
#include <stdexcept>

#include "features/VesmarFeatures.h"
#include "features/hotbar/VesmarHotbar.h"
#include "features/hotbar/VesmarHotbarGump.h"
#include "features/hotbar/VesmarHotbarMenu.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "gumps/SpellbookGump.h"
#include "snapshot/VesmarSnapshot.h"
#include "snapshot/scenes/VesmarSnapshotScenes.h"
#include "ui/UIManager.h"

namespace {

using GumpPtr = VesmarSnapshotScenes::GumpPtr;
using Scenes = VesmarSnapshotScenes;
using S = VesmarSnapshot;

// Returns the shared pointer itself and not just the model, because the menus opened further down
// take it. Throwing on null lets callers dereference at once.
const std::shared_ptr<VesmarHotbar>& Model(Scenes& scenes) {
    const std::shared_ptr<VesmarHotbar>& model = scenes.Feature().Hotbar;
    if (!model)
        throw std::runtime_error("no hotbars");
    return model;
}

// The slots' look without a backpack or mana to count: two spells short of mana or reagents, a
// stack of bandages, and an item the player has none of.
VesmarHotbar::SlotState StagedState(const HotbarSlot& slot) {
    // The ids tested here are those of the sample bar in HotbarSnapshot and must change together
    // with it. Spells 18 and 64 get their shortage states, item 3617 a count of 47, and item 3854
    // falls to the last item case. The other spells, the skill and the macro keep the default
    // state.
    if (slot.Kind == HotbarKind::Spell && slot.Id == 18)
        return {1, 0, false};
    if (slot.Kind == HotbarKind::Spell && slot.Id == 64)
        return {2, 0, false};
    if (slot.Kind == HotbarKind::Item)
        return slot.Graphic == 3617 ? VesmarHotbar::SlotState{0, 47, false} : VesmarHotbar::SlotState{0, 0, true};
    return {};
}

// Creates the window through the callback and adds it to the window manager itself, after checking
// that there is one.
GumpPtr SampleGameFiles(Scenes& scenes, World& world) {
    if (!scenes.MakeGameFiles)
        throw std::runtime_error("no game files window");
    GumpPtr window = scenes.MakeGameFiles(world);
    if (!window)
        throw std::runtime_error("the game files window did not open");
    scenes.WindowManager().Add(window);
    return window;
}

} // namespace

// A positive slot count wins over tenSlots; zero or less falls back to 10 or 12. Both results are
// then held between 1 and the bar's limits, so no input yields an empty bar. For example (false,
// 3, 0) gives 12 slots on 3 lines.
VesmarSnapshot::HotbarShape VesmarSnapshot::HotbarShapeOf(bool tenSlots, std::int32_t columns, std::int32_t slots) {
    const std::int32_t used = slots > 0 ? slots : tenSlots ? 10 : 12;
    return {std::clamp(used, 1, HotbarBar::MaxSlots), std::clamp(columns, 1, HotbarBar::MaxLines)};
}

// Fills a new bar with sample actions and keys, shows it alone through the model and returns the
// window the model made for it. Everything on the bar is set before ShowOnly, so the window is
// built from the finished bar.
GumpPtr VesmarSnapshot::HotbarSnapshot(VesmarSnapshotScenes& scenes, World& world, bool tenSlots,
                                       std::int32_t columns, bool vertical, bool locked, std::int32_t slots) {
    VesmarHotbar& model = *Model(scenes);
    auto bar = std::make_shared<HotbarBar>();
    bar->X = 40;
    bar->Y = 40;
    bar->Vertical = vertical;
    bar->Locked = locked;
    const HotbarShape shape = HotbarShapeOf(tenSlots, columns, slots);
    bar->Count = shape.Slots;
    bar->Lines = shape.Lines;
    const HotbarSlot sample[] = {
        HotbarSlot::Spell(1),          HotbarSlot::Spell(18),         HotbarSlot::Spell(64),
        HotbarSlot::Spell(101),        HotbarSlot::Skill(46),         HotbarSlot::Item(3617, 0),
        HotbarSlot::Item(3854, 0),     HotbarSlot::MacroSlot(u"Treinar magia"), HotbarSlot::Spell(204),
    };
    // Nine actions fill slots 0 to 8, whatever Count says: Count limits what the bar shows, while
    // Slots has to hold at least the ten entries touched here.
    for (std::size_t i = 0; i < std::size(sample); ++i)
        bar->Slots[i].TakeAction(sample[i]);
    // The four keys cover no modifier, one modifier and two combined. Slot 9 has a key but no
    // sample action, which shows a bound slot that is otherwise empty.
    bar->Slots[0].Key = {49, 0};
    bar->Slots[1].Key = {50, HotbarKey::Ctrl};
    bar->Slots[5].Key = {0x4000003E, HotbarKey::Shift | HotbarKey::Alt};
    bar->Slots[9].Key = {0x4000003A, 0};
    // Has to be set before ShowOnly so that the first look of the slots already comes from
    // StagedState. It stays on the model after this call returns.
    model.StateOverride = StagedState;
    model.ShowOnly(world, bar);
    return model.GumpOf(*bar);
}

// InGame comes first because the book is put into the player, whose serial is read below. The book
// and its spells are placed before the window is opened on them.
GumpPtr VesmarSnapshot::SpellbookSnapshot(VesmarSnapshotScenes& scenes, World& world, std::int32_t page) {
    scenes.InGame(world);
    if (!scenes.PutInContainer || !scenes.OpenSpellbook)
        throw std::runtime_error("no spellbook");
    scenes.PutInContainer(world, SampleBook, 3834, 1, world.Player->Serial);
    // Adds 64 entries with serials following the book's own: the first is SampleBook + 1 with
    // graphic 7981 and number 1, the last SampleBook + 64 with graphic 8044 and number 64. The
    // book must exist already, as it is their container.
    for (std::uint16_t i = 0; i < 64; ++i)
        scenes.PutInContainer(world, SampleBook + 1 + i, std::uint16_t(7981 + i), std::uint16_t(i + 1), SampleBook);
    const auto book = std::dynamic_pointer_cast<Game::UI::Gumps::SpellbookGump>(
        scenes.OpenSpellbook(world, SampleBook, 60, 40));
    // A cast of a null pointer is null too, so this one test covers no window, a window of another
    // type and one that closed itself while opening.
    if (!book || book->get_IsDisposed())
        throw std::runtime_error("the spellbook did not open");
    book->Update();
    book->SetActivePage(page);
    return book;
}

void VesmarSnapshotScenes::HotbarRows(const AddRow& add) {
    // The arguments after the world are tenSlots, columns, vertical, locked and slots. A last
    // value of 0 leaves the count to tenSlots, so this row has 10 slots on one line, while
    // hotbar-20 asks for 20 on two.
    add("hotbar", [](Scenes& s, World& w) { return S::HotbarSnapshot(s, w, true, 1, false, false, 0); });
    add("hotbar-3-linhas", [](Scenes& s, World& w) { return S::HotbarSnapshot(s, w, false, 3, false, false, 0); });
    add("hotbar-travada-vertical",
        [](Scenes& s, World& w) { return S::HotbarSnapshot(s, w, false, 1, true, true, 0); });
    add("hotbar-20", [](Scenes& s, World& w) { return S::HotbarSnapshot(s, w, false, 2, false, false, 20); });
    add("hotbar-menu-espaco", [](Scenes& s, World& w) -> GumpPtr {
        const auto window =
            std::dynamic_pointer_cast<VesmarHotbarGump>(S::HotbarSnapshot(s, w, false, 1, false, true, 0));
        if (!window)
            throw std::runtime_error("the hotbar did not open");
        // Staged on the slot itself: the menu shows it, the profile never hears of it.
        window->Bar->Slots[0].Target = HotbarTarget::Last;
        // The menu is created for slot 0 and shown at a fixed point. The row still returns the
        // bar's window, not the menu, and the menu is shown beside it.
        VesmarHotbarMenu::Create(Model(s), window, window->Bar, 0, VesmarHotbarMenu::SlotPage, 0,
                                 {60, 110})
            ->Show();
        return window;
    });
    // Uses one line of 20 slots and opens the menu of the whole bar rather than of a slot. As
    // above, the bar's window is what the row returns.
    add("hotbar-menu-barra", [](Scenes& s, World& w) -> GumpPtr {
        const auto window =
            std::dynamic_pointer_cast<VesmarHotbarGump>(S::HotbarSnapshot(s, w, false, 1, false, false, 20));
        if (!window)
            throw std::runtime_error("the hotbar did not open");
        VesmarHotbarMenu::ShowBar(Model(s), window, {60, 110});
        return window;
    });
    // Passed without a lambda, as its parameters and result already fit a row.
    add("gamefiles", SampleGameFiles);
}

void VesmarSnapshotScenes::SpellbookRows(const AddRow& add) {
    add("livro-magias-indice", [](Scenes& s, World& w) { return S::SpellbookSnapshot(s, w, 1); });
    add("livro-magias-indice-2", [](Scenes& s, World& w) { return S::SpellbookSnapshot(s, w, 2); });
}
