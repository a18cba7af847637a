// VesmarAssistantValuesGump: the values window's rows, their layout and the refresh.
#include "assistant/windows/VesmarAssistantValuesGump.h"
#include "assistant/windows/VesmarAssistantWords.h"

#include <algorithm>

#include "assistant/AssistantJournal.h"
#include "assistant/VesmarAssistant.h"
#include "assistant/commands/AssistantHost.h"
#include "assistant/windows/VesmarAssistantWindowContext.h"
#include "features/widgets/VesmarClose.h"
#include "features/widgets/VesmarKit.h"
#include "features/widgets/VesmarShopBar.h"
#include "features/widgets/VesmarShopStyle.h"
#include "game/World.h"
#include "ui/UIManager.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

using Game::UI::Controls::Label;
using Game::UI::Controls::VesmarPanel;

namespace {

using VesmarAssistantWords::Bright;
using VesmarAssistantWords::Plain;
using VesmarAssistantWords::TitleHue;

using VesmarAssistantWords::Margin;
// Keeps one live window of script values per UIManager: Open raises a window that is still alive,
// or makes one, fills it and then adds it. From then on Update asks for a Refresh once the
// interval has passed. Refresh collects rows through Now and hands them to Build when they differ
// from rows_, and Build throws away the old controls and lays out new ones. Dispose leaves the
// window's position in the shared context, where the next Open picks it up.
constexpr std::int32_t CloseId = 0;
constexpr std::int32_t RowsTop = 48;
constexpr std::int32_t JournalLines = 5;

// Labels ignore the mouse so that clicks and drags on the text are left to the window, which sets
// CanMove.
void Place(Game::UI::Controls::Control& window, std::shared_ptr<Label> label, std::int32_t x,
           std::int32_t y) {
    label->X = x;
    label->Y = y;
    label->AcceptsMouse = false;
    window.Add(label);
}

} // namespace

VesmarAssistantValuesGump::VesmarAssistantValuesGump(::World& world,
                                                     std::shared_ptr<VesmarAssistantWindowContext> context)
    : Gump(world), context_(std::move(context)) {
    CanMove = true;
    CanCloseWithRightClick = true;
    AcceptsMouse = true;
}

std::shared_ptr<VesmarAssistantValuesGump>
VesmarAssistantValuesGump::Open(::World& world,
                                const std::shared_ptr<VesmarAssistantWindowContext>& context) {
    const std::shared_ptr<UIManager> windows = context->Windows();
    if (!windows)
        return nullptr;
    // A disposed window can still be in the list, so it is passed over; raising it would bring
    // back a dead one. The return right after the raise also ends the walk over the list.
    for (const auto& open : windows->get_Gumps())
        if (auto values = std::dynamic_pointer_cast<VesmarAssistantValuesGump>(open);
            values && !values->get_IsDisposed()) {
            windows->MakeTopMostGump(values.get());
            return values;
        }
    auto values = std::make_shared<VesmarAssistantValuesGump>(world, context);
    values->Refresh(true);
    if (context->lastValuesPosition) {
        values->X = context->lastValuesPosition->x;
        values->Y = context->lastValuesPosition->y;
    } else {
        // First opening: 20 in from the right edge. A client 1920 wide gives 1920 - 516 - 20 =
        // 1384; one 500 wide would give -36, so max holds it at 0.
        values->X = std::max(0, windows->get_ClientBounds().width - Width_ - 20);
        values->Y = 60;
    }
    windows->Add(values, true);
    return values;
}

// Needs a player in the world, which Refresh checks first. With no run, title and line text stay
// unset, the line is 0 and timedOut is false.
std::vector<AssistantValueRow> VesmarAssistantValuesGump::Now(::World& world, VesmarAssistant& controller) {
    const bool pt = controller.get_Portuguese();
    AssistantHost& host = controller.Host(world);
    const AssistantRunner& runner = controller.Runner();
    std::optional<std::u16string> title;
    std::optional<std::u16string> lineText;
    std::int32_t line = 0;
    bool timedOut = false;
    if (runner.Run) {
        std::optional<std::u16string> text = runner.Text;
        title = runner.Title;
        // Inside a called script the line text is taken from that script, not from the runner's
        // own. title is a local copy, so "a" becoming "a > b" leaves the runner's title as it was.
        if (const std::optional<std::u16string> called = runner.Run->Called()) {
            text = controller.get_Store().Read(called);
            *title += u" > " + *called;
        }
        line = runner.Line;
        lineText = AssistantValues::LineOf(text, line);
        timedOut = runner.Run->TimedOut;
    }
    return AssistantValues::Rows(host, host.Found, host.NamesInWords(pt), host.TimersNow(),
                                 controller.Journal().Last(JournalLines), pt, runner.Run != nullptr, title,
                                 lineText, line, timedOut);
}

void VesmarAssistantValuesGump::Refresh(bool force) {
    VesmarAssistant* controller = context_->Assistant();
    if (controller)
        refreshedAt_ = controller->Now();
    if (!controller || !World.Player) {
        // Out of game, an unforced refresh keeps the rows last shown; a forced one replaces them
        // with a single row without a label.
        if (force) {
            const bool pt = context_->Portuguese();
            Build({{u"", pt ? u"Entre no jogo com um personagem primeiro."
                            : u"Enter the game with a character first."}});
        }
        return;
    }
    std::vector<AssistantValueRow> rows = Now(World, *controller);
    if (force || !Same(rows, rows_))
        Build(rows);
}

bool VesmarAssistantValuesGump::Same(const std::vector<AssistantValueRow>& a,
                                     const std::vector<AssistantValueRow>& b) {
    return a == b;
}

// Rows come in three kinds: no value is a heading, an empty label is full-width text, and the rest
// are label and value pairs.
void VesmarAssistantValuesGump::Build(const std::vector<AssistantValueRow>& rows) {
    rows_ = rows;
    ++builds_;
    Clear();
    const bool pt = context_->Portuguese();
    Width = Width_;
    auto panel = std::make_shared<VesmarPanel>(0, 0, Width_, 0);
    Add(panel);
    Add(VesmarKit::Title(pt ? u"Valores" : u"Values", Width_, Margin, 424, TitleHue));
    Add(VesmarKit::Close(Width_, Margin, CloseId));
    std::int32_t y = RowsTop;
    std::int32_t last = y;
    bool firstHeading = true;
    for (const AssistantValueRow& row : rows_) {
        if (!row.Value) {
            // The divider and its 8 extra units go between sections, so the first heading has none
            // above it.
            if (!firstHeading) {
                Add(std::make_shared<VesmarShopBar>(Margin, y + 4, 480, 1,
                                                    Game::UI::Controls::VesmarPalette::DimGold));
                y += 8;
            }
            firstHeading = false;
            last = y;
            Place(*this, VesmarShopStyle::Text(row.Label, TitleHue), Margin, y);
            y += 20;
        } else if (row.Label.empty()) {
            last = y;
            Place(*this, VesmarShopStyle::Text(VesmarShopStyle::Fit(*row.Value, 480), Plain), Margin, y);
            y += 18;
        } else {
            last = y;
            Place(*this, VesmarShopStyle::Text(VesmarShopStyle::Fit(row.Label, 170), Plain), Margin, y);
            Place(*this, VesmarShopStyle::Text(VesmarShopStyle::Fit(*row.Value, 300), Bright), 198, y);
            y += 18;
        }
    }
    // last is the top of the final row, so trailing space is not counted: a heading at 48 and one
    // row at 68 give a height of 86. The panel was made with height 0 because this is known only
    // now.
    Height = panel->Height = last + 18;
}

void VesmarAssistantValuesGump::Update() {
    Gump::Update();
    // The base update may have disposed the window, and a refresh would then fill a dead one.
    if (get_IsDisposed())
        return;
    const VesmarAssistant* controller = context_->Assistant();
    // In whole milliseconds, 249 elapsed is too soon and 250 refreshes.
    if (controller && controller->Now() - refreshedAt_ > RefreshMs - 1)
        Refresh(false);
}

void VesmarAssistantValuesGump::OnButtonClick(std::int32_t) {
    Dispose();
}

void VesmarAssistantValuesGump::Dispose() {
    // The position is stored before the base disposes, and a repeated call does not overwrite it.
    if (!get_IsDisposed())
        context_->lastValuesPosition = get_OwnPlace();
    Gump::Dispose();
}
