// VesmarAssistantMacrosTab: the Macros tab's macro set, commits, key, recorder, controls and buttons.
#include "assistant/windows/VesmarAssistantMacrosTab.h"

#include <algorithm>

#include "assistant/AssistantTexts.h"
#include "assistant/VesmarAssistant.h"
#include "assistant/commands/AssistantHost.h"
#include "assistant/macros/AssistantMacroKeys.h"
#include "assistant/macros/AssistantMacroNames.h"
#include "assistant/macros/AssistantMacros.h"
#include "assistant/macros/MacroStep.h"
#include "assistant/script/AssistantRunner.h"
#include "assistant/script/AssistantStore.h"
#include "assistant/script/ScriptError.h"
#include "assistant/windows/VesmarAssistantScriptsTab.h"
#include "assistant/windows/VesmarAssistantWords.h"
#include "base/text/CultureOrder.h"
#include "base/text/Vesmar.h"
#include "base/text/VesmarNames.h"
#include "core/IClipboard.h"
#include "core/Utf.h"
#include "features/comms/VesmarCommsKit.h"
#include "features/comms/VesmarCommsRow.h"
#include "features/widgets/VesmarShopField.h"
#include "features/widgets/VesmarShopStyle.h"
#include "game/Macro.h"
#include "game/SpellDefinition.h"
#include "ui/controls/HotkeyBox.h"
#include "ui/controls/Label.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/StbTextBox.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarCheckbox.h"
#include "ui/controls/VesmarCombobox.h"
#include "ui/controls/VesmarPanel.h"
#include "ui/controls/VesmarScrollBar.h"

using namespace Game::UI::Controls;
using namespace VesmarAssistantWords;

namespace {

// Both the macro list and the step list place rows by this height. BuildSteps also relies on it:
// its list is 192 high, so exactly 8 rows fit before it has to scroll.
constexpr std::int32_t RowHeight = 24;

std::u16string Number(std::int64_t n) {
    return Utf::ToUtf16(std::to_string(n));
}

// The width of a box of the "Repeat" caption.
std::int32_t RepeatWidth() {
    // The width depends on the language of the caption, so a throwaway box is built just to be
    // measured. MacroRowWidth adds it to the widths of the buttons.
    return VesmarCheckbox(T(u"Repeat", u"Repetir"), Plain).Width;
}

} // namespace

// The macro set -----------------------------------------------------------------------------------

std::vector<std::u16string> VesmarAssistantMacrosTab::MacroNames() const {
    // When sampleMacros_ is set, it takes the place of the script store in this tab: names, reads,
    // saves, renames and deletes go to the map and leave the store and the key bindings alone.
    if (sampleMacros_) {
        std::vector<std::u16string> names;
        for (const auto& [name, text] : *sampleMacros_)
            names.push_back(name);
        // The map walks its keys by plain character code, so the names are sorted again by the
        // culture's order before they are listed.
        std::sort(names.begin(), names.end(), CultureOrder(window_.Culture()));
        return names;
    }
    return AssistantMacros::Names(Controller().get_Store(), window_.Culture());
}

// An empty optional means there is no macro of that name, which is not the same as a macro whose
// text is empty.
std::optional<std::u16string> VesmarAssistantMacrosTab::ReadMacro(const std::u16string& name) const {
    if (sampleMacros_) {
        const auto found = sampleMacros_->find(name);
        return found == sampleMacros_->end() ? std::nullopt : std::optional(found->second);
    }
    return Controller().get_Store().Read(name);
}

// Replaces everything the tab holds about the open macro. Text that does not parse into steps
// stays in macroText_ while macro_ is empty, so such a macro can still be run, copied or renamed
// but shows no step list. No name clears both.
void VesmarAssistantMacrosTab::LoadMacro(const std::optional<std::u16string>& name) {
    macroName_ = name;
    macroText_ = name ? ReadMacro(*name).value_or(u"") : std::u16string();
    AssistantMacro parsed;
    if (name && AssistantMacro::TryParse(macroText_, parsed))
        macro_ = std::move(parsed);
    else
        macro_.reset();
    // The selection, the armed delete and the drafts belong to the macro shown before. A draft
    // left here would appear in the new macro's field and be committed to it.
    selectedStep_ = -1;
    macroDeleteArmed_ = false;
    macroNameDraft_.reset();
    stepDraft_.reset();
}

// Writes macro_ out under macroName_. False means that nothing was written, either because no
// macro with steps is open or because the store refused. Callers move the selection only after
// true.
bool VesmarAssistantMacrosTab::SaveMacro() {
    if (!macroName_ || !macro_)
        return false;
    // MacroTabArrived compares macroText_ with the stored text to notice changes made elsewhere.
    // Updating it with each save keeps the tab's own write from looking like such a change and
    // causing a reload.
    macroText_ = macro_->ToText();
    if (sampleMacros_) {
        (*sampleMacros_)[*macroName_] = macroText_;
        return true;
    }
    if (!Controller().get_Store().Write(macroName_, macroText_)) {
        SetNotice(
            T(u"The macro could not be written to the disk.", u"Não foi possível gravar o macro no disco."),
            true);
        return false;
    }
    return true;
}

// Opens the tab on a given set of macros. Taking over RecordingVersion keeps a recording that
// ended earlier from being announced here.
void VesmarAssistantMacrosTab::Show(std::map<std::u16string, std::u16string> sample,
                                    const std::optional<std::u16string>& name, std::int32_t step) {
    sampleMacros_ = std::move(sample);
    seenRecordStops_ = Controller().RecordingVersion;
    LoadMacro(name);
    // Must follow LoadMacro, which sets the selection to -1. The index is not checked here;
    // MacroTabArrived drops it at the next build if the macro has fewer steps.
    selectedStep_ = step;
}

// Commits -----------------------------------------------------------------------------------------

bool VesmarAssistantMacrosTab::RenameMacro() {
    // With no macro or no name field there is nothing to rename, and true lets CommitMacro go on.
    // False is kept for a name that was refused or could not be stored.
    if (!macroName_ || !macroField_)
        return true;
    const std::u16string name = Trimmed(macroField_->get_Text());
    // The raw text is kept before any check, so that a rebuild after a refusal shows what was
    // typed and not the old name. The draft is dropped again once the name is accepted or turns
    // out unchanged: "Mine " trims to "Mine", so for a macro called "Mine" nothing is renamed.
    macroNameDraft_ = macroField_->get_Text();
    if (name == *macroName_) {
        macroNameDraft_.reset();
        return true;
    }
    if (!AssistantStore::ValidName(name)) {
        SetNotice(T(u"Give the macro a name: letters, numbers, spaces, - and _, up to 40.",
                    u"Dê um nome ao macro: letras, números, espaços, - e _, até 40."),
                  true);
        return false;
    }
    if (sampleMacros_) {
        // Taking the node out of the map lets its key change while the macro's text stays in
        // place, since the key of an element inside a map is const.
        auto node = sampleMacros_->extract(*macroName_);
        if (node) {
            node.key() = name;
            sampleMacros_->insert(std::move(node));
        }
    } else {
        const AssistantStore& store = Controller().get_Store();
        // When the old and new names fold to the same string, a lookup of the new name may find
        // this very macro. The check for a taken name is skipped then, or such a rename would be
        // refused as a clash with itself.
        const bool caseOnly = AssistantStore::Fold(name) == AssistantStore::Fold(*macroName_);
        if (!caseOnly && store.Read(name)) {
            SetNotice(T(u"There is already a script called ", u"Já existe um script chamado ") +
                          Quoted(name) + u".",
                      true);
            return false;
        }
        if (!store.Rename(macroName_, name)) {
            SetNotice(T(u"The macro could not be renamed.", u"Não foi possível renomear o macro."), true);
            return false;
        }
        // The key binding follows the name, and only after the store has renamed the macro. If the
        // store fails, the binding still points to the old name, which is still the right one.
        AssistantMacroKeys::Rename(GameWorld(), *macroName_, name);
    }
    macroName_ = name;
    macroNameDraft_.reset();
    return true;
}

// Takes the text of the step field into the selected step and saves. True also covers the cases
// with nothing to apply: no macro, no field, or no step selected.
bool VesmarAssistantMacrosTab::ApplyStep() {
    if (!macro_ || !stepField_ || selectedStep_ < 0 || std::size_t(selectedStep_) >= macro_->Steps.size())
        return true;
    const MacroStep& step = macro_->Steps[std::size_t(selectedStep_)];
    // The edit is made on a copy, so text that fails a check below leaves macro_ as it was.
    MacroStep copy = step.Copy();
    const std::u16string field = stepField_->get_Text();
    // Kept until the text is accepted, so that a rebuild after an error shows the typed text again
    // and not the step's old value.
    stepDraft_ = field;
    if (step.get_IsTimedWait()) {
        std::int32_t ms = 0;
        if (!AssistantMacroNames::TryParseSeconds(field, ms)) {
            SetNotice(T(u"Write the time in seconds, like 1.5.", u"Escreva o tempo em segundos, como 1,5."),
                      true);
            return false;
        }
        // Times are compared in milliseconds and not as text. A 1500 ms wait shown as 1.5 and
        // typed again as 1.50 reads as the same time, and nothing is written.
        if (ms == step.get_WaitMs()) {
            stepDraft_.reset();
            return true;
        }
        copy.SetWaitMs(ms);
    } else {
        if (field == step.get_EditText()) {
            stepDraft_.reset();
            return true;
        }
        copy.SetEditText(field);
    }
    // A note has nothing to run, so it skips the check. Other steps are wrapped alone in a macro
    // that does not repeat and go through the runner's own check, so an error speaks of this step
    // and not of its neighbours.
    if (!copy.get_IsNote()) {
        const std::u16string text = AssistantMacro::Of({copy}, false).ToText();
        if (const std::optional<ScriptError> error =
                AssistantRunner::Check(text, Controller().Host(GameWorld()))) {
            SetNotice(error->Text(Pt()), true);
            return false;
        }
    }
    stepDraft_.reset();
    // The step is replaced by its line of text, after which the whole macro is written out again.
    macro_->Replace(selectedStep_, copy.get_Line());
    return SaveMacro();
}

// The name goes first because ApplyStep saves under macroName_; the other way round, the step
// would be written under the old name. A refused name stops here and the step is not applied.
// Actions that leave or use the macro call this first and give up on false.
bool VesmarAssistantMacrosTab::CommitMacro() {
    return RenameMacro() && ApplyStep();
}

// A click on the macro already open does nothing, so typed text in its fields stays as it is.
void VesmarAssistantMacrosTab::SelectMacro(const std::u16string& name) {
    if (macroName_ && *macroName_ == name)
        return;
    // If the commit is refused, the current macro stays open and the notice that explains why is
    // left standing.
    if (CommitMacro()) {
        LoadMacro(name);
        SetNotice({}, false);
    }
    // Runs in both cases: it shows either the new macro or the old one with its draft and the
    // error.
    window_.Build();
}

void VesmarAssistantMacrosTab::SelectStep(std::int32_t index) {
    if (CommitMacro()) {
        // A second click on the selected step clears the selection: with step 3 selected, clicking
        // 3 gives -1 and clicking 5 gives 5.
        selectedStep_ = selectedStep_ == index ? -1 : index;
        stepDraft_.reset();
        SetNotice({}, false);
    }
    window_.Build();
}

// Keys --------------------------------------------------------------------------------------------

void VesmarAssistantMacrosTab::KeyChanged() {
    // Handler of the hotkey box. It binds the new key at once, with no need for Apply, unless the
    // key already belongs to something else.
    if (!keyBox_ || !macroName_)
        return;
    const Game::UI::Controls::HotkeyBox& box = *keyBox_;
    // With no key, no mouse button and no wheel there is nothing to bind. Removing a key goes
    // through KeyCleared.
    if (box.KeyCode == 0 && box.Button == MouseButtonType::None && !box.IsWheel)
        return;
    if (const std::optional<std::u16string> taken = AssistantMacroKeys::Taken(
            GameWorld(), *macroName_, box.KeyCode, box.Button, box.IsWheel, box.WheelIsUp, box.Modifiers)) {
        std::u16string owner = *taken;
        // Names with this prefix are shown without it, so the notice gives the macro's name as the
        // list shows it. Other owners are shown whole.
        if (owner.starts_with(AssistantMacroKeys::Prefix))
            owner = owner.substr(AssistantMacroKeys::Prefix.size());
        SetNotice(T(u"That key is already used by ", u"Essa tecla já é usada por ") + Quoted(owner) + u".",
                  true);
    } else {
        AssistantMacroKeys::Bind(GameWorld(), *macroName_, box.KeyCode, box.Button, box.IsWheel,
                                 box.WheelIsUp, box.Modifiers);
        SetNotice(T(u"Key saved. It runs this macro, with the assistant on.",
                    u"Tecla guardada. Ela roda este macro, com o assistente ligado."),
                  false);
    }
    // The rebuild is only asked for, since this call comes from keyBox_ itself and BuildFields
    // puts a new box in its place. After a refused key the rebuild also brings back the key that
    // is really bound, as BuildFields reads it from the client's macro.
    window_.needsRebuild_ = true;
}

void VesmarAssistantMacrosTab::KeyCleared() {
    if (!macroName_)
        return;
    AssistantMacroKeys::Unbind(GameWorld(), *macroName_);
    SetNotice(T(u"Key removed.", u"Tecla removida."), false);
    window_.needsRebuild_ = true;
}

// Following the recorder --------------------------------------------------------------------------

void VesmarAssistantMacrosTab::MacroTabArrived() {
    // Brings the tab up to date at the start of each build, in this order: a recording that has
    // ended, a selected macro that no longer exists, and a stored text that no longer matches the
    // one shown.
    VesmarAssistant& controller = Controller();
    // RecordingVersion is compared with the value last seen, so each change is announced once
    // however often the window is rebuilt.
    if (controller.RecordingVersion != seenRecordStops_) {
        seenRecordStops_ = controller.RecordingVersion;
        const VesmarAssistant::RecordingResult& last = controller.get_LastRecording();
        const std::u16string name = last.Macro ? *last.Macro : macroName_.value_or(u"");
        SetNotice(AssistantTexts::RecordStopped(last.Reason, last.Steps, name, Pt()),
                  last.Reason == 2 || last.Reason == 5 || last.Steps < 0);
        // The recorded macro is opened even if another one was selected meanwhile. With sample
        // macros in use the selection stays, as the recording went to the store.
        if (last.Macro && !sampleMacros_)
            LoadMacro(*last.Macro);
    }
    const std::vector<std::u16string> names = MacroNames();
    // If the selected name is gone, the first name in the list takes its place; with no names left
    // everything is cleared and Build shows the introduction.
    if (!macroName_ || std::find(names.begin(), names.end(), *macroName_) == names.end()) {
        LoadMacro(names.empty() ? std::nullopt : std::optional(names.front()));
    } else if (!sampleMacros_) {
        const std::u16string stored = ReadMacro(*macroName_).value_or(u"");
        if (stored != macroText_) {
            // LoadMacro clears the selection, so it is kept aside and put back only if that step
            // still exists. With step 4 selected and a new text of 3 steps, the selection stays at
            // -1.
            const std::int32_t kept = selectedStep_;
            LoadMacro(*macroName_);
            if (macro_ && kept >= 0 && std::size_t(kept) < macro_->Steps.size())
                selectedStep_ = kept;
        }
    }
    // A last guard for the builders below, which use the index on macro_->Steps. It also covers an
    // index given to Show that is too high.
    if (!macro_ || selectedStep_ >= std::int32_t(macro_->Steps.size()))
        selectedStep_ = -1;
}

// Tells whether the list is worth rebuilding for newly recorded steps. Both a new recorder version
// and RecordingRefreshMs since the last build are needed, so a fast run of steps does not rebuild
// the window for each one. Build sets both values compared here.
bool VesmarAssistantMacrosTab::RecordingMoved() const {
    const AssistantRecorder& recorder = Controller().Recorder();
    return recorder.Recording && recorder.Version != seenRecordedCount_ &&
           window_.NowMs() - macrosBuiltAt_ >= VesmarAssistantGump::RecordingRefreshMs;
}

// The width the bottom row needs. Captions that swap in one place, such as Record and Stop
// recording, count with the wider of the two, so the result does not change with the state. Of the
// 56 added, BuildButtons uses 32 for four gaps of 8, which leaves 24 between Run and Copy.
std::int32_t VesmarAssistantMacrosTab::MacroRowWidth() const {
    return std::max(ButtonWidth(T(u"Record", u"Gravar")),
                    ButtonWidth(T(u"Stop recording", u"Parar gravação"))) +
           RepeatWidth() + std::max(ButtonWidth(T(u"Run", u"Rodar")), ButtonWidth(T(u"Stop", u"Parar"))) +
           ButtonWidth(T(u"Copy", u"Copiar")) + ButtonWidth(T(u"As text", u"Em texto")) +
           ButtonWidth(T(u"Delete", u"Excluir")) + 56;
}

// Decides whether BuildStepEditor captions the field "Text" or "Arguments". It affects only the
// caption; timed waits are sorted out before it is asked.
bool VesmarAssistantMacrosTab::MacroEditsText(const MacroStep& step) {
    if (step.get_IsNote())
        return true;
    static constexpr std::u16string_view texts[] = {u"say",      u"yell",          u"emote", u"whisper",
                                                    u"sysmsg",   u"toast",         u"cast",  u"call",
                                                    u"useskill", u"waitforjournal"};
    return std::find(std::begin(texts), std::end(texts), step.Verb) != std::end(texts);
}

std::u16string VesmarAssistantMacrosTab::SpellShown(std::u16string_view name) const {
    // The table is filled on the first call and kept, because Describe runs for each step at each
    // build and going through 799 spells each time would be wasteful.
    if (!spellNames_) {
        spellNames_.emplace();
        for (std::int32_t spell = 1; spell <= 799; ++spell) {
            const SpellDefinition& definition = SpellDefinition::FullIndexGetSpell(spell);
            // Numbers without a spell give a reference to the shared EmptySpell, so comparing
            // addresses is enough to skip them.
            if (&definition == &SpellDefinition::EmptySpell || definition.Name.empty())
                continue;
            std::u16string shown = VesmarNames::Cliloc(VesmarNames::SpellCliloc(spell), definition.Name);
            // Falls back to the definition's own name when there is no translated one. If two
            // spells share a name, emplace keeps the first.
            spellNames_->emplace(definition.Name, shown.empty() ? definition.Name : shown);
        }
    }
    // A name the table does not know is returned unchanged, so a step with a mistyped or unknown
    // spell still reads as written.
    const auto found = spellNames_->find(std::u16string(name));
    return found == spellNames_->end() ? std::u16string(name) : found->second;
}

std::u16string VesmarAssistantMacrosTab::Describe(const MacroStep& step) const {
    return AssistantMacroNames::Describe(
        step, Pt(), [this](std::u16string_view name) { return std::optional(SpellShown(name)); },
        [](std::u16string_view name) { return std::optional(VesmarNames::Skill(name)); });
}

// Once the fields are released, RenameMacro, ApplyStep and KeyChanged find no control and take it
// that there is nothing to commit.
void VesmarAssistantMacrosTab::DropControls() {
    macroField_.reset();
    stepField_.reset();
    keyBox_.reset();
}

// Layout ------------------------------------------------------------------------------------------

std::shared_ptr<Label> VesmarAssistantMacrosTab::StatusLine(std::int32_t x, std::int32_t y,
                                                            std::int32_t width) {
    // One line serves three uses, in order of weight: a notice, then the progress of a recording,
    // then the reason why a macro cannot run. While a script runs and nothing else is to be said,
    // it stays empty.
    VesmarAssistant& controller = Controller();
    const bool recording = controller.Recorder().Recording;
    std::u16string text;
    if (!window_.notice_.empty())
        text = window_.notice_;
    else if (recording)
        text = AssistantTexts::Recording(controller.get_RecordingName().value_or(u""),
                                         std::int32_t(controller.Recorder().Steps.size()), Pt());
    else if (controller.get_Running() == 0)
        text = controller.CannotRun(&GameWorld(), false).value_or(u"");
    // Notices that are not errors and the recording line are bright. Error notices and the reason
    // from CannotRun use the error hue.
    const bool bright =
        (!window_.notice_.empty() && !window_.noticeIsError_) || (window_.notice_.empty() && recording);
    return AddText(text, bright ? Bright : ErrorHue, x, y, width);
}

std::int32_t VesmarAssistantMacrosTab::Build(std::int32_t top) {
    // Must come first: it can change the macro, its text and the selection, which all the code
    // below reads.
    MacroTabArrived();
    const AssistantRecorder& recorder = Controller().Recorder();
    const bool recording = recorder.Recording;
    const bool runsHere = window_.RunsPlain(macroName_);
    // RecordingMoved measures from these two values, so they are taken at each build, whatever
    // caused it.
    seenRecordedCount_ = recorder.Version;
    macrosBuiltAt_ = window_.NowMs();
    BuildList(top, recording);
    const std::int32_t x = window_.get_LeftWidth() + 32;
    const std::int32_t rightWidth = window_.get_RightWidth();
    // Without a macro only the introduction and the status line are drawn. The height returned is
    // the same as with a macro.
    if (!macroName_) {
        AddText(
            T(u"A macro is a list of steps. Create one with + New, then press Record and do it in the game: "
              u"the "
              u"Assistant writes down each use, target, spell, skill and line you say, with the pauses "
              u"between "
              u"them. Then play it, repeat it, or put it on a key.",
              u"Um macro é uma lista de passos. Crie um com + Novo, depois aperte Gravar e faça no jogo: o "
              u"Assistente anota cada uso, alvo, magia, perícia e fala, com as pausas entre eles. Depois é "
              u"só "
              u"rodar, repetir ou pôr numa tecla."),
            Plain, x, top, rightWidth);
        StatusLine(x, top + 368, rightWidth);
        return top + TabHeight;
    }

    BuildFields(x, top, recording);
    // An empty macro_ beside a name means that the text did not parse as plain steps. The name,
    // the key and the buttons are still built, so the macro can be run or opened as text.
    if (macro_)
        BuildSteps(x, top + 66, rightWidth, recording);
    else
        AddText(T(u"This macro has conditions or loops of its own, which the step list cannot show. Edit it "
                  u"as text; "
                  u"it still runs here and on its key.",
                  u"Este macro tem condições ou laços próprios, que a lista de passos não mostra. Edite como "
                  u"texto; "
                  u"ele continua rodando aqui e na tecla."),
                Plain, x, top + 66, rightWidth);
    StatusLine(x, top + 368, rightWidth);

    BuildButtons(x, top + 412, recording, runsHere);
    return top + TabHeight;
}

void VesmarAssistantMacrosTab::BuildList(std::int32_t top, bool recording) {
    const std::int32_t leftWidth = window_.get_LeftWidth();
    const std::optional<std::u16string> recordingName = Controller().get_RecordingName();
    auto bar = std::make_shared<VesmarScrollBar>(0, 0, 404);
    auto list = ScrollArea::Create(Margin, top, leftWidth, 404, bar, -1);
    const std::vector<std::u16string> names = MacroNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::u16string& name = names[i];
        std::optional<std::u16string> tag;
        // The recording tag goes before the running tag, as a row has room for one.
        if (recording && recordingName && *recordingName == name)
            tag = T(u"recording", u"gravando");
        else if (window_.RunsPlain(name))
            tag = T(u"running", u"rodando");
        auto row = VesmarCommsRow::Create(name, tag, leftWidth - 16, std::nullopt, 0);
        row->Y = std::int32_t(i) * RowHeight;
        row->SetSelected(macroName_ && *macroName_ == name);
        // The name is captured by value, because the list of names ends with this method while the
        // row lives on.
        row->Click = [this, name] { SelectMacro(name); };
        list->Add(row);
    }
    Add(list);
    if (names.empty())
        AddText(T(u"No macro yet.", u"Nenhum macro ainda."), Plain, Margin + 4, top + 4);
    AddButton(21, T(u"+ New", u"+ Novo"), Margin, top + 412, false, false, !recording);
    AddLine(leftWidth + 25, top, 1, 436);
}

void VesmarAssistantMacrosTab::BuildFields(std::int32_t x, std::int32_t top, bool recording) {
    const std::int32_t rightWidth = window_.get_RightWidth();
    auto nameLabel = AddText(T(u"Name", u"Nome"), Plain, x, top);
    auto keyLabel = AddText(T(u"Key", u"Tecla"), Plain, x, top + 34);
    // Both fields start after the wider caption, so they line up in either language. Captions 30
    // and 22 wide put both fields at x + 38.
    const std::int32_t labels = std::max(nameLabel->Width, keyLabel->Width) + 8;
    // Centres the caption on its field, 26 high: a caption 16 high moves down by 5. This needs the
    // finished label, as the height is known only then.
    nameLabel->Y = top + (26 - nameLabel->Height) / 2;
    keyLabel->Y = top + 34 + (26 - keyLabel->Height) / 2;
    macroField_ = VesmarShopField::Create(rightWidth - labels, 26, T(u"The macro's name", u"Nome do macro"),
                                          std::int32_t(AssistantStore::MaxName), false);
    macroField_->X = x + labels;
    macroField_->Y = top;
    // A draft left by a refused rename goes before the stored name, so the user can correct what
    // was typed.
    macroField_->Box().SetText(macroNameDraft_.value_or(*macroName_));
    macroField_->UpdateHint();
    macroField_->IsEnabled = !recording;
    Add(macroField_);
    keyBox_ = HotkeyBox::Create();
    keyBox_->X = x + labels;
    keyBox_->Y = top + 34;
    keyBox_->IsEnabled = !recording;
    // The key is read back from the client's macro and not kept in the tab, so the box shows what
    // is really bound. Without a bound key the box stays empty.
    if (const Macro* client = AssistantMacroKeys::Of(GameWorld(), *macroName_);
        AssistantMacroKeys::HasKey(client)) {
        // The three flags of the client's macro are joined into the one mask the box takes: Shift
        // with Alt gives 0x0101.
        const std::uint16_t modifiers = std::uint16_t(
            (client->Shift ? 0x0001 : 0) | (client->Ctrl ? 0x0040 : 0) | (client->Alt ? 0x0100 : 0));
        // One kind of input is shown: a key goes before a mouse button, and with neither of them
        // the binding must be the wheel, since HasKey has already said that there is one.
        if (client->Key != 0)
            keyBox_->SetKey(client->Key, modifiers);
        else if (client->MouseButton != MouseButtonType::None)
            keyBox_->SetMouseButton(client->MouseButton, modifiers);
        else
            keyBox_->SetMouseWheel(client->WheelUp, modifiers);
    }
    // The handlers are added after the box has been filled, so putting the present key in it
    // cannot reach KeyChanged and bind it again.
    keyBox_->add_HotkeyChanged([this](Control*, std::monostate&) { KeyChanged(); });
    keyBox_->add_HotkeyCancelled([this](Control*, std::monostate&) { KeyCleared(); });
    Add(keyBox_);
}

void VesmarAssistantMacrosTab::BuildButtons(std::int32_t x, std::int32_t row, bool recording, bool runsHere) {
    VesmarAssistant& controller = Controller();
    const std::int32_t leftWidth = window_.get_LeftWidth();
    const std::int32_t rightWidth = window_.get_RightWidth();
    const bool running = controller.get_Running() != 0;
    // Both buttons use the same place. Record needs a macro that can be shown as steps, no running
    // script, and no objection from the controller.
    if (recording)
        AddButton(23, T(u"Stop recording", u"Parar gravação"), x, row, false, true, true);
    else
        AddButton(22, T(u"Record", u"Gravar"), x, row, false, false,
                  macro_.has_value() && !running && !controller.CannotRecord(&GameWorld()));
    std::int32_t runX = x;
    if (macro_) {
        // Room is kept for the wider of the two captions, so Repeat and Run do not move when a
        // recording starts. As x is leftWidth + 32, the box starts 8 after the wider button.
        const std::int32_t boxX = leftWidth +
                                  std::max(ButtonWidth(T(u"Record", u"Gravar")),
                                           ButtonWidth(T(u"Stop recording", u"Parar gravação"))) +
                                  40;
        auto repeat = std::make_shared<VesmarCheckbox>(T(u"Repeat", u"Repetir"), Plain);
        repeat->set_IsChecked(macro_->Repeat);
        repeat->X = boxX;
        repeat->Y = row + (24 - repeat->Height) / 2;
        repeat->IsEnabled = !recording;
        // The handler holds a plain pointer to the box, as a shared one stored inside the box's
        // own handler would keep it alive for good.
        repeat->add_ValueChanged([this, raw = repeat.get()](Control*, std::monostate&) {
            // macro_ is looked up again when the box changes and not captured, as another macro
            // may be open by then. An unchanged value is not saved.
            if (macro_ && macro_->Repeat != raw->get_IsChecked()) {
                macro_->Repeat = raw->get_IsChecked();
                SaveMacro();
            }
            window_.needsRebuild_ = true;
        });
        Add(repeat);
        runX = boxX + repeat->Width + 8;
    }
    if (runsHere)
        AddButton(6, T(u"Stop", u"Parar"), runX, row, false, true, true);
    else
        AddButton(24, T(u"Run", u"Rodar"), runX, row, true, false,
                  !recording && (running || !controller.CannotRun(&GameWorld(), false)));
    const std::u16string remove = T(u"Delete", u"Excluir");
    const std::u16string asText = T(u"As text", u"Em texto");
    const std::u16string copy = T(u"Copy", u"Copiar");
    const std::int32_t right = x + rightWidth;
    // These three are placed from the right edge leftwards, each from the one before it. With a
    // right edge of 600 and widths of 60, 70 and 50, Delete goes to 540, As text to 462 and Copy
    // to 404.
    auto del = AddButton(32, remove, right - ButtonWidth(remove), row, false, true, !recording);
    auto text = AddButton(31, asText, del->X - 8 - ButtonWidth(asText), row, false, false, !recording);
    AddButton(30, copy, text->X - 8 - ButtonWidth(copy), row, false, false, true);
}

// Shows the saved steps, with the steps recorded so far at the place where they will go in. Needs
// macro_ to be set, which Build checks before calling.
void VesmarAssistantMacrosTab::BuildSteps(std::int32_t x, std::int32_t y, std::int32_t width,
                                          bool recording) {
    VesmarAssistant& controller = Controller();
    const AssistantRecorder& recorder = controller.Recorder();
    // One row of the list. Pending marks a step that the recorder holds and macro_ does not have
    // yet; its Index is -1, so it can be neither selected nor clicked.
    struct Shown {
        std::u16string Text;
        bool Pending;
        std::int32_t Index;
    };
    std::vector<Shown> rows;
    for (std::size_t i = 0; i < macro_->Steps.size(); ++i)
        rows.push_back({Describe(macro_->Steps[i]), false, std::int32_t(i)});
    std::int32_t lastPending = -1;
    const std::optional<std::u16string> recordingName = controller.get_RecordingName();
    if (recording && recordingName && macroName_ && *recordingName == *macroName_ &&
        !recorder.Steps.empty()) {
        // The recording line is held between 0 and the number of saved steps, so the insertion
        // below stays inside the list even if it is negative or too high.
        const std::size_t at =
            std::min(std::size_t(std::max(controller.get_RecordingLine(), 0)), rows.size());
        std::vector<Shown> pending;
        for (const MacroStep& step : recorder.Steps)
            pending.push_back({Describe(step), true, -1});
        rows.insert(rows.begin() + std::ptrdiff_t(at), pending.begin(), pending.end());
        lastPending = std::int32_t(at + pending.size()) - 1;
    }

    auto frame = std::make_shared<VesmarPanel>(x, y, width, 198);
    frame->Inset = true;
    Add(frame);
    auto bar = std::make_shared<VesmarScrollBar>(0, 0, 192);
    auto list = ScrollArea::Create(x + 4, y + 3, width - 8, 192, bar, -1);
    // The number column is as wide as the highest row number needs: 120 rows give three digits,
    // measured as "888". All rows get the same width, so their texts line up.
    const std::int32_t digits =
        std::int32_t(std::max<std::size_t>(1, Number(std::int64_t(rows.size())).size()));
    const std::int32_t numberWidth = VesmarShopStyle::Width(std::u16string(std::size_t(digits), u'8'));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Shown& shown = rows[i];
        auto row = VesmarCommsRow::Create(
            shown.Text, shown.Pending ? std::optional(T(u"recorded", u"gravado")) : std::nullopt, width - 24,
            Number(std::int64_t(i + 1)), numberWidth);
        row->Y = std::int32_t(i) * RowHeight;
        row->SetSelected(!shown.Pending && shown.Index == selectedStep_);
        // Clicks are left out for the whole recording, as a selection or an edit would change the
        // list that the recorded steps are to be put into.
        if (!shown.Pending && !recording)
            row->Click = [this, index = shown.Index] { SelectStep(index); };
        list->Add(row);
    }
    Add(list);
    if (rows.empty())
        AddText(T(u"No steps yet. Press Record, or add one below.",
                  u"Nenhum passo ainda. Aperte Gravar, ou junte um abaixo."),
                Plain, x + 8, y + 8);
    // Eight rows fill the 192 of the list, so only a longer one has to follow the recording.
    if (lastPending >= 0 && rows.size() > 8) {
        // The bar's range has to take in the new rows before a value is set on it.
        list->CalculateScrollBarMaxValue();
        // Puts the last recorded row at the lower edge, with 6 to spare: for row 11 the value is
        // 264 + 24 - 186 = 102. Rows near the top would give a negative value and are held at 0.
        bar->set_Value(std::max(0, RowHeight * lastPending + RowHeight - 186));
    }
    BuildStepEditor(x, y, width, recording);
    BuildStepKinds(x, y, recording);
}

void VesmarAssistantMacrosTab::BuildStepEditor(std::int32_t x, std::int32_t y, std::int32_t width,
                                               bool recording) {
    // False during a recording, which turns off the whole editor: a line of text takes the field's
    // place and the buttons below are drawn disabled.
    const bool selected =
        !recording && selectedStep_ >= 0 && std::size_t(selectedStep_) < macro_->Steps.size();
    const std::u16string apply = T(u"Apply", u"Aplicar");
    if (selected) {
        const MacroStep& step = macro_->Steps[std::size_t(selectedStep_)];
        const std::u16string seconds = T(u"Seconds", u"Segundos");
        const std::u16string textWord = T(u"Text", u"Texto");
        const std::u16string arguments = T(u"Arguments", u"Argumentos");
        // The field starts after the widest of the three captions, so it does not move as steps of
        // different kinds are selected.
        const std::int32_t widest =
            std::max({VesmarShopStyle::Width(seconds), VesmarShopStyle::Width(textWord),
                      VesmarShopStyle::Width(arguments)});
        auto label = AddText(step.get_IsTimedWait() ? seconds
                             : MacroEditsText(step) ? textWord
                                                    : arguments,
                             Plain, x, y + 206);
        label->Y = y + 206 + (26 - label->Height) / 2;
        // This verb takes nothing, so its field is locked and says so in its hint.
        const bool none = step.Verb == u"canceltarget";
        stepField_ = VesmarShopField::Create(
            width - ButtonWidth(apply) - widest - 16, 26,
            none ? T(u"This step has no arguments", u"Este passo não tem argumentos") : std::u16string(), 200,
            false);
        stepField_->X = x + widest + 8;
        stepField_->Y = y + 206;
        // A draft from a refused edit comes first. Otherwise a timed wait is shown in seconds,
        // which ApplyStep turns back into milliseconds, and other steps show their editable text.
        stepField_->Box().SetText(stepDraft_ ? *stepDraft_
                                  : step.get_IsTimedWait()
                                      ? AssistantMacroNames::SecondsField(step.get_WaitMs(), Pt())
                                      : step.get_EditText());
        stepField_->UpdateHint();
        stepField_->IsEnabled = !none;
        Add(stepField_);
    } else {
        AddText(recording ? T(u"Steps can be changed when the recording stops.",
                              u"Os passos podem ser mudados quando a gravação parar.")
                          : T(u"Pick a step to change it.", u"Escolha um passo para mudá-lo."),
                Plain, x, y + 210);
    }
    // The buttons are made whether or not a step is selected and only their enabled state differs,
    // so the layout stays still.
    AddButton(25, apply, x + width - ButtonWidth(apply), y + 207, false, false, selected);

    const std::u16string removeStep = T(u"Delete step", u"Excluir passo");
    const std::u16string down = T(u"Down", u"Descer");
    const std::u16string up = T(u"Up", u"Subir");
    const std::int32_t count = std::int32_t(macro_->Steps.size());
    auto del = AddButton(28, removeStep, x + width - ButtonWidth(removeStep), y + 240, false, true, selected);
    auto downButton = AddButton(27, down, del->X - 8 - ButtonWidth(down), y + 240, false, false,
                                selected && selectedStep_ < count - 1);
    AddButton(26, up, downButton->X - 8 - ButtonWidth(up), y + 240, false, false,
              selected && selectedStep_ > 0);
    // The box is offered only for steps that can name either one item or its kind. Changing it
    // saves at once, without Apply.
    if (selected && macro_->Steps[std::size_t(selectedStep_)].get_CanPickKind()) {
        auto kind =
            std::make_shared<VesmarCheckbox>(T(u"Any item of this kind", u"Qualquer item deste tipo"), Plain);
        kind->set_IsChecked(macro_->Steps[std::size_t(selectedStep_)].get_ByKind());
        kind->X = x;
        kind->Y = y + 240 + (24 - kind->Height) / 2;
        kind->add_ValueChanged([this, raw = kind.get()](Control*, std::monostate&) {
            // The selection is checked again here, since it may have changed since the box was
            // built.
            if (macro_ && selectedStep_ >= 0 && std::size_t(selectedStep_) < macro_->Steps.size()) {
                macro_->Steps[std::size_t(selectedStep_)].SetByKind(raw->get_IsChecked());
                SaveMacro();
            }
            window_.needsRebuild_ = true;
        });
        Add(kind);
    }
}

void VesmarAssistantMacrosTab::BuildStepKinds(std::int32_t x, std::int32_t y, bool recording) {
    std::vector<std::u16string> labels;
    std::int32_t widestKind = 0;
    for (const AssistantMacroNames::Kind& kind : AssistantMacroNames::Kinds()) {
        labels.push_back(Pt() ? kind.Portuguese : kind.English);
        // The list is sized to its longest label in the current language, with 200 as the least
        // width.
        widestKind = std::max(widestKind, VesmarShopStyle::Width(labels.back()));
    }
    const std::int32_t kinds = std::int32_t(labels.size());
    // The inner max keeps the upper bound from falling below 0 when there are no kinds, as
    // std::clamp needs its bounds in order.
    auto picker = std::make_shared<VesmarCombobox>(
        std::max(200, widestKind + 40), labels, std::clamp(stepKind_, 0, std::max(0, kinds - 1)), u"", 220);
    picker->X = x;
    picker->Y = y + 272;
    picker->IsEnabled = !recording;
    // Only remembers the choice. The step is made in AddStep, and stepKind_ keeps the choice
    // across rebuilds.
    picker->add_OnOptionSelected([this](Control*, std::int32_t& i) { stepKind_ = i; });
    Add(picker);
    AddButton(29, T(u"+ Step", u"+ Passo"), x + picker->Width + 8, y + 272, false, false, !recording);
}

// Buttons -----------------------------------------------------------------------------------------

void VesmarAssistantMacrosTab::MacroButton(std::int32_t id) {
    // Any other button of this tab takes back an armed delete, so the second press of Delete has
    // to come straight after the first among these buttons.
    if (id != 32)
        macroDeleteArmed_ = false;
    VesmarAssistant& controller = Controller();
    switch (id) {
    case 21:
        NewMacro();
        return;
    case 22:
        Record();
        return;
    case 23:
        controller.StopRecording(1);
        window_.keepWindow_ = true;
        return;
    case 24:
        RunMacro();
        return;
    case 25:
        // After a refused commit the notice already holds the reason, so "Saved." must not replace
        // it.
        if (CommitMacro())
            SetNotice(T(u"Saved.", u"Salvo."), false);
        return;
    case 26:
    case 27:
        MoveStep(id);
        return;
    case 28:
        if (!macro_ || selectedStep_ < 0)
            return;
        // The draft belongs to the step being deleted. Left in place, it would show up in the
        // field of the step that takes over its index.
        stepDraft_.reset();
        // The selection stays at the same index, or moves to the new last step: deleting index 3
        // of 4 selects 2, and deleting the only step gives -1, which is no selection.
        if (macro_->Remove(selectedStep_) && SaveMacro())
            selectedStep_ = std::min(selectedStep_, std::int32_t(macro_->Steps.size()) - 1);
        return;
    case 29:
        AddStep();
        return;
    case 30:
        // Copies the text as last loaded or saved; text typed in the fields but not applied is not
        // part of it.
        window_.Clipboard()->SetText(Utf::ToUtf8(macroText_));
        SetNotice(T(u"Copied: paste it in My scripts to share it.",
                    u"Copiado: cole em Meus scripts para compartilhar."),
                  false);
        return;
    case 31:
        // Commits first, so that the Scripts tab opens the macro under its new name and with the
        // last edit in it. If the commit fails, the user stays here with the error.
        if (!macroName_ || !CommitMacro())
            return;
        window_.scripts_->Load(*macroName_);
        window_.scripts_->set_ShowCommands(false);
        window_.tab_ = VesmarAssistantGump::Tab::Scripts;
        controller.set_WindowTab(std::int32_t(VesmarAssistantGump::Tab::Scripts));
        controller.set_LastScript(*macroName_);
        return;
    case 32:
        DeleteMacro();
        return;
    default:
        return;
    }
}

void VesmarAssistantMacrosTab::NewMacro() {
    const AssistantStore& store = Controller().get_Store();
    // The open macro is committed before the new one is made, as LoadMacro below throws its drafts
    // away.
    if (!CommitMacro())
        return;
    std::optional<std::u16string> made;
    if (sampleMacros_) {
        // The number is one more than the count of sample macros, so with two of them the new one
        // is "New macro 3".
        const std::u16string name = AssistantStore::CleanName(
            T(u"New macro", u"Novo macro") + u" " + Number(std::int64_t(sampleMacros_->size() + 1)));
        (*sampleMacros_)[name] = AssistantMacro::Of({}, false).ToText();
        made = name;
    } else {
        made = AssistantMacros::Create(store, T(u"New macro", u"Novo macro"));
    }
    if (!made) {
        SetNotice(
            T(u"The macro could not be written to the disk.", u"Não foi possível gravar o macro no disco."),
            true);
        return;
    }
    LoadMacro(*made);
    SetNotice(T(u"A new macro. Press Record and do it in the game, or add steps by hand.",
                u"Um macro novo. Aperte Gravar e faça no jogo, ou junte passos à mão."),
              false);
}

void VesmarAssistantMacrosTab::Record() {
    VesmarAssistant& controller = Controller();
    // The commit comes first because the recording is started under the macro's name and at a line
    // counted in its present steps.
    if (!macro_ || !CommitMacro())
        return;
    // Recorded steps go after the selected one, or at the end without a selection: with step 1
    // selected they start at 2, and in a macro of 5 steps with none selected at 5.
    const std::int32_t at = selectedStep_ >= 0 ? selectedStep_ + 1 : std::int32_t(macro_->Steps.size());
    std::u16string error;
    if (controller.StartRecording(&GameWorld(), *macroName_, at, error)) {
        // Takes the version as seen, so that the next MacroTabArrived does not report a stop for a
        // recording that has only begun.
        seenRecordStops_ = controller.RecordingVersion;
        SetNotice(T(u"Recording: do it in the game. Stop here or on the small bar.",
                    u"Gravando: faça no jogo. Pare aqui ou na barra pequena."),
                  false);
    } else {
        SetNotice(error, true);
    }
}

void VesmarAssistantMacrosTab::RunMacro() {
    VesmarAssistant& controller = Controller();
    // Only the name is needed and not macro_, so a macro with its own conditions or loops runs
    // from here too. The commit brings macroText_ up to date, and that text is what is started.
    if (!macroName_ || !CommitMacro())
        return;
    std::u16string error;
    if (controller.StartScript(&GameWorld(), *macroName_, macroText_, error)) {
        SetNotice({}, false);
        window_.seenRunCount_ = controller.Runner().Version;
        window_.lastRunKind_ = 2;
    } else {
        SetNotice(error, true);
    }
}

void VesmarAssistantMacrosTab::MoveStep(std::int32_t id) {
    if (!macro_ || !CommitMacro() || selectedStep_ < 0)
        return;
    // Button 26 moves the step up and 27 moves it down. A negative result means that it did not
    // move; otherwise the selection follows the step to its new index once the macro is saved.
    const std::ptrdiff_t moved = macro_->Move(selectedStep_, id == 26 ? -1 : 1);
    if (moved >= 0 && SaveMacro())
        selectedStep_ = std::int32_t(moved);
}

void VesmarAssistantMacrosTab::AddStep() {
    if (!macro_ || !CommitMacro())
        return;
    const std::span<const AssistantMacroNames::Kind> kinds = AssistantMacroNames::Kinds();
    if (kinds.empty())
        return;
    // Each kind carries a sample line, which is parsed into the new step. The remembered choice is
    // held inside the list, so an index out of range takes the nearest kind.
    const std::optional<MacroStep> step =
        MacroStep::Parse(kinds[std::size_t(std::clamp(stepKind_, 0, std::int32_t(kinds.size()) - 1))].Line);
    if (!step)
        return;
    // Checked before the insertion, so that the user is told the limit and a full macro is left
    // unchanged.
    if (macro_->Steps.size() >= AssistantMacro::MaxSteps) {
        SetNotice(T(u"A macro has at most ", u"Um macro tem no máximo ") + Number(AssistantMacro::MaxSteps) +
                      T(u" steps.", u" passos."),
                  true);
        return;
    }
    // Goes in after the selected step or at the end, by the same rule as Record. The new step is
    // then selected, so it can be edited at once and the next one added follows it.
    const std::ptrdiff_t at = selectedStep_ >= 0 ? selectedStep_ + 1 : std::ptrdiff_t(macro_->Steps.size());
    const std::ptrdiff_t placed = macro_->Insert(at, *step);
    if (placed >= 0 && SaveMacro()) {
        selectedStep_ = std::int32_t(placed);
        SetNotice(T(u"Step added. Change it below.", u"Passo adicionado. Mude-o abaixo."), false);
    }
}

void VesmarAssistantMacrosTab::DeleteMacro() {
    VesmarAssistant& controller = Controller();
    const AssistantStore& store = Controller().get_Store();
    if (!macroName_)
        return;
    // A copy, since macroName_ is cleared further down while the last notice still needs the name.
    const std::u16string name = *macroName_;
    // The first press only arms the delete and asks for a second one. LoadMacro disarms it, so the
    // second press cannot fall on a macro opened in between.
    if (!macroDeleteArmed_) {
        macroDeleteArmed_ = true;
        SetNotice(VesmarAssistantGump::DeleteArmedNotice(name), true);
        return;
    }
    macroDeleteArmed_ = false;
    // The macro is stopped before its text is removed. StopAll is called only if this macro is the
    // one running.
    if (window_.RunsPlain(name))
        controller.StopAll();
    if (sampleMacros_) {
        sampleMacros_->erase(name);
    } else {
        if (!store.Delete(name)) {
            SetNotice(T(u"The macro could not be deleted.", u"Não foi possível apagar o macro."), true);
            return;
        }
        // The key is released only after the store has deleted the macro, so a failed delete
        // leaves the macro with its key.
        AssistantMacroKeys::Unbind(GameWorld(), name);
    }
    window_.scripts_->Forget(name);
    // With the name cleared, MacroTabArrived opens the first remaining macro at the next build, or
    // shows the introduction if none is left.
    macroName_.reset();
    macro_.reset();
    selectedStep_ = -1;
    SetNotice(Quoted(name) + T(u" was deleted.", u" foi apagado."), false);
}
