// VesmarAssistantScriptsTab: the My scripts tab's store operations, controls and buttons.
#include "assistant/windows/VesmarAssistantScriptsTab.h"

#include <algorithm>
#include <filesystem>

#include "assistant/AssistantTexts.h"
#include "assistant/VesmarAssistant.h"
#include "assistant/commands/AssistantHost.h"
#include "assistant/macros/AssistantMacro.h"
#include "assistant/script/AssistantRunner.h"
#include "assistant/script/AssistantStore.h"
#include "assistant/script/ScriptError.h"
#include "assistant/windows/VesmarAssistantWords.h"
#include "base/text/StringHelper.h"
#include "core/IClipboard.h"
#include "core/Utf.h"
#include "features/comms/VesmarCommsRow.h"
#include "features/widgets/VesmarShopField.h"
#include "features/widgets/VesmarShopStyle.h"
#include "ui/controls/Label.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/StbTextBox.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarPanel.h"
#include "ui/controls/VesmarScrollBar.h"

using namespace Game::UI::Controls;
using namespace VesmarAssistantWords;

namespace {

// Keeps one script in memory, tied to its file in the store and to the controls that edit it. The
// fields' change handlers copy what is typed into nameText_ and scriptText_ and mark it dirty;
// Save moves it to the store, and Load or Blank replaces it. diskText_ remembers the text last
// read or written, so a change made outside the game shows up before it is overwritten. Buttons
// that would lose text save first or ask for a second click, and the armed flags hold that
// question between clicks.
std::u16string Cut(std::u16string text) {
    // The limit counts UTF-16 units, and a text of exactly MaxText units stays whole.
    if (text.size() > AssistantStore::MaxText)
        text.resize(AssistantStore::MaxText);
    return text;
}

// A file of that name (ignoring case) is in the store.
bool Stored(const AssistantStore& store, const std::u16string& name) {
    const std::vector<std::u16string> names = store.Names();
    const std::u16string folded = AssistantStore::Fold(name);
    return std::any_of(names.begin(), names.end(),
                       [&](const std::u16string& each) { return AssistantStore::Fold(each) == folded; });
}

} // namespace

// The store ---------------------------------------------------------------------------------------

void VesmarAssistantScriptsTab::TakeUnsaved(const std::u16string& name, const std::u16string& text) {
    // With no scriptName_ the text belongs to no file yet, so Save treats it as new and refuses a
    // name that is already stored. Being dirty from the start, it is saved before another script
    // takes its place.
    scriptName_.reset();
    nameText_ = Controller().get_Store().FreeName(name);
    scriptText_ = Cut(text);
    diskText_.reset();
    dirty_ = true;
    showCommands_ = false;
}

void VesmarAssistantScriptsTab::Load(const std::u16string& name) {
    scriptName_ = name;
    nameText_ = name;
    // A file that can't be read opens as an empty text, and diskText_ then holds that empty text
    // too.
    scriptText_ = Controller().get_Store().Read(name).value_or(u"");
    diskText_ = scriptText_;
    dirty_ = false;
    deleteArmed_ = false;
    overwriteArmed_ = false;
}

// Starts a new script that exists only in memory. It counts as clean, so leaving it untouched
// writes no file, while the first keystroke in either field makes it dirty.
void VesmarAssistantScriptsTab::Blank() {
    scriptName_.reset();
    nameText_ = Controller().get_Store().FreeName(T(u"New script", u"Novo script"));
    scriptText_ = T(u"# Write one command a line. The Commands button lists them all.",
                    u"# Escreva um comando por linha. O botão Comandos mostra todos.") +
                  u"\n";
    diskText_.reset();
    dirty_ = false;
    deleteArmed_ = false;
    overwriteArmed_ = false;
}

// Compares the file with diskText_, not with the edited text, so the player's own typing never
// counts as an outside change. A draft, a sample script, a file that has gone and one that can't
// be read all give false.
bool VesmarAssistantScriptsTab::ChangedOutside() const {
    if (!scriptName_ || !diskText_ || !AssistantStore::ValidName(scriptName_))
        return false;
    const AssistantStore& store = Controller().get_Store();
    // With the error code, exists gives false on a failed lookup instead of throwing, and the
    // search by name below decides.
    std::error_code failed;
    if (!std::filesystem::exists(store.PathOf(*scriptName_), failed)) {
        // The file may lie under another case of the name.
        const std::vector<std::u16string> names = store.Names();
        if (std::none_of(names.begin(), names.end(), [&](const std::u16string& name) {
                return AssistantStore::Fold(name) == AssistantStore::Fold(*scriptName_);
            }))
            return false;
    }
    const std::optional<std::u16string> now = store.Read(scriptName_);
    return now && *now != *diskText_;
}

// Writes the name and text to the store, or takes the outside version when nothing was typed here.
// After true, scriptName_ has a value and scriptText_ is what the file should hold, which Run
// relies on. After false a notice says why, and the text in memory is kept.
bool VesmarAssistantScriptsTab::Save() {
    const std::u16string name = Trimmed(nameText_);
    // Cleared before the first return, so that a caller never reads the answer of an earlier save.
    tookOutsideVersion_ = false;
    if (!AssistantStore::ValidName(name)) {
        SetNotice(T(u"Give the script a name: letters, numbers, spaces, - and _, up to 40.",
                    u"Dê um nome ao script: letras, números, espaços, - e _, até 40."),
                  true);
        return false;
    }
    if (scriptText_.size() > AssistantStore::MaxText) {
        SetNotice(T(u"The script is too long to keep.", u"O script é longo demais para guardar."), true);
        return false;
    }
    const AssistantStore& store = Controller().get_Store();
    const bool rename = scriptName_ && *scriptName_ != name;
    if (!rename && ChangedOutside()) {
        // Nothing typed here can be lost, so the newer file simply replaces the text in memory.
        // The flag lets the caller tell the player that the text on screen changed.
        if (!dirty_) {
            Load(*scriptName_);
            tookOutsideVersion_ = true;
            return true;
        }
        // With edits on both sides the first save only asks. The flag makes the next one fall
        // through to the write below, which clears it again.
        if (!overwriteArmed_) {
            overwriteArmed_ = true;
            SetNotice(
                T(u"The script was changed outside the game too. Save again to write this one over it, or "
                  u"Reload to bring the one from outside.",
                  u"O script também foi mudado fora do jogo. Salve de novo para gravar este por cima, ou "
                  u"Recarregar para trazer o de fora."),
                true);
            return false;
        }
    }
    // A change of case alone, such as "Mining" to "mining", would find its own file in Stored and
    // be refused, so it skips that test. "Mining" to "Fishing" is tested, and so is every draft.
    const bool caseOnly = rename && AssistantStore::Fold(*scriptName_) == AssistantStore::Fold(name);
    if ((!scriptName_ || (rename && !caseOnly)) && Stored(store, name)) {
        SetNotice(T(u"There is already a script called ", u"Já existe um script chamado ") + Quoted(name) +
                      u".",
                  true);
        return false;
    }
    // The rename goes first, so the text is written to the file under its new name and no second
    // file stays under the old one. If the rename fails, nothing is written.
    if ((rename && !store.Rename(scriptName_, name)) || !store.Write(name, scriptText_)) {
        SetNotice(
            T(u"The script could not be written to the disk.", u"Não foi possível gravar o script no disco."),
            true);
        return false;
    }
    // Name, text and disk copy are brought level only after the write succeeded; after a failure
    // the script stays dirty and can be saved again.
    scriptName_ = name;
    nameText_ = name;
    diskText_ = scriptText_;
    dirty_ = false;
    overwriteArmed_ = false;
    Controller().set_LastScript(name);
    return true;
}

// Opens another script from the list. Unsaved text is saved first, and if that fails the current
// script stays open with the save's notice. Choosing the script already open reloads nothing, so
// its edits stay.
void VesmarAssistantScriptsTab::Select(const std::u16string& name) {
    if ((!scriptName_ || name != *scriptName_) && (!dirty_ || Save())) {
        Load(name);
        SetNotice({}, false);
        Controller().set_LastScript(name);
    }
    // The rebuild comes last because name may live in the clicked row's handler, which a rebuild
    // can replace.
    window_.Build();
}

// Saves without speaking to the player. A missing or unfit name and a draft whose name is taken
// are left alone, as Save would refuse them; the text then stays dirty in memory.
void VesmarAssistantScriptsTab::SaveQuietly() {
    if (!dirty_ || !AssistantStore::ValidName(Trimmed(nameText_)))
        return;
    if (!scriptName_ && Stored(Controller().get_Store(), Trimmed(nameText_)))
        return;
    // A silent save: its notice, when it fails, is not the player's to read here.
    const std::u16string notice = window_.notice_;
    const bool error = window_.noticeIsError_;
    if (!Save())
        SetNotice(notice, error);
}

void VesmarAssistantScriptsTab::Show(const std::vector<std::u16string>& names,
                                     const std::optional<std::u16string>& text, bool showCommands) {
    // An empty list is still a sample set: the tab then shows no scripts rather than the store's.
    showCommands_ = showCommands;
    sampleNames_ = names;
    if (names.empty())
        return;
    scriptName_ = names.front();
    nameText_ = names.front();
    scriptText_ = text.value_or(u"");
    // Without a disk copy ChangedOutside gives false, so the sample text is never compared with a
    // real file.
    diskText_.reset();
    dirty_ = false;
}

// Leaves the named script if it is the open one, whatever the case of the name. Its unsaved text
// is dropped, not saved, so it isn't written back under that name.
void VesmarAssistantScriptsTab::Forget(const std::u16string& name) {
    if (!scriptName_ || AssistantStore::Fold(*scriptName_) != AssistantStore::Fold(name))
        return;
    dirty_ = false;
    const std::vector<std::u16string> names = Controller().get_Store().Names(window_.Culture());
    if (!names.empty())
        Load(names.front());
    else
        Blank();
}

// The tab -----------------------------------------------------------------------------------------

VesmarAssistantScriptsTab::EditorState VesmarAssistantScriptsTab::KeepEditor() const {
    // A rebuild makes a new editor, so focus, caret and scroll are read from the old one
    // beforehand and handed to Restore afterwards. Without an editor the state keeps its defaults.
    EditorState state;
    if (editor_) {
        state.Focus = editor_->Box().IsFocused;
        state.Caret = editor_->Box().get_CaretIndex();
        state.Scroll = editor_->Bar().get_Value();
    }
    return state;
}

void VesmarAssistantScriptsTab::DropControls() {
    // The change handlers test these pointers, so once they are reset a late event from an old
    // control leaves the script's state alone.
    editor_.reset();
    nameField_.reset();
}

void VesmarAssistantScriptsTab::Restore(const EditorState& state) {
    if (editor_)
        editor_->Restore(state.Caret, state.Scroll, state.Focus);
}

std::int32_t VesmarAssistantScriptsTab::Build(std::int32_t top) {
    VesmarAssistant& controller = Controller();
    const AssistantStore& store = controller.get_Store();
    // A sample set, even an empty one, takes the place of the store's names.
    const std::vector<std::u16string> names = sampleNames_ ? *sampleNames_ : store.Names(window_.Culture());
    auto list = List(Margin, top, window_.leftWidth_, 344);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::u16string& name = names[i];
        std::optional<std::u16string> tag;
        // Running wins over the macro tag, so a row has one tag at most. With a sample set no file
        // is read, as its names need not exist on the disk.
        if (window_.RunsPlain(name))
            tag = T(u"running", u"rodando");
        // The listed name is its file's own: read it straight, not through the store's search.
        else if (!sampleNames_ && AssistantMacro::IsMacro(AssistantStore::ReadText(store.PathOf(name))))
            tag = u"macro";
        auto row =
            Row(name, tag, window_.leftWidth_ - 16, std::int32_t(i), scriptName_ && *scriptName_ == name);
        // The name is captured by value, because names is a local that ends with Build while the
        // row lives on.
        row->Click = [this, name] { Select(name); };
        list->Add(row);
    }
    Add(list);
    // Wrapped inside the list, so that a longer translation stays clear of the right column.
    if (names.empty())
        AddText(T(u"No script kept yet.", u"Nenhum script guardado ainda."), Plain, Margin + 4, top + 4,
                window_.leftWidth_ - 20);
    AddButton(18, T(u"Reload", u"Recarregar"), Margin, 438, false, false, true);
    auto fresh = AddButton(1, T(u"New", u"Novo"), Margin, 470, false, false, true);
    AddButton(2, T(u"Paste from outside", u"Colar de fora"), fresh->X + fresh->Width + 8, 470, false, false,
              true);

    const std::int32_t rightX = window_.leftWidth_ + 32;
    AddLine(rightX - 7, top, 1, 408);
    auto nameLabel = AddText(T(u"Name", u"Nome"), Plain, rightX, top);
    // Centres the label on the field's height of 26: a label 18 high moves down by (26 - 18) / 2 =
    // 4.
    nameLabel->Y = top + (26 - nameLabel->Height) / 2;
    const std::int32_t fieldX = rightX + nameLabel->Width + 8;
    // The field takes what the label leaves, so its right edge meets the column's edge. In a
    // column 400 wide with a label of 40, it is 400 - 40 - 8 = 352 wide.
    nameField_ = VesmarShopField::Create(rightX + window_.rightWidth_ - fieldX, 26,
                                         T(u"The script's name", u"Nome do script"),
                                         std::int32_t(AssistantStore::MaxName), false);
    nameField_->X = fieldX;
    nameField_->Y = top;
    // The text is set before the handler is added, so filling the field doesn't mark the script
    // dirty.
    nameField_->Box().SetText(nameText_);
    nameField_->UpdateHint();
    nameField_->add_TextChanged([this](Control*, std::monostate&) {
        if (!nameField_)
            return;
        nameText_ = nameField_->get_Text();
        dirty_ = true;
        // Typing withdraws a pending delete, so the next click on Delete asks again.
        deleteArmed_ = false;
    });
    Add(nameField_);

    // The command list takes the editor's place, and no editor is made while it shows. The text is
    // held in scriptText_, so the editor gets it back on return.
    if (showCommands_) {
        auto frame = std::make_shared<VesmarPanel>(rightX, 120, window_.rightWidth_, 300);
        frame->Inset = true;
        Add(frame);
        auto manual = List(rightX + 6, 124, window_.rightWidth_ - 8, 292);
        auto text =
            std::make_shared<Label>(AssistantTexts::Reference(Pt(), window_.ResourceNames()), true, Plain,
                                    window_.rightWidth_ - 30, VesmarShopStyle::Font, FontStyle::Outline);
        text->AcceptsMouse = false;
        manual->Add(text);
        Add(manual);
    } else {
        editor_ = VesmarAssistantGump::ScriptEditor::Create(window_.rightWidth_, 300, scriptText_);
        editor_->X = rightX;
        editor_->Y = 120;
        editor_->add_TextChanged([this](Control*, std::monostate&) {
            if (!editor_)
                return;
            scriptText_ = editor_->get_Text();
            dirty_ = true;
            deleteArmed_ = false;
        });
        Add(editor_);
    }

    BuildFooter(rightX);
    return top + VesmarAssistantGump::ContentHeight;
}

void VesmarAssistantScriptsTab::BuildFooter(std::int32_t rightX) {
    VesmarAssistant& controller = Controller();
    const bool running = controller.get_Running() != 0;
    std::u16string shown = window_.notice_;
    // A notice goes before the standing reason why scripts can't run. That reason is looked up
    // only while nothing runs, and it is drawn in the error colour; only a notice that is no error
    // is bright.
    if (shown.empty() && !running)
        shown = controller.CannotRun(&GameWorld(), false).value_or(u"");
    AddText(shown,
            shown == window_.notice_ && !window_.notice_.empty() && !window_.noticeIsError_ ? Bright
                                                                                            : ErrorHue,
            rightX, 426, window_.rightWidth_);

    std::int32_t x = rightX;
    x += AddButton(3, T(u"Save", u"Salvar"), x, 470, false, false, true)->Width + 8;
    x += AddButton(4, T(u"Check", u"Verificar"), x, 470, false, false, true)->Width + 8;
    // Stop replaces Run only for the open script. While another one runs, Run stays on offer
    // whatever CannotRun would say.
    if (window_.RunsPlain(scriptName_))
        AddButton(6, T(u"Stop", u"Parar"), x, 470, false, true, true);
    else
        AddButton(5, T(u"Run", u"Rodar"), x, 470, true, false,
                  running || !controller.CannotRun(&GameWorld(), false));
    // Room for the wider of the two words keeps the next button still when Run turns to Stop. With
    // widths of 50 and 64 it always moves on by 64 + 24 = 88.
    x += std::max(ButtonWidth(T(u"Run", u"Rodar")), ButtonWidth(T(u"Stop", u"Parar"))) + 24;
    AddButton(7, showCommands_ ? T(u"Back to the script", u"Voltar ao script") : T(u"Commands", u"Comandos"),
              x, 470, false, false, true);
    const std::u16string remove = T(u"Delete", u"Excluir");
    // Delete and Copy are placed from the right edge inwards, so their widths in either language
    // don't push them out of the column. A draft has no file, so Delete is off for it.
    auto del = AddButton(9, remove, rightX + window_.rightWidth_ - ButtonWidth(remove), 470, false, true,
                         scriptName_.has_value());
    const std::u16string copy = T(u"Copy", u"Copiar");
    AddButton(8, copy, del->X - 8 - ButtonWidth(copy), 470, false, false, true);
}

// Buttons -----------------------------------------------------------------------------------------

void VesmarAssistantScriptsTab::Disarm(std::int32_t id) {
    if (id != 9)
        deleteArmed_ = false;
    if (id != 18)
        reloadArmed_ = false;
    if (id != 3 && id != 5)
        overwriteArmed_ = false;
}

void VesmarAssistantScriptsTab::Button(std::int32_t id) {
    VesmarAssistant& controller = Controller();
    const bool pt = Pt();
    switch (id) {
    case 1:
        // If the save fails, the old text stays open and Save's own notice stands.
        if (!dirty_ || Save()) {
            Blank();
            showCommands_ = false;
            SetNotice({}, false);
        }
        break;
    case 3:
        // A successful save may have taken the outside version instead of writing, and the notice
        // has to say which of the two happened.
        if (Save())
            SetNotice(tookOutsideVersion_
                          ? T(u"The script was changed outside the game: this is the version from outside.",
                              u"O script foi mudado fora do jogo: esta é a versão de fora.")
                          : T(u"Saved.", u"Salvo."),
                      false);
        break;
    case 4:
        // Checks the text in memory, saved or not, and starts nothing.
        if (const std::optional<ScriptError> error =
                AssistantRunner::Check(scriptText_, controller.Host(GameWorld())))
            SetNotice(error->Text(pt), true);
        else
            SetNotice(T(u"No errors found.", u"Nenhum erro encontrado."), false);
        break;
    case 7:
        showCommands_ = !showCommands_;
        break;
    case 8:
        window_.Clipboard()->SetText(Utf::ToUtf8(scriptText_));
        SetNotice(
            T(u"Copied: paste it anywhere to share it.", u"Copiado: cole onde quiser para compartilhar."),
            false);
        break;
    case 2:
        Paste();
        break;
    case 5:
        Run();
        break;
    case 9:
        Delete();
        break;
    case 18:
        Reload();
        break;
    default:
        break;
    }
}

void VesmarAssistantScriptsTab::Paste() {
    VesmarAssistant& controller = Controller();
    const bool pt = Pt();
    const std::optional<std::u16string> pasted = StringHelper::GetClipboardText(true);
    // Text of nothing but blanks counts as no text.
    if (!pasted || Trimmed(*pasted).empty()) {
        SetNotice(T(u"There is no text to paste.", u"Não há texto para colar."), true);
        return;
    }
    // The open script is saved before the paste replaces it; if that fails, the paste is given up
    // and nothing is lost.
    if (dirty_ && !Save())
        return;
    TakeUnsaved(T(u"Pasted script", u"Script colado"), *pasted);
    // An error found here is only reported. The pasted text stays in the editor to be corrected.
    if (const std::optional<ScriptError> error =
            AssistantRunner::Check(scriptText_, controller.Host(GameWorld())))
        SetNotice(error->Text(pt), true);
    else
        SetNotice(T(u"Pasted. Read it before you run it: a script does what it says.",
                    u"Colado. Leia antes de rodar: um script faz o que está escrito."),
                  false);
}

void VesmarAssistantScriptsTab::Run() {
    VesmarAssistant& controller = Controller();
    // Saving comes first, even for unchanged text, so the run uses what the file holds. It also
    // gives a draft its scriptName_, which is dereferenced below, and may swap in the outside
    // version.
    if (!Save())
        return;
    std::u16string error;
    if (controller.StartScript(&GameWorld(), *scriptName_, scriptText_, error)) {
        // These two change only when the start succeeds; a refused start leaves them as they were
        // and shows its error.
        window_.seenRunCount_ = controller.Runner().Version;
        window_.lastRunKind_ = 2;
        SetNotice(tookOutsideVersion_
                      ? T(u"The script was changed outside the game: this is the version from outside.",
                          u"O script foi mudado fora do jogo: esta é a versão de fora.")
                      : std::u16string(),
                  false);
    } else {
        SetNotice(error, true);
    }
}

void VesmarAssistantScriptsTab::Delete() {
    VesmarAssistant& controller = Controller();
    const AssistantStore& store = controller.get_Store();
    if (!scriptName_)
        return;
    // A copy, because Load or Blank below changes scriptName_ while the last notice still needs
    // the deleted name.
    const std::u16string name = *scriptName_;
    // The first click only arms and asks. The second one deletes, and disarms first, so a failed
    // delete has to be confirmed anew.
    if (!deleteArmed_) {
        deleteArmed_ = true;
        SetNotice(VesmarAssistantGump::DeleteArmedNotice(name), true);
        return;
    }
    deleteArmed_ = false;
    // The script is stopped before its file goes.
    if (window_.RunsPlain(name))
        controller.StopAll();
    if (!store.Delete(name)) {
        SetNotice(T(u"The script could not be deleted.", u"Não foi possível apagar o script."), true);
        return;
    }
    const std::vector<std::u16string> names = store.Names(window_.Culture());
    // The first remaining script in the list's order opens next, or a fresh draft when none is
    // left.
    if (!names.empty())
        Load(names.front());
    else
        Blank();
    SetNotice(Quoted(name) + T(u" was deleted.", u" foi apagado."), false);
}

void VesmarAssistantScriptsTab::Reload() {
    const AssistantStore& store = Controller().get_Store();
    // Only unsaved text needs the second click; a clean script is reloaded at once.
    if (dirty_ && !reloadArmed_) {
        reloadArmed_ = true;
        SetNotice(
            T(u"What is written here is not saved. Click Reload again to drop it and read the scripts from "
              u"the disk.",
              u"O que está escrito aqui não foi salvo. Clique em Recarregar de novo para descartar e ler os "
              u"scripts do disco."),
            true);
        return;
    }
    reloadArmed_ = false;
    // Dropping the sample set brings the list back to the store's names.
    sampleNames_.reset();
    showCommands_ = false;
    const std::vector<std::u16string> names = store.Names(window_.Culture());
    // The open script is found again whatever its case, and loaded under the spelling now on the
    // disk: with "Mining" open and "mining" listed, "mining" is loaded. A draft matches nothing,
    // so the first script opens instead.
    const auto kept = scriptName_ ? std::find_if(names.begin(), names.end(),
                                                 [&](const std::u16string& name) {
                                                     return AssistantStore::Fold(name) ==
                                                            AssistantStore::Fold(*scriptName_);
                                                 })
                                  : names.end();
    if (kept != names.end())
        Load(*kept);
    else if (!names.empty())
        Load(names.front());
    else
        Blank();
    const std::u16string count = Utf::ToUtf16(std::to_string(names.size()));
    // One script has its own wording; for any other count, zero included, the number is put before
    // the plural, which is the same word in both languages.
    SetNotice(names.size() == 1
                  ? T(u"Read from the disk again: 1 script.", u"Lido de novo do disco: 1 script.")
                  : T(u"Read from the disk again: ", u"Lido de novo do disco: ") + count + u" scripts.",
              false);
}
