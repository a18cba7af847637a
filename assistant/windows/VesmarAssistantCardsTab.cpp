// VesmarAssistantCardsTab: the Routines and Library tabs' controls and buttons.
#include "assistant/windows/VesmarAssistantCardsTab.h"

#include <algorithm>

#include "assistant/VesmarAssistant.h"
#include "assistant/script/AssistantLibrary.h"
#include "assistant/script/AssistantRoutines.h"
#include "assistant/script/AssistantRunner.h"
#include "assistant/script/AssistantStore.h"
#include "assistant/windows/VesmarAssistantScriptsTab.h"
#include "assistant/windows/VesmarAssistantWords.h"
#include "features/comms/VesmarCommsRow.h"
#include "features/widgets/VesmarShopStyle.h"
#include "ui/controls/Label.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarCombobox.h"

using namespace Game::UI::Controls;
using namespace VesmarAssistantWords;

// Shows a list of cards on the left and the chosen card on the right, for either the published
// routines or the built-in library, as library_ decides. Build settles which card is selected,
// then lays out the list, the card's questions and its buttons. Clicks on a row change selection_
// and rebuild the window, while Start and Copy are called by the window's button dispatch and act
// on selection_. Answers go straight to the controller, so they outlive the controls. Notices are
// kept here and appear at the next build.
VesmarAssistantCardsTab::VesmarAssistantCardsTab(VesmarAssistantGump& window, bool library)
    : VesmarAssistantTab(window), library_(library) {}

void VesmarAssistantCardsTab::SetNotice(std::u16string text, bool error) {
    notice_ = std::move(text);
    noticeIsError_ = error;
}

// The result points into the routine set or the library and owns nothing. The shared pointer taken
// here ends with the call, so a caller must hold the routine set itself while it uses the cards,
// as Build does.
std::vector<const AssistantRoutine*> VesmarAssistantCardsTab::Cards() const {
    std::vector<const AssistantRoutine*> cards;
    const std::shared_ptr<const AssistantRoutineSet> routines = Controller().get_Routines();
    if (library_)
        for (const AssistantLibraryEntry& entry : AssistantLibrary::Entries())
            cards.push_back(&entry.Routine);
    else
        for (const AssistantRoutine& routine : routines->Routines)
            cards.push_back(&routine);
    return cards;
}

// Library entries and routines have separate running ids, so a routine whose id equals that of a
// running library entry is not marked. The ids are compared folded, as in the selection.
bool VesmarAssistantCardsTab::Runs(const AssistantRoutine& card) const {
    const std::optional<std::u16string> running =
        library_ ? Controller().get_RunningLibrary() : Controller().get_RunningRoutine();
    return running && AssistantStore::Fold(*running) == AssistantStore::Fold(card.Id);
}

std::int32_t VesmarAssistantCardsTab::Build(std::int32_t top) {
    // The routine set lives while the cards are shown.
    const std::shared_ptr<const AssistantRoutineSet> routines = Controller().get_Routines();
    const std::vector<const AssistantRoutine*> cards = Cards();
    if (cards.empty()) {
        AddText(
            T(u"No routine is published yet. Routines (mining, lumberjacking and others) come with the "
              u"game's "
              u"updates, with nothing to install. Ready scripts are in the Library tab, and your own in My "
              u"scripts.",
              u"Nenhuma rotina publicada ainda. As rotinas (mineração, lenhador e outras) chegam com as "
              u"atualizações do jogo, sem nada para instalar. Os scripts prontos ficam na aba Biblioteca, e "
              u"os "
              u"seus em Meus scripts."),
            Plain, Margin, top, window_.get_ContentWidth());
        return top + VesmarAssistantGump::ContentHeight;
    }
    // The first card is the fallback when nothing is selected or the selected id is no longer
    // among the cards.
    const AssistantRoutine* card = cards.front();
    if (selection_)
        for (const AssistantRoutine* each : cards)
            if (AssistantStore::Fold(each->Id) == AssistantStore::Fold(*selection_))
                card = each;
    // Stores the id of the card really shown, so that Start and Copy act on what the player sees
    // even after a fallback to the first one.
    selection_ = card->Id;
    BuildList(cards, *card, top);
    BuildCard(*card, top, Runs(*card));
    return top + VesmarAssistantGump::ContentHeight;
}

void VesmarAssistantCardsTab::BuildList(const std::vector<const AssistantRoutine*>& cards,
                                        const AssistantRoutine& card, std::int32_t top) {
    const bool pt = Pt();
    const std::int32_t leftWidth = window_.get_LeftWidth();
    const std::int32_t height = VesmarAssistantGump::ContentHeight;
    auto list = List(Margin, top, leftWidth, height);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const AssistantRoutine& each = *cards[i];
        // Selection is tested by address, which works because card is itself one of the elements
        // of cards.
        auto row = Row(each.Name.Of(pt), Runs(each) ? std::optional(T(u"running", u"rodando")) : std::nullopt,
                       leftWidth - 16, std::int32_t(i), &each == &card);
        // The row keeps a copy of the id, not a pointer to the routine, since the set may have
        // been replaced by the time of the click. The notice is cleared because it spoke of the
        // card shown before.
        row->Click = [this, id = each.Id] {
            selection_ = id;
            notice_.clear();
            window_.Build();
        };
        list->Add(row);
    }
    Add(list);
    AddLine(leftWidth + 25, top, 1, height);
}

// Works from top to bottom: each label's height moves y down for the next part. The buttons are
// placed from the fixed content height instead, so a long description does not shift them.
void VesmarAssistantCardsTab::BuildCard(const AssistantRoutine& card, std::int32_t top, bool runs) {
    const bool pt = Pt();
    const std::int32_t x = window_.get_LeftWidth() + 32;
    std::int32_t y = top;
    y += AddText(card.Name.Of(pt), TitleHue, x, y)->Height + 6;
    if (!card.About.Of(pt).empty())
        y += AddText(card.About.Of(pt), Plain, x, y, window_.get_RightWidth())->Height + 16;
    y = BuildOptions(card, x, y);
    if (!card.Options.empty() && runs)
        AddText(T(u"A change here counts from the next start.",
                  u"Uma mudança aqui vale a partir do próximo início."),
                Bright, x, y);
    BuildButtons(x, top, runs);
}

// Lays out one line per question, with the text on the left and a box of answers on the right, and
// returns the y below the last line. With no options it returns y unchanged.
std::int32_t VesmarAssistantCardsTab::BuildOptions(const AssistantRoutine& card, std::int32_t x,
                                                   std::int32_t y) {
    const bool pt = Pt();
    const std::int32_t rightWidth = window_.get_RightWidth();
    std::int32_t widestQuestion = 0;
    for (const AssistantOption& option : card.Options)
        widestQuestion = std::max(widestQuestion, VesmarShopStyle::Width(option.Name.Of(pt)));
    // Questions share one column, at most half the width. With a right width of 470 and a widest
    // question of 300, qw is 235 and longer texts are cut by Fit.
    const std::int32_t qw = std::min(rightWidth / 2, widestQuestion);
    const AssistantChoices saved = Controller().RoutineChoices(card);
    for (const AssistantOption& option : card.Options) {
        auto question = AddText(VesmarShopStyle::Fit(option.Name.Of(pt), qw), Plain, x, y);
        question->Y = y + (24 - question->Height) / 2;
        std::vector<std::u16string> answers;
        std::int32_t widest = 0;
        for (const AssistantChoice& choice : option.Choices) {
            answers.push_back(choice.Name.Of(pt));
            widest = std::max(widest, VesmarShopStyle::Width(answers.back()));
        }
        const auto found = saved.find(option.Id);
        // An option without a saved answer, or with a saved answer that is no longer among its
        // choices, shows the first choice.
        const std::int32_t index = found == saved.end() ? 0 : std::max(0, option.IndexOf(found->second));
        // At least 160 wide, but never past the right edge. With 470 and qw 235 the limit is 227:
        // answers 100 wide give 160, answers 250 wide give 227.
        auto box = std::make_shared<VesmarCombobox>(std::min(std::max(160, widest + 44), rightWidth - qw - 8),
                                                    answers, index, u"", 220);
        // This is the question's x, which is the left width plus 32, moved by the question column
        // and a gap of 8.
        box->X = window_.get_LeftWidth() + qw + 40;
        box->Y = y;
        // The routine is looked up again by id when an answer is picked, because the reference
        // that built the box may be gone by then. If the id no longer exists, the pick is dropped.
        box->add_OnOptionSelected([this, id = card.Id, option = option.Id](Control*, std::int32_t& i) {
            const AssistantRoutine* routine = nullptr;
            if (library_) {
                if (const AssistantLibraryEntry* entry = AssistantLibrary::Entry(id))
                    routine = &entry->Routine;
            } else {
                routine = Controller().get_Routines()->Routine(id);
            }
            if (!routine)
                return;
            // The index is checked against the choices as they are now, not as they were when the
            // box was filled.
            for (const AssistantOption& each : routine->Options)
                if (each.Id == option && i >= 0 && std::size_t(i) < each.Choices.size())
                    Controller().SetRoutineChoice(*routine, option, each.Choices[std::size_t(i)].Id);
        });
        Add(box);
        y += 32;
    }
    return y;
}

void VesmarAssistantCardsTab::BuildButtons(std::int32_t x, std::int32_t top, bool runs) {
    VesmarAssistant& controller = Controller();
    const std::int32_t rightWidth = window_.get_RightWidth();
    const std::int32_t height = VesmarAssistantGump::ContentHeight;
    const bool anything = controller.get_Running() != 0;
    std::optional<std::u16string> refusal;
    // The controller is asked for a refusal when nothing is running, so a run in progress is not
    // itself shown as a reason against starting.
    if (!anything)
        refusal = controller.CannotRun(&GameWorld(), !library_);
    // A notice from the last action hides the refusal until it is cleared. A refusal is drawn in
    // the error hue whatever noticeIsError_ holds.
    const std::u16string shown = !notice_.empty() ? notice_ : refusal.value_or(u"");
    AddText(shown, notice_.empty() || noticeIsError_ ? ErrorHue : Bright, x, top + height - 68, rightWidth);
    // The shown card's own run turns Start into Stop. When something else runs, Start stays
    // enabled and the controller decides on the click.
    if (runs)
        AddButton(6, T(u"Stop", u"Parar"), x, top + height - 24, false, true, true);
    else
        AddButton(library_ ? 13 : 11, T(u"Start", u"Iniciar"), x, top + height - 24, true, false,
                  anything || !refusal);
    const std::u16string copy = T(u"Copy to my scripts", u"Copiar para os meus scripts");
    AddButton(library_ ? 14 : 12, copy, x + rightWidth - ButtonWidth(copy), top + height - 24, false, false,
              true);
}

// Starts the selected card and keeps the outcome as a notice. It does not rebuild: OnButtonClick
// does so after the call.
void VesmarAssistantCardsTab::Start() {
    VesmarAssistant& controller = Controller();
    std::u16string error;
    bool started = false;
    if (library_) {
        const AssistantLibraryEntry* entry = selection_ ? AssistantLibrary::Entry(*selection_) : nullptr;
        if (!entry)
            return;
        started = controller.StartLibrary(&GameWorld(), *entry, error);
    } else {
        const auto routines = controller.get_Routines();
        // With no selection or an unknown id the routine is null and is still handed on, so the
        // controller's answer becomes the notice. The library branch returns silently instead.
        const AssistantRoutine* routine = selection_ ? routines->Routine(*selection_) : nullptr;
        started = controller.StartRoutine(&GameWorld(), routine, controller.RoutineScript(routine), error);
    }
    if (started) {
        SetNotice({}, false);
        // Counts the runner's present version as seen, so TakeStopNotice waits for a further
        // change before it speaks.
        window_.seenRunCount_ = controller.Runner().Version;
        // TakeStopNotice reads this to send the stop message to the right tab: 4 for the library,
        // 3 for routines.
        window_.lastRunKind_ = library_ ? 4 : 3;
    } else {
        SetNotice(error, true);
    }
}

void VesmarAssistantCardsTab::Copy() {
    VesmarAssistant& controller = Controller();
    const bool pt = Pt();
    VesmarAssistantScriptsTab& scripts = *window_.scripts_;
    std::u16string name;
    std::u16string script;
    if (library_) {
        const AssistantLibraryEntry* entry = selection_ ? AssistantLibrary::Entry(*selection_) : nullptr;
        // The copy will replace what the script editor holds, so unsaved work is saved first. If
        // that save fails, nothing is copied and the editor keeps its text.
        if (!entry || (scripts.get_Dirty() && !scripts.Save()))
            return;
        name = entry->Routine.Name.Of(pt);
        script = AssistantLibrary::Script(*entry, controller.RoutineChoices(entry->Routine), pt);
    } else {
        const auto routines = controller.get_Routines();
        const AssistantRoutine* routine = selection_ ? routines->Routine(*selection_) : nullptr;
        if (!routine)
            return;
        const std::optional<std::u16string> found = controller.RoutineScript(routine);
        // Checked before the save below, so a routine without a script leaves the player's open
        // script untouched.
        if (!found) {
            SetNotice(T(u"This routine's script is not in the game's files yet. Update the game.",
                        u"O script desta rotina ainda não está nos arquivos do jogo. Atualize o jogo."),
                      true);
            return;
        }
        if (scripts.get_Dirty() && !scripts.Save())
            return;
        name = routine->Name.Of(pt);
        script = *found;
    }
    scripts.TakeUnsaved(AssistantStore::CleanName(name), script);
    // The tab is switched directly, without SetTab, because the open script was dealt with above
    // and OnButtonClick rebuilds afterwards. The notice goes to the window, since this tab is no
    // longer the one shown.
    window_.tab_ = VesmarAssistantGump::Tab::Scripts;
    window_.SetNotice(
        library_ ? T(u"A copy written for the answers you chose, yours to change.",
                     u"Uma cópia escrita para as respostas que você escolheu, sua para mudar.")
                 : T(u"A copy of the routine, yours to change. Its questions (option) answer no here.",
                     u"Uma cópia da rotina, sua para mudar. As perguntas dela (option) respondem não "
                     u"aqui."),
        false);
}
