// VesmarNewsGump: the product's news window.
#include "features/news/VesmarNewsGump.h"

#include <algorithm>

#include "core/Utf.h"
#include "features/widgets/VesmarClose.h"
#include "features/widgets/VesmarKit.h"
#include "ui/UIManager.h"
#include "ui/controls/Label.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"
#include "ui/controls/VesmarScrollBar.h"

using Game::UI::Controls::VesmarPalette;

namespace {

using Game::UI::Controls::Label;
using Game::UI::Controls::VesmarButton;
using Game::UI::Controls::VesmarPanel;
using Game::UI::Controls::VesmarScrollBar;

// Lays out the news entries once, in the language of that moment, and swaps the whole window for a
// new one when newer entries arrive. Toggle opens or closes it; Create constructs the window and
// runs Build, which keeps the list it drew in shown_. Update compares that list with the service's
// current one and, when there is something unread, opens a replacement at the same position. The
// services are copied into each window, so a replacement works with the same news source, browser
// callback and address.
constexpr std::uint16_t TitleHue = VesmarPalette::Heading;
constexpr std::uint16_t MetaHue = 51;
constexpr std::uint16_t TextHue = VesmarPalette::Text;
constexpr std::int32_t Margin = 18;
constexpr std::int32_t ListWidth = 424;
constexpr std::int32_t TextWidth = 404;
constexpr std::int32_t ItemWidth = 390;

const char16_t* Say(bool portuguese, const char16_t* english, const char16_t* portugueseText) {
    return portuguese ? portugueseText : english;
}

std::shared_ptr<Label> Text(const std::u16string& text, std::uint16_t hue, std::int32_t width) {
    auto label = std::make_shared<Label>(text, true, hue, width, 1, FontStyle::Outline);
    label->AcceptsMouse = false;
    return label;
}

std::shared_ptr<Label> At(std::shared_ptr<Label> label, std::int32_t x, std::int32_t y) {
    label->X = x;
    label->Y = y;
    return label;
}

// An absent text, an empty one and one of only ASCII white space all count as blank.
bool Blank(const std::optional<std::string>& text) {
    return !text || std::all_of(text->begin(), text->end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    });
}

} // namespace

VesmarNewsGump::VesmarNewsGump(::World& world, std::weak_ptr<UIManager> manager, Services services)
    : Gump(world), manager_(std::move(manager)), services_(std::move(services)) {
    CanMove = true;
    CanCloseWithRightClick = true;
    AcceptsMouse = true;
}

std::shared_ptr<VesmarNewsGump> VesmarNewsGump::Create(::World& world, std::weak_ptr<UIManager> manager,
                                                       Services services) {
    // Build is a separate step after construction, and the private constructor makes this the one
    // way to get a window with its contents in place.
    std::shared_ptr<VesmarNewsGump> window(new VesmarNewsGump(world, std::move(manager), std::move(services)));
    window->Build();
    return window;
}

void VesmarNewsGump::Toggle(const std::shared_ptr<UIManager>& manager, ::World& world, const Services& services) {
    if (!manager)
        return;
    if (const std::shared_ptr<VesmarNewsGump> open = manager->GetGump<VesmarNewsGump>()) {
        open->Dispose();
        return;
    }
    manager->Add(Create(world, manager, services), true);
    // A window without a news service still opens, with the empty text. Entries that the refresh
    // brings in later reach the open window through Update.
    if (services.News) {
        services.News->MarkRead();
        services.News->RefreshIfOlder(RefreshInterval);
    }
}

std::u16string VesmarNewsGump::Meta(const VesmarNews::Entry& entry, bool portuguese) {
    std::u16string meta;
    // The separator is added only when something already stands before the part, so a missing date
    // or version leaves no stray dot at either end.
    const auto add = [&meta](const std::u16string& part) {
        if (part.empty())
            return;
        if (!meta.empty())
            meta += u" · ";
        meta += part;
    };
    add(VesmarNews::FormatDate(entry.Date, portuguese));
    if (!Blank(entry.ClientVersion))
        add(std::u16string(Say(portuguese, u"client", u"cliente")) + u" " + Utf::ToUtf16(*entry.ClientVersion));
    if (!Blank(entry.ServerVersion))
        add(std::u16string(Say(portuguese, u"server", u"servidor")) + u" " + Utf::ToUtf16(*entry.ServerVersion));
    return meta;
}

std::optional<std::string> VesmarNewsGump::Newest(const std::vector<VesmarNews::Entry>& list) {
    // The first entry is taken as the newest, so this relies on the list being ordered newest
    // first.
    return list.empty() ? std::nullopt : std::optional<std::string>(list.front().Id);
}

std::string VesmarNewsGump::PageAddress() const {
    // The slash is added here, so WebAddress is expected without one at its end. The language is
    // read at the click and can differ from the one the window was built in.
    return services_.WebAddress + "/" + (VesmarNews::get_Portuguese() ? "pt" : "en") + "/novidades";
}

void VesmarNewsGump::Build() {
    // Without a service an empty list stands in, so shown_ is never null here and the code below
    // can read it without a test.
    shown_ = services_.News ? services_.News->get_Entries() : std::make_shared<const std::vector<VesmarNews::Entry>>();
    portuguese_ = VesmarNews::get_Portuguese();
    const bool pt = portuguese_;

    auto panel = std::make_shared<VesmarPanel>(0, 0, WindowWidth, 0);
    Add(panel);
    Add(VesmarKit::Title(Say(pt, u"News", u"Novidades"), WindowWidth, Margin, 0, TitleHue));
    Add(VesmarKit::Close(WindowWidth, Margin, CloseId));

    std::int32_t d = 0;
    if (!shown_->empty()) {
        std::vector<std::shared_ptr<Label>> content;
        // y is the lower edge of what has been placed so far, counted from the top of the scroll
        // area. A title 18 high at 0 moves it to 18, and the line of date and versions then starts
        // at 20.
        std::int32_t y = 0;
        for (std::size_t i = 0; i < shown_->size(); ++i) {
            const VesmarNews::Entry& entry = (*shown_)[i];
            // The gap goes between entries only, not above the first.
            if (i > 0)
                y += 16;
            auto title = At(Text(entry.Title.Pick(pt), TitleHue, TextWidth), 0, y);
            // The edge has to be read before the label is moved into the list, which leaves title
            // empty.
            y = title->Y + title->Height;
            content.push_back(std::move(title));
            if (const std::u16string meta = Meta(entry, pt); !meta.empty()) {
                auto line = At(Text(meta, MetaHue, TextWidth), 0, y + 2);
                y = line->Y + line->Height;
                content.push_back(std::move(line));
            }
            for (const VesmarNews::Bilingual& item : entry.Items) {
                const std::u16string text = item.Pick(pt);
                // An item without text is skipped before its bullet is made, so no bullet stands
                // alone.
                if (text.empty())
                    continue;
                // The bullet leaves y as it is, so the text beside it starts at the same height.
                // The text begins at 14 and is at most 390 wide, which ends it at 404, level with
                // the titles.
                content.push_back(At(Text(u"•", MetaHue, 0), 2, y + 4));
                auto body = At(Text(text, TextHue, ItemWidth), 14, y + 4);
                y = body->Y + body->Height;
                content.push_back(std::move(body));
            }
        }
        // A short list gets just the height it needs, while one 500 high gets 300 and scrolls.
        // This is why the labels are gathered first and added to the area afterwards.
        const std::int32_t height = std::min(y, ListMaxHeight);
        auto area = Game::UI::Controls::ScrollArea::Create(Margin, ListTop, ListWidth, height,
                                                          std::make_shared<VesmarScrollBar>(0, 0, height), -1);
        for (const std::shared_ptr<Label>& label : content)
            area->Add(label);
        Add(area);
        // d is the lower edge of the contents within the window. A list 120 high gives 168, which
        // puts the button at 182 and makes the window 224 high.
        d = height + ListTop;
    } else {
        auto empty = Text(Say(pt, u"No news yet", u"Nenhuma novidade ainda"), TextHue, 0);
        empty = VesmarKit::Centre(std::move(empty), Margin, ListWidth);
        empty->Y = ListTop;
        d = empty->Y + empty->Height;
        Add(empty);
    }

    auto site = std::make_shared<VesmarButton>(SiteId, Say(pt, u"See on the website", u"Ver no site"), false, false);
    site->X = WindowWidth - Margin - site->Width;
    site->Y = d + 14;
    Add(site);

    Width = WindowWidth;
    Height = d + 56;
    panel->Width = Width;
    panel->Height = Height;
    const std::shared_ptr<UIManager> manager = manager_.lock();
    // If the manager is gone the width counts as 0 and the window goes to the left edge.
    const std::int32_t windowWidth = manager ? manager->get_ClientBounds().width : 0;
    X = std::max(0, (windowWidth - WindowWidth) / 2);
    Y = 80;
}

void VesmarNewsGump::Update() {
    Gump::Update();
    if (get_IsDisposed() || !services_.News)
        return;
    const VesmarNews::List current = services_.News->get_Entries();
    // The same list object means that nothing was fetched, which keeps the check cheap on most
    // frames. A different list replaces the window only if it is unread measured against the first
    // entry shown.
    if (current == shown_ || !VesmarNews::IsUnread(*current, Newest(*shown_)))
        return;
    const std::shared_ptr<UIManager> manager = manager_.lock();
    // With no manager to take a replacement, the old window stays open.
    if (!manager)
        return;
    auto fresh = Create(World, manager_, services_);
    // Create centres a new window, so the position is copied over to keep it where the player had
    // moved this one.
    fresh->X = X;
    fresh->Y = Y;
    Dispose();
    manager->Add(fresh, true);
    // The new entries are now on screen, so they are marked read just as when Toggle opens the
    // window.
    services_.News->MarkRead();
}

void VesmarNewsGump::OnButtonClick(std::int32_t buttonId) {
    if (buttonId == CloseId) {
        Dispose();
    } else if (buttonId == SiteId) {
        // Without a browser callback the click does nothing and the window stays open.
        if (services_.LaunchBrowser)
            services_.LaunchBrowser(PageAddress());
    }
}
