// VesmarAssistantGump: the Routines, Library, My scripts, Settings and Rules tabs.
#include <algorithm>

#include "assistant/AssistantTexts.h"
#include "assistant/VesmarAssistant.h"
#include "assistant/macros/AssistantMacro.h"
#include "assistant/script/AssistantLibrary.h"
#include "assistant/script/AssistantRoutines.h"
#include "assistant/script/AssistantStore.h"
#include "assistant/windows/VesmarAssistantGump.h"
#include "assistant/windows/VesmarAssistantWords.h"
#include "base/text/Vesmar.h"
#include "core/Utf.h"
#include "features/comms/VesmarCommsRow.h"
#include "features/widgets/VesmarShopField.h"
#include "features/widgets/VesmarShopStyle.h"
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

// Builds the contents of the assistant window's tabs at fixed or running positions, reading the
// window's members and the controller anew on each call. What the player types or selects is
// written back by callbacks into those members, such as scriptText_, nameText_ and the selections,
// so a rebuild shows the same state. BuildCards serves both the routines and the library, with a
// flag choosing the source, the selection, the notice and the button ids. BuildSettings and
// BuildRules return the y they reached, while BuildScripts and BuildCards work within set heights.
std::u16string Number(std::size_t n) {
    return Utf::ToUtf16(std::to_string(n));
}

// A scroll area with the product bar, its rows 24 apart.
std::shared_ptr<ScrollArea> List(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
    auto bar = std::make_shared<VesmarScrollBar>(0, 0, height);
    return ScrollArea::Create(x, y, width, height, bar, -1);
}

std::shared_ptr<VesmarCommsRow> Row(const std::u16string& text, const std::optional<std::u16string>& tag,
                                    std::int32_t width, std::int32_t index, bool selected) {
    auto row = VesmarCommsRow::Create(text, tag, width, std::nullopt, 0);
    row->Y = index * VesmarCommsRow::RowHeight;
    row->SetSelected(selected);
    return row;
}

} // namespace

// My scripts --------------------------------------------------------------------------------------

void VesmarAssistantGump::BuildScripts() {
    // The left side holds the list and the buttons that bring scripts in; the right side holds the
    // name, the editor or the commands' reference, the notice and the actions on the script shown.
    VesmarAssistant& controller = Controller();
    const AssistantStore& store = controller.get_Store();
    // Sample names replace the store's list completely, and the macro check below then skips
    // reading the store, since a sample name need not exist there.
    const std::vector<std::u16string> names = sampleNames_ ? *sampleNames_ : store.Names(Culture());
    auto list = List(Margin, Top, leftWidth_, 344);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::u16string& name = names[i];
        std::optional<std::u16string> tag;
        // Running is tested first, so a running macro is tagged as running, and its text is not
        // read just for the tag.
        if (RunsPlain(name))
            tag = T(u"running", u"rodando");
        else if (!sampleNames_ && AssistantMacro::IsMacro(store.Read(name)))
            tag = u"macro";
        // With no script name, as for a new script, no row is selected.
        auto row = Row(name, tag, leftWidth_ - 16, std::int32_t(i), scriptName_ && *scriptName_ == name);
        // The name is copied into the callback because names is a local list that is gone by the
        // time of a click.
        row->Click = [this, name] { Select(name); };
        list->Add(row);
    }
    Add(list);
    // Drawn over the top of the empty list, which is still added.
    if (names.empty())
        AddText(T(u"No script kept yet.", u"Nenhum script guardado ainda."), Plain, Margin + 4, Top + 4);
    AddButton(18, T(u"Reload", u"Recarregar"), Margin, 438, false, false, true);
    auto fresh = AddButton(1, T(u"New", u"Novo"), Margin, 470, false, false, true);
    AddButton(2, T(u"Paste from outside", u"Colar de fora"), fresh->X + fresh->Width + 8, 470, false, false, true);

    const std::int32_t rightX = leftWidth_ + 32;
    AddLine(rightX - 7, Top, 1, 408);
    auto nameLabel = AddText(T(u"Name", u"Nome"), Plain, rightX, Top);
    nameLabel->Y = Top + (26 - nameLabel->Height) / 2;
    const std::int32_t fieldX = rightX + nameLabel->Width + 8;
    // The field fills what the label leaves: with rightWidth_ at 400 and a label of 40 it is 352
    // wide and ends at the right edge of the column.
    nameField_ = VesmarShopField::Create(rightX + rightWidth_ - fieldX, 26, T(u"The script's name", u"Nome do script"),
                                         std::int32_t(AssistantStore::MaxName), false);
    nameField_->X = fieldX;
    nameField_->Y = Top;
    // Set before the handler is attached, so filling in the stored name does not mark the script
    // as changed.
    nameField_->Box().SetText(nameText_);
    nameField_->UpdateHint();
    // Typing keeps nameText_ current for the next build and takes back a first click on Delete, so
    // the second click must follow without an edit between. The check covers a change reported
    // after the window has let go of the field.
    nameField_->add_TextChanged([this](Control*, std::monostate&) {
        if (!nameField_)
            return;
        nameText_ = nameField_->get_Text();
        dirty_ = true;
        deleteArmed_ = false;
    });
    Add(nameField_);

    if (showCommands_) {
        auto frame = std::make_shared<VesmarPanel>(rightX, 120, rightWidth_, 300);
        frame->Inset = true;
        Add(frame);
        // Sits 4 inside the frame above and below: the frame spans 120 to 420, the list 124 to
        // 416. The label inside is 22 narrower than the list, which leaves room for the scroll
        // bar.
        auto manual = List(rightX + 6, 124, rightWidth_ - 8, 292);
        auto text = std::make_shared<Label>(AssistantTexts::Reference(Pt(), ResourceNames()), true, Plain,
                                            rightWidth_ - 30, VesmarShopStyle::Font, FontStyle::Outline);
        text->AcceptsMouse = false;
        manual->Add(text);
        Add(manual);
    } else {
        // The editor starts from scriptText_, not from the store, so unsaved text is still there
        // after a look at the commands.
        editor_ = ScriptEditor::Create(rightWidth_, 300, scriptText_);
        editor_->X = rightX;
        editor_->Y = 120;
        // Attached after the text is in place, as with the name, so only later edits set dirty_.
        // Each edit is copied to scriptText_, which is what outlasts the editor control.
        editor_->add_TextChanged([this](Control*, std::monostate&) {
            if (!editor_)
                return;
            scriptText_ = editor_->get_Text();
            dirty_ = true;
            deleteArmed_ = false;
        });
        Add(editor_);
    }

    const bool running = controller.get_Running() != 0;
    // A notice goes first; without one, and with nothing running, the line gives the reason a
    // script cannot be started.
    std::u16string shown = notice_;
    if (shown.empty() && !running)
        shown = controller.CannotRun(&World, false).value_or(u"");
    // The bright hue is for a notice that is not an error. A refusal from CannotRun has the error
    // hue, as an error notice does.
    AddText(shown, shown == notice_ && !notice_.empty() && !noticeIsError_ ? Bright : ErrorHue, rightX, 426,
            rightWidth_);

    std::int32_t x = rightX;
    x += AddButton(3, T(u"Save", u"Salvar"), x, 470, false, false, true)->Width + 8;
    x += AddButton(4, T(u"Check", u"Verificar"), x, 470, false, false, true)->Width + 8;
    // Stop takes the place of Run for the script shown. While something else runs, Run stays
    // enabled and CannotRun is not asked.
    if (RunsPlain(scriptName_))
        AddButton(6, T(u"Stop", u"Parar"), x, 470, false, true, true);
    else
        AddButton(5, T(u"Run", u"Rodar"), x, 470, true, false,
                  running || !controller.CannotRun(&World, false));
    // Moves on by the wider of the two captions, so Commands stays put when Run turns into Stop:
    // captions of 50 and 60 both lead to a step of 84.
    x += std::max(ButtonWidth(T(u"Run", u"Rodar")), ButtonWidth(T(u"Stop", u"Parar"))) + 24;
    AddButton(7, showCommands_ ? T(u"Back to the script", u"Voltar ao script") : T(u"Commands", u"Comandos"), x, 470,
              false, false, true);
    const std::u16string remove = T(u"Delete", u"Excluir");
    // Placed from the right edge inwards, with Copy 8 to its left. It needs a script name, so a
    // script that has none cannot be deleted.
    auto del = AddButton(9, remove, rightX + rightWidth_ - ButtonWidth(remove), 470, false, true, scriptName_.has_value());
    const std::u16string copy = T(u"Copy", u"Copiar");
    AddButton(8, copy, del->X - 8 - ButtonWidth(copy), 470, false, false, true);
}

// Routines and Library ----------------------------------------------------------------------------

void VesmarAssistantGump::BuildCards(std::int32_t top, std::int32_t leftWidth, std::int32_t rightWidth,
                                     std::int32_t height, bool library) {
    // Draws the list of cards on the left and the chosen card on the right, with its text, its
    // questions with their answers, the notice and the buttons; the lower parts are measured from
    // the bottom of the given height.
    VesmarAssistant& controller = Controller();
    const bool pt = Pt();
    // Held for the whole build because cards points into this set; if the controller took in
    // another set meanwhile, the pointers would otherwise be left without their objects.
    const std::shared_ptr<const AssistantRoutineSet> routines = controller.get_Routines();
    std::vector<const AssistantRoutine*> cards;
    if (library)
        for (const AssistantLibraryEntry& entry : AssistantLibrary::Entries())
            cards.push_back(&entry.Routine);
    else
        for (const AssistantRoutine& routine : routines->Routines)
            cards.push_back(&routine);
    // The return matters for what follows: cards.front() below needs at least one card.
    if (cards.empty()) {
        AddText(T(u"No routine is published yet. Routines (mining, lumberjacking and others) come with the game's "
                  u"updates, with nothing to install. Ready scripts are in the Library tab, and your own in My "
                  u"scripts.",
                  u"Nenhuma rotina publicada ainda. As rotinas (mineração, lenhador e outras) chegam com as "
                  u"atualizações do jogo, sem nada para instalar. Os scripts prontos ficam na aba Biblioteca, e os "
                  u"seus em Meus scripts."),
                Plain, Margin, top, contentWidth_);
        return;
    }
    // A reference to the window's own member, so the assignment after the loop is kept for the
    // next build.
    std::optional<std::u16string>& selection = library ? librarySelection_ : routineSelection_;
    // The first card is the fallback when nothing is selected yet or the selected id is no longer
    // in the list.
    const AssistantRoutine* card = cards.front();
    if (selection)
        for (const AssistantRoutine* each : cards)
            if (AssistantStore::Fold(each->Id) == AssistantStore::Fold(*selection))
                card = each;
    // Writes the card really shown back, which replaces an id that was not found.
    selection = card->Id;
    const std::optional<std::u16string> running =
        library ? controller.get_RunningLibrary() : controller.get_RunningRoutine();
    // False for each card when nothing of this kind runs. Ids are compared folded on both sides,
    // as for the selection above.
    const auto runs = [&](const AssistantRoutine& each) {
        return running && AssistantStore::Fold(*running) == AssistantStore::Fold(each.Id);
    };

    auto list = List(Margin, top, leftWidth, height);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const AssistantRoutine& each = *cards[i];
        // The selected row is found by address, which works because card is one of the pointers in
        // cards.
        auto row = Row(each.Name.Of(pt), runs(each) ? std::optional(T(u"running", u"rodando")) : std::nullopt,
                       leftWidth - 16, std::int32_t(i), &each == card);
        // Holds the id by value, not the card, since the set behind the card may be replaced
        // before a click. The notice belonged to the card left behind, so it is cleared.
        row->Click = [this, library, id = each.Id] {
            (library ? librarySelection_ : routineSelection_) = id;
            (library ? libraryNotice_ : routineNotice_).clear();
            // Comes last, so that the new build already sees the new selection and the empty
            // notice.
            Build();
        };
        list->Add(row);
    }
    Add(list);
    AddLine(leftWidth + 25, top, 1, height);

    const std::int32_t x = leftWidth + 32;
    std::int32_t y = top;
    y += AddText(card->Name.Of(pt), TitleHue, x, y)->Height + 6;
    if (!card->About.Of(pt).empty())
        y += AddText(card->About.Of(pt), Plain, x, y, rightWidth)->Height + 16;
    std::int32_t widestQuestion = 0;
    for (const AssistantOption& option : card->Options)
        widestQuestion = std::max(widestQuestion, VesmarShopStyle::Width(option.Name.Of(pt)));
    // One width for the questions lines the answers up in a column, at most half of the right
    // side: with 400 there and a longest question of 250 it is 200, and longer names are cut to
    // fit.
    const std::int32_t qw = std::min(rightWidth / 2, widestQuestion);
    const AssistantChoices saved = controller.RoutineChoices(*card);
    for (const AssistantOption& option : card->Options) {
        auto question = AddText(VesmarShopStyle::Fit(option.Name.Of(pt), qw), Plain, x, y);
        question->Y = y + (24 - question->Height) / 2;
        std::vector<std::u16string> answers;
        std::int32_t widest = 0;
        for (const AssistantChoice& choice : option.Choices) {
            answers.push_back(choice.Name.Of(pt));
            widest = std::max(widest, VesmarShopStyle::Width(answers.back()));
        }
        const auto found = saved.find(option.Id);
        // An option with no saved answer starts at its first choice, and so does one whose saved
        // answer is no longer offered, where a negative index is raised to 0.
        const std::int32_t index = found == saved.end() ? 0 : std::max(0, option.IndexOf(found->second));
        // The box wants 44 more than its longest answer and at least 160, but never more than is
        // left beside the question: 400 - 200 - 8 allows 192.
        auto box = std::make_shared<VesmarCombobox>(std::min(std::max(160, widest + 44), rightWidth - qw - 8),
                                                    answers, index, u"", 220);
        // Equals x + qw + 8, so the widest box permitted ends exactly at the right edge.
        box->X = leftWidth + qw + 40;
        box->Y = y;
        // Looks the routine up again by id at the time of the choice, because pointers from this
        // build may no longer hold then.
        box->add_OnOptionSelected([this, library, id = card->Id, option = option.Id](Control*, std::int32_t& i) {
            const AssistantRoutine* routine = nullptr;
            if (library) {
                if (const AssistantLibraryEntry* entry = AssistantLibrary::Entry(id))
                    routine = &entry->Routine;
            } else {
                routine = Controller().get_Routines()->Routine(id);
            }
            // The routine may have gone since the tab was drawn; the choice is then dropped.
            if (!routine)
                return;
            // The index is checked against the choices of the routine just found, which may be
            // fewer than the box was built with. The choice is stored by its id, so it does not
            // depend on the order of the answers.
            for (const AssistantOption& each : routine->Options)
                if (each.Id == option && i >= 0 && std::size_t(i) < each.Choices.size())
                    Controller().SetRoutineChoice(*routine, option, each.Choices[std::size_t(i)].Id);
        });
        Add(box);
        y += 32;
    }
    // The answers stay open to change during a run, hence the note beside them.
    if (!card->Options.empty() && runs(*card))
        AddText(T(u"A change here counts from the next start.", u"Uma mudança aqui vale a partir do próximo início."),
                Bright, x, y);

    const std::u16string& notice = library ? libraryNotice_ : routineNotice_;
    const bool noticeError = library ? libraryNoticeIsError_ : routineNoticeIsError_;
    const bool anything = controller.get_Running() != 0;
    // Asked for only when nothing runs, so it stays empty during a run and Start remains enabled.
    // The flag passed to CannotRun is true for routines and false for library entries.
    std::optional<std::u16string> refusal;
    if (!anything)
        refusal = controller.CannotRun(&World, !library);
    const std::u16string shown = !notice.empty() ? notice : refusal.value_or(u"");
    // The error flag has no effect on an empty notice: the text is then a refusal and takes the
    // error hue in either case.
    AddText(shown, notice.empty() || noticeError ? ErrorHue : Bright, x, top + height - 68, rightWidth);
    // Measured from the bottom, so the buttons keep their place however long the card's text is: a
    // top of 70 and a height of 400 put them at 446, 44 below the start of the notice.
    if (runs(*card))
        AddButton(6, T(u"Stop", u"Parar"), x, top + height - 24, false, true, true);
    else
        AddButton(library ? 13 : 11, T(u"Start", u"Iniciar"), x, top + height - 24, true, false,
                  anything || !refusal);
    const std::u16string copy = T(u"Copy to my scripts", u"Copiar para os meus scripts");
    // The library's buttons have ids of their own, 13 and 14 against 11 and 12, so a click tells
    // which of the two selections it is for.
    AddButton(library ? 14 : 12, copy, x + rightWidth - ButtonWidth(copy), top + height - 24, false, false, true);
}

// Settings ----------------------------------------------------------------------------------------

std::int32_t VesmarAssistantGump::BuildSettings(std::int32_t top, std::int32_t width) {
    // The helpers below share y and move it down past what they add, so moving a call moves its
    // control. The callbacks stored in the controls outlive this call and therefore capture this
    // or copies, not the locals.
    VesmarAssistant& controller = Controller();
    std::int32_t y = top;
    const auto heading = [&](const std::u16string& text) { y += AddText(text, TitleHue, Margin, y)->Height + 6; };
    const auto about = [&](const std::u16string& text) {
        y += AddText(text, Bright, 32, y, width - 14)->Height + 10;
    };
    const auto tick = [&](const std::u16string& text, bool on, std::function<void(bool)> set) {
        auto box = std::make_shared<VesmarCheckbox>(text, Plain);
        box->set_IsChecked(on);
        box->X = Margin;
        box->Y = y;
        // The box is captured as a plain pointer, since it already owns this handler and a
        // shared_ptr would keep both alive for good.
        box->add_ValueChanged([set, raw = box.get()](Control*, std::monostate&) { set(raw->get_IsChecked()); });
        Add(box);
        y += box->Height + 2;
    };
    const auto pick = [&](const std::u16string& text, std::vector<std::u16string> entries, std::int32_t selected,
                          std::function<void(std::int32_t)> choose) {
        auto label = AddText(text, Plain, Margin, y);
        label->Y = y + (24 - label->Height) / 2;
        std::int32_t widest = 0;
        for (const std::u16string& entry : entries)
            widest = std::max(widest, VesmarShopStyle::Width(entry));
        // The width is at least 160 and otherwise follows the longest entry, which is why the
        // entries are measured before being moved away.
        auto box = std::make_shared<VesmarCombobox>(std::max(160, widest + 44), std::move(entries), selected, u"", 220);
        box->X = label->Width + 26;
        box->Y = y;
        box->add_OnOptionSelected([choose](Control*, std::int32_t& i) { choose(i); });
        Add(box);
        y += 28;
    };

    heading(T(u"While something runs", u"Enquanto algo roda"));
    // Index and pace are cast into each other, so the captions have to follow the order of the
    // enum's values.
    pick(T(u"Pace of scripts and routines", u"Ritmo dos scripts e rotinas"),
         {T(u"Calm", u"Calmo"), u"Normal", T(u"Fast", u"Rápido")}, std::int32_t(controller.get_Pace()),
         [this](std::int32_t i) { Controller().set_Pace(AssistantGate::ScriptPace(std::clamp(i, 0, 2))); });
    about(T(u"How close to the server's limits a script goes. Fast is still within them; Calm leaves more room for "
            u"what you do by hand.",
            u"O quanto um script chega perto dos limites do servidor. Rápido continua dentro deles; Calmo deixa mais "
            u"folga para o que você faz à mão."));
    std::vector<std::u16string> lives;
    // Remains at the first choice when the stored threshold matches none of them.
    std::int32_t life = 0;
    for (std::size_t i = 0; i < std::size(VesmarAssistant::LifeChoices); ++i) {
        const std::int32_t threshold = VesmarAssistant::LifeChoices[i];
        // A threshold of 0 is worded as Never; another, such as 30, becomes 30%.
        lives.push_back(threshold == 0 ? T(u"Never", u"Nunca") : Number(std::size_t(threshold)) + u"%");
        if (threshold == controller.get_StopBelowLife())
            life = std::int32_t(i);
    }
    pick(T(u"Stop everything with life below", u"Parar tudo com a vida abaixo de"), lives, life, [this](std::int32_t i) {
        // Keeps the index within LifeChoices before it is used to read the threshold.
        const std::int32_t last = std::int32_t(std::size(VesmarAssistant::LifeChoices)) - 1;
        Controller().set_StopBelowLife(VesmarAssistant::LifeChoices[std::clamp(i, 0, last)]);
    });
    about(T(u"For what you leave running alone: if something attacks the character, the script or routine stops and a "
            u"notice says so. Death always stops it.",
            u"Para o que você deixa rodando sozinho: se algo atacar o personagem, o script ou a rotina para e um aviso "
            u"diz isso. A morte sempre para."));
    tick(T(u"Show the strip while something runs", u"Mostrar a faixa enquanto algo roda"), controller.get_ShowStrip(),
         [this](bool on) { Controller().set_ShowStrip(on); });
    about(T(u"The small strip with the time, Pause and Stop. Without it, Ctrl+Alt+P still stops everything.",
            u"A faixa pequena com o tempo, Pausar e Parar. Sem ela, Ctrl+Alt+P continua parando tudo."));
    tick(T(u"Resume after reconnecting", u"Retomar após reconectar"), controller.get_Resume(),
         [this](bool on) { Controller().set_Resume(on); });
    about(T(u"When the connection drops or the game updates, what was running starts again once the character is back "
            u"(within 15 minutes).",
            u"Se a conexão cair ou o jogo atualizar, o que estava rodando começa de novo quando o personagem voltar "
            u"(em até 15 minutos)."));
    y += 6;
    heading(T(u"What this character keeps", u"O que este personagem guarda"));

    // Decides both the state of the Forget buttons and whether the hint about them is shown.
    const bool running = controller.get_Running() != 0;
    const std::size_t aliases = controller.AliasCount();
    const std::size_t routes = controller.RouteCount();
    const std::u16string forgetNames = T(u"Forget names", u"Esquecer nomes");
    const std::u16string forgetRoutes = T(u"Forget routes", u"Esquecer rotas");
    // Fits the wider caption against the right limit of width + 18 and starts both buttons at the
    // same x.
    const std::int32_t column = width - std::max(ButtonWidth(forgetNames), ButtonWidth(forgetRoutes)) + 18;
    auto names = AddText(T(u"Names given to things (setalias, the containers of the Library): ",
                           u"Nomes dados às coisas (setalias, os recipientes da Biblioteca): ") +
                             Number(aliases),
                         Plain, Margin, y);
    names->Y = y + (24 - names->Height) / 2;
    AddButton(16, forgetNames, column, y, false, false, aliases > 0 && !running);
    y += 30;
    auto paths = AddText(T(u"Routes shown to the routines (the way to the bank or chest): ",
                           u"Rotas mostradas às rotinas (o caminho do banco ou do baú): ") +
                             Number(routes),
                         Plain, Margin, y);
    paths->Y = y + (24 - paths->Height) / 2;
    AddButton(17, forgetRoutes, column, y, false, false, routes > 0 && !running);
    y += 30;
    // The window's stored notice wins over the hint, which appears just while something runs.
    std::u16string notice = settingsNotice_;
    if (notice.empty() && running)
        notice = T(u"Names and routes can be forgotten when nothing is running.",
                   u"Nomes e rotas podem ser esquecidos quando nada está rodando.");
    auto label = AddText(notice, Bright, Margin, y, width);
    // Counts the notice as at least 18 high, so the bottom returned leaves room for it even when
    // it is empty.
    return y + std::max(18, label->Height);
}

// Rules -------------------------------------------------------------------------------------------

std::int32_t VesmarAssistantGump::BuildRules(std::int32_t top, std::int32_t width) {
    // Each block adds its text's wrapped height and a gap to y, so long translations push the rest
    // down instead of overlapping it.
    VesmarAssistant& controller = Controller();
    const bool pt = Pt();
    std::int32_t y = top;
    // The first fixed note of the rules told of hotkeys and a recorder to come: this window has both.
    y += AddText(T(u"Walking keeps the server's pace with the Assistant off too.",
                   u"O andar segue o ritmo do servidor mesmo com o Assistente desligado."),
                 Plain, Margin, y, width)
             ->Height +
         12;
    y += AddText(T(u"The server's rules", u"Regras do servidor"), TitleHue, Margin, y)->Height + 4;
    // Takes a copy of the policy while the gate's lock is held and lets the lock go as the lambda
    // returns, so the texts below are built and measured without holding it. Returning a reference
    // here would read the policy outside the lock.
    const AssistantPolicy rules = [&] {
        std::lock_guard lock(controller.GateLock());
        return controller.Gate().get_Policy();
    }();
    y += AddText(AssistantTexts::Source(rules, pt), Bright, Margin, y, width)->Height + 6;
    for (const std::u16string& rule : AssistantTexts::Rules(rules, pt)) {
        // The bullet does not move y; the rule beside it does, by its full wrapped height, so the
        // next bullet starts below the last line.
        AddText(u"•", Bright, 20, y);
        y += AddText(rule, Plain, 32, y, width - 14)->Height + 4;
    }
    // The heading depends on the text as well: a notice with no wording for it adds neither
    // heading nor gap, and y stays at the end of the rules.
    if (const auto& notice = controller.LastNotice()) {
        const std::u16string text = controller.NoticeText(*notice);
        if (!text.empty()) {
            y += 12;
            y += AddText(T(u"The server's last notice", u"Último aviso do servidor"), TitleHue, Margin, y)->Height + 4;
            y += AddText(text, Plain, Margin, y, width)->Height;
        }
    }
    return y;
}
