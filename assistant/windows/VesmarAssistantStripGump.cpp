// VesmarAssistantStripGump: the strip's buttons, its status text and its closing.
#include "assistant/windows/VesmarAssistantStripGump.h"

#include <algorithm>

#include "assistant/AssistantTexts.h"
#include "assistant/VesmarAssistant.h"
#include "assistant/windows/VesmarAssistantWindowContext.h"
#include "assistant/windows/VesmarAssistantWords.h"
#include "features/widgets/VesmarKit.h"
#include "features/widgets/VesmarShopStyle.h"
#include "ui/UIManager.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarPanel.h"

using Game::UI::Controls::Label;
using Game::UI::Controls::VesmarButton;
using Game::UI::Controls::VesmarPanel;

namespace {

using VesmarAssistantWords::Plain;

using VesmarAssistantWords::Say;

// Shows what the assistant is running or recording in a small movable bar, and passes its clicks
// on to the controller. Show finds the open strip or makes one, and Build creates its controls and
// fills the status for the first time. From then on Update decides whether the strip closes, is
// replaced or refreshes its text. The shared context outlives a single strip and carries the last
// position from one to the next.
constexpr std::int32_t ButtonsX = 320;
constexpr std::int32_t ButtonsY = 12;
constexpr std::int32_t Gap = 8;
constexpr std::int32_t StatusWidth = 300;

} // namespace

VesmarAssistantStripGump::VesmarAssistantStripGump(::World& world,
                                                   std::shared_ptr<VesmarAssistantWindowContext> context)
    : Gump(world), context_(std::move(context)) {
    CanMove = true;
    AcceptsMouse = true;
    CanCloseWithRightClick = false;
    const VesmarAssistant* controller = context_->Assistant();
    // Remembers the state the toggle's caption is built for; Update compares it with the
    // controller's to know when a new strip is due.
    paused_ = controller && controller->get_Paused();
}

std::shared_ptr<VesmarAssistantStripGump>
VesmarAssistantStripGump::Show(::World& world, const std::shared_ptr<VesmarAssistantWindowContext>& context) {
    const std::shared_ptr<UIManager> windows = context->Windows();
    if (!windows)
        return nullptr;
    // A disposed strip can still be in the list, so it is passed over; otherwise the replacement
    // made in Update would get the closing strip back.
    for (const auto& open : windows->get_Gumps())
        if (auto strip = std::dynamic_pointer_cast<VesmarAssistantStripGump>(open);
            strip && !strip->get_IsDisposed())
            return strip;
    auto strip = std::make_shared<VesmarAssistantStripGump>(world, context);
    strip->Build();
    if (context->lastStripPosition) {
        strip->X = context->lastStripPosition->x;
        strip->Y = context->lastStripPosition->y;
    } else {
        // Centred across the client area, and held at 0 when the strip is wider: 1280 with a strip
        // of 620 gives 330.
        strip->X = std::max(0, (windows->get_ClientBounds().width - strip->Width) / 2);
        strip->Y = 64;
    }
    windows->Add(strip, true);
    return strip;
}

void VesmarAssistantStripGump::Build() {
    const bool pt = context_->Portuguese();
    // Both captions are measured whichever one is shown, so Stop and Assistant keep their places
    // when the strip is rebuilt for a pause.
    const std::int32_t pause = VesmarAssistantWords::ButtonWidth(Say(pt, u"Pause", u"Pausar"));
    const std::int32_t resume = VesmarAssistantWords::ButtonWidth(Say(pt, u"Continue", u"Continuar"));
    auto toggle = std::make_shared<VesmarButton>(
        PauseId, paused_ ? Say(pt, u"Continue", u"Continuar") : Say(pt, u"Pause", u"Pausar"), false, false);
    auto stop = std::make_shared<VesmarButton>(StopId, Say(pt, u"Stop", u"Parar"), false, true);
    auto open =
        std::make_shared<VesmarButton>(AssistantId, Say(pt, u"Assistant", u"Assistente"), false, false);
    toggle->X = ButtonsX;
    stop->X = ButtonsX + std::max(resume, pause) + Gap;
    open->X = stop->X + stop->Width + Gap;
    toggle->Y = stop->Y = open->Y = ButtonsY;
    // 348 is ButtonsX, the two gaps and 12 at the right edge: 320 + 8 + 8 + 12.
    Width = std::max(resume, pause) + stop->Width + open->Width + 348;
    Height = Height_;
    Add(std::make_shared<VesmarPanel>(0, 0, Width, Height));
    status_ = VesmarShopStyle::Text(u"", Plain);
    status_->X = 12;
    // Leaves the mouse to the strip beneath, so the text does not get in the way of dragging it.
    status_->AcceptsMouse = false;
    Add(status_);
    Add(toggle);
    Add(stop);
    Add(open);
    Refresh();
}

void VesmarAssistantStripGump::Refresh() {
    VesmarAssistant* controller = context_->Assistant();
    if (!controller || !status_)
        return;
    const std::int64_t now = controller->Now();
    refreshedAt_ = now;
    const bool pt = controller->get_Portuguese();
    std::u16string text;
    // A recording takes the status line even if a run exists.
    if (controller->Recorder().Recording) {
        text = AssistantTexts::Recording(controller->get_RecordingName().value_or(u""),
                                         std::int32_t(controller->Recorder().Steps.size()), pt);
    } else {
        const AssistantRunner& runner = controller->Runner();
        // A pause lasts until a moment in time: with PausedUntil at 1500 the run counts as held at
        // 1499 and no longer at 1500.
        const bool held = runner.Run && now < runner.PausedUntil;
        text =
            AssistantTexts::Running(runner.Title, now - runner.StartedAt, runner.Line, held, pt, runner.Held);
    }
    text = VesmarShopStyle::Fit(text, StatusWidth);
    if (status_->get_Text() != text) {
        status_->set_Text(text);
        // Centred again because the label now has a different text.
        VesmarKit::Middle(status_, 0, Height_);
    }
}

void VesmarAssistantStripGump::Update() {
    Gump::Update();
    if (get_IsDisposed())
        return;
    VesmarAssistant* controller = context_->Assistant();
    // A recording keeps the strip open even with the strip setting off; that setting counts for
    // runs alone.
    if (!controller ||
        (!controller->Recorder().Recording && (!controller->Runner().Run || !controller->get_ShowStrip()))) {
        Dispose();
        return;
    }
    // Dispose has to come first: it stores the position the new strip opens at, and it makes Show
    // pass this one over. The return keeps the closed strip from refreshing.
    if (controller->get_Paused() != paused_) {
        // The new one opens where this one closes.
        Dispose();
        Show(World, context_);
        return;
    }
    // True from 250 ms on: a difference of 249 waits, 250 refreshes.
    if (controller->Now() - refreshedAt_ > RefreshMs - 1)
        Refresh();
}

// An id other than Stop or Pause falls to the last branch, which opens the assistant and needs no
// controller.
void VesmarAssistantStripGump::OnButtonClick(std::int32_t id) {
    VesmarAssistant* controller = context_->Assistant();
    if (id == StopId) {
        if (controller)
            controller->StopAll();
    } else if (id == PauseId) {
        if (controller)
            controller->SetPaused(!controller->get_Paused());
    } else if (context_->openAssistant) {
        context_->openAssistant(World);
    }
}

void VesmarAssistantStripGump::Dispose() {
    // The place is taken before the base class disposes the strip, and a repeated call does not
    // overwrite it.
    if (!get_IsDisposed())
        context_->lastStripPosition = get_OwnPlace();
    Gump::Dispose();
}
