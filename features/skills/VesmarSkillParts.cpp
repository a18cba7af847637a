// The skills window's header, row and segments: their labels, mouse parts and drawing.
#include "features/skills/VesmarSkillParts.h"

#include <algorithm>
#include <cmath>

#include "base/text/Vesmar.h"
#include "base/text/VesmarNames.h"
#include "core/Utf.h"
#include "features/skills/VesmarSkillsGump.h"
#include "features/widgets/VesmarKit.h"
#include "features/widgets/VesmarShopStyle.h"
#include "game/GameActions.h"
#include "game/PlayerMobile.h"
#include "game/Skill.h"
#include "game/World.h"
#include "network/NetClientExtMenus.h"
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

// Builds, draws and handles the mouse for three controls: a group header that reports clicks, a
// skill row with a use arrow, a draggable name and a lock chip, and a strip of segments with one
// selected. Each is made through Create, which runs Build once a shared pointer holds the control,
// because Build adds child labels. Sums, values and gains are written later through SetSum and
// SetValues. Drawing queues a closure for the shapes and then lets the base class queue the
// labels. The closures work on copied values, so they do not reach back into the control when they
// run.
enum Hue : std::uint16_t { Rising = 68, Falling = 38 };
constexpr std::uint32_t Blue = VesmarPalette::FromRgb(0x143349);
constexpr std::uint32_t Navy = VesmarPalette::FromRgb(0x07111A);
constexpr std::uint32_t Bronze = VesmarPalette::FromRgb(0x7D5F2A);
constexpr std::uint32_t Red = VesmarPalette::FromRgb(0xD04538);
constexpr std::uint32_t Grey = VesmarPalette::FromRgb(0x6B747C);
constexpr std::uint32_t Keyhole = VesmarPalette::FromRgb(0x09151F);

// Stops a label from taking the mouse, so that presses and hovering go to the header, row or
// segment strip it lies on.
std::shared_ptr<Label> Quiet(std::shared_ptr<Label> label) {
    label->AcceptsMouse = false;
    return label;
}

// The 18 by 18 square behind the use arrow and the lock symbol. PartAt decides which of the two is
// drawn as hovered.
void Chip(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, bool hovered, float depth) {
    VesmarPanel::Fill(batcher, hovered ? Blue : Navy, x, y, 18, 18, 1, depth);
    VesmarPanel::Outline(batcher, hovered ? VesmarPalette::Gold : Bronze, x, y, 18, 18,
                         hovered ? 1.0f : 0.749f, depth);
}

} // namespace

// ---- Group header ----

VesmarSkillGroupHeader::VesmarSkillGroupHeader(std::int32_t width, std::int32_t height,
                                               const std::u16string& name, std::vector<std::int32_t> skills,
                                               bool expanded, std::function<void()> click)
    : skills_(std::move(skills)), expanded_(expanded), click_(std::move(click)) {
    // The sum is placed against the full width; a box grown to its labels would move it.
    WantsUpdateSize = false;
    Width = width;
    Height = height;
    AcceptsMouse = true;
    // Kept for Build, which cannot run from the constructor because no shared pointer owns the
    // header yet.
    name_ = name;
}

std::shared_ptr<VesmarSkillGroupHeader>
VesmarSkillGroupHeader::Create(std::int32_t width, std::int32_t height, const std::u16string& name,
                               std::vector<std::int32_t> skills, bool expanded, std::function<void()> click) {
    auto header = std::shared_ptr<VesmarSkillGroupHeader>(
        new VesmarSkillGroupHeader(width, height, name, std::move(skills), expanded, std::move(click)));
    header->Build();
    return header;
}

void VesmarSkillGroupHeader::Build() {
    const std::int32_t height = Height;
    const std::u16string name = name_;
    auto label = Quiet(VesmarShopStyle::Text(name, VesmarPalette::Heading));
    // Leaves the left 20 pixels to the fold arrow, which is drawn from 7 to 13 pixels in.
    label->X = 20;
    Add(VesmarKit::Middle(label, 0, height));
    auto count = Quiet(VesmarShopStyle::Text(u"(" + Utf::ToUtf16(std::to_string(skills_.size())) + u")",
                                             VesmarPalette::Text, true));
    count->X = label->X + label->Width + 6;
    Add(VesmarKit::Middle(count, 0, height));
    sum_ = Quiet(VesmarShopStyle::Text(u"", VesmarPalette::Text));
    Add(sum_);
}

// The text is replaced only when it differs, but the position is worked out on every call. The
// right edge stays 2 pixels inside the header: at width 300, a sum 40 wide starts at 258.
void VesmarSkillGroupHeader::SetSum(const std::u16string& text) {
    if (sum_->get_Text() != text)
        sum_->set_Text(text);
    sum_->X = Width - 2 - sum_->Width;
    VesmarKit::Middle(sum_, 0, Height);
}

void VesmarSkillGroupHeader::OnMouseUp(std::int32_t, std::int32_t, MouseButtonType button) {
    if (click_)
        VesmarKit::LeftRelease(*this, button, click_);
}

bool VesmarSkillGroupHeader::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y,
                                              float& depth) {
    if (get_IsDisposed())
        return false;
    // Without a click callback the header does not brighten under the mouse, matching OnMouseUp,
    // which ignores it then.
    const float alpha = click_ && VesmarLook::Hovered(*this, false) ? 0.9f : 0.55f;
    // Members are copied to locals first; naming them inside the closure would capture the
    // header's own pointer instead of the values.
    const bool expanded = expanded_;
    const std::int32_t w = Width, h = Height;
    const float d = depth;
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        VesmarPanel::Fill(batcher, Blue, x, y + 2, w, h - 4, alpha, d);
        VesmarPanel::Fill(batcher, VesmarPalette::FromRgb(0xC9A45C), x, y + 2, 2, h - 4, 0.6f, d);
        const std::int32_t mid = y + h / 2;
        // Four strips of 7, 5, 3 and 1 pixels form the arrow. Expanded, they are stacked rows that
        // point down; collapsed, they are side by side columns that point right, centred on the
        // middle line.
        for (std::int32_t i = 0; i < 4; ++i) {
            const std::int32_t length = 7 - 2 * i;
            if (expanded)
                VesmarPanel::Fill(batcher, VesmarPalette::FromRgb(0xECD08E), x + 7 + i, mid - 2 + i, length,
                                  1, 1, d);
            else
                VesmarPanel::Fill(batcher, VesmarPalette::FromRgb(0xECD08E), x + 8 + i, mid - 3 + i, 1,
                                  length, 1, d);
        }
        return true;
    });
    return Control::AddToRenderLists(lists, x, y, depth);
}

// ---- Skill row ----

VesmarSkillRow::VesmarSkillRow(VesmarSkillsGump& window, std::int32_t skill, std::int32_t width,
                               std::int32_t height)
    : window_(window), skill_(skill) {
    // The value, the bar and the lock chip are placed against the full width; a box shrunk to its
    // labels would draw the chip under the value.
    WantsUpdateSize = false;
    Width = width;
    Height = height;
    AcceptsMouse = true;
}

std::shared_ptr<VesmarSkillRow> VesmarSkillRow::Create(VesmarSkillsGump& window, std::int32_t skill,
                                                       std::int32_t width, std::int32_t height) {
    auto row = std::shared_ptr<VesmarSkillRow>(new VesmarSkillRow(window, skill, width, height));
    row->Build();
    return row;
}

void VesmarSkillRow::Build() {
    // May be null, in which case the row gets an empty name and no tooltip.
    const ::Skill* entry = Entry();
    name_ = Quiet(VesmarShopStyle::Text(entry ? VesmarNames::Skill(entry->Name) : std::u16string(),
                                        VesmarPalette::Text));
    name_->X = NameX;
    name_->Y = 2;
    Add(name_);
    // Starts empty; SetValues writes and places it. The gain label does not exist until the first
    // gain other than zero.
    value_ = Quiet(VesmarShopStyle::Text(u"", VesmarPalette::Heading));
    value_->Y = 2;
    Add(value_);
    if (entry && entry->IsClickable)
        SetTooltip(
            Vesmar::Text(u"Click the arrow to use it. Drag the name to the screen for a button, or onto a "
                         u"hotbar slot.",
                         u"Clique na seta para usar. Arraste o nome para a tela para criar um botão, ou para "
                         u"um espaço da barra de atalhos."),
            220);
}

// Looks the skill up anew on each call instead of keeping a pointer, so a change of player or of
// the skill list is picked up. Gives null without a player, for an index out of range or for an
// empty slot, so callers check it. The negative test comes before the cast, which would turn -1
// into a huge index.
const ::Skill* VesmarSkillRow::Entry() const {
    const auto& player = window_.World.Player;
    if (!player || skill_ < 0 || std::size_t(skill_) >= player->Skills.size())
        return nullptr;
    return player->Skills[std::size_t(skill_)].get();
}

// Splits the row by x alone: the lock strip at the right edge, the use arrow at the left, the name
// between. When the skill cannot be used, the left strip counts as name. Part::None is not among
// the results, which OnMouseUp relies on.
VesmarSkillRow::Part VesmarSkillRow::PartAt(std::int32_t x) const {
    if (x >= Width - LockWidth)
        return Part::Lock;
    const ::Skill* entry = Entry();
    if (entry && entry->IsClickable && x < NameX - 2)
        return Part::Use;
    return Part::Name;
}

void VesmarSkillRow::SetValues(std::int32_t tenths, std::int32_t gainTenths) {
    const std::u16string value = VesmarSkillsGump::Number(tenths);
    if (value_->get_Text() != value)
        value_->set_Text(value);
    // The gain is placed from this position further down, so the value has to be set and placed
    // first.
    value_->X = Width - LockWidth - 8 - value_->Width;
    if (gainTenths == 0) {
        // A gain of zero hides the label and keeps it, so the same figure can be shown again
        // without building a new one.
        if (gain_)
            gain_->IsVisible = false;
        return;
    }
    const std::u16string gain =
        (gainTenths > 0 ? u"+" : u"-") + VesmarSkillsGump::Number(std::abs(gainTenths));
    const std::uint16_t hue = gainTenths > 0 ? Rising : Falling;
    // A new label is made only when the text or hue differs; the old one is disposed first so that
    // two gains do not overlap.
    if (!gain_ || gain_->get_Text() != gain || gain_->get_Hue() != hue) {
        if (gain_)
            gain_->Dispose();
        gain_ = Quiet(VesmarShopStyle::Text(gain, hue));
        gain_->Y = 2;
        Add(gain_);
    }
    gain_->IsVisible = true;
    gain_->X = value_->X - 6 - gain_->Width;
}

// Records the part under the press for OnMouseUp to compare with. A press on the name of a usable
// skill may become a drag, so it also puts the window's world drag on hold; each hold is ended by
// the left release.
void VesmarSkillRow::OnMouseDown(std::int32_t x, std::int32_t, MouseButtonType button) {
    if (button != MouseButtonType::Left)
        return;
    pressed_ = PartAt(x);
    const ::Skill* entry = Entry();
    held_ = pressed_ == Part::Name && entry && entry->IsClickable;
    if (held_)
        window_.HoldWorldDrag(true);
}

void VesmarSkillRow::OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) {
    if (button != MouseButtonType::Left)
        return;
    // The press state is copied and cleared, and the hold lifted, before anything else, so the
    // early returns below cannot leave the row pressed or the hold in place.
    const Part pressed = pressed_;
    const bool held = held_;
    pressed_ = Part::None;
    held_ = false;
    if (held)
        window_.HoldWorldDrag(false);
    ::World& world = window_.World;
    const bool over = x >= 0 && y >= 0 && x < Width && y < Height;
    // A click counts only if press and release fall on the same part. A release without a press
    // carries Part::None, which PartAt does not return, so it does nothing here. A name pressed
    // and released on the same row also ends here without effect.
    if (over && pressed == PartAt(x)) {
        if (pressed == Part::Use) {
            GameActions::UseSkill(world, skill_);
        } else if (pressed == Part::Lock) {
            ::Skill* entry = const_cast<::Skill*>(Entry());
            if (!entry)
                return;
            // Steps 0, 1, 2 and back to 0; a value above 2 also goes to 0.
            const std::uint8_t lock = entry->Lock < 2 ? std::uint8_t(entry->Lock + 1) : 0;
            NetClientExt::Send_SkillStatusChangeRequest(world.Net(), std::uint16_t(skill_), lock);
            // Set at once, so the next draw shows the new symbol without waiting for a reply.
            entry->Lock = lock;
        }
        return;
    }
    if (!held)
        return;
    const Platform::Point mouse = Mouse::Current().Position;
    // A drag counts as a drop only outside the whole window, so letting go over another row does
    // nothing. The right and bottom edges already lie outside.
    const bool overWindow = mouse.x >= window_.X && mouse.x < window_.X + window_.Width &&
                            mouse.y >= window_.Y && mouse.y < window_.Y + window_.Height;
    if (!overWindow)
        window_.DropSkill(skill_, mouse);
}

bool VesmarSkillRow::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    const ::Skill* entry = Entry();
    // Without a skill there is nothing to measure or colour, so just the child labels are drawn.
    if (!entry)
        return Control::AddToRenderLists(lists, x, y, depth);
    const bool hovered = VesmarLook::Hovered(*this, false);
    const Platform::Point mouse = Mouse::Current().Position;
    // The mouse position is in screen coordinates; subtracting the row's x gives the local x that
    // PartAt expects.
    const Part hoveredPart = hovered ? PartAt(mouse.x - x) : Part::None;
    const bool usable = entry->IsClickable;
    const std::uint8_t lock = entry->Lock;
    // The test for a cap of zero or less avoids a division by zero, and the clamp keeps a value
    // above its cap from overfilling the bar. A value of 450 with a cap of 1000 gives 0.45.
    const float fraction =
        entry->Cap <= 0 ? 0.0f : std::clamp(float(entry->Value) / float(entry->Cap), 0.0f, 1.0f);
    // Matters only while the row is hovered, because the fill that uses it is drawn only then.
    const float rowAlpha = held_ || pressed_ != Part::None ? 1.0f : 0.5f;
    const std::int32_t w = Width, h = Height;
    const float d = depth;
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        if (hovered)
            VesmarPanel::Fill(batcher, Blue, x, y, w, h, rowAlpha, d);
        if (usable) {
            Chip(batcher, x + 2, y + 2, hoveredPart == Part::Use, d);
            const std::uint32_t colour =
                hoveredPart == Part::Use ? VesmarPalette::LightGold : VesmarPalette::Gold;
            // Five columns of 9, 7, 5, 3 and 1 pixels make an arrow pointing right. Half of 18 -
            // tall centres each one in the chip: the first starts 4 pixels down, the last 8.
            for (std::int32_t i = 0; i < 5; ++i) {
                const std::int32_t tall = 9 - 2 * i;
                VesmarPanel::Fill(batcher, colour, x + 2 + 7 + i, y + 2 + (18 - tall) / 2, 1, tall, 1, d);
            }
        }
        // The bar starts under the name and ends LockWidth + 8 pixels before the row's right edge,
        // which is also where SetValues ends the value.
        const std::int32_t barX = x + NameX, barY = y + h - 7, barW = w - LockWidth - NameX - 8;
        VesmarPanel::Fill(batcher, Navy, barX, barY, barW, 4, 1, d);
        VesmarPanel::Outline(batcher, Bronze, barX, barY, barW, 4, 0.439f, d);
        // The outline takes one pixel on each side, so the fill spans barW - 2 at most: a bar 102
        // wide at 0.45 gets 45 pixels.
        const std::int32_t inner = std::int32_t(std::nearbyint(float(barW - 2) * fraction));
        VesmarPanel::Fill(batcher, fraction >= 1.0f ? VesmarPalette::LightGold : VesmarPalette::Gold,
                          barX + 1, barY + 1, inner, 2, 1, d);
        const std::int32_t lx = x + w - LockWidth, ly = y + 2;
        Chip(batcher, lx, ly, hoveredPart == Part::Lock, d);
        // State 2 draws a closed padlock from a shackle, a body and a keyhole. State 0 is a gold
        // arrow pointing up, and other states a red arrow pointing down.
        if (lock == 2) {
            VesmarPanel::Fill(batcher, Grey, lx + 7, ly + 4, 5, 1, 1, d);
            VesmarPanel::Fill(batcher, Grey, lx + 6, ly + 5, 1, 3, 1, d);
            VesmarPanel::Fill(batcher, Grey, lx + 12, ly + 5, 1, 3, 1, d);
            VesmarPanel::Fill(batcher, VesmarPalette::Gold, lx + 5, ly + 8, 9, 6, 1, d);
            VesmarPanel::Fill(batcher, Keyhole, lx + 9, ly + 10, 1, 2, 1, d);
        } else {
            const std::uint32_t colour = lock == 0 ? VesmarPalette::LightGold : Red;
            for (std::int32_t i = 0; i < 5; ++i) {
                const std::int32_t wide = 1 + 2 * i;
                // The rows widen from 1 to 9 pixels. Laid downwards from ly + 7 the tip is on top;
                // laid upwards from ly + 11 the tip is at the bottom.
                const std::int32_t row = lock == 0 ? ly + 7 + i : ly + 11 - i;
                VesmarPanel::Fill(batcher, colour, lx + 9 - i, row, wide, 1, 1, d);
            }
        }
        return true;
    });
    return Control::AddToRenderLists(lists, x, y, depth);
}

// ---- Segments ----

VesmarSegments::VesmarSegments() {
    AcceptsMouse = true;
    // Needed before Build, which centres the labels in this height.
    Height = 24;
}

std::shared_ptr<VesmarSegments> VesmarSegments::Create(const std::vector<std::u16string>& labels) {
    auto segments = std::shared_ptr<VesmarSegments>(new VesmarSegments());
    segments->Build(labels);
    return segments;
}

void VesmarSegments::Build(const std::vector<std::u16string>& labels) {
    // Holds each segment's left edge and, at the end, the right edge of the last one, so there is
    // one more offset than segments. Labels 40 and 32 wide give 0, 64 and 120.
    offsets_.push_back(0);
    for (const std::u16string& text : labels) {
        auto normal =
            Quiet(std::make_shared<Label>(text, true, 51, 0, VesmarShopStyle::Font, FontStyle::Outline));
        auto hover =
            Quiet(std::make_shared<Label>(text, true, 1153, 0, VesmarShopStyle::Font, FontStyle::Outline));
        auto selected = Quiet(std::make_shared<Label>(text, true, 1, 0, VesmarShopStyle::Font));
        const std::int32_t left = offsets_.back();
        const std::int32_t width = normal->Width + 24;
        // The order normal, hover, selected is fixed: AddToRenderLists finds the labels of segment
        // i at 3 * i, 3 * i + 1 and 3 * i + 2. Each is centred by its own width, as the three
        // styles may differ in size.
        for (const auto& label : {normal, hover, selected}) {
            label->X = left + (width - label->Width) / 2;
            VesmarKit::Middle(label, 0, Height);
            Add(label);
            labels_.push_back(label);
        }
        offsets_.push_back(left + width);
    }
    Width = offsets_.back();
}

// Each right edge belongs to the next segment: with offsets 0, 64 and 120, x = 64 gives 1. An x
// left of the strip gives the first segment, and one past its end gives the last.
std::int32_t VesmarSegments::SegmentAt(std::int32_t x) const {
    for (std::int32_t i = 0; i + 1 < std::int32_t(offsets_.size()); ++i)
        if (x < offsets_[std::size_t(i) + 1])
            return i;
    return Count() - 1;
}

void VesmarSegments::OnMouseUp(std::int32_t x, std::int32_t, MouseButtonType button) {
    VesmarKit::LeftRelease(*this, button, [this, x] {
        std::int32_t index = SegmentAt(x);
        // Clicking the selected segment again raises nothing. The negative test covers a strip
        // without segments.
        if (index == selected_ || index < 0)
            return;
        // Set before the event, so a handler that reads the selection sees the new one.
        selected_ = index;
        Changed.Raise(this, index);
    });
}

bool VesmarSegments::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    const bool over = VesmarLook::Hovered(*this, false);
    const std::int32_t hovered = over ? SegmentAt(Mouse::Current().Position.x - x) : -1;
    // Shows exactly one of the three labels per segment, with selection winning over hovering.
    // This has to happen before the base class draws the children below.
    for (std::int32_t i = 0; i < Count(); ++i) {
        labels_[std::size_t(3 * i)]->IsVisible = i != selected_ && i != hovered;
        labels_[std::size_t(3 * i + 1)]->IsVisible = i != selected_ && i == hovered;
        labels_[std::size_t(3 * i + 2)]->IsVisible = i == selected_;
    }
    // The closure gets its own copy of the offsets, so it does not depend on the strip when it
    // runs.
    const std::vector<std::int32_t> offsets = offsets_;
    const std::int32_t selected = selected_, h = Height;
    const float d = depth;
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        for (std::size_t i = 0; i + 1 < offsets.size(); ++i) {
            const std::int32_t left = x + offsets[i], width = offsets[i + 1] - offsets[i];
            if (std::int32_t(i) == selected) {
                // The selected segment is painted row by row as a gradient through three golds,
                // with the middle one reached at 0.52 of the height. At height 24, row 11 gives t
                // = 0.478 and is still in the upper part, while row 12 gives 0.522 and begins the
                // lower. A height of 1 uses t = 0 instead of dividing by zero.
                for (std::int32_t j = 0; j < h; ++j) {
                    const float t = h > 1 ? float(j) / float(h - 1) : 0.0f;
                    const std::uint32_t colour =
                        t < 0.52f
                            ? VesmarPalette::Lerp(VesmarPalette::FromRgb(0xF2DC9F),
                                                  VesmarPalette::FromRgb(0xC9A45C), t / 0.52f)
                            : VesmarPalette::Lerp(VesmarPalette::FromRgb(0xC9A45C),
                                                  VesmarPalette::FromRgb(0x9C7836), (t - 0.52f) / 0.48f);
                    VesmarPanel::Fill(batcher, colour, left, y + j, width, 1, 1, d);
                }
                VesmarPanel::Outline(batcher, VesmarPalette::FromRgb(0x5C4318), left, y, width, h, 1, d);
            } else {
                const bool hot = std::int32_t(i) == hovered;
                VesmarPanel::Fill(batcher,
                                  hot ? VesmarPalette::FromRgb(0x252C2C) : VesmarPalette::FromRgb(0x0A1824),
                                  left, y, width, h, hot ? 1.0f : 0.549f, d);
                VesmarPanel::Outline(batcher, VesmarPalette::Gold, left, y, width, h, hot ? 1.0f : 0.6f, d);
            }
        }
        return true;
    });
    return Control::AddToRenderLists(lists, x, y, depth);
}
