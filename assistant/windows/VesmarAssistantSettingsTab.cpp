// VesmarAssistantSettingsTab: the Settings tab's controls and buttons.
#include "assistant/windows/VesmarAssistantSettingsTab.h"

#include <algorithm>
#include <functional>

#include "assistant/VesmarAssistant.h"
#include "assistant/windows/VesmarAssistantWords.h"
#include "core/Utf.h"
#include "features/widgets/VesmarShopStyle.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarCheckbox.h"
#include "ui/controls/VesmarCombobox.h"

using namespace Game::UI::Controls;
using namespace VesmarAssistantWords;

namespace {

// Lays out the pace, life threshold, strip, resume and kept-data controls from the controller's
// current values and carries what the player changes straight back to the controller. Build places
// the options from the top down and hands the y it reached to BuildKept, which finishes the tab
// and gives back its bottom. Changing an option calls a controller setter at once, with no
// separate save step. The two Forget buttons go through Button, which leaves its outcome in
// notice_ for the next BuildKept to show.
std::u16string Number(std::size_t n) {
    return Utf::ToUtf16(std::to_string(n));
}

} // namespace

// The four lambdas below draw at y and then move it on by what they drew, so the order of the
// calls is the order on screen. They capture y by reference, but the callbacks given to the
// controls must not, because those run after Build has returned; they hold this and reach the
// controller through it, so the tab has to outlive its controls.
std::int32_t VesmarAssistantSettingsTab::Build(std::int32_t top) {
    const std::int32_t width = window_.get_ContentWidth();
    VesmarAssistant& controller = Controller();
    std::int32_t y = top;
    const auto heading = [&](const std::u16string& text) {
        y += AddText(text, TitleHue, Margin, y)->Height + 6;
    };
    // Text starts at 32 and wraps at width - 14, so its right limit is width + 18, the same edge
    // the Forget buttons end at in BuildKept.
    const auto about = [&](const std::u16string& text) {
        y += AddText(text, Bright, 32, y, width - 14)->Height + 10;
    };
    const auto tick = [&](const std::u16string& text, bool on, std::function<void(bool)> set) {
        auto box = std::make_shared<VesmarCheckbox>(text, Plain);
        box->set_IsChecked(on);
        box->X = Margin;
        box->Y = y;
        // The handler keeps a raw pointer because the box owns the handler: a shared_ptr captured
        // here would make the box hold itself and never be freed. It is attached after
        // set_IsChecked, so showing the stored value does not write it back.
        box->add_ValueChanged(
            [set, raw = box.get()](Control*, std::monostate&) { set(raw->get_IsChecked()); });
        Add(box);
        y += box->Height + 2;
    };
    const auto pick = [&](const std::u16string& text, std::vector<std::u16string> entries,
                          std::int32_t selected, std::function<void(std::int32_t)> choose) {
        auto label = AddText(text, Plain, Margin, y);
        label->Y = y + (24 - label->Height) / 2;
        std::int32_t widest = 0;
        for (const std::u16string& entry : entries)
            widest = std::max(widest, VesmarShopStyle::Width(entry));
        // The list is measured before it is moved in. The box takes 44 more than its longest entry
        // and is at least 160 wide: a longest entry of 100 gives 160, one of 130 gives 174.
        auto box = std::make_shared<VesmarCombobox>(std::max(160, widest + 44), std::move(entries), selected,
                                                    u"", 220);
        box->X = label->Width + 26;
        box->Y = y;
        box->add_OnOptionSelected([choose](Control*, std::int32_t& i) { choose(i); });
        Add(box);
        y += 28;
    };

    heading(T(u"While something runs", u"Enquanto algo roda"));
    // The entries must stay in the order of the AssistantGate::ScriptPace values, since the stored
    // pace is cast to the selected index and the chosen index is cast back.
    pick(T(u"Pace of scripts and routines", u"Ritmo dos scripts e rotinas"),
         {T(u"Calm", u"Calmo"), u"Normal", T(u"Fast", u"Rápido")}, std::int32_t(controller.get_Pace()),
         [this](std::int32_t i) { Controller().set_Pace(AssistantGate::ScriptPace(std::clamp(i, 0, 2))); });
    about(T(u"How close to the server's limits a script goes. Fast is still within them; Calm leaves more "
            u"room for "
            u"what you do by hand.",
            u"O quanto um script chega perto dos limites do servidor. Rápido continua dentro deles; Calmo "
            u"deixa mais "
            u"folga para o que você faz à mão."));
    std::vector<std::u16string> lives;
    // Stays 0 when the stored threshold is not among LifeChoices, so the first choice is
    // displayed; the stored value itself changes only when the player picks an entry.
    std::int32_t life = 0;
    for (std::size_t i = 0; i < std::size(VesmarAssistant::LifeChoices); ++i) {
        const std::int32_t threshold = VesmarAssistant::LifeChoices[i];
        lives.push_back(threshold == 0 ? T(u"Never", u"Nunca") : Number(std::size_t(threshold)) + u"%");
        if (threshold == controller.get_StopBelowLife())
            life = std::int32_t(i);
    }
    pick(T(u"Stop everything with life below", u"Parar tudo com a vida abaixo de"), lives, life,
         [this](std::int32_t i) {
             // lives was filled one entry for one from LifeChoices, so the index picked there also
             // finds the threshold; the clamp keeps it inside the array.
             const std::int32_t last = std::int32_t(std::size(VesmarAssistant::LifeChoices)) - 1;
             Controller().set_StopBelowLife(VesmarAssistant::LifeChoices[std::clamp(i, 0, last)]);
         });
    about(T(u"For what you leave running alone: if something attacks the character, the script or routine "
            u"stops and a "
            u"notice says so. Death always stops it.",
            u"Para o que você deixa rodando sozinho: se algo atacar o personagem, o script ou a rotina para "
            u"e um aviso "
            u"diz isso. A morte sempre para."));
    tick(T(u"Show the strip while something runs", u"Mostrar a faixa enquanto algo roda"),
         controller.get_ShowStrip(), [this](bool on) { Controller().set_ShowStrip(on); });
    about(T(u"The small strip with the time, Pause and Stop. Without it, Ctrl+Alt+P still stops everything.",
            u"A faixa pequena com o tempo, Pausar e Parar. Sem ela, Ctrl+Alt+P continua parando tudo."));
    tick(T(u"Resume after reconnecting", u"Retomar após reconectar"), controller.get_Resume(),
         [this](bool on) { Controller().set_Resume(on); });
    about(T(u"When the connection drops or the game updates, what was running starts again once the "
            u"character is back "
            u"(within 15 minutes).",
            u"Se a conexão cair ou o jogo atualizar, o que estava rodando começa de novo quando o personagem "
            u"voltar "
            u"(em até 15 minutos)."));
    y += 6;
    heading(T(u"What this character keeps", u"O que este personagem guarda"));

    return BuildKept(y, width);
}

// Continues at the y Build reached. The counts and the running state are read once, so the buttons
// and the hint below them agree with each other.
std::int32_t VesmarAssistantSettingsTab::BuildKept(std::int32_t y, std::int32_t width) {
    VesmarAssistant& controller = Controller();
    const bool running = controller.get_Running() != 0;
    const std::size_t aliases = controller.AliasCount();
    const std::size_t routes = controller.RouteCount();
    const std::u16string forgetNames = T(u"Forget names", u"Esquecer nomes");
    const std::u16string forgetRoutes = T(u"Forget routes", u"Esquecer rotas");
    // Both buttons share a left edge set by the wider caption: with a width of 600 and captions of
    // 90 and 110 the column is 508, and the wider button ends at 618.
    const std::int32_t column = width - std::max(ButtonWidth(forgetNames), ButtonWidth(forgetRoutes)) + 18;
    auto names = AddText(T(u"Names given to things (setalias, the containers of the Library): ",
                           u"Nomes dados às coisas (setalias, os recipientes da Biblioteca): ") +
                             Number(aliases),
                         Plain, Margin, y);
    names->Y = y + (24 - names->Height) / 2;
    // Needs something to forget and nothing running, the case the hint below explains.
    AddButton(16, forgetNames, column, y, false, false, aliases > 0 && !running);
    y += 30;
    auto paths = AddText(T(u"Routes shown to the routines (the way to the bank or chest): ",
                           u"Rotas mostradas às rotinas (o caminho do banco ou do baú): ") +
                             Number(routes),
                         Plain, Margin, y);
    paths->Y = y + (24 - paths->Height) / 2;
    AddButton(17, forgetRoutes, column, y, false, false, routes > 0 && !running);
    y += 30;
    // The result of a Forget click goes before the hint about running, which fills the place only
    // when notice_ is empty.
    std::u16string notice = notice_;
    if (notice.empty() && running)
        notice = T(u"Names and routes can be forgotten when nothing is running.",
                   u"Nomes e rotas podem ser esquecidos quando nada está rodando.");
    auto label = AddText(notice, Bright, Margin, y, width);
    // At least 18 is kept for the notice, so an empty one still takes up a line in the height
    // returned.
    return y + std::max(18, label->Height);
}

// The ids are those BuildKept gives its buttons. When the controller reports that nothing was
// forgotten, the notice is emptied, which also removes an older message; another id leaves it as
// it was.
void VesmarAssistantSettingsTab::Button(std::int32_t id) {
    VesmarAssistant& controller = Controller();
    switch (id) {
    case 16:
        notice_ = controller.ForgetNames()
                      ? T(u"The names were forgotten. A script that needs one asks for it again.",
                          u"Os nomes foram esquecidos. Um script que precisar de um pede de novo.")
                      : std::u16string();
        break;
    case 17:
        notice_ =
            controller.ForgetRoutes()
                ? T(u"The routes were forgotten. A routine that needs one asks you to show the way again.",
                    u"As rotas foram esquecidas. Uma rotina que precisar de uma pede para você mostrar o "
                    u"caminho de novo.")
                : std::u16string();
        break;
    default:
        break;
    }
}
