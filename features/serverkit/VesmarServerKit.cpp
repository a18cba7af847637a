// VesmarServerKit: the restyled controls of the shard's server windows and their card pairing.
#include "features/serverkit/VesmarServerKit.h"

#include <algorithm>
#include <array>

#include "base/text/UInt16Converter.h"
#include "config/Profile.h"
#include "core/Unicode.h"
#include "features/serverkit/VesmarServerButton.h"
#include "features/serverkit/VesmarServerCard.h"
#include "features/serverkit/VesmarServerCheckbox.h"
#include "features/serverkit/VesmarServerGrip.h"
#include "features/serverkit/VesmarServerPanel.h"
#include "features/serverkit/VesmarServerTab.h"
#include "gumps/Gump.h"
#include "ui/controls/Button.h"
#include "ui/controls/Checkbox.h"
#include "ui/controls/GumpPic.h"
#include "ui/controls/HtmlControl.h"
#include "ui/controls/ResizePic.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

using Game::UI::Controls::VesmarPalette;
using Game::UI::Controls::VesmarPanel;

// Turns layout commands into restyled controls and supplies the drawings those controls share. A
// command's keyword and art number go through LookOf and Match to a look number, and the Create
// methods choose a class by it; look 0, which is also the answer while restyling is off, gives the
// standard control. LinkCards has to run after a window's children exist, because it finds cards
// and buttons by their class and position. The Draw methods keep no state and are given everything
// by the caller.
const std::uint32_t VesmarServerKit::Gold = VesmarPalette::FromRgb(0xC9A45C);
const std::uint32_t VesmarServerKit::LightGold = VesmarPalette::FromRgb(0xECD08E);
const std::uint32_t VesmarServerKit::DarkGold = VesmarPalette::FromRgb(0x7D5F2A);
const std::uint32_t VesmarServerKit::LitFace = VesmarPalette::FromRgb(0x143349);
const std::uint32_t VesmarServerKit::DarkFace = VesmarPalette::FromRgb(0x07111A);

namespace {

// Keyword and art together form the key, as the same art can mean different things: 10300 is look
// 6 for a check box and look 9 for a button. Keywords must be written in lower case here, since
// Match lowers only the one it is given.
struct LookRow {
    std::u16string_view keyword;
    std::uint16_t art;
    std::int32_t look;
};

// "button or gumppic" rows are written once for each keyword.
constexpr std::array<LookRow, 19> Looks{{
    {u"resizepic", 9270, 1}, {u"resizepic", 9550, 2}, {u"resizepic", 9580, 3}, {u"button", 10800, 4},
    {u"button", 10810, 5},   {u"checkbox", 10300, 6}, {u"button", 22300, 7},   {u"gumppic", 22300, 7},
    {u"button", 22301, 8},   {u"gumppic", 22301, 8},  {u"button", 10300, 9},   {u"button", 10301, 10},
    {u"button", 40029, 11},  {u"gumppic", 40029, 11}, {u"button", 40030, 12},  {u"gumppic", 40030, 12},
    {u"button", 2086, 13},   {u"button", 2087, 14},   {u"gumppic", 9023, 15},
}};

// These four looks are listed under both button and gumppic, so CreatePic needs this test to make
// the picture form of a tab.
bool IsTab(std::int32_t look) {
    return look == 7 || look == 8 || look == 11 || look == 12;
}

} // namespace

VesmarServerKit::VesmarServerKit(ProfileSource profile) : profile_(std::move(profile)) {}

// Asked again for every command, so a changed switch affects controls created afterwards and not
// those already built. A missing source and a null profile both count as on.
bool VesmarServerKit::get_Enabled() const {
    if (EnabledOverride)
        return *EnabledOverride;
    const Profile* profile = profile_ ? profile_() : nullptr;
    return profile ? profile->VesmarServerKit : true;
}

// The first row equal in both parts wins. For example "ResizePic" with 9580 gives 3, while
// "button" with 9580 gives 0.
std::int32_t VesmarServerKit::Match(std::u16string_view keyword, std::uint16_t art) {
    const std::u16string lower = Unicode::ToLower(keyword);
    for (const LookRow& row : Looks)
        if (row.keyword == lower && row.art == art)
            return row.look;
    return 0;
}

std::int32_t VesmarServerKit::LookOf(const Words& words) const {
    // The size test must come before words[3] is read. With "resizepic" as the first word and
    // "9270" as the fourth, the look is 1.
    if (words.size() < 4 || words[3].empty() || !get_Enabled())
        return 0;
    return Match(words[0], UInt16Converter::Parse(words[3]));
}

std::shared_ptr<VesmarServerKit::Control> VesmarServerKit::CreateResizePic(const Words& words) const {
    const std::int32_t look = LookOf(words);
    if (look == 1)
        return std::make_shared<VesmarServerPanel>(words);
    if (look == 2 || look == 3) {
        // Look 2 becomes variant 0, the frame that is always drawn, and look 3 becomes variant 1,
        // the highlight.
        auto card = std::make_shared<VesmarServerCard>(words, look - 2);
        // Copied once at creation, so ForceCardsLit has to be set before the window is built.
        card->ForceLit = ForceCardsLit;
        return card;
    }
    return std::make_shared<Game::UI::Controls::ResizePic>(words);
}

std::shared_ptr<VesmarServerKit::Control> VesmarServerKit::CreateButton(const Words& words) const {
    const std::int32_t look = LookOf(words);
    // Look 6 is left out of the range because it belongs to the checkbox keyword.
    if (look == 4 || look == 5 || (look >= 7 && look <= 14))
        return std::make_shared<VesmarServerButton>(words, look);
    return std::make_shared<Game::UI::Controls::Button>(words);
}

std::shared_ptr<VesmarServerKit::Control>
VesmarServerKit::CreateCheckbox(const Words& words, const std::vector<std::u16string>&) const {
    if (LookOf(words) == 6)
        return std::make_shared<VesmarServerCheckbox>(words);
    return std::make_shared<Game::UI::Controls::Checkbox>(words);
}

std::shared_ptr<VesmarServerKit::Control> VesmarServerKit::CreatePic(const Words& words) const {
    const std::int32_t look = LookOf(words);
    if (IsTab(look))
        return std::make_shared<VesmarServerTab>(words, look);
    if (look == 15)
        return std::make_shared<VesmarServerGrip>(words);
    return std::make_shared<Game::UI::Controls::GumpPic>(words);
}

// Each card is judged on its own and a button is not used up by a match, so a frame and a
// highlight around the same button can both pair with it.
std::vector<std::int32_t> VesmarServerKit::PairCards(const std::vector<CardSlot>& cards,
                                                     const std::vector<ButtonSlot>& buttons) {
    std::vector<std::int32_t> pairs(cards.size(), -1);
    for (std::size_t c = 0; c < cards.size(); ++c) {
        const CardSlot& card = cards[c];
        // Edges are summed in 64 bits so that extreme layout coordinates cannot overflow. A card
        // at x 10 with width 200 ends at 210: a button at x 180 with width 30 just fits, and one
        // at x 181 does not.
        const std::int64_t right = std::int64_t(card.Rect.x) + card.Rect.width;
        const std::int64_t bottom = std::int64_t(card.Rect.y) + card.Rect.height;
        std::int32_t found = -1;
        std::int32_t count = 0;
        for (std::size_t b = 0; b < buttons.size(); ++b) {
            const ButtonSlot& button = buttons[b];
            // Pages must be equal here; page 0 gets no special treatment, unlike the HTML test in
            // LinkCards.
            if (!button.Reply || button.Order <= card.Order || button.Page != card.Page)
                continue;
            if (button.Rect.x < card.Rect.x || button.Rect.y < card.Rect.y ||
                std::int64_t(button.Rect.x) + button.Rect.width > right ||
                std::int64_t(button.Rect.y) + button.Rect.height > bottom)
                continue;
            found = std::int32_t(b);
            ++count;
        }
        // With two or more candidates the card could not tell which one a press means, so it stays
        // unpaired.
        if (count == 1)
            pairs[c] = found;
    }
    return pairs;
}

// The slot lists run parallel to the control lists: an index returned by PairCards is used on
// both, so each slot must be pushed together with its control.
void VesmarServerKit::LinkCards(Game::UI::Gumps::Gump& window) {
    using Game::UI::Controls::HtmlControl;
    std::vector<CardSlot> cardSlots;
    std::vector<std::shared_ptr<VesmarServerCard>> cards;
    std::vector<ButtonSlot> buttonSlots;
    std::vector<std::shared_ptr<VesmarServerButton>> buttons;
    std::vector<std::pair<std::int32_t, std::shared_ptr<HtmlControl>>> htmls;
    const auto rect = [](const Control& control) {
        return Platform::Rectangle{control.X, control.Y, control.Width, control.Height};
    };
    const auto& children = window.get_Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        // The child index serves as the order, which makes "later" mean added to the window after
        // the card.
        const std::int32_t order = std::int32_t(i);
        if (auto card = std::dynamic_pointer_cast<VesmarServerCard>(children[i])) {
            // The slot is filled before the pointer is moved away on the next line.
            cardSlots.push_back({rect(*card), card->Page, order});
            cards.push_back(std::move(card));
        } else if (auto button = std::dynamic_pointer_cast<VesmarServerButton>(children[i]);
                   button && button->get_IsKitReplyButton()) {
            buttonSlots.push_back({rect(*button), true, button->Page, order});
            buttons.push_back(std::move(button));
        } else if (auto html = std::dynamic_pointer_cast<HtmlControl>(children[i])) {
            htmls.emplace_back(order, std::move(html));
        }
    }
    if (cards.empty())
        return;
    const std::vector<std::int32_t> pairs = PairCards(cardSlots, buttonSlots);
    for (std::size_t c = 0; c < cards.size(); ++c) {
        if (pairs[c] < 0)
            continue;
        VesmarServerCard& card = *cards[c];
        const CardSlot& slot = cardSlots[c];
        card.Pair(buttons[std::size_t(pairs[c])]);
        for (const auto& [order, html] : htmls) {
            // Every area of a layout holds a bar; only one shown (a scrolling text) keeps the mouse.
            if (order <= slot.Order || html->get_HasScrollBar())
                continue;
            // Page 0 on either side matches any page; otherwise the two pages must be the same.
            if (html->Page != slot.Page && html->Page != 0 && slot.Page != 0)
                continue;
            // Partial overlap is enough, but touching edges are not: a card spanning x 10 to 210
            // does not overlap HTML that starts at x 210.
            const bool overlaps =
                html->X < slot.Rect.x + slot.Rect.width && slot.Rect.x < html->X + html->Width &&
                html->Y < slot.Rect.y + slot.Rect.height && slot.Rect.y < html->Y + html->Height;
            if (!overlaps)
                continue;
            html->ClickThrough = true;
            // A tooltip the card already has is kept, so the first overlapping HTML with text
            // supplies it and later ones only become click-through.
            if (!html->PlainText.empty() && std::holds_alternative<std::monostate>(card.Tooltip))
                card.SetTooltip(html->PlainText);
        }
    }
}

void VesmarServerKit::DrawFace(EldmoorBatcher2D& batcher, Platform::Rectangle r, bool lit, bool inner,
                               float depth) {
    VesmarPanel::Fill(batcher, lit ? LitFace : DarkFace, r.x, r.y, r.width, r.height,
                      lit ? 1.0f : 140 / 255.0f, depth);
    VesmarPanel::Outline(batcher, Gold, r.x, r.y, r.width, r.height, lit ? 1.0f : 0.6f, depth);
    // The inner line sits 2 pixels in on each side, hence 4 off each dimension: a 60 x 20 face
    // gets a 56 x 16 inner outline.
    if (inner)
        VesmarPanel::Outline(batcher, LightGold, r.x + 2, r.y + 2, r.width - 4, r.height - 4, 96 / 255.0f,
                             depth);
}

void VesmarServerKit::DrawDiamond(EldmoorBatcher2D& batcher, Platform::Rectangle r, std::uint32_t colour,
                                  float depth) {
    // Seven one-pixel rows around the centre, with widths 1, 3, 5, 7, 5, 3, 1. At i = -3, a is 3,
    // so the row is 1 wide and starts on the centre column; at i = 0 it is 7 wide and starts 3 to
    // the left.
    for (std::int32_t i = -3; i <= 3; ++i) {
        const std::int32_t a = i < 0 ? -i : i;
        VesmarPanel::Fill(batcher, colour, r.x + r.width / 2 + a - 3, r.y + r.height / 2 + i, 7 - 2 * a, 1,
                          1.0f, depth);
    }
}

void VesmarServerKit::DrawCheckbox(EldmoorBatcher2D& batcher, Platform::Rectangle r, bool ticked, bool hot,
                                   float depth) {
    // The box is 14 pixels whatever the control's size, and centred: in a 20-pixel control at x
    // 100 it starts at x 103.
    const Platform::Rectangle box{r.x + (r.width - 14) / 2, r.y + (r.height - 14) / 2, 14, 14};
    VesmarPanel::Fill(batcher, DarkFace, box.x, box.y, box.width, box.height, 1.0f, depth);
    VesmarPanel::Outline(batcher, hot ? Gold : DarkGold, box.x, box.y, box.width, box.height,
                         hot ? 1.0f : 191 / 255.0f, depth);
    if (ticked)
        DrawDiamond(batcher, box, LightGold, depth);
}

void VesmarServerKit::DrawTab(EldmoorBatcher2D& batcher, Platform::Rectangle r, bool selected, bool hot,
                              float depth) {
    const bool lit = selected || hot;
    VesmarPanel::Fill(batcher, lit ? LitFace : DarkFace, r.x, r.y, r.width, r.height,
                      lit ? 1.0f : 140 / 255.0f, depth);
    // Selected outranks hot, so hovering over a selected tab does not change its edge.
    const float edge = selected ? 1.0f : hot ? 0.8f : 0.6f;
    VesmarPanel::Fill(batcher, Gold, r.x, r.y, r.width, 1, edge, depth);
    // The sides start one row below the top line, which already covers the corners, so a tab one
    // pixel high has no sides.
    if (r.height >= 2) {
        VesmarPanel::Fill(batcher, Gold, r.x, r.y + 1, 1, r.height - 1, edge, depth);
        VesmarPanel::Fill(batcher, Gold, r.x + r.width - 1, r.y + 1, 1, r.height - 1, edge, depth);
    }
    if (selected && r.width >= 3)
        VesmarPanel::Fill(batcher, LightGold, r.x + 1, r.y + 1, r.width - 2, 2, 1.0f, depth);
    // A selected tab has no bottom line and stays open towards what is below it.
    if (!selected)
        VesmarPanel::Fill(batcher, Gold, r.x, r.y + r.height - 1, r.width, 1, 0.6f, depth);
}
