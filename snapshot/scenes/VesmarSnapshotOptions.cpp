// VesmarSnapshot: the settings window's scenes and the status window's stat locks.
#include <memory>
#include <stdexcept>
#include <string>

#include "core/Log.h"
#include "game/IGameWindows.h"
#include "game/Macro.h"
#include "game/MacroObject.h"
#include "game/MacroObjectString.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "game/managers/MacroManager.h"
#include "gumps/ListGump.h"
#include "gumps/MacroControl.h"
#include "gumps/OptionsGump.h"
#include "gumps/StatusGumpModern.h"
#include "snapshot/VesmarSnapshot.h"
#include "snapshot/scenes/VesmarSnapshotScenes.h"
#include "ui/UIManager.h"
#include "ui/controls/DataBox.h"
#include "ui/controls/GumpPic.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/ScrollBarBase.h"

namespace {

using Scenes = VesmarSnapshotScenes;
using GumpPtr = Scenes::GumpPtr;
using Game::UI::Controls::Control;
using Game::UI::Gumps::OptionsGump;

// The sample macro of the editor scenes, and the script its assistant step runs.
constexpr const char16_t* SampleMacro = u"Caçar e curar";
constexpr const char16_t* SampleScript = u"Treinar magia";

// A new settings window where the game opens it.
std::shared_ptr<OptionsGump> OpenOptions(Scenes& scenes, World& world) {
    scenes.InGame(world);
    IGameWindows& game = scenes.Game();
    // An open settings window is disposed first, so the lookup below finds the new one and no
    // changed page or scroll position carries over.
    game.Dispose(IGameWindows::Kind::Options);
    const IGameWindows::Point size = game.ClientSize();
    // The offsets are half of a 600 by 500 window: a client area of 1000 by 800 opens it at 200,
    // 150.
    game.OpenOptions(size.X / 2 - 300, size.Y / 2 - 250);
    const auto window = scenes.WindowManager().GetGump<OptionsGump>();
    if (!window)
        throw std::runtime_error("the settings window did not open");
    return window;
}

// The window's child that holds the control, however deep.
std::shared_ptr<Control> PageHolder(const Control& window, std::shared_ptr<Control> control) {
    // Climbs from parent to parent until the next one up is the window, and returns the control
    // just below it. A null control, or one whose chain ends before the window, gives null.
    // Holding the parent in a shared pointer keeps it alive during the step.
    while (control) {
        std::shared_ptr<Control> parent = control->get_Parent();
        if (parent.get() == &window)
            return control;
        control = std::move(parent);
    }
    return nullptr;
}

// The settings window turned to the page of the control kept under the name.
std::shared_ptr<OptionsGump> OptionsAt(Scenes& scenes, World& world, const char* name) {
    const auto window = OpenOptions(scenes, world);
    // The page is read from the window's direct child, as a nested control's own page number need
    // not be the window's. An unknown name gives a null control, which PageHolder passes on as
    // null, so one check covers both failures.
    const auto holder = PageHolder(*window, window->Option<Control>(name));
    if (!holder)
        throw std::runtime_error(std::string("the settings window has no ") + name);
    window->ChangePage(holder->Page);
    window->Update();
    return window;
}

// Goes to its page by constant, where OptionsAt searches for a control and takes the page from it.
GumpPtr DebugPage(Scenes& scenes, World& world) {
    const auto window = OpenOptions(scenes, world);
    window->ChangePage(OptionsGump::Experimental);
    window->Update();
    return window;
}

// Overwrites the player's values with fixed ones before the window is created, so the picture does
// not depend on the character in the world. The stat locks are then clicked on the open window.
GumpPtr StatusSnapshot(Scenes& scenes, World& world) {
    scenes.InGame(world);
    PlayerMobile& player = *world.Player;
    player.Name = u"Snapshot";
    player.Strength = 90, player.Dexterity = 45, player.Intelligence = 65, player.HitChanceIncrease = 15;
    player.Hits = 82, player.HitsMax = 90, player.Stamina = 40, player.StaminaMax = 45;
    player.Mana = 31, player.ManaMax = 65;
    player.PhysicalResistance = 45, player.FireResistance = 30, player.ColdResistance = 70;
    player.PoisonResistance = 0, player.EnergyResistance = 25;
    player.Gold = 12450, player.Weight = 212, player.WeightMax = 390;
    player.Followers = 2, player.FollowersMax = 5, player.Luck = 140;
    player.DamageMin = 11, player.DamageMax = 17;

    IGameWindows& game = scenes.Game();
    game.Dispose(IGameWindows::Kind::Status);
    game.AddStatus(660, 20);
    // The lookup is by exact kind of window: if AddStatus opens another status window, the scene
    // fails here rather than showing the wrong one.
    const auto window = scenes.WindowManager().GetGump<Game::UI::Gumps::StatusGumpModern>();
    if (!window)
        throw std::runtime_error("the product status window did not open");
    VesmarSnapshot::ClickStatLocks(world, *window);
    return window;
}

} // namespace

// Finds the light detail field, scrolls the list around it and then clicks the field, which shows
// that a control in a scrolled list reacts in the right place.
GumpPtr VesmarSnapshot::ScrolledOptionsList(VesmarSnapshotScenes& scenes, World& world) {
    const auto window = OpenOptions(scenes, world);
    const auto field = window->Option<Control>("VesmarLivingLight");
    std::shared_ptr<Game::UI::Controls::ScrollArea> area;
    // Stops at the nearest scroll area above the field. A missing field starts the walk at null,
    // so the loop does not run and the check below reports it.
    for (auto at = field ? field->get_Parent() : nullptr; at && !area; at = at->get_Parent())
        area = std::dynamic_pointer_cast<Game::UI::Controls::ScrollArea>(at);
    const auto holder = PageHolder(*window, field);
    if (!field || !area || !holder)
        throw std::runtime_error("the settings window has no light detail field in a list");
    window->ChangePage(holder->Page);
    window->Update();
    // The order counts here: the page is laid out first, then the scroll range is computed from
    // it, then the value is set, and the last Update applies the shift to the contents before the
    // position is logged.
    area->CalculateScrollBarMaxValue();
    if (const auto bar = area->get_ScrollBar())
        bar->set_Value(120);
    area->Update();

    // This position leaves out the scroll shift, which the log adds from Offset. With y at 300 and
    // an offset of -120 the log says 180, while the click below is given 302.
    const std::int32_t x = field->get_ParentX() + field->X;
    const std::int32_t y = field->get_ParentY() + field->Y;
    Log::Info("Snapshot: light detail field at " + std::to_string(x + field->Offset.x) + "," +
              std::to_string(y + field->Offset.y) + " (offset " + std::to_string(field->Offset.y) + ")");
    field->InvokeMouseUp({x + 2, y + 2}, MouseButtonType::Left);
    return window;
}

// Builds the sample macro in the manager, opens the Macros page with an editor on it and, with
// openActions, also opens the action list of the last step and scrolls it to its end.
GumpPtr VesmarSnapshot::MacroEditorSnapshot(VesmarSnapshotScenes& scenes, World& world, bool openActions) {
    scenes.InGame(world);
    MacroManager* macros = world.MacroManager.get();
    if (!macros)
        throw std::runtime_error("no macros");
    // One sample macro in the list, however often the scene runs.
    macros->Delete(macros->FindMacro(std::u16string_view(SampleMacro)));
    auto macro = std::make_unique<Macro>(SampleMacro);
    macro->PushStep(Macro::Create(MacroType::Open));
    macro->PushStep(Macro::Create(MacroType::UseSkill));
    // PushStep takes ownership and returns a pointer to the stored step, so the script name can
    // still be filled in. The cast guards against a step that carries no text.
    MacroObject* script = macro->PushStep(Macro::Create(MacroType::AssistantRunScript));
    if (auto* text = dynamic_cast<MacroObjectString*>(script))
        text->Text = SampleScript;
    macro->PushStep(Macro::Create(MacroType::AssistantRunRoutine));
    macro->PushStep(Macro::Create(MacroType::AssistantToggle));
    macro->PushStep(std::make_unique<MacroObject>(MacroType::ToggleGargoyleFly, MacroSubType(0)));
    // An empty step closes the macro. Its row is the last in the editor, and that is the one
    // clicked when openActions is set.
    macro->PushStep(Macro::Create(MacroType::None));
    // Ownership passes to the manager here and the local pointer becomes null, so steps must be
    // pushed before this line. The editor below is given the macro's name and not the object, so
    // the macro has to be in the list by then.
    macros->PushToBack(std::move(macro));

    const auto window = OpenOptions(scenes, world);
    window->ChangePage(OptionsGump::Macros);
    const auto editor = Game::UI::Gumps::MacroControl::Create(*window, SampleMacro, false,
                                                              window->get_Services().MacroAssistant);
    editor->X = 400;
    editor->Y = 20;
    window->Add(editor, OptionsGump::Macros);
    window->Update();
    if (!openActions)
        return window;

    const auto& rows = editor->get_Rows()->get_Children();
    // The check for rows and for children in the last row must come before back and front, which
    // are undefined on an empty container.
    if (rows.empty() || rows.back()->get_Children().empty())
        throw std::runtime_error("the macro editor shows no steps");
    const std::shared_ptr<Control> actions = rows.back()->get_Children().front();
    // The click lands two pixels inside the first control of the last row and is sent to it
    // directly, without a hit test.
    actions->InvokeMouseUp({actions->get_ParentX() + actions->X + 2, actions->get_ParentY() + actions->Y + 2},
                           MouseButtonType::Left);
    // The list opens as a window of its own, so it is looked for among the manager's windows.
    // Disposed ones may still be in there and are passed over.
    for (const auto& open : scenes.WindowManager().get_Gumps())
        if (const auto list = std::dynamic_pointer_cast<Game::UI::Gumps::ListGump>(open);
            list && !list->get_IsDisposed())
            for (const auto& area : list->FindControls<Game::UI::Controls::ScrollArea>())
                area->ScrollToEnd();
    return window;
}

// Finds the lock pictures of a status window, clicks the first two as a mouse would and logs the
// resulting locks. Nothing is thrown: a click that misses is written to the log, and the scene
// goes on.
void VesmarSnapshot::ClickStatLocks(World& world, Game::UI::Gumps::Gump& statusWindow) {
    using Game::UI::Controls::GumpPicBase;
    static const char* const stats[] = {"Strength", "Dexterity", "Intelligence"};
    std::vector<std::shared_ptr<Control>> locks;
    for (const auto& child : statusWindow.get_Children())
        if (const auto picture = std::dynamic_pointer_cast<GumpPicBase>(child)) {
            // Locks are recognised by their picture alone, one of three graphics. They are
            // collected in child order, which has to be strength, dexterity, intelligence for the
            // names in stats to fit.
            const std::uint16_t graphic = picture->get_Graphic();
            if (graphic == 2092 || graphic == 2436 || graphic == 2438)
                locks.push_back(child);
        }

    for (std::size_t i = 0; i < locks.size() && i < 2; ++i) {
        const Control& lock = *locks[i];
        // Lock i gets i + 1 clicks: strength one, dexterity two, and intelligence none because the
        // outer loop stops at two. This leaves the three locks at different stages of their cycle.
        for (std::size_t click = 0; click <= i; ++click) {
            // Aims at the centre of the lock, with the scroll offset included: a parent at 660,
            // offset 0, X of 40 and width of 10 give 705. It is worked out again for each click,
            // in case the window moved something.
            const std::int32_t x = lock.get_ParentX() + lock.Offset.x + lock.X + lock.Width / 2;
            const std::int32_t y = lock.get_ParentY() + lock.Offset.y + lock.Y + lock.Height / 2;
            std::shared_ptr<Control> hit;
            statusWindow.HitTest(x, y, hit);
            // The hit test asks the window what lies under the mouse, so a control covering the
            // lock is noticed instead of clicked through. The break ends the clicks on this lock
            // only; the next lock still gets its turn.
            if (hit != locks[i]) {
                Log::Info(std::string("Snapshot: stat lock ") + stats[i] + " FAILED: the mouse at " +
                          std::to_string(x) + "," + std::to_string(y) + " lands on " +
                          (hit ? ControlTypeName(*hit) : std::string("nothing")));
                break;
            }
            hit->InvokeMouseUp({x, y}, MouseButtonType::Left);
        }
    }

    static const char* const names[] = {"Up", "Down", "Locked"};
    // Values 0, 1 and 2 print as Up, Down and Locked. Any other value prints as its number, which
    // also keeps the index inside the array.
    const auto name = [](std::uint8_t lock) { return lock < 3 ? std::string(names[lock]) : std::to_string(lock); };
    const PlayerMobile* player = world.Player.get();
    const std::uint8_t none = 0;
    Log::Info("Snapshot: stat lock " + std::to_string(locks.size()) + " locks; Strength " +
              name(player ? player->StrLock : none) + ", Dexterity " + name(player ? player->DexLock : none) +
              ", Intelligence " + name(player ? player->IntLock : none));
}

void VesmarSnapshotScenes::OptionsRows(const AddRow& add) {
    add("opcoes-lista-rolada", VesmarSnapshot::ScrolledOptionsList);
    // Both macro rows build the same editor; the flag alone decides whether the action list is
    // opened over it.
    add("opcoes-macro-passos", [](Scenes& s, World& w) { return VesmarSnapshot::MacroEditorSnapshot(s, w, false); });
    add("opcoes-macro-acoes", [](Scenes& s, World& w) { return VesmarSnapshot::MacroEditorSnapshot(s, w, true); });
}

void VesmarSnapshotScenes::OptionsPageRows(const AddRow& add) {
    add("opcoes-depuracao", DebugPage);
    // The page is found through the control named here, so this row follows the control if it
    // moves to another page, and fails with its name if it is gone.
    add("opcoes-zoom", [](Scenes& s, World& w) -> GumpPtr { return OptionsAt(s, w, "VesmarFineZoom"); });
}

void VesmarSnapshotScenes::StatusRow(const AddRow& add) {
    add("status", StatusSnapshot);
}
