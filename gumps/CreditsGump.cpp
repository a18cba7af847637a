// CreditsGump: the full-window credits page of the login screen: the product, the work it is
// built on and the legal notices, in the interface language, with its own music.
#include "gumps/CreditsGump.h"

#include <algorithm>

#include "base/text/Vesmar.h"
#include "core/Log.h"
#include "core/Utf.h"
#include "gumps/VesmarCreation.h"
#include "ui/controls/AlphaBlendControl.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarArt.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarPanel.h"

namespace Game::UI::Gumps {

namespace {

// Parses a small bilingual key and value text and lays it out as one centred column inside a
// framed panel. Create constructs the window and then runs Build, which does all the layout in a
// single pass. Build's lambdas look up texts and append controls to Box and Lines, with two local
// lists that hold the spacing for the same indexes. The column is then stacked, tightened while it
// is too tall, and placed in the panel. The language is picked while building, and a button click
// disposes the window.
constexpr FontStyle LineStyle = FontStyle::Outline;

// Only the view is narrowed, so the result still points into the caller's characters and must not
// outlive them. Text made only of blanks becomes empty. Dropping '\r' lets lines that end in CR LF
// parse like the others.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::map<std::string, CreditsGump::Pair> CreditsGump::ReadTexts(std::string_view text) {
    std::map<std::string, Pair> texts;
    std::size_t number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        // The npos case needs its own branch: npos + 1 wraps to 0, so a last line without a
        // newline would be read again forever.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Counted before blank and comment lines are skipped, so the logged number is the line's
        // real place in the text.
        ++number;
        if (line.empty() || line.front() == '#')
            continue;
        // The first '=' splits the line, so a value may itself contain '='.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            Log::Error("Credits: line " + std::to_string(number) + " has no '='; skipped");
            continue;
        }
        const std::string key(Trim(line.substr(0, equals)));
        const std::string_view value = Trim(line.substr(equals + 1));
        const std::size_t bar = value.find('|');
        const std::string_view english = Trim(value.substr(0, bar));
        // Without a bar both languages get the same text: "a = X" gives X and X, while "a = X | Y"
        // gives X and Y.
        const std::string_view portuguese =
            bar == std::string_view::npos ? english : Trim(value.substr(bar + 1));
        // A repeated key replaces the earlier entry.
        texts[key] = {Utf::ToUtf16(english), Utf::ToUtf16(portuguese)};
    }
    return texts;
}

// Differs from Text in its hue alone. Both pass LineWidth and centred alignment.
std::shared_ptr<Controls::Label> CreditsGump::Heading(const std::u16string& text) {
    return std::make_shared<Controls::Label>(text, true, VesmarCreation::HeadingHue, LineWidth, 1, LineStyle,
                                             TEXT_ALIGN_TYPE::Center);
}

std::shared_ptr<Controls::Label> CreditsGump::Text(const std::u16string& text) {
    return std::make_shared<Controls::Label>(text, true, VesmarCreation::TextHue, LineWidth, 1, LineStyle,
                                             TEXT_ALIGN_TYPE::Center);
}

std::shared_ptr<CreditsGump> CreditsGump::Create(::World& world, Services services) {
    std::shared_ptr<CreditsGump> self(new CreditsGump(world, std::move(services)));
    self->Build();
    return self;
}

CreditsGump::CreditsGump(::World& world, Services services) : Gump(world), services_(std::move(services)) {}

void CreditsGump::Build() {
    // Calling an empty std::function throws, so a caller that gives no player simply gets no
    // music.
    if (services_.PlayMusic)
        services_.PlayMusic(MusicTrack);
    X = 0;
    Y = 0;
    Width = VesmarCreation::ScreenWidth;
    Height = 480;
    WantsUpdateSize = false;
    Layer = 0;
    CanMove = false;
    CanCloseWithRightClick = true;
    AcceptsKeyboard = false;

    auto fill = std::make_shared<Controls::AlphaBlendControl>(1.0f);
    fill->Width = Width;
    fill->Height = Height;
    Add(fill);
    Add(Controls::VesmarArt::Frame());
    Add(VesmarCreation::Title(Vesmar::Text(u"Credits", u"Créditos")));
    auto panel = std::make_shared<Controls::VesmarPanel>(PanelX, PanelY, PanelWidth, PanelHeight);
    panel->AcceptsMouse = false;
    Add(panel);

    const std::map<std::string, Pair> texts = ReadTexts(EmbeddedText());
    // An unknown key yields an empty string, so its line is still added and keeps its place in the
    // column.
    const auto say = [&texts](const std::string& key) {
        const auto found = texts.find(key);
        return found == texts.end() ? std::u16string()
                                    : Vesmar::Text(found->second.English, found->second.Portuguese);
    };
    // Reads the English half, as an address is not translated. The first "{web}" is replaced, 5
    // being its length: "{web}/a" becomes WebAddress followed by "/a". A missing entry gives an
    // empty address.
    const auto address = [&](const std::string& key) {
        const auto found = texts.find(key + ".address");
        std::string value = found == texts.end() ? std::string() : Utf::ToUtf8(found->second.English);
        if (const std::size_t at = value.find("{web}"); at != std::string::npos)
            value.replace(at, 5, services_.WebAddress);
        return value;
    };

    Box = std::make_shared<Controls::Control>();
    Box->AcceptsMouse = false;
    // Each line's gap above it and the pixels it keeps below it.
    std::vector<std::int32_t> gaps;
    std::vector<std::int32_t> below;
    // Pushes to gaps, below and Lines together, so one index serves all three. The first line's
    // gap is stored as 0, whatever was passed, and this test must run before Lines grows.
    const auto line = [&](std::shared_ptr<Controls::Control> control, std::int32_t gap) {
        gaps.push_back(Lines.empty() ? 0 : gap);
        below.push_back(0);
        Box->Add(control);
        Lines.push_back(std::move(control));
    };
    const auto link = [&](const std::string& key, std::int32_t gap) {
        const std::u16string text = say(key);
        std::shared_ptr<Controls::Control> label;
        if (services_.Link)
            label = services_.Link(text, address(key));
        else
            label = Text(text);
        // A label from the Link service may be narrower than the column, so it is centred by hand:
        // a width of 200 gives X = (436 - 200) / 2 = 118.
        label->X = (LineWidth - label->Width) / 2;
        line(std::move(label), gap);
    };
    const auto rule = [&] {
        auto control = std::make_shared<Controls::VesmarPanel>(0, 0, LineWidth, 1);
        control->AcceptsMouse = false;
        // Must come before the write to below.back(), since it pushes the entry that is
        // overwritten.
        line(control, 10);
        // One more pixel below the rule.
        below.back() = 1;
    };

    line(Heading(say("product")), 0);
    link("product_site", 2);
    rule();
    line(Heading(say("based_on")), 10);
    link("base_source", 2);
    line(Text(say("base_lead")), 2);
    link("base_lead_page", 2);
    line(Text(say("base_rights")), 2);
    rule();
    line(Text(say("assets_notice")), 10);
    line(Text(say("servers_notice")), 5);
    line(Text(say("game_rights")), 5);

    // Recomputes every Y from the top, so it can be run again after a gap changes. Heights of 20
    // and 16 with a gap of 2 give Y = 0 and 22 and a result of 38. The space kept below the last
    // line is not counted.
    const auto stack = [&] {
        std::int32_t bottom = 0;
        for (std::size_t i = 0; i < Lines.size(); ++i) {
            Lines[i]->Y = i == 0 ? 0 : bottom + gaps[i];
            bottom = Lines[i]->Y + Lines[i]->Height + below[i];
        }
        return bottom - (below.empty() ? 0 : below.back());
    };
    std::int32_t bottom = stack();
    // Lines that the game's fonts make taller than the panel close up the gaps between their groups
    // first, so that the first and the last stay inside the panel's frame.
    const std::int32_t room = PanelHeight - 2 * PanelPadding;
    while (bottom > room) {
        // max_element returns the first of equal gaps, so one pixel at a time comes off the
        // widest, from the top down: 10, 10, 5 becomes 9, 10, 5 and then 9, 9, 5. The loop ends
        // when nothing is wider than LinkGap, even if the lines still do not fit.
        const auto widest = std::max_element(gaps.begin(), gaps.end());
        if (widest == gaps.end() || *widest <= LinkGap)
            break;
        --*widest;
        bottom = stack();
    }

    Box->Width = LineWidth;
    Box->Height = bottom;
    Box->WantsUpdateSize = false;
    Box->X = PanelX + (PanelWidth - LineWidth) / 2;
    // Centres the column but never starts it closer than PanelPadding: a height of 300 gives 66 +
    // 19 = 85, while 330 would leave 4 and so gives 66 + 8 = 74.
    Box->Y = PanelY + std::max((PanelHeight - bottom) / 2, PanelPadding);
    Add(Box);

    auto back = std::make_shared<Controls::VesmarButton>(0, Vesmar::Text(u"Back", u"Voltar"), false, false);
    back->X = (Width - back->Width) / 2;
    back->Y = VesmarCreation::ButtonsY;
    Add(back);
}

// The id is ignored, so whichever button reports here closes the page.
void CreditsGump::OnButtonClick(std::int32_t) {
    Dispose();
}

} // namespace Game::UI::Gumps
