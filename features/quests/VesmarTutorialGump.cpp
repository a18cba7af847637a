// VesmarTutorialGump: building, placing and folding the tutorial's panel.
#include "features/quests/VesmarTutorialGump.h"

#include <algorithm>
#include <string>

#include "base/text/Vesmar.h"
#include "config/Profile.h"
#include "core/Utf.h"
#include "features/quests/VesmarQuest.h"
#include "features/widgets/VesmarFoldedTab.h"
#include "features/widgets/VesmarShopStyle.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "network/NetClientExtMenus.h"
#include "ui/UIManager.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarBarButton.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

using Game::UI::Controls::VesmarPalette;

using Game::UI::Controls::Label;
using Game::UI::Controls::VesmarBarButton;
using Game::UI::Controls::VesmarButton;
using Game::UI::Controls::VesmarPanel;

namespace {

constexpr std::uint16_t Bright = 51;
constexpr std::uint16_t Positive = 68;
constexpr std::uint16_t TitleHue = VesmarPalette::Heading;
constexpr std::uint16_t Plain = VesmarPalette::Text;
constexpr std::int32_t Margin = 12;

// The width is kept at 1 or more because callers subtract margins and counters from the panel's
// width. The label ignores the mouse.
std::shared_ptr<Label> Wrapped(const std::u16string& text, std::uint16_t hue, std::int32_t width,
                               TEXT_ALIGN_TYPE align = TEXT_ALIGN_TYPE::Left) {
    auto label = std::make_shared<Label>(text, true, hue, std::max(width, 1), VesmarShopStyle::Font,
                                         FontStyle::Outline, align);
    label->AcceptsMouse = false;
    return label;
}

std::u16string Number(std::int64_t value) {
    return Utf::ToUtf16(std::to_string(value));
}

} // namespace

// Makes no controls yet: Update calls Build when the tutorial's Version differs from the built
// one. Build also decides anew whether a right click may close the panel.
VesmarTutorialGump::VesmarTutorialGump(::World& world, Services services)
    : Gump(world), services_(std::move(services)) {
    CanMove = true;
    AcceptsMouse = true;
    AcceptsKeyboard = false;
    CanCloseWithRightClick = false;
}

// Returns the open panel if there is one, otherwise adds a new one. Without a tutorial, a manager
// or a current step it returns null and opens nothing.
std::shared_ptr<VesmarTutorialGump> VesmarTutorialGump::Ensure(::World& world, const Services& services) {
    const std::shared_ptr<VesmarTutorial> tutorial = services.Tutorial.lock();
    const std::shared_ptr<UIManager> manager = services.Manager.lock();
    if (!tutorial || !manager || !tutorial->Current)
        return nullptr;
    if (std::shared_ptr<VesmarTutorialGump> open = manager->GetGump<VesmarTutorialGump>();
        open && !open->get_IsDisposed())
        return open;
    // The saved fold state is taken before the panel exists, so its first build already has the
    // right form. An open panel returns earlier and keeps its present state.
    tutorial->RestoreCollapsed(services.CurrentProfile ? services.CurrentProfile() : nullptr);
    auto gump = std::make_shared<VesmarTutorialGump>(world, services);
    manager->Add(gump, true);
    return gump;
}

Profile* VesmarTutorialGump::CurrentProfile() const {
    return services_.CurrentProfile ? services_.CurrentProfile() : nullptr;
}

// Closes the panel once the tutorial or its step is gone and rebuilds it when Version has moved.
// Several changes between two updates cost one rebuild.
void VesmarTutorialGump::Update() {
    Gump::Update();
    // The base update may have disposed the panel, so this is checked before going on.
    if (get_IsDisposed())
        return;
    const std::shared_ptr<VesmarTutorial> tutorial = services_.Tutorial.lock();
    if (!tutorial || !tutorial->Current) {
        Dispose();
        return;
    }
    if (builtVersion_ != tutorial->Version)
        Build();
}

// Rebuilds all controls from the current step while keeping the panel's place. The old right edge
// and top have to be read before the builders change Width. A panel at x 500 and 300 wide has its
// right edge at 800; folded to a tab 90 wide, it moves to x 710.
void VesmarTutorialGump::Build() {
    const std::shared_ptr<VesmarTutorial> tutorial = services_.Tutorial.lock();
    if (!tutorial)
        return;
    builtVersion_ = tutorial->Version;
    ++builds_;
    const Profile* profile = CurrentProfile();
    const Point2 saved = profile ? profile->VesmarTrackerPosition : Point2{-1, -1};
    // The saved place counts only for the first build; after that the panel's own place leads. A
    // negative number in either coordinate means nothing usable was saved, and saved.X is a right
    // edge, as OnDragEnd stores it.
    const bool useSaved = !placed_ && saved.X >= 0 && saved.Y >= 0;
    const std::shared_ptr<UIManager> manager = services_.Manager.lock();
    const Platform::Rectangle client = manager ? manager->get_ClientBounds() : Platform::Rectangle{};
    // Its right edge stays where it was put as its width changes.
    const std::int32_t right =
        placed_ ? get_OwnPlace().x + Width : useSaved ? saved.X : client.width - DefaultRightMargin;
    const std::int32_t top = placed_ ? get_OwnPlace().y : useSaved ? saved.Y : DefaultY;

    Clear();
    // The kept pointers must go along with the children. BuildPanel makes previous_ only for some
    // steps, so an old one left here would be added to a panel that should not have it.
    next_.reset();
    previous_.reset();
    journal_.reset();
    fold_.reset();
    tab_.reset();
    count_.reset();
    counters_.clear();
    objectives_.clear();
    // Only the folded tab can be closed by a right click.
    CanCloseWithRightClick = tutorial->Collapsed;
    if (tutorial->Collapsed || !tutorial->Current)
        BuildTab();
    else
        BuildPanel(*tutorial->Current);

    // Placed only now, since the builders have just set the new Width.
    set_OwnPlace({right - Width, top});
    placed_ = true;
    if (manager)
        manager->ShowInView(*this);
}

void VesmarTutorialGump::BuildTab() {
    tab_ = VesmarFoldedTab::Create(UnfoldId, Vesmar::Text(u"Quests", u"Missões"),
                                   Vesmar::Text(u"Open the quests", u"Abrir as missões"));
    Add(tab_);
    Width = tab_->Width;
    Height = tab_->Height;
}

// Lays the panel out from top to bottom: heading line, title, divider, objectives, buttons. The
// buttons are made first because their widths help decide the panel's width, but they are placed
// last, when the height of the objectives is known.
void VesmarTutorialGump::BuildPanel(const VesmarTutorial::Step& step) {
    const std::shared_ptr<VesmarTutorial> tutorial = services_.Tutorial.lock();
    journal_ = std::make_shared<VesmarButton>(JournalId, Vesmar::Text(u"Journal", u"Diário"), false, false);
    next_ = std::make_shared<VesmarButton>(NextId, Vesmar::Text(u"Next", u"Próximo"), true, false);
    // With a single quest, Next stays disabled until its objectives are complete; with any other
    // count it needs only an action to run.
    next_->IsEnabled = tutorial && tutorial->Next && step.CanGoNext();
    if (tutorial && tutorial->Previous && step.Count > 1)
        previous_ = std::make_shared<VesmarButton>(PreviousId, Vesmar::Text(u"Previous", u"Anterior"), false, false);
    // The 32 is two margins of 12 and the gap of 8 between Journal and Next. Three buttons of 80
    // need 80 + 80 + 88 + 32 = 280, which puts Previous exactly on the left margin at x 12.
    const std::int32_t a = std::max(
        MinWidth, journal_->Width + next_->Width + (previous_ ? previous_->Width + 8 : 0) + 32);
    // Starts with height 0; the real one is set at the end, after the rows are laid out.
    auto frame = std::make_shared<VesmarPanel>(0, 0, a, 0);
    Add(frame);

    auto kicker = VesmarShopStyle::Text(VesmarQuest::Kicker(step.Category), Bright);
    kicker->X = Margin;
    kicker->Y = Margin + (17 - kicker->Height) / 2;
    Add(kicker);
    if (step.Count > 1) {
        count_ = VesmarShopStyle::Text(Number(step.Count) + Vesmar::Text(u" quests", u" missões"), Plain, true);
        // The fold button starts at a - 29, so the count ends 8 pixels before it.
        count_->X = a - 37 - count_->Width;
        count_->Y = Margin;
        Add(count_);
    }
    fold_ = std::make_shared<VesmarBarButton>(FoldId, u"\u2013");
    fold_->Width = fold_->Height = 17;
    fold_->X = a - 29;
    fold_->Y = Margin;
    fold_->SetTooltip(Vesmar::Text(u"Fold the quests", u"Recolher as missões"), 200);
    Add(fold_);

    auto title = Wrapped(step.Title, TitleHue, a - 2 * Margin, TEXT_ALIGN_TYPE::Center);
    title->X = Margin + (a - 2 * Margin - title->Width) / 2;
    title->Y = 33;
    Add(title);
    auto divider = std::make_shared<VesmarPanel>(Margin, title->Y + title->Height + 8, a - 2 * Margin, 1);
    divider->Highlight = true;
    Add(divider);
    // 8 pixels above the divider, 1 for the divider and 8 below.
    std::int32_t y = title->Y + title->Height + 17;

    // The counter is made first, as the text wraps in the width it leaves: with a panel of 300 and
    // a counter of 30, 300 - 24 - 30 - 10 = 236. The shown number stops at the goal, so 7 of 5
    // reads "5/5".
    for (const VesmarTutorial::Objective& objective : step.Objectives) {
        const bool complete = objective.Complete();
        auto counter = VesmarShopStyle::Text(
            Number(std::min(objective.Done, objective.Needed)) + u"/" + Number(objective.Needed),
            complete ? Positive : Bright);
        counter->X = a - Margin - counter->Width;
        counter->Y = y;
        Add(counter);
        auto text = Wrapped(objective.Text, complete ? Positive : Plain, a - 2 * Margin - counter->Width - 10);
        text->X = Margin;
        text->Y = y;
        Add(text);
        counters_.push_back(counter);
        objectives_.push_back(text);
        // The taller of the two sets the row's height, so a wrapped text does not run into the
        // next row.
        y += std::max(counter->Height, text->Height) + 6;
    }

    const std::int32_t buttons = y + 6;
    next_->X = a - Margin - next_->Width;
    journal_->X = next_->X - 8 - journal_->Width;
    next_->Y = journal_->Y = buttons;
    Add(journal_);
    Add(next_);
    if (previous_) {
        previous_->X = journal_->X - 8 - previous_->Width;
        previous_->Y = buttons;
        Add(previous_);
    }
    Width = frame->Width = a;
    Height = frame->Height = y + 42;
}

// Stores the choice in the profile even when the tutorial is gone. It only raises Version and
// leaves the rebuild to the next Update, so the clicked button is not removed during its own
// click.
void VesmarTutorialGump::SetFolded(bool folded) {
    if (Profile* profile = CurrentProfile())
        profile->VesmarTrackerFolded = folded;
    const std::shared_ptr<VesmarTutorial> tutorial = services_.Tutorial.lock();
    if (tutorial && tutorial->Collapsed != folded) {
        tutorial->Collapsed = folded;
        ++tutorial->Version;
    }
}

// Next and Previous act only if their buttons exist in the current build, and Next only if it is
// enabled, so neither does anything while folded. Journal only sends a request, with the player's
// serial if there is a player.
void VesmarTutorialGump::OnButtonClick(std::int32_t id) {
    const std::shared_ptr<VesmarTutorial> tutorial = services_.Tutorial.lock();
    if (!tutorial)
        return;
    // A copy: the press may change the step, and with it the actions.
    std::function<void()> press;
    switch (id) {
    case NextId:
        if (next_ && next_->IsEnabled)
            press = tutorial->Next;
        break;
    case PreviousId:
        if (previous_)
            press = tutorial->Previous;
        break;
    case FoldId: SetFolded(true); break;
    case UnfoldId: SetFolded(false); break;
    case JournalId:
        NetClientExt::Send_QuestMenuRequest(World.Net(), World.Player ? std::optional<std::uint32_t>(World.Player->Serial)
                                                                      : std::nullopt);
        break;
    default: break;
    }
    // Runs last, and nothing of the panel is touched afterwards, as the action may close the step
    // or show another.
    if (press)
        press();
}

// Saves the right edge and not the left, to match what Build reads: x 500 with width 300 stores
// 800. This way a place saved as a tab also suits the wider panel.
void VesmarTutorialGump::OnDragEnd(std::int32_t x, std::int32_t y) {
    Gump::OnDragEnd(x, y);
    if (Profile* profile = CurrentProfile())
        profile->VesmarTrackerPosition = {get_OwnPlace().x + Width, get_OwnPlace().y};
}
