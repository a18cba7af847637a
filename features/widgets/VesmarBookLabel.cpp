// VesmarBookLabel: the spellbook's labels in the interface culture's book font.
#include "features/widgets/VesmarBookLabel.h"

#include "base/text/Vesmar.h"
#include "ui/controls/HoveredLabel.h"

namespace {

// Picks the font, encoding and cell size of spellbook labels from the interface culture.
// get_Unicode is the single switch that Font and Cell both consult, so the three agree within a
// label; the culture is read as each label is made. Labels offers the same choices to the
// spellbook through its interface.
constexpr std::int32_t EntryWidth = 130;

} // namespace

VesmarBookLabel::VesmarBookLabel(const std::u16string& text, bool small, std::int32_t maxWidth)
    : Label(text, get_Unicode(), IBookLabels::Hue, maxWidth, Font(small)) {
    set_Cell(Cell());
}

bool VesmarBookLabel::get_Unicode() {
    return Vesmar::IsPortuguese();
}

std::uint8_t VesmarBookLabel::Font(bool small) {
    // Font numbers mean something only together with the encoding: 1 and 2 are Unicode fonts, 6
    // and 9 ASCII ones. A change here must keep to the flag given to the label.
    if (get_Unicode())
        return small ? 2 : 1;
    return small ? 9 : 6;
}

std::uint8_t VesmarBookLabel::Cell() {
    return get_Unicode() ? 8 : 30;
}

std::shared_ptr<Game::UI::Controls::Label> VesmarBookLabel::Labels::Make(const std::u16string& text, bool small,
                                                                         std::int32_t maxWidth) const {
    return std::make_shared<VesmarBookLabel>(text, small, maxWidth);
}

std::shared_ptr<Game::UI::Controls::HoveredLabel> VesmarBookLabel::Labels::Entry(const std::u16string& name) const {
    auto entry = std::make_shared<Game::UI::Controls::HoveredLabel>(
        name, VesmarBookLabel::get_Unicode(), IBookLabels::Hue, IBookLabels::EntryOverHue, IBookLabels::Hue,
        EntryWidth, Font(true), FontStyle::CutWithDots);
    // An entry is a HoveredLabel, so the VesmarBookLabel constructor that sets the cell does not
    // run for it.
    entry->set_Cell(Cell());
    return entry;
}
