// VesmarCommsRow, VesmarCommsChip, VesmarCommsStrip and VesmarCommsPace.
#include "features/comms/VesmarCommsRow.h"

#include <algorithm>

#include "features/comms/VesmarCommsKit.h"
#include "features/comms/VesmarCommsTab.h"

#include "features/widgets/VesmarShopStyle.h"
#include "ui/Mouse.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarLook.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

using Game::UI::Controls::Label;
using Game::UI::Controls::VesmarLook;
using Game::UI::Controls::VesmarPalette;
using Game::UI::Controls::VesmarPanel;

namespace {

using K = VesmarCommsKit;

// The origin is only a starting position: callers set X and Y once the label's size is known.
std::shared_ptr<Label> Quiet(const std::u16string& text, std::uint16_t hue, bool dim) {
    return K::Placed(VesmarShopStyle::Text(text, hue, dim), 0, 0);
}

} // namespace

VesmarCommsRow::VesmarCommsRow() {
    Height = RowHeight;
    CanMove = false;
    AcceptsMouse = true;
    WantsUpdateSize = false;
}

// Fixes the two outer pieces first, the prefix column at the left and the tag at the right, and
// then fits the main text between them. A missing or empty prefix takes no column, whatever
// prefixWidth says, and a missing or empty tag leaves tag_ null.
std::shared_ptr<VesmarCommsRow> VesmarCommsRow::Create(const std::u16string& text,
                                                       const std::optional<std::u16string>& tag,
                                                       std::int32_t width,
                                                       const std::optional<std::u16string>& prefix,
                                                       std::int32_t prefixWidth) {
    auto row = std::make_shared<VesmarCommsRow>();
    row->Width = width;
    std::int32_t x0 = 8;
    if (prefix && !prefix->empty()) {
        auto label = Quiet(*prefix, K::Plain, true);
        // Right-aligns the prefix in its column. With prefixWidth 40, a label 25 wide sits at 23
        // and ends at 48, and the text starts at 56. A label 50 wide overflows the column: it is
        // held at 8, ends at 58 and pushes the text to 66, so the gap of 8 survives.
        label->X = std::max(8, prefixWidth + 8 - label->Width);
        label->Y = (RowHeight - label->Height) / 2;
        row->Add(label);
        x0 = std::max(prefixWidth, label->Width) + 16;
    }
    std::int32_t tagSpace = 0;
    if (tag && !tag->empty()) {
        row->tag_ = Quiet(*tag, K::Plain, true);
        row->tag_->X = width - row->tag_->Width - 8;
        row->tag_->Y = (RowHeight - row->tag_->Height) / 2;
        tagSpace = row->tag_->Width + 6;
        row->Add(row->tag_);
    }
    // At width 200 with no prefix and a tag 30 wide at 162, the text gets 200 - 8 - 36 - 8 = 148
    // and ends by 156, which is 6 before the tag.
    row->label_ = Quiet(VesmarShopStyle::Fit(text, width - x0 - tagSpace - 8), K::Plain, false);
    row->label_->X = x0;
    row->label_->Y = (RowHeight - row->label_->Height) / 2;
    row->Add(row->label_);
    return row;
}

// Needs a row built by Create, since the constructor alone leaves label_ null.
void VesmarCommsRow::SetSelected(bool selected) {
    selected_ = selected;
    label_->set_Hue(selected ? K::Bright : K::Plain);
}

bool VesmarCommsRow::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    const bool hovered = VesmarLook::Hovered(*this, false);
    // A row that is neither hovered nor selected queues no background. Selection outranks hover,
    // so hovering a selected row changes nothing in its look.
    if (hovered || selected_) {
        const std::int32_t w = Width, h = Height;
        const bool selected = selected_;
        const float d = depth;
        lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
            VesmarPanel::Fill(batcher, VesmarPalette::Hover, x, y, w, h, selected ? 1.0f : 0.6f, d);
            if (selected)
                VesmarPanel::Fill(batcher, VesmarPalette::Gold, x, y, 2, h, 1.0f, d);
            return true;
        });
    }
    return Control::AddToRenderLists(lists, x, y, depth);
}

void VesmarCommsRow::OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) {
    // Not through the product kit's release: that would cancel the double click that joins.
    if (!K::Release(*this, button, Click))
        Control::OnMouseUp(x, y, button);
}

// Claims the event only when a handler ran. The copy lets the handler drop this row while it is
// still executing.
bool VesmarCommsRow::OnMouseDoubleClick(std::int32_t x, std::int32_t y, MouseButtonType button) {
    if (button == MouseButtonType::Left && DoubleClick) {
        const std::function<void()> twice = DoubleClick;
        twice();
        return true;
    }
    return Control::OnMouseDoubleClick(x, y, button);
}

VesmarCommsChip::VesmarCommsChip() {
    Height = ChipHeight;
    CanMove = false;
    AcceptsMouse = true;
    WantsUpdateSize = false;
}

// Places caption, count and cross from left to right. After each piece g holds the right end of
// the content so far, and the last 10 is the right margin.
std::shared_ptr<VesmarCommsChip> VesmarCommsChip::Create(const std::u16string& text, std::uint16_t hue,
                                                         bool dimWhenInactive, bool active,
                                                         const std::optional<std::u16string>& countText,
                                                         bool closable, std::int32_t maxWidth) {
    static constexpr char16_t Cross[] = u"\u00D7";
    auto chip = std::make_shared<VesmarCommsChip>();
    chip->active_ = active;
    const std::int32_t closeW = closable ? VesmarShopStyle::Width(Cross) : 0;
    const std::int32_t countW = countText ? VesmarShopStyle::Width(*countText) : 0;
    // Takes the other pieces and margins off maxWidth to find the caption's room. For maxWidth
    // 150, a count 12 wide and a cross 8 wide it is 150 - 38 - 14 = 98. A caption that fills it
    // puts the count at 114, the cross at 132 and the chip's width at exactly 150. The floor of 24
    // wins over a small maxWidth, so such a chip can come out wider than asked.
    const std::int32_t space =
        std::max(24, maxWidth - (countW < 1 ? 20 : countW + 26) - (closable ? closeW + 6 : 0));
    chip->text_ = Quiet(VesmarShopStyle::Fit(text, space), hue, dimWhenInactive && !active);
    chip->text_->X = 10;
    chip->text_->Y = (23 - chip->text_->Height) / 2;
    chip->Add(chip->text_);
    std::int32_t g = chip->text_->Width;
    // The caption starts at 10, so adding 10 turns its width into its right end. The other branch
    // adds 6 more as a gap before the count.
    if (!countText) {
        g += 10;
    } else {
        chip->count_ = Quiet(*countText, K::Bright, false);
        chip->count_->X = g + 16;
        chip->count_->Y = chip->text_->Y;
        chip->Add(chip->count_);
        g += countW + 16;
    }
    if (closable) {
        auto cross = Quiet(Cross, K::Plain, true);
        cross->X = g + 6;
        cross->Y = chip->text_->Y;
        chip->Add(cross);
        // The close zone begins 4 left of the cross and runs to the chip's right edge, making the
        // target larger than the glyph. It stays unset on a chip that cannot be closed.
        chip->closeFrom_ = g + 2;
        g += closeW + 6;
    }
    chip->Width = g + 10;
    return chip;
}

// Gives the caption as fitted at creation, which may differ from the text passed to Create.
std::u16string VesmarCommsChip::get_Text() const {
    return text_->get_Text();
}

std::optional<std::u16string> VesmarCommsChip::get_Count() const {
    if (!count_)
        return std::nullopt;
    return count_->get_Text();
}

bool VesmarCommsChip::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    // Shares the tabs' bar, so a chip shows activity and hover the same way as a tab. It is queued
    // before the base call.
    VesmarCommsTab::QueueBar(lists, *this, active_, x, y, depth);
    return Control::AddToRenderLists(lists, x, y, depth);
}

void VesmarCommsChip::OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) {
    if (button != MouseButtonType::Left) {
        Control::OnMouseUp(x, y, button);
        return;
    }
    // A left release that ended off the chip is dropped and not handed to the base.
    if (!VesmarLook::Hovered(*this, true))
        return;
    // x is relative to the chip.
    const std::function<void()> handler = closeFrom_ && x >= *closeFrom_ ? Close : Click;
    if (handler) {
        Mouse::Current().CancelDoubleClick = true;
        handler();
    }
}

// The strip takes no mouse input itself; the chips accept their own.
VesmarCommsStrip::VesmarCommsStrip(std::int32_t width) {
    Width = width;
    Height = VesmarCommsChip::ChipHeight;
    CanMove = false;
    AcceptsMouse = false;
    WantsUpdateSize = false;
}

// A ring of send times. Until it is full, oldest_ is the next free slot; once full, it is the
// earliest send, so checking that one stamp is enough. After sends at 0, 100, up to 700, one at
// 3999 is refused and one at 4000 is accepted, and the next then waits for 4100. The subtraction
// is unsigned, so the age stays right when the clock wraps past zero.
bool VesmarCommsPace::Take(std::uint32_t now) {
    if (used_ == Slots && std::uint32_t(now - stamps_[oldest_]) < Window)
        return false;
    // Reached only for an accepted send, so refused attempts do not lengthen the wait.
    used_ = std::min(used_ + 1, Slots);
    stamps_[oldest_] = now;
    oldest_ = (oldest_ + 1) % Slots;
    return true;
}
