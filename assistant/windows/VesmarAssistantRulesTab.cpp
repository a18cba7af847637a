// VesmarAssistantRulesTab: the Rules tab's texts.
#include "assistant/windows/VesmarAssistantRulesTab.h"

#include <mutex>

#include "assistant/AssistantTexts.h"
#include "assistant/VesmarAssistant.h"
#include "assistant/windows/VesmarAssistantWords.h"
#include "ui/controls/Label.h"

using namespace VesmarAssistantWords;

// Lays the tab out from the top down: a fixed note, the server's rules, then its last notice when
// there is one with text. A running y carries the layout, since every wrapped text adds its own
// height plus a gap, and the final y is returned as the tab's end.
std::int32_t VesmarAssistantRulesTab::Build(std::int32_t top) {
    const std::int32_t width = window_.get_ContentWidth();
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
    // The policy is copied out while the gate's lock is held and the lock ends with the lambda, so
    // the slower text building below works on one consistent copy.
    const AssistantPolicy rules = [&] {
        std::lock_guard lock(controller.GateLock());
        return controller.Gate().get_Policy();
    }();
    y += AddText(AssistantTexts::Source(rules, pt), Bright, Margin, y, width)->Height + 6;
    for (const std::u16string& rule : AssistantTexts::Rules(rules, pt)) {
        AddText(u"•", Bright, 20, y);
        y += AddText(rule, Plain, 32, y, width - 14)->Height + 4;
    }
    if (const auto& notice = controller.LastNotice()) {
        const std::u16string text = controller.NoticeText(*notice);
        // A notice that yields no text adds neither heading nor gap.
        if (!text.empty()) {
            y += 12;
            y += AddText(T(u"The server's last notice", u"Último aviso do servidor"), TitleHue, Margin, y)
                     ->Height +
                 4;
            y += AddText(text, Plain, Margin, y, width)->Height;
        }
    }
    return y;
}
