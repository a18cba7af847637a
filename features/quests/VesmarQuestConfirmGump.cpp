// VesmarQuestConfirmGump: the abandon question.
#include "features/quests/VesmarQuestConfirmGump.h"

#include "base/text/Vesmar.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

using Game::UI::Controls::VesmarPalette;

using Game::UI::Controls::Label;
using Game::UI::Controls::VesmarButton;
using Game::UI::Controls::VesmarPanel;

// Asks a yes/no question and runs the stored action on Yes. Create makes the gump and then calls
// Build, which stacks the message and the buttons and sizes the window to fit. Both buttons and a
// right click end in OnButtonClick, which closes the gump before it runs anything. An empty action
// is allowed; Yes then just closes.
VesmarQuestConfirmGump::VesmarQuestConfirmGump(::World& world, std::function<void()> action)
    : Gump(world), action_(std::move(action)) {
    CanMove = true;
    AcceptsMouse = true;
    AcceptsKeyboard = false;
}

std::shared_ptr<VesmarQuestConfirmGump> VesmarQuestConfirmGump::Create(::World& world, const std::u16string& message,
                                                                       std::function<void()> action) {
    auto gump = std::make_shared<VesmarQuestConfirmGump>(world, std::move(action));
    gump->Build(message);
    return gump;
}

void VesmarQuestConfirmGump::Build(const std::u16string& message) {
    auto panel = std::make_shared<VesmarPanel>(0, 0, WindowWidth, 0);
    Add(panel);
    auto text = std::make_shared<Label>(message, true, VesmarPalette::Heading, 324, 1, FontStyle::Outline,
                                        TEXT_ALIGN_TYPE::Center);
    text->AcceptsMouse = false;
    text->X = (WindowWidth - text->Width) / 2;
    text->Y = 18;
    Add(text);
    // The rest follows the measured text: a label 20 high puts the buttons at 18 + 20 + 14 = 52
    // and makes the window 94 high.
    const std::int32_t top = text->Y + text->Height + 14;
    auto yes = std::make_shared<VesmarButton>(YesId, Vesmar::Text(u"Yes", u"Sim"), false, true);
    // Placed from the right: Yes ends at 342, 18 pixels from the edge, and No ends 8 pixels before
    // it.
    yes->X = 342 - yes->Width;
    yes->Y = top;
    auto no = std::make_shared<VesmarButton>(NoId, Vesmar::Text(u"No", u"Não"), false, false);
    no->X = yes->X - 8 - no->Width;
    no->Y = top;
    Add(no);
    Add(yes);
    Width = panel->Width = WindowWidth;
    Height = panel->Height = top + 42;
}

void VesmarQuestConfirmGump::OnButtonClick(std::int32_t id) {
    if (get_IsDisposed())
        return;
    // The action is copied and the gump disposed first. The action may drop the last reference to
    // this gump, and a second click finds it disposed and does nothing.
    const std::function<void()> action = action_;
    Dispose();
    if (id == YesId && action)
        action();
}

void VesmarQuestConfirmGump::CloseWithRightClick() {
    OnButtonClick(NoId);
}
