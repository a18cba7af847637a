// VesmarSnapshot: the assistant scenes: the assistant window on its tabs with sample scripts,
// routines, macros, a recording and the buy and sell lists, a script changed outside the game, and
// the small windows, all fed through the controller's and the windows' own entry points. The
// scenes' script stores live in the run's private folder, never in the player's files.
#include <algorithm>
#include <stdexcept>

#include "assistant/VesmarAssistant.h"
#include "assistant/VesmarAssistantPacket.h"
#include "assistant/commands/AssistantHost.h"
#include "assistant/commands/AssistantInfo.h"
#include "assistant/macros/AssistantMacroKeys.h"
#include "assistant/macros/AssistantVendorList.h"
#include "assistant/script/AssistantLibrary.h"
#include "assistant/script/AssistantRoutines.h"
#include "assistant/script/AssistantRunner.h"
#include "assistant/script/AssistantStore.h"
#include "assistant/script/ScriptError.h"
#include "assistant/windows/VesmarAgentRow.h"
#include "assistant/windows/VesmarAssistantGump.h"
#include "assistant/windows/VesmarAssistantInfoGump.h"
#include "assistant/windows/VesmarAssistantStripGump.h"
#include "assistant/windows/VesmarAssistantValuesGump.h"
#include "assistant/AssistantJournal.h"
#include "config/Profile.h"
#include "core/Log.h"
#include "core/Utf.h"
#include "game/World.h"
#include "game/PlayerMobile.h"
#include "snapshot/VesmarSnapshot.h"
#include "snapshot/scenes/SnapshotPrivateFolder.h"
#include "snapshot/scenes/VesmarAssistantMock.h"
#include "snapshot/scenes/VesmarSnapshotScenes.h"
#include "ui/UIManager.h"
#include "ui/controls/StbTextBox.h"
#include "features/widgets/VesmarShopField.h"

namespace {

using Scenes = VesmarSnapshotScenes;
using GumpPtr = Scenes::GumpPtr;
using Tab = VesmarAssistantGump::Tab;

// These ids are passed straight to OnButtonClick by the changed-outside rows, so they have to
// match the ids the assistant window gives its buttons.
constexpr std::int32_t SaveButton = 3;
constexpr std::int32_t ReloadButton = 18;

// The spells of the sample script and of its two changes (in the editor, and outside the game).
constexpr std::u16string_view Spell = u"Greater Heal";
constexpr std::u16string_view EditedSpell = u"Cure";
// Differs from both Spell and EditedSpell, so the file text logged at the end of OutsideSnapshot
// tells which version won.
constexpr std::u16string_view OutsideSpell = u"Heal";

// Replaces each occurrence and goes on searching after the inserted text, so a `to` that contains
// `from` is not replaced again. `from` must not be empty: an empty text is found at every position
// and the loop would not end. When nothing matches, the text comes back unchanged and without a
// warning.
std::u16string Replaced(std::u16string text, std::u16string_view from, std::u16string_view to) {
    for (std::size_t at = text.find(from); at != std::u16string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Throws both when the hook is not set and when it returns null, so callers can use the reference
// without a check.
VesmarAssistant& Controller(Scenes& scenes) {
    VesmarAssistant* assistant = scenes.Assistant ? scenes.Assistant() : nullptr;
    if (!assistant)
        throw std::runtime_error("no assistant");
    return *assistant;
}

std::shared_ptr<Profile> ProfileOf(Scenes& scenes) {
    Profile* profile = scenes.CurrentProfile ? scenes.CurrentProfile() : nullptr;
    if (!profile)
        throw std::runtime_error("no profile");
    // The aliasing constructor with an empty owner gives a pointer that owns nothing: it never
    // deletes the profile and does not keep it alive. Use it only while the profile itself exists.
    return std::shared_ptr<Profile>(std::shared_ptr<Profile>(), profile);
}

// An open assistant window from an earlier scene goes first, so the new one reads this scene's state.
void CloseAssistant(Scenes& scenes) {
    if (const auto open = scenes.WindowManager().GetGump<VesmarAssistantGump>())
        open->Dispose();
}

// Never returns null: a missing hook and a window that fails to open each throw with their own
// message, so callers can dereference the result at once.
std::shared_ptr<VesmarAssistantGump> OpenWindow(Scenes& scenes, World& world) {
    if (!scenes.OpenAssistant)
        throw std::runtime_error("no assistant window");
    const std::shared_ptr<VesmarAssistantGump> window = scenes.OpenAssistant(world);
    if (!window)
        throw std::runtime_error("the assistant window did not open");
    return window;
}

// The scripts of a scene live in one of the run's private folders, logged so that a run can be
// checked for where its scenes wrote.
void UseStore(Scenes&, VesmarAssistant& assistant, const std::filesystem::path& folder) {
    assistant.UseStoreFolder(folder);
    Log::Info("Snapshot: assistant scripts in " + folder.string());
}

// The assistant set-up: the fake world, the scenes' store, nothing running, the default rules and
// the assistant on.
// The fake world, no assistant window of an earlier scene, and the scenes' store.
VesmarAssistant& Prepared(Scenes& scenes, World& world) {
    // The world comes first, then the old window is closed before the store changes, so it is not
    // left open over another scene's scripts. Running scripts and the policy stay as they were;
    // SetUp resets those.
    scenes.InGame(world);
    CloseAssistant(scenes);
    VesmarAssistant& assistant = Controller(scenes);
    UseStore(scenes, assistant, scenes.PrivateFolder().Assistant());
    return assistant;
}

// Stopping everything and restoring the default policy undo what an earlier scene left behind,
// such as a paused script or the rules received in the server scene. Both happen before the caller
// opens its window.
VesmarAssistant& SetUp(Scenes& scenes, World& world) {
    VesmarAssistant& assistant = Prepared(scenes, world);
    assistant.StopAll();
    assistant.SetPolicy(AssistantPolicy::Default());
    ProfileOf(scenes)->VesmarAssistantOn = true;
    return assistant;
}

void AssistantOn(Scenes& scenes) {
    ProfileOf(scenes)->VesmarAssistantOn = true;
}

// The plain row: the assistant window on a tab with the sample scripts and text.
GumpPtr ShowTab(Scenes& scenes, World& world, Tab tab, const std::u16string& text, bool showCommands = false,
                const std::u16string& notice = {}, bool noticeIsError = false) {
    // Show comes after opening, so the sample list, text and notice given here are what the tab
    // ends up with. The caller must have prepared the world and the store already.
    const std::shared_ptr<VesmarAssistantGump> window = OpenWindow(scenes, world);
    window->Show(tab, VesmarSnapshot::AssistantScripts(), text, showCommands, notice, noticeIsError);
    return window;
}

// A row of the group: its preparation, then the window on its tab with the sample script.
using Prepare = std::function<void(Scenes&, World&, VesmarAssistant&)>;
// The order matters: SetUp clears the earlier scene, `prepare` changes the state, and only then
// does the window open and read it. An empty `prepare` is skipped, which gives the plain tab.
GumpPtr Row(Scenes& scenes, World& world, Tab tab, const Prepare& prepare = {}) {
    VesmarAssistant& assistant = SetUp(scenes, world);
    if (prepare)
        prepare(scenes, world, assistant);
    return ShowTab(scenes, world, tab, VesmarSnapshot::AssistantSampleScript());
}

// The script is one long pause, so it is still running when the scene is drawn and does nothing
// else meanwhile. If the start is refused, the reason stays in the local `error` and the scene
// goes on without a running script.
void StartPaused(VesmarAssistant& assistant, World& world, const std::u16string& name) {
    std::u16string error;
    assistant.StartScript(&world, name, u"pause 600000", error);
}

} // namespace

// Order matters to the scenes: the running rows start the first name and the strip row starts the
// second, so keep at least two. The first is also the name of a sample macro and of the script in
// OutsideSnapshot.
std::vector<std::u16string> VesmarSnapshot::AssistantScripts() {
    return {u"Treinar magia", u"Ataduras", u"Minerar perto de casa", u"Vender ao ferreiro"};
}

// Built once and returned by reference, so the reference stays valid for the rest of the run.
// Other scenes alter this text by searching for "Greater Heal", "if mana >= 20" and "useskill"; if
// one of these is reworded here, Replaced finds nothing and that scene silently shows the
// unaltered script.
const std::u16string& VesmarSnapshot::AssistantSampleScript() {
    static const std::u16string text = u"# Treina magia enquanto houver mana, e medita quando acaba\n"
                                       u"while not dead\n"
                                       u"    if mana >= 20\n"
                                       u"        cast \"Greater Heal\"\n"
                                       u"        waitfortarget 3000\n"
                                       u"        target self\n"
                                       u"    else\n"
                                       u"        useskill \"Meditation\"\n"
                                       u"        waituntil mana == maxmana\n"
                                       u"    endif\n"
                                       u"endwhile\n";
    return text;
}

// Both routines are needed: the running-routine row starts the one at index 1, here "lumber". The
// text has to remain valid input for AssistantRoutineSet::Parse, and the names are given in both
// languages.
const std::string& VesmarSnapshot::AssistantSampleRoutines() {
    static const std::string text = R"({
    "schema": 1,
    "resources": [
        {"id": "rock", "land": [[1339, 1359]], "statics": [[1339, 1359]], "reach": 2, "rest": 600},
        {"id": "tree", "statics": [[3274, 3277]], "reach": 1, "rest": 900}
    ],
    "routines": [
        {"id": "mining", "script": "mining.txt",
         "name": {"pt-BR": "Mineração", "en": "Mining"},
         "about": {"pt-BR": "Minera a rocha mais próxima e guarda o minério.", "en": "Mines the nearest rock and keeps the ore."},
         "options": [
            {"id": "full", "name": {"pt-BR": "Mochila cheia", "en": "Backpack full"},
             "choices": [{"id": "stop", "name": {"pt-BR": "Parar", "en": "Stop"}},
                         {"id": "chest", "name": {"pt-BR": "Guardar no baú", "en": "Store in the chest"}}]},
            {"id": "heal", "name": {"pt-BR": "Vida baixa", "en": "Low life"},
             "choices": [{"id": "bandage", "name": {"pt-BR": "Usar ataduras", "en": "Use bandages"}},
                         {"id": "stop", "name": {"pt-BR": "Parar", "en": "Stop"}}]}
         ]},
        {"id": "lumber", "script": "lumber.txt",
         "name": {"pt-BR": "Lenhador", "en": "Lumberjack"},
         "about": {"pt-BR": "Corta a árvore mais próxima.", "en": "Chops the nearest tree."},
         "options": [
            {"id": "full", "name": {"pt-BR": "Mochila cheia", "en": "Backpack full"},
             "choices": [{"id": "stop", "name": {"pt-BR": "Parar", "en": "Stop"}},
                         {"id": "drop", "name": {"pt-BR": "Largar a lenha", "en": "Drop the logs"}}]}
         ]}
    ]
})";
    return text;
}

// The map sorts by name, so iteration gives Ataduras, Ferraria, Treinar magia, whatever the order
// written here. The macro rows choose an entry by its exact key, so a renamed key must be changed
// there too.
std::map<std::u16string, std::u16string> VesmarSnapshot::AssistantSampleMacros() {
    return {
        {u"Treinar magia", u"#macro\n"
                           u"while 1\n"
                           u"    cast \"Magic Arrow\"\n"
                           u"    waitfortarget 3000\n"
                           u"    target self\n"
                           u"    pause 1500\n"
                           u"    useskill \"Meditation\"\n"
                           u"    pause 2000\n"
                           u"endwhile\n"},
        {u"Ataduras", u"#macro\n"
                      u"useobject 0x40001234 # ataduras\n"
                      u"waitfortarget 3000\n"
                      u"target self\n"
                      u"pause 6500\n"},
        {u"Ferraria", u"#macro\n"
                      u"useobject backpack\n"
                      u"if mana > 10\n"
                      u"    say \"Bom dia!\"\n"
                      u"endif\n"},
    };
}

// Only the row names depend on the language; the numbers are the same in both. The buy list is
// enabled and the sell list is not, so one scene shows both states.
std::pair<AssistantVendorList, AssistantVendorList> VesmarSnapshot::AssistantSampleVendorLists(bool portuguese) {
    const auto name = [portuguese](std::u16string_view english, std::u16string_view inPortuguese) {
        return std::u16string(portuguese ? inPortuguese : english);
    };
    AssistantVendorList buy;
    buy.Enabled = true;
    buy.Rows = {{3962, 0, 30, name(u"Black pearl", u"Pérola negra")},
                {3974, 0, 30, name(u"Mandrake root", u"Raiz de mandrágora")},
                {3617, 0, 100, name(u"Bandage", u"Atadura")},
                {3903, 0, 250, name(u"Arrow", u"Flecha")}};
    AssistantVendorList sell;
    sell.Enabled = false;
    sell.Rows = {{4216, 0, 0, name(u"Hide", u"Couro cru")},
                 {7127, 0, 50, name(u"Board", u"Tábua")},
                 {7154, 0, 0, name(u"Iron ingot", u"Lingote de ferro")}};
    // Without the moves the pair would be built from copies of both lists.
    return {std::move(buy), std::move(sell)};
}

// `mode` selects the scene: 0 shows the sample macros with a key bound, 1 shows them while a
// recording runs, and 2 shows an empty list. `name` and `step` go to the window as they are; a
// missing name is passed as no selection.
std::shared_ptr<Game::UI::Gumps::Gump> VesmarSnapshot::MacrosSnapshot(VesmarSnapshotScenes& scenes, World& world,
                                                                      const std::optional<std::u16string>& name,
                                                                      std::int32_t step, std::int32_t mode) {
    VesmarAssistant& assistant = SetUp(scenes, world);
    std::map<std::u16string, std::u16string> macros;
    if (mode != 2)
        macros = AssistantSampleMacros();
    // Bound before the window opens, and to a name that exists among the sample macros, so the
    // binding is in place when the list is first shown.
    if (mode == 0)
        AssistantMacroKeys::Bind(world, u"Treinar magia", 113, MouseButtonType::None, false, false, 192);
    const std::shared_ptr<VesmarAssistantGump> window = OpenWindow(scenes, world);
    // The recording starts after the window opens but before ShowMacros, so that call already
    // finds it running with its three packets.
    if (mode == 1) {
        std::u16string error;
        if (assistant.StartRecording(&world, name.value_or(u""), 2, error)) {
            const std::uint8_t cast[] = {0xBF, 0x00, 0x09, 0x00, 0x1C, 0x00, 0x02, 0x00, 0x05};
            std::uint8_t target[19] = {0x6C};
            target[5] = 7;
            const std::uint32_t serial = world.Player->Serial;
            // Writes the serial into bytes 7 to 10, highest byte first, whatever the machine's own
            // byte order. For serial 0x00001234 the shifts 24, 16, 8 and 0 give 00, 00, 12, 34.
            // Using the player's own serial makes the player the target, so world.Player must be
            // set.
            for (int i = 0; i < 4; ++i)
                target[7 + i] = std::uint8_t(serial >> (24 - 8 * i));
            const std::uint8_t skill[] = {0x12, 0x00, 0x09, 0x24, 0x34, 0x36, 0x20, 0x30, 0x00};
            // The packets go in as cast, target, skill, and their first arguments must rise with
            // them: 0, 2300 and 3600, which leaves gaps of 2300 and 1300.
            assistant.Recorder().Packet(0, cast, sizeof cast);
            assistant.Recorder().Packet(2300, target, sizeof target);
            assistant.Recorder().Packet(3600, skill, sizeof skill);
        } else {
            // A refused recording does not stop the scene: the window still shows the sample
            // macros, and only this log line tells that the recording is absent.
            Log::Warn("Snapshot: cannot record: " + Utf::ToUtf8(error));
        }
    }
    window->ShowMacros(std::move(macros), name, step, u"", false);
    return window;
}

// Plays a file change behind an open window: the sample is written, the window opens on it, the
// editor may be altered, the file is rewritten, and only then are the buttons pressed. Moving the
// rewrite before the opening or after the presses would remove the disagreement that these scenes
// show.
std::shared_ptr<Game::UI::Gumps::Gump>
VesmarSnapshot::OutsideSnapshot(VesmarSnapshotScenes& scenes, World& world, bool edited,
                                const std::function<void(VesmarAssistantGump&)>& press) {
    scenes.InGame(world);
    CloseAssistant(scenes);
    VesmarAssistant& assistant = Controller(scenes);
    // The store of this scene alone: what an earlier scene left in it goes first.
    AssistantStore store(scenes.PrivateFolder().Outside());
    for (const std::u16string& name : store.Names())
        store.Delete(name);
    const std::u16string& sample = AssistantSampleScript();
    store.Write(u"Treinar magia", sample);

    // The assistant gets the same folder that the local `store` writes to. Later writes go through
    // `store` and not through the controller, as a change made by another program would.
    UseStore(scenes, assistant, store.Folder());
    assistant.StopAll();
    assistant.SetPolicy(AssistantPolicy::Default());
    const std::shared_ptr<Profile> profile = ProfileOf(scenes);
    // Has to equal the name written to the store above, and is set before the window opens so that
    // the window starts on this script.
    profile->VesmarAssistantScript = "Treinar magia";
    profile->VesmarAssistantTab = 1;

    const std::shared_ptr<VesmarAssistantGump> window = OpenWindow(scenes, world);
    // Changes the editor's text only and leaves the file alone. If the window has no editor, the
    // edit is skipped without a message, but the window is still rebuilt.
    if (edited) {
        if (VesmarAssistantGump::ScriptEditor* editor = window->get_Editor())
            editor->Box().SetText(Replaced(sample, Spell, EditedSpell));
        window->Build();
    }
    // Starts from the sample, not from the editor's text, and makes two changes: the file now has
    // `if mana >= 30` and `cast "Heal"`. With `edited` set, the editor holds "Cure" and 20, so
    // file and editor disagree on both lines.
    store.Write(u"Treinar magia",
                Replaced(Replaced(sample, Spell, OutsideSpell), u"if mana >= 20", u"if mana >= 30"));
    // This script did not exist when the window opened, so the folder now differs in its list of
    // names as well as in a text.
    store.Write(u"Aviso da guilda", u"# Escrito fora do jogo\nsysmsg \"Reunião da guilda às nove\"\n");
    if (press)
        press(*window);
    // Reads the file back after the presses and puts it on one log line. "Heal" means the outside
    // version is still there, "Cure" that the edit was saved over it, and "Greater Heal" that the
    // first text was. A file that cannot be read logs as empty.
    Log::Info("Snapshot: outside file now: " +
              Utf::ToUtf8(Replaced(store.Read(u"Treinar magia").value_or(u""), u"\n", u" | ")));
    return window;
}

std::shared_ptr<Game::UI::Gumps::Gump> VesmarSnapshot::VendorsSnapshot(VesmarSnapshotScenes& scenes,
                                                                       World& world) {
    // The lists are handed over before the window opens, with row names in the assistant's current
    // language. The selections are set before Show, and PressAgentRow comes last because it looks
    // for controls that must already be in the window.
    VesmarAssistant& assistant = SetUp(scenes, world);
    auto [buy, sell] = AssistantSampleVendorLists(assistant.get_Portuguese());
    assistant.UseVendorLists(std::move(buy), std::move(sell));
    const std::shared_ptr<VesmarAssistantGump> window = OpenWindow(scenes, world);
    window->SetTab(Tab::Vendors);
    window->SelectVendorRow(false, 1);
    window->SelectVendorRow(true, -1);
    window->Show(Tab::Vendors, {}, std::nullopt, false, u"", false);
    PressAgentRow(*window);
    return window;
}

// Sends no click: it asks the window which control lies under two points of an agent row and logs
// the answers. One point is the middle of the amount field, the other lies over the name. A wrong
// answer is logged with FAILED and does not stop the scene.
void VesmarSnapshot::PressAgentRow(Game::UI::Gumps::Gump& window) {
    using Game::UI::Controls::Control;
    const std::shared_ptr<VesmarAgentRow> row = FindControl<VesmarAgentRow>(window);
    std::shared_ptr<VesmarShopField> field;
    // Looks at the row's direct children only; if there were several shop fields, the last one
    // would be kept.
    if (row)
        for (const auto& child : row->get_Children())
            if (auto shop = std::dynamic_pointer_cast<VesmarShopField>(child))
                field = shop;
    // Both pointers are dereferenced below, so a missing one ends the test here with its own log
    // line.
    if (!row || !field) {
        Log::Info("Snapshot: agent row FAILED: no row or no field");
        return;
    }
    const auto typeName = [](const std::shared_ptr<Control>& control) {
        return control ? ControlTypeName(*control) : std::string("nothing");
    };
    // Adds the parent's position, the control's own offset and its own X: 100, 5 and 20 give 125.
    // Y works the same way, and the results are the coordinates given to HitTest.
    const auto screenX = [](const Control& c) { return c.get_ParentX() + c.Offset.x + c.X; };
    const auto screenY = [](const Control& c) { return c.get_ParentY() + c.Offset.y + c.Y; };
    // Climbs from the control through its parents, counting the control itself. The hit on the
    // amount may be a control nested in the field, so comparing with the field alone would reject
    // a good hit. A null control gives false.
    const auto inside = [](const std::shared_ptr<Control>& control, const Control& ancestor) {
        for (std::shared_ptr<Control> at = control; at; at = at->get_Parent())
            if (at.get() == &ancestor)
                return true;
        return false;
    };
    std::shared_ptr<Control> hit;
    window.HitTest(screenX(*field) + field->Width / 2, screenY(*field) + field->Height / 2, hit);
    if (hit && inside(hit, *field))
        Log::Info("Snapshot: agent row amount takes the click (" + typeName(hit) + ")");
    else
        Log::Info("Snapshot: agent row amount FAILED: lands on " + typeName(hit));
    // Cleared so that the second test cannot report the control found by the first.
    hit.reset();
    // Tests 60 to the right of the row's left edge, at half its height. Here the hit has to be the
    // row itself: a child that catches the point counts as a failure, because the row would not
    // receive the click.
    window.HitTest(screenX(*row) + 60, screenY(*row) + row->Height / 2, hit);
    if (hit.get() == row.get())
        Log::Info("Snapshot: agent row name selects the row");
    else
        Log::Info("Snapshot: agent row name FAILED: lands on " + typeName(hit));
}

// Created on first use and then shared by the scenes of the run, so a run that never asks for it
// makes no folder. The reference is valid until EndRun.
SnapshotPrivateFolder& VesmarSnapshotScenes::PrivateFolder() {
    if (!privateFolder_)
        privateFolder_ = std::make_unique<SnapshotPrivateFolder>();
    return *privateFolder_;
}

// The order matters: scripts stop first, then the assistant lets go of the scenes' folder, and
// only then is the folder object released, so the assistant is never left pointing at it. Unlike
// Controller, a missing assistant is accepted here, and the folder is released all the same.
void VesmarSnapshotScenes::EndRun() {
    if (Assistant)
        if (VesmarAssistant* assistant = Assistant()) {
            assistant->StopAll();
            assistant->UseStoreFolder(std::nullopt);
        }
    privateFolder_.reset();
}

// Defined here, where SnapshotPrivateFolder is a complete type, as destroying it through its smart
// pointer requires.
VesmarSnapshotScenes::~VesmarSnapshotScenes() = default;

// Registers each scene as a name and a callback. The callback does its own preparation when it
// runs, through Prepared, SetUp or one of the snapshot functions above, so registering changes no
// state.
void VesmarSnapshotScenes::AssistantRows(const AddRow& add) {
    using S = VesmarSnapshot;
    add("assistente", [](Scenes& s, World& w) { return Row(s, w, Tab::Scripts); });
    // The routines are replaced after the window has opened, not before as in the routine rows, so
    // this scene shows how an already open window takes the change.
    add("assistente-refeito", [](Scenes& s, World& w) {
        GumpPtr window = Row(s, w, Tab::Scripts);
        Controller(s).SetRoutines(AssistantRoutineSet::Parse(S::AssistantSampleRoutines()));
        return window;
    });
    // Swaps the command on the script's eighth line for another word, so that Check has something
    // to report, and shows the message as the notice. The same altered text goes to the check and
    // to the editor, so the error fits what is displayed.
    add("assistente-erro", [](Scenes& s, World& w) -> GumpPtr {
        VesmarAssistant& assistant = SetUp(s, w);
        const std::u16string text = Replaced(S::AssistantSampleScript(), u"useskill", u"usarpericia");
        const std::optional<ScriptError> error = AssistantRunner::Check(text, assistant.Host(w));
        return ShowTab(s, w, Tab::Scripts, text, false,
                       error ? error->Text(assistant.get_Portuguese()) : std::u16string(), true);
    });
    add("assistente-comandos", [](Scenes& s, World& w) -> GumpPtr {
        SetUp(s, w);
        return ShowTab(s, w, Tab::Scripts, S::AssistantSampleScript(), true);
    });
    // The running script carries the first name of the list, but its text is the long pause; the
    // sample text on the tab is only displayed.
    add("assistente-rodando", [](Scenes& s, World& w) {
        return Row(s, w, Tab::Scripts, [](Scenes& s, World& w, VesmarAssistant& assistant) {
            AssistantOn(s);
            StartPaused(assistant, w, S::AssistantScripts().front());
        });
    });
    add("assistente-rotinas", [](Scenes& s, World& w) {
        return Row(s, w, Tab::Routines, [](Scenes&, World&, VesmarAssistant& assistant) {
            assistant.SetRoutines(AssistantRoutineSet::Parse(S::AssistantSampleRoutines()));
        });
    });
    add("assistente-rotina-rodando", [](Scenes& s, World& w) {
        return Row(s, w, Tab::Routines, [](Scenes& s, World& w, VesmarAssistant& assistant) {
            AssistantOn(s);
            assistant.SetRoutines(AssistantRoutineSet::Parse(S::AssistantSampleRoutines()));
            const auto set = assistant.get_Routines();
            // Takes the second routine only if there are at least two, else null. The pointer
            // leads into the set's own list, so it is valid only while `set` and that list stay
            // unchanged.
            const AssistantRoutine* second = set && set->Routines.size() > 1 ? &set->Routines[1] : nullptr;
            std::u16string error;
            // The script text is passed in directly, so the routine runs the long pause and not
            // the script file named in the sample.
            assistant.StartRoutine(&w, second, u"pause 600000", error);
        });
    });
    add("assistente-biblioteca", [](Scenes& s, World& w) { return Row(s, w, Tab::Library); });
    add("assistente-biblioteca-pausado", [](Scenes& s, World& w) {
        return Row(s, w, Tab::Library, [](Scenes& s, World& w, VesmarAssistant& assistant) {
            AssistantOn(s);
            const auto& entries = AssistantLibrary::Entries();
            // Index 5 is the sixth entry, so the library needs at least six; with fewer, nothing
            // is started and only the pause below is set.
            if (entries.size() > 5) {
                std::u16string error;
                assistant.StartLibrary(&w, entries[5], error);
            }
            assistant.SetPaused(true);
        });
    });
    add("assistente-ajustes", [](Scenes& s, World& w) {
        return Row(s, w, Tab::Settings, [](Scenes& s, World&, VesmarAssistant&) {
            // Two name=value pairs separated by a semicolon, put in the profile before Row opens
            // the window.
            ProfileOf(s)->VesmarAssistantAliases = "lib-container=40001234;bau=40001235";
        });
    });
    add("assistente-regras", [](Scenes& s, World& w) { return Row(s, w, Tab::Rules); });
    // Runs the real sample script instead of the long pause, then adds three journal lines. Row's
    // own window stays open, but the scene returns the values window.
    add("assistente-valores", [](Scenes& s, World& w) -> GumpPtr {
        Row(s, w, Tab::Scripts, [](Scenes& s, World& w, VesmarAssistant& assistant) {
            AssistantOn(s);
            std::u16string error;
            assistant.StartScript(&w, S::AssistantScripts().front(), S::AssistantSampleScript(), error);
            assistant.Journal().Add(u"Você aplica as ataduras e se sente melhor.");
            assistant.Journal().Add(u"Você terminou de aplicar as ataduras.");
            assistant.Journal().Add(u"Você não tem mana suficiente para lançar esta magia.");
        });
        return VesmarAssistantValuesGump::Open(w, s.AssistantContext());
    });
    // Uses Prepared, so running scripts are not stopped; only the policy is reset. The assistant
    // window is opened first and the info window shown after it, and the info window is the one
    // returned.
    add("assistente-info", [](Scenes& s, World& w) -> GumpPtr {
        Prepared(s, w).SetPolicy(AssistantPolicy::Default());
        OpenWindow(s, w);
        return VesmarAssistantInfoGump::Show(
            w, s.AssistantContext(),
            {u"Cinza sulfurosa", InspectedThing::OnGround, 0x40001234, 12, 0, 1443, 1700, 0, 0x0F7A, 0, false});
    });
    // Opens no assistant window and leaves the policy alone, so the info window stands by itself,
    // as in the tree row below.
    add("assistente-info-criatura", [](Scenes& s, World& w) -> GumpPtr {
        Prepared(s, w);
        return VesmarAssistantInfoGump::Show(
            w, s.AssistantContext(),
            {u"Cabra montesa", InspectedThing::Creature, 0x00001234, 1, 0, 1450, 1690, 0, 0x00CF, 0, false});
    });
    add("assistente-info-arvore", [](Scenes& s, World& w) -> GumpPtr {
        Prepared(s, w);
        return VesmarAssistantInfoGump::Show(
            w, s.AssistantContext(), {u"tree", InspectedThing::MapPlace, 0, 1, 0, 1500, 1600, 5, 0x0CE3, 0, false});
    });
    // The changed-outside rows: whether the editor holds an unsaved edit, and the presses.
    struct Outside {
        const char* scene;
        bool edited;
        std::int32_t button;
        // How many times the button is pressed in a row. Rows that differ only here show the
        // window after the first press and after the second.
        std::int32_t presses;
    };
    static constexpr Outside outside[] = {
        {"assistente-recarregar", false, ReloadButton, 1},        {"assistente-fora-salvar", false, SaveButton, 1},
        {"assistente-fora-conflito", true, SaveButton, 1},        {"assistente-fora-conflito-2", true, SaveButton, 2},
        {"assistente-recarregar-pergunta", true, ReloadButton, 1}, {"assistente-recarregar-descarta", true, ReloadButton, 2},
    };
    // Both lambdas capture `row` by value, because they run after this loop has ended. The presses
    // all go to the same window, so a second press meets whatever state the first one left.
    for (const Outside& row : outside)
        add(row.scene, [row](Scenes& s, World& w) {
            return S::OutsideSnapshot(s, w, row.edited, [row](VesmarAssistantGump& window) {
                for (std::int32_t i = 0; i < row.presses; ++i)
                    window.OnButtonClick(row.button);
            });
        });
    add("assistente-compra-venda", [](Scenes& s, World& w) { return S::VendorsSnapshot(s, w); });
    // The last two arguments are the step and the mode of MacrosSnapshot. A step of -1 is passed
    // in the rows for recording, for the empty list and for "Ferraria".
    add("assistente-macros", [](Scenes& s, World& w) { return S::MacrosSnapshot(s, w, u"Treinar magia", 2, 0); });
    add("assistente-macros-gravando",
        [](Scenes& s, World& w) { return S::MacrosSnapshot(s, w, u"Treinar magia", -1, 1); });
    add("assistente-macros-tipo", [](Scenes& s, World& w) { return S::MacrosSnapshot(s, w, u"Ataduras", 0, 0); });
    add("assistente-macros-vazio", [](Scenes& s, World& w) { return S::MacrosSnapshot(s, w, std::nullopt, -1, 2); });
    add("assistente-macros-texto", [](Scenes& s, World& w) { return S::MacrosSnapshot(s, w, u"Ferraria", -1, 0); });
    // A set without routines; the next row passes null instead, no set at all. The window has to
    // handle both, so keep the two rows apart.
    add("assistente-rotinas-vazio", [](Scenes& s, World& w) {
        return Row(s, w, Tab::Routines, [](Scenes&, World&, VesmarAssistant& assistant) {
            assistant.SetRoutines(AssistantRoutineSet::Empty());
        });
    });
    add("assistente-rotinas-dados", [](Scenes& s, World& w) {
        return Row(s, w, Tab::Routines,
                   [](Scenes&, World&, VesmarAssistant& assistant) { assistant.SetRoutines(nullptr); });
    });
    // Starts the second sample name on the long pause and returns only the strip. SetUp has closed
    // any earlier assistant window, and none is opened here.
    add("assistente-faixa", [](Scenes& s, World& w) -> GumpPtr {
        VesmarAssistant& assistant = SetUp(s, w);
        StartPaused(assistant, w, S::AssistantScripts()[1]);
        return VesmarAssistantStripGump::Show(w, s.AssistantContext());
    });
    // Both packets go in through the mock's Receive, the policy before the notice. They must
    // follow SetUp, which would otherwise put the default rules back, and come before the window
    // opens on the rules tab.
    add("assistente-servidor", [](Scenes& s, World& w) -> GumpPtr {
        VesmarAssistant& assistant = SetUp(s, w);
        VesmarAssistantMock::Receive(assistant, &w, VesmarAssistantPacket::Policy(VesmarAssistantMock::StaticInit()));
        VesmarAssistantMock::Receive(assistant, &w, VesmarAssistantPacket::NoticePacket({3, 1, 30, 0}));
        const std::shared_ptr<VesmarAssistantGump> window = OpenWindow(s, w);
        window->Show(Tab::Rules, {}, std::nullopt, false, u"", false);
        return window;
    });
}
