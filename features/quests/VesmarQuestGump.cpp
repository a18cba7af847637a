// VesmarQuestGump: building the quest window's three layouts and answering the server.
#include "features/quests/VesmarQuestGump.h"

#include <algorithm>

#include "base/text/Vesmar.h"
#include "core/Clock.h"
#include "core/Unicode.h"
#include "core/Utf.h"
#include "features/quests/VesmarQuest.h"
#include "features/quests/VesmarQuestArt.h"
#include "features/quests/VesmarQuestBar.h"
#include "features/quests/VesmarQuestConfirmGump.h"
#include "features/quests/VesmarQuestGlyph.h"
#include "features/quests/VesmarQuestRow.h"
#include "features/widgets/VesmarKit.h"
#include "features/widgets/VesmarClose.h"
#include "features/widgets/VesmarShopArt.h"
#include "features/widgets/VesmarShopBar.h"
#include "features/widgets/VesmarShopStyle.h"
#include "game/World.h"
#include "network/NetClientExtReplies.h"
#include "ui/UIManager.h"
#include "ui/controls/Label.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"
#include "ui/controls/VesmarScrollBar.h"

using Game::UI::Controls::Control;
using Game::UI::Controls::Label;
using Game::UI::Controls::ScrollArea;
using Game::UI::Controls::VesmarButton;
using Game::UI::Controls::VesmarPalette;
using Game::UI::Controls::VesmarPanel;
using Game::UI::Controls::VesmarScrollBar;

namespace {

// Shows the server's quest window and sends the player's answer back. Show opens the gump or
// refills the open one; Apply stores the window data, and Build clears everything and lays it out
// again as a dialog, a choice list or the journal. The layout steps work down the window by
// passing y along, and Place adds each control to the container in into_, so a step that redirects
// into_ must put it back. Clicks pass through OnButtonClick to Reply, abandoning only after a
// confirmation. Update performs delayed rebuilds and runs the countdowns.
constexpr std::uint16_t Bright = 51;
constexpr std::uint16_t Positive = 68;
constexpr std::uint16_t Title = VesmarPalette::Heading;
constexpr std::uint16_t Plain = VesmarPalette::Text;
constexpr std::uint16_t Warning = 33;
// Content begins 12 pixels under the divider, which Frame puts at 46 with a height of 1.
constexpr std::int32_t Top = 59;
constexpr std::int32_t Margin = 18;
// AddObjective uses this both to place the bar and to shorten the name beside it.
constexpr std::int32_t BarWidth = 92;

// Single bits, joined with | in PartsOf and tested with & in AddDetail; a new part needs the next
// free power of two.
enum Part : std::int32_t {
    StoryPart = 1,
    CountersPart = 2,
    LimitPart = 4,
    LeftPart = 8,
    HandInPart = 16,
    RewardsPart = 32,
    LargeRewardsPart = 64,
    ObjectivesPart = 128,
};

std::u16string Say(std::u16string_view english, std::u16string_view portuguese) {
    return Vesmar::Text(english, portuguese);
}

// True for an empty text as well, since all_of holds for an empty range.
bool Blank(std::u16string_view text) {
    return std::all_of(text.begin(), text.end(), [](char16_t c) { return Unicode::IsWhiteSpace(c); });
}

std::shared_ptr<Label> Text(const std::u16string& text, std::uint16_t hue, std::int32_t width,
                            bool shade20 = false) {
    // Widths worked out by subtraction can fall below 0 in a narrow column, so they are raised to
    // 0.
    auto label = std::make_shared<Label>(text, true, hue, std::max(width, 0), 1, FontStyle::Outline);
    if (shade20)
        label->set_Cell(VesmarShopStyle::DimCell);
    label->AcceptsMouse = false;
    return label;
}

std::int32_t Bottom(const Control& control) {
    return control.Y + control.Height;
}

// Whole numbers with the interface's group separator.
std::u16string Grouped(std::uint32_t value) {
    const std::u16string digits = Utf::ToUtf16(std::to_string(value));
    const char16_t separator = Vesmar::IsPortuguese() ? u'.' : u',';
    std::u16string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in where the digits still to come are a multiple of three: 1234567 gets
        // one before the 2 and the 5, giving 1,234,567. The test on i keeps 123 from starting with
        // one.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += separator;
        text += digits[i];
    }
    return text;
}

std::u16string Number(std::int64_t value) {
    return Utf::ToUtf16(std::to_string(value));
}

// Which parts of a quest AddDetail shows in each mode. The journal's detail pane borrows the
// Underway set. Other modes get 0, and AddDetail then adds nothing.
std::int32_t PartsOf(std::uint8_t mode) {
    switch (mode) {
    case VesmarQuestPacket::Offer: return StoryPart | ObjectivesPart | LimitPart | RewardsPart;
    case VesmarQuestPacket::Underway:
        return StoryPart | ObjectivesPart | CountersPart | LeftPart | HandInPart | RewardsPart;
    case VesmarQuestPacket::Ready: return ObjectivesPart | CountersPart | RewardsPart | LargeRewardsPart;
    default: return 0;
    }
}

} // namespace

// Lays nothing out yet: the rows call shared_from_this, which works only once a shared_ptr owns
// the gump, so Show calls Apply afterwards.
VesmarQuestGump::VesmarQuestGump(::World& world, Services services) : Gump(world), services_(std::move(services)) {
    CanMove = true;
    AcceptsMouse = true;
    AcceptsKeyboard = true;
    // A right click answers like the close button rather than only closing.
    CanCloseWithRightClick = true;
    // Closed by the server's close-window command and remembered by place like a server window.
    FromServerLayout = true;
}

// Returns null without a window manager. An open window is refilled in place and so keeps its
// position; a new one is built before it is added, so it already has its size and place.
std::shared_ptr<VesmarQuestGump> VesmarQuestGump::Show(::World& world, const Window& window,
                                                       const Services& services) {
    const std::shared_ptr<UIManager> manager = services.Manager.lock();
    if (!manager)
        return nullptr;
    if (std::shared_ptr<VesmarQuestGump> open = manager->GetGump<VesmarQuestGump>();
        open && !open->get_IsDisposed()) {
        open->Apply(window);
        return open;
    }
    auto gump = std::make_shared<VesmarQuestGump>(world, services);
    gump->Apply(window);
    manager->Add(gump, true);
    return gump;
}

// Milliseconds: Update divides differences of this by 1000. The services' clock is used when there
// is one.
std::int64_t VesmarQuestGump::Now() const {
    return services_.Now ? services_.Now() : Clock::MonotonicMilliseconds();
}

// The new window replaces the old one completely. Its time limits count from now, so openedAt_
// restarts. An open abandon question is closed, because its code can hold an index into the old
// quest list.
void VesmarQuestGump::Apply(const Window& window) {
    window_ = window;
    LocalSerial = window.Serial;
    ServerSerial = window.Id;
    openedAt_ = Now();
    CloseConfirm();
    Build();
}

std::u16string VesmarQuestGump::DefaultCategory(const std::u16string& text) {
    return Blank(text) ? Say(u"Quest", u"Missão") : text;
}

// 0 stands for no quest and isn't searched for, so selected_ and Tracked may be 0 and give -1.
// With duplicate numbers the first one wins.
std::int32_t VesmarQuestGump::IndexOf(std::uint32_t number) const {
    if (number == 0)
        return -1;
    for (std::size_t i = 0; i < window_.Quests.size(); ++i)
        if (window_.Quests[i].Number == number)
            return std::int32_t(i);
    return -1;
}

// Sets the position and adds the control to into_, or to the gump when into_ is null or the gump
// itself. x and y are relative to that container, so 0, 0 inside a row is the row's corner.
// Returns the control so that calls can be chained with measuring.
template <typename T>
std::shared_ptr<T> VesmarQuestGump::Place(std::shared_ptr<T> control, std::int32_t x, std::int32_t y) {
    control->X = x;
    control->Y = y;
    if (into_ && into_ != this)
        into_->Add(control);
    else
        Add(control);
    return control;
}

// Frame creates the panel with height 0, because the height is known only after the content is
// laid out; this call finishes both.
void VesmarQuestGump::Size(std::int32_t width, std::int32_t height) {
    Width = width;
    Height = height;
    if (panel_) {
        panel_->Width = width;
        panel_->Height = height;
    }
}

// ---- Layout steps ----

std::int32_t VesmarQuestGump::Frame(std::int32_t width, const std::u16string& title) {
    // The panel is placed first so that what follows lies over it.
    panel_ = Place(std::make_shared<VesmarPanel>(0, 0, width, 0), 0, 0);
    // The title gives up 46 pixels on each side, which keeps it clear of the close button, and is
    // centred in a band 20 high.
    auto heading = Text(VesmarShopStyle::Fit(title, width - 92), Title, 0);
    Place(heading, (width - heading->Width) / 2, 18 + (20 - heading->Height) / 2);
    Add(VesmarKit::Close(width, Margin, CloseCode));
    auto divider = std::make_shared<VesmarPanel>(0, 0, width - 36, 1);
    divider->Highlight = true;
    Place(divider, Margin, 46);
    return Top;
}

// Lays the buttons out from the last to the first, starting at the right margin, so the list reads
// left to right and its last entry sits at the edge. Gaps are 8 pixels. Returns the y under a row
// 24 high.
std::int32_t VesmarQuestGump::AddButtons(std::int32_t width, std::int32_t y, const std::vector<ButtonSpec>& buttons) {
    std::int32_t right = width - Margin;
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        auto button = std::make_shared<VesmarButton>(it->Code, it->Caption, it->Primary, it->Danger);
        Place(button, right - button->Width, y);
        right = button->X - 8;
    }
    return y + 24;
}

// Returns the height taken, not the next y. A negative cap means no limit, so the text doesn't
// scroll. With min 20 and cap 90, a natural height of 140 gives a scrolling box of 90, and one of
// 12 reserves 20.
std::int32_t VesmarQuestGump::AddTextView(std::int32_t x, std::int32_t y, std::int32_t w, const std::u16string& text,
                                          std::uint16_t hue, std::int32_t min, std::int32_t cap) {
    auto label = Text(text, hue, w);
    const std::int32_t natural = label->Height + 2;
    // The upper bound is raised to min when the cap is lower, since std::clamp requires its bounds
    // in order.
    const std::int32_t height = cap < 0 ? natural : std::clamp(natural, min, std::max(min, cap));
    if (natural <= height) {
        Place(label, x, y);
        return height;
    }
    // Too long: it scrolls inside its box, narrower by the bar.
    auto area = ScrollArea::Create(x, y, w, height, std::make_shared<VesmarScrollBar>(0, 0, height), -1);
    auto wrapped = Text(text, hue, w - 16);
    area->Add(wrapped);
    Place(area, x, y);
    return height;
}

std::int32_t VesmarQuestGump::AddQuote(std::int32_t x, std::int32_t y, std::int32_t w, const std::u16string& name,
                                       const std::u16string& says) {
    // The box goes behind the texts: placed first, sized once they are measured.
    auto box = Place(std::make_shared<VesmarPanel>(0, 0, w, 0), x, y);
    box->Inset = true;
    auto bar = Place(std::make_shared<VesmarShopBar>(0, 0, 3, 0, VesmarPalette::Gold), x, y);
    // The offset of the speech inside the box: 8 without a name, otherwise the name's height plus
    // 12, so a name 18 high puts it at 30.
    std::int32_t d = 8;
    if (!Blank(name)) {
        auto label = Place(Text(name, Bright, w - 28), x + 14, y + 8);
        d = label->Height + 12;
    }
    const std::int32_t height = AddTextView(x + 14, y + d, w - 28, u"“" + says + u"”", Plain, 20, 90);
    // Box and gold bar get the same height, with 8 pixels under the text; the returned y leaves 10
    // more below the box.
    box->Height = bar->Height = d + height + 8;
    return y + d + height + 18;
}

// The divider lies 3 pixels under the text, and the returned y leaves 6 clear pixels below it.
std::int32_t VesmarQuestGump::AddHeading(std::int32_t x, std::int32_t y, std::int32_t w, const std::u16string& text) {
    auto label = Place(Text(text, Bright, 0), x, y);
    auto divider = std::make_shared<VesmarPanel>(0, 0, w, 1);
    divider->Highlight = true;
    Place(divider, x, y + label->Height + 3);
    return y + label->Height + 10;
}

// Adds the requested parts from top to bottom, each only when the quest has something for it, and
// returns the y after the last. The cap limits the story alone; the other parts take the height
// they need.
std::int32_t VesmarQuestGump::AddDetail(std::int32_t x, std::int32_t y, std::int32_t w, const Quest& quest,
                                        std::int32_t parts, std::int32_t cap) {
    if ((parts & StoryPart) && !Blank(quest.Story))
        y += AddTextView(x, y, w, quest.Story, Plain, 20, cap) + 10;
    if ((parts & ObjectivesPart) && !quest.Objectives.empty()) {
        y = AddHeading(x, y, w, Say(u"Objectives", u"Objetivos"));
        for (const VesmarQuestPacket::Objective& objective : quest.Objectives)
            y = AddObjective(x, y, w, objective, (parts & CountersPart) != 0);
        y += 4;
    }
    if ((parts & LimitPart) && quest.Timed()) {
        auto label = Place(Text(Say(u"Time limit: ", u"Prazo: ") + VesmarQuest::Allowed(quest.Seconds), Plain, w), x, y);
        y += label->Height + 6;
    }
    if ((parts & LeftPart) && quest.Timed()) {
        auto label = Place(Text(Say(u"Time left: ", u"Tempo restante: ") + VesmarQuest::Left(quest.Seconds), Plain, w),
                           x, y);
        // The label is kept with the seconds as received, and Update rewrites it from the time
        // since Apply. After a rebuild it starts with the full time again, but Update corrects it
        // in the same call.
        countdowns_.emplace_back(label, quest.Seconds);
        y += label->Height + 6;
    }
    // A quest that completes by itself says so even if it also names a receiver; with neither, no
    // line is added and no space is left.
    if (parts & HandInPart) {
        std::shared_ptr<Label> label;
        if (quest.Auto())
            label = Text(Say(u"Completes by itself", u"Conclui-se sozinha"), Plain, w, true);
        else if (!Blank(quest.TurnIn))
            label = Text(Say(u"Deliver to: ", u"Entregar a: ") + quest.TurnIn, Title, w);
        if (label) {
            Place(label, x, y);
            y += label->Height + 6;
        }
    }
    if ((parts & RewardsPart) && !quest.Rewards.empty()) {
        y = AddHeading(x, y + 2, w, Say(u"Rewards", u"Recompensas"));
        y = AddRewards(x, y, w, quest.Rewards, (parts & LargeRewardsPart) != 0);
    }
    return y;
}

// One objective: the icon on the left, the name, then at the right edge a bar, a multiplier or
// nothing, and an optional receiver line below. Returns the y for the next one.
std::int32_t VesmarQuestGump::AddObjective(std::int32_t x, std::int32_t y, std::int32_t w,
                                           const VesmarQuestPacket::Objective& objective, bool counters) {
    const bool complete = objective.Complete();
    if (complete)
        Place(std::make_shared<VesmarQuestGlyph>(VesmarQuestArt::Check, VesmarQuestArt::CheckGreen, 1), x, y + 2);
    else
        Place(std::make_shared<VesmarQuestGlyph>(VesmarQuestArt::For(objective.Kind), VesmarPalette::Gold, 1), x,
              y + 2);
    // The bar needs both a mode that shows counters and an objective that counts.
    const bool bar = counters && objective.Counted();
    std::shared_ptr<Label> times;
    // An uncounted objective shows how many are needed, but only from 2 on. A counted one in a
    // mode without counters gets neither bar nor number.
    if (!bar && !objective.Counted() && objective.Needed >= 2)
        times = Text(Number(objective.Needed) + u"×", Bright, 0);
    // The width taken at the right, with -10 to cancel the gap added on the next line. With w 524
    // the name gets 524 - 19 - 102 = 403 beside a bar, and 505 with nothing there.
    const std::int32_t right = bar ? BarWidth : times ? times->Width : -10;
    const std::int32_t nameWidth = w - 19 - (right + 10);
    auto name = Place(Text(objective.Name, complete ? Positive : Plain, nameWidth), x + 19, y);
    if (bar) {
        Place(std::make_shared<VesmarQuestBar>(BarWidth, objective.Done, objective.Needed), x + w - BarWidth, y);
        // Progress beyond the goal is capped, so 12 of 10 reads 10/10.
        auto count = Text(Number(std::min(objective.Done, objective.Needed)) + u"/" + Number(objective.Needed), Title, 0);
        Place(count, x + w - BarWidth + (BarWidth - count->Width) / 2, y + (16 - count->Height) / 2);
    } else if (times) {
        Place(times, x + w - times->Width, y);
    }
    // The row is at least 16 high, the height of the bar, even when the name is shorter.
    const std::int32_t next = y + std::max(name->Height, 16) + 2;
    if (Blank(objective.To))
        return next + 4;
    auto to = Place(Text(Say(u"to ", u"para ") + objective.To, Plain, nameWidth, true), x + 19, Bottom(*name) + 1);
    // The receiver line hangs under the name, while the bar may reach lower; the larger of the two
    // decides.
    return std::max(next, Bottom(*to) + 2) + 4;
}

std::int32_t VesmarQuestGump::AddRewards(std::int32_t x, std::int32_t y, std::int32_t w,
                                         const std::vector<VesmarQuestPacket::Reward>& rewards, bool large) {
    // Two columns with a gap of 12: w 524 gives 256 each, the second starting at 268.
    const std::int32_t column = (w - 12) / 2;
    const std::int32_t f = large ? 52 : 40;
    std::int32_t row = 0;
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        const VesmarQuestPacket::Reward& reward = rewards[i];
        // Every second reward starts a new line, below the taller of the two before it.
        if (i > 0 && i % 2 == 0) {
            y += row + 8;
            row = 0;
        }
        const std::int32_t cx = x + std::int32_t(i % 2) * (column + 12);
        auto art = Place(std::make_shared<VesmarShopArt>(f, 4.0f), cx, y);
        art->Graphic = std::uint16_t(reward.Graphic);
        art->Hue = std::uint16_t(reward.Hue);
        // Without a graphic a star is centred in the frame: 33 pixels wide in the large frame of
        // 52, 22 in the small one of 40, both 9 from the edge.
        if (reward.Graphic == 0) {
            auto star = std::make_shared<VesmarQuestGlyph>(VesmarQuestArt::Star, VesmarPalette::LightGold, large ? 3 : 2);
            Place(star, cx + (f - star->Width) / 2, y + (f - star->Height) / 2);
        }
        const std::int32_t textWidth = column - f - 8;
        std::shared_ptr<Label> amount;
        if (reward.Amount >= 2)
            amount = Text(Grouped(reward.Amount) + u"×", Bright, textWidth);
        auto name = Text(reward.Name, Plain, textWidth);
        const std::int32_t textHeight = (amount ? amount->Height : 0) + name->Height;
        // The text block is centred against the frame. Text taller than the frame sets the row's
        // height instead, and the frame stays at the top.
        const std::int32_t height = std::max(f, textHeight);
        std::int32_t ty = y + (height - textHeight) / 2;
        if (amount) {
            Place(amount, cx + f + 8, ty);
            ty += amount->Height;
        }
        Place(name, cx + f + 8, ty);
        row = std::max(row, height);
    }
    return y + row + 10;
}

// ---- Views ----

void VesmarQuestGump::BuildDialog() {
    // The content width w is the window less a margin on both sides: 560 - 2 * 18 = 524.
    constexpr std::int32_t width = 560, x = Margin, w = 524;
    const std::uint8_t mode = window_.Mode;
    std::u16string title;
    if (mode == VesmarQuestPacket::Offer)
        title = Say(u"Quest offered", u"Missão oferecida");
    else if (mode == VesmarQuestPacket::Underway)
        title = Say(u"Quest under way", u"Missão em andamento");
    else if (mode == VesmarQuestPacket::Ready)
        title = Say(u"Quest done", u"Missão cumprida");
    else
        title = Blank(window_.Npc) ? Say(u"Quest", u"Missão") : window_.Npc;
    std::int32_t y = Frame(width, title);
    // In Words mode the speaker's name is already the title, so the quote is given an empty name.
    if (!Blank(window_.Says))
        y = AddQuote(x, y, w, mode == VesmarQuestPacket::Words ? std::u16string() : window_.Npc, window_.Says);
    // A dialog shows just the first quest. Words may come without any, leaving the quote and the
    // buttons.
    if (!window_.Quests.empty()) {
        const Quest& quest = window_.Quests.front();
        auto kicker = Place(Text(VesmarQuest::Kicker(quest.Category), Bright, w), x, y);
        auto name = Place(Text(quest.Name, Title, w), x, Bottom(*kicker) + 2);
        y = Bottom(*name);
        if (mode == VesmarQuestPacket::Offer && !Blank(window_.Npc))
            y = Bottom(*Place(Text(Say(u"Offered by ", u"Oferecida por ") + window_.Npc, Plain, w, true), x, y + 2));
        y = AddDetail(x, y + 10, w, quest, PartsOf(mode), mode == VesmarQuestPacket::Offer ? 108 : 90);
    }
    // The last entry ends up at the right edge, so the main action goes last.
    std::vector<ButtonSpec> buttons;
    const ButtonSpec journal{Say(u"Journal", u"Diário"), JournalCode};
    switch (mode) {
    case VesmarQuestPacket::Offer:
        buttons = {{Say(u"Decline", u"Recusar"), DeclineCode}, {Say(u"Accept", u"Aceitar"), AcceptCode, true}};
        break;
    case VesmarQuestPacket::Underway:
        buttons = {journal, {Say(u"Abandon", u"Abandonar"), AbandonCode, false, true}};
        break;
    case VesmarQuestPacket::Ready:
        buttons = {journal, {Say(u"Claim reward", u"Receber recompensa"), ClaimCode, true}};
        break;
    default: buttons = {journal, {Say(u"Close", u"Fechar"), CloseCode, true}}; break;
    }
    // AddButtons returns the bottom of the buttons; 18 more is the lower margin.
    Size(width, AddButtons(width, y + 2, buttons) + 18);
}

// One quest in the choice list, 76 pixels high and stacked by index. into_ points at the row while
// its texts are placed, so their coordinates count from the row's corner.
void VesmarQuestGump::ChoiceRow(const Quest& quest, std::int32_t index, Control& into) {
    auto row = std::make_shared<VesmarQuestRow>(468, 76);
    row->X = 0;
    row->Y = 76 * index;
    // The gump owns the row and the row owns this handler, so a strong pointer here would keep the
    // gump alive in a cycle. The code carries the quest's position in window_.Quests.
    row->Click = [weak = std::weak_ptr<VesmarQuestGump>(std::static_pointer_cast<VesmarQuestGump>(shared_from_this())),
                  code = PickCode + index] {
        if (const auto gump = weak.lock())
            gump->OnButtonClick(code);
    };
    into.Add(row);
    Control* saved = into_;
    into_ = row.get();
    auto name = Place(Text(quest.Name, Title, 468), 10, 8);
    auto category = Place(Text(DefaultCategory(quest.Category), Bright, 0), 10, Bottom(*name) + 1);
    if (!quest.Rewards.empty()) {
        const VesmarQuestPacket::Reward& first = quest.Rewards.front();
        std::u16string line = Say(u"Reward: ", u"Recompensa: ");
        if (first.Amount >= 2)
            line += Grouped(first.Amount) + u"× ";
        line += first.Name;
        // Only the first reward is named; with three in all the line ends in "(+2)".
        if (quest.Rewards.size() > 1)
            line += u" (+" + Number(std::int64_t(quest.Rewards.size()) - 1) + u")";
        Place(Text(line, Plain, 0, true), 10, Bottom(*category) + 1);
        // Centred in the row's height, (76 - 38) / 2 = 19, and ending 10 pixels before its right
        // edge at 468.
        auto art = Place(std::make_shared<VesmarShopArt>(38, 4.0f), 420, 19);
        art->Graphic = std::uint16_t(first.Graphic);
        art->Hue = std::uint16_t(first.Hue);
        if (first.Graphic == 0) {
            auto star = std::make_shared<VesmarQuestGlyph>(VesmarQuestArt::Star, VesmarPalette::LightGold, 2);
            Place(star, 420 + (38 - star->Width) / 2, 19 + (38 - star->Height) / 2);
        }
    }
    // Without this, whatever is placed next would land inside the row.
    into_ = saved;
}

void VesmarQuestGump::BuildChoose() {
    constexpr std::int32_t width = 520;
    Frame(width, Say(u"Available quests", u"Missões disponíveis"));
    const std::u16string intro = Blank(window_.Npc)
                                     ? Say(u"Pick a quest:", u"Escolha uma missão:")
                                     : window_.Npc + Say(u" has quests for you:", u" tem missões para você:");
    auto label = Place(Text(intro, Title, 484), Margin, Top);
    const std::int32_t n = std::int32_t(window_.Quests.size());
    // Between one and five rows high: no quests still give 76, and eight give 380 and scroll.
    const std::int32_t height = 76 * std::min(std::max(n, 1), 5);
    auto area = ScrollArea::Create(Margin, Bottom(*label) + 10, 484, height,
                                   std::make_shared<VesmarScrollBar>(0, 0, height), -1);
    Place(area, Margin, Bottom(*label) + 10);
    for (std::int32_t i = 0; i < n; ++i)
        ChoiceRow(window_.Quests[std::size_t(i)], i, *area);
    Size(width, AddButtons(width, Bottom(*area) + 10, {{Say(u"Close", u"Fechar"), CloseCode, true}}) + 18);
}

// r is the row's place on screen, not the quest's index: BuildJournal shows the list reversed. The
// click therefore remembers the quest's number.
void VesmarQuestGump::JournalRow(const Quest& quest, std::int32_t width, bool selected, bool tracked, std::int32_t r,
                                 Control& into) {
    auto row = std::make_shared<VesmarQuestRow>(width, 52);
    row->Y = 52 * r;
    row->Selected = selected;
    row->Click = [weak = std::weak_ptr<VesmarQuestGump>(std::static_pointer_cast<VesmarQuestGump>(shared_from_this())),
                  number = quest.Number] {
        if (const auto gump = weak.lock()) {
            // The click only notes the selection. Build would clear the row whose handler is still
            // running, so the rebuild waits for Update.
            gump->selected_ = number;
            gump->rebuild_ = true;
        }
    };
    into.Add(row);
    Control* saved = into_;
    into_ = row.get();
    // A tracked quest's texts stop at 10 + 207 = 217 to leave room for the star at 223, whose 11
    // pixels end where the wider texts do, at 234.
    const std::int32_t t = tracked ? 207 : 224;
    auto name = Place(Text(VesmarShopStyle::Fit(quest.Name, t), selected ? Bright : Title, 0), 10, 8);
    std::u16string status;
    // A met quest says so in place of its count; an unmet one without objectives gets the category
    // alone.
    if (quest.Met()) {
        status = Say(u"Ready to turn in", u"Pronta para entregar");
    } else if (!quest.Objectives.empty()) {
        const auto done = std::count_if(quest.Objectives.begin(), quest.Objectives.end(),
                                        [](const VesmarQuestPacket::Objective& o) { return o.Complete(); });
        status = Number(done) + u"/" + Number(std::int64_t(quest.Objectives.size())) +
                 Say(u" objectives", u" objetivos");
    }
    std::u16string line = DefaultCategory(quest.Category);
    if (!status.empty())
        line += u" · " + status;
    Place(Text(VesmarShopStyle::Fit(line, t), quest.Met() ? Positive : Plain, 0, !quest.Met()), 10, Bottom(*name) + 2);
    if (tracked)
        Place(std::make_shared<VesmarQuestGlyph>(VesmarQuestArt::Star, VesmarPalette::LightGold, 1), 223, 10);
    into_ = saved;
}

void VesmarQuestGump::BuildJournal() {
    const std::u16string title = Say(u"Quest journal", u"Diário de missões");
    // Returns early, since everything after this needs at least one quest to show.
    if (window_.Quests.empty()) {
        constexpr std::int32_t width = 480;
        Frame(width, title);
        auto label = Place(Text(Say(u"No quests under way. Look for NPCs with quests in the towns.",
                                    u"Nenhuma missão em andamento. Procure NPCs com missões nas cidades."),
                                Plain, 408),
                           54, 73);
        Place(std::make_shared<VesmarQuestGlyph>(VesmarQuestArt::Star, VesmarQuestArt::Bronze, 2), Margin,
              label->Y + 1);
        Size(width, AddButtons(width, Bottom(*label) + 24, {{Say(u"Close", u"Fechar"), CloseCode, true}}) + 18);
        return;
    }
    // Chooses the quest to show: the one last selected, else the tracked one, else the last in the
    // list, which is the top row. A selection that is missing from a new window falls through in
    // the same way.
    std::int32_t index = IndexOf(selected_);
    if (index < 0)
        index = IndexOf(window_.Tracked);
    if (index < 0)
        index = std::int32_t(window_.Quests.size()) - 1;
    const Quest& quest = window_.Quests[std::size_t(index)];
    // Stored again because the fallback may have changed it, and the map button looks the quest up
    // by this number.
    selected_ = quest.Number;

    constexpr std::int32_t width = 800;
    Frame(width, title);
    journalList_ = ScrollArea::Create(Margin, Top, 260, 364, std::make_shared<VesmarScrollBar>(0, 0, 364), -1);
    Place(journalList_, Margin, Top);
    const std::int32_t n = std::int32_t(window_.Quests.size());
    for (std::int32_t r = 0; r < n; ++r) {
        // Last quest first: of five, row 0 shows index 4.
        const Quest& shown = window_.Quests[std::size_t(n - 1 - r)];
        // A Tracked of 0 means none, so a quest numbered 0 must not get the star.
        JournalRow(shown, 244, shown.Number == selected_, shown.Number == window_.Tracked && shown.Number != 0, r,
                   *journalList_);
    }
    // Puts the list back where it was before the rebuild. The rows are new, so the bar's maximum
    // is computed before the value is set.
    if (journalScroll_ > 0) {
        journalList_->CalculateScrollBarMaxValue();
        if (const auto bar = journalList_->get_ScrollBar())
            bar->set_Value(journalScroll_);
    }
    auto divider = std::make_shared<VesmarPanel>(0, 0, 1, 364);
    divider->Highlight = true;
    Place(divider, 288, Top);

    auto detail = ScrollArea::Create(298, Top, 484, 330, std::make_shared<VesmarScrollBar>(0, 0, 330), -1);
    Place(detail, 298, Top);
    // From here to the reset below, positions are relative to the detail pane, starting at 0, 0.
    into_ = detail.get();
    auto kicker = Place(Text(VesmarQuest::Kicker(quest.Category), Bright, 468), 0, 0);
    auto name = Place(Text(quest.Name, Title, 468), 0, Bottom(*kicker) + 2);
    std::int32_t y = Bottom(*name);
    if (quest.Met())
        y = Bottom(*Place(Text(Say(u"Ready to turn in", u"Pronta para entregar"), Positive, 468), 0, y + 2));
    // No cap for the story: the whole pane scrolls, so the text needs no scroll box of its own.
    AddDetail(0, y + 10, 468, quest, PartsOf(VesmarQuestPacket::Underway), -1);
    // Must come before the buttons, which belong to the window and not to the scrolling pane.
    into_ = this;

    // The codes carry the index in window_.Quests, in the order received, not the reversed row.
    Place(std::make_shared<VesmarButton>(AbandonQuestCode + index, Say(u"Abandon", u"Abandonar"), false, true), 298,
          399);
    std::vector<ButtonSpec> buttons;
    if (!quest.Marks.empty())
        buttons.push_back({Say(u"Show on map", u"Ver no mapa"), ShowOnMapCode});
    if (quest.Number == window_.Tracked)
        buttons.push_back({Say(u"Stop tracking", u"Parar de acompanhar"), TrackCode + index});
    else
        buttons.push_back({Say(u"Track", u"Acompanhar"), TrackCode + index, true});
    AddButtons(width, 399, buttons);
    // 59 + 382 = 441: the buttons at 399, 24 high, and the lower margin of 18.
    Size(width, Top + 382);
}

// Lays the window out from nothing; called for new data by Apply and for a new selection by
// Update.
void VesmarQuestGump::Build() {
    rebuild_ = false;
    // The scroll position is read before Clear removes the list. In layouts without a list the old
    // value is kept for the next journal.
    if (journalList_)
        if (const auto bar = journalList_->get_ScrollBar())
            journalScroll_ = bar->get_Value();
    journalList_.reset();
    // These point at controls that Clear is about to remove, so they are dropped first.
    countdowns_.clear();
    panel_.reset();
    Clear();
    into_ = this;
    if (window_.Mode == VesmarQuestPacket::Choose)
        BuildChoose();
    else if (window_.Mode == VesmarQuestPacket::Journal)
        BuildJournal();
    else
        BuildDialog();
    const std::shared_ptr<UIManager> manager = services_.Manager.lock();
    const Platform::Rectangle client = manager ? manager->get_ClientBounds() : Platform::Rectangle{};
    // Only the first build picks a place: the saved one, or centred with a third of the free
    // height above, at least 40. A window 441 high in an area of 1080 starts at 213. Later builds
    // leave the window where the player put it and just bring it into view.
    if (!placed_) {
        placed_ = true;
        const std::optional<Point2> saved = services_.Quest ? services_.Quest->get_LastPosition() : std::nullopt;
        // Its own place; the window manager shows it inside the area, again when a rebuild resizes it.
        set_OwnPlace(saved ? Platform::Point{saved->X, saved->Y}
                           : Platform::Point{(client.width - Width) / 2,
                                             std::max(40, (client.height - Height) / 3)});
    } else if (manager) {
        manager->ShowInView(*this);
    }
}

// ---- Frame and input ----

void VesmarQuestGump::Update() {
    Gump::Update();
    if (get_IsDisposed())
        return;
    // The rebuild comes before the countdown loop, so fresh labels show the right time at once.
    if (rebuild_)
        Build();
    // Whole seconds since Apply, held at 0 if the clock went back.
    const std::int64_t elapsed = std::max<std::int64_t>(0, (Now() - openedAt_) / 1000);
    for (const auto& [weak, seconds] : countdowns_) {
        const std::shared_ptr<Label> label = weak.lock();
        if (!label || label->get_IsDisposed())
            continue;
        // Compared and subtracted in 64 bits, so 90 seconds after 100 have passed give 0 instead
        // of wrapping.
        const std::uint32_t left = std::int64_t(seconds) > elapsed ? std::uint32_t(std::int64_t(seconds) - elapsed) : 0;
        const std::u16string text =
            left > 0 ? Say(u"Time left: ", u"Tempo restante: ") + VesmarQuest::Left(left) : Say(u"Time is up", u"Tempo esgotado");
        const std::uint16_t hue = left > 0 ? Plain : Warning;
        // This runs on every update but the text changes once a second, so the label is set only
        // when it differs.
        if (label->get_Text() != text)
            label->set_Text(text);
        if (label->get_Hue() != hue)
            label->set_Hue(hue);
    }
}

void VesmarQuestGump::OnButtonClick(std::int32_t code) {
    if (get_IsDisposed())
        return;
    // Handled locally: nothing is sent and the window stays open. The index is looked up again
    // from selected_, and a quest without marks is ignored.
    if (code == ShowOnMapCode) {
        const std::int32_t index = IndexOf(selected_);
        if (index >= 0 && services_.Quest && !window_.Quests[std::size_t(index)].Marks.empty())
            services_.Quest->ShowOnMap(World, window_.Quests[std::size_t(index)].Marks, services_.Manager.lock().get());
        return;
    }
    // Both ways to abandon ask first. The range from AbandonQuestCode up to TrackCode counts only
    // in the journal, so a code from another mode goes straight to Reply.
    if ((code == AbandonCode && window_.Mode == VesmarQuestPacket::Underway) ||
        (window_.Mode == VesmarQuestPacket::Journal && code >= AbandonQuestCode && code < TrackCode)) {
        AskToAbandon(code);
        return;
    }
    Reply(code);
}

// Sends the code under the serials of the current window; a window with serial 0 sends nothing but
// still closes. Codes from AbandonQuestCode up, such as abandoning or tracking a journal entry,
// leave the window open.
void VesmarQuestGump::Reply(std::int32_t code) {
    if (LocalSerial != 0)
        NetClientExt::Send_GumpResponse(World.Net(), LocalSerial, ServerSerial, code, {}, {});
    if (code < AbandonQuestCode)
        Dispose();
}

void VesmarQuestGump::AskToAbandon(std::int32_t code) {
    // At most one question at a time: an earlier one is closed before the new one is made.
    CloseConfirm();
    const std::shared_ptr<UIManager> manager = services_.Manager.lock();
    if (!manager)
        return;
    std::weak_ptr<VesmarQuestGump> weak = std::static_pointer_cast<VesmarQuestGump>(shared_from_this());
    confirm_ = VesmarQuestConfirmGump::Create(
        World,
        Say(u"Abandon this quest? Your progress will be lost.", u"Abandonar esta missão? O progresso será perdido."),
        [weak, code] {
            // The question may outlast this window, so the pointer is weak. The question has
            // already disposed itself by now, and CloseConfirm just lets go of it.
            if (const auto gump = weak.lock()) {
                gump->CloseConfirm();
                gump->Reply(code);
            }
        });
    // Centred over this window but kept off negative coordinates, since the window may hang over
    // the left or top edge.
    confirm_->X = std::max(0, X + (Width - confirm_->Width) / 2);
    confirm_->Y = std::max(0, Y + (Height - confirm_->Height) / 2);
    manager->Add(confirm_, true);
}

// Can be called at any time. After No, confirm_ still holds a disposed gump, so that is checked
// before disposing it.
void VesmarQuestGump::CloseConfirm() {
    if (confirm_ && !confirm_->get_IsDisposed())
        confirm_->Dispose();
    confirm_.reset();
}

void VesmarQuestGump::CloseWithRightClick() {
    OnButtonClick(CloseCode);
}

// A left click takes the keyboard focus, so key presses then reach OnKeyDown.
void VesmarQuestGump::OnMouseDown(std::int32_t x, std::int32_t y, MouseButtonType button) {
    if (button == MouseButtonType::Left)
        if (const std::shared_ptr<UIManager> manager = services_.Manager.lock())
            manager->set_KeyboardFocusControl(shared_from_this());
    Gump::OnMouseDown(x, y, button);
}

void VesmarQuestGump::OnKeyDown(std::int32_t key, std::uint16_t mod) {
    // This key answers like the close button and isn't passed on to the base class.
    if (key == 27) {
        OnButtonClick(CloseCode);
        return;
    }
    Gump::OnKeyDown(key, mod);
}

// The base class finishes the drag first, so the place saved is the final one.
void VesmarQuestGump::OnDragEnd(std::int32_t x, std::int32_t y) {
    Gump::OnDragEnd(x, y);
    if (services_.Quest)
        services_.Quest->set_LastPosition(Point2{get_OwnPlace().x, get_OwnPlace().y});
}

void VesmarQuestGump::Dispose() {
    // Saved before the base disposal, and once: a second call finds the gump disposed. A window
    // that was not built has no place yet and must not overwrite the saved one.
    if (placed_ && !get_IsDisposed() && services_.Quest)
        services_.Quest->set_LastPosition(Point2{get_OwnPlace().x, get_OwnPlace().y});
    // The question belongs to this window and closes with it.
    CloseConfirm();
    Gump::Dispose();
}
