// IBookLabels: the spellbook's texts, whose font follows the interface culture; the product's book
// label fills it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Game::UI::Controls {
class Label;
class HoveredLabel;
} // namespace Game::UI::Controls

class IBookLabels {
public:
    static constexpr std::uint16_t Hue = 648;
    static constexpr std::uint16_t EntryOverHue = 51;

    virtual ~IBookLabels() = default;
    // The culture's book font is a Unicode one.
    virtual bool get_Unicode() const = 0;
    // A book label (a small one for reagent lists); maximum width 0 does not wrap.
    virtual std::shared_ptr<Game::UI::Controls::Label> Make(const std::u16string& text, bool small,
                                                            std::int32_t maxWidth) const = 0;
    // An index entry: the spell name in the small book font, cropped at 130 pixels.
    virtual std::shared_ptr<Game::UI::Controls::HoveredLabel> Entry(const std::u16string& name) const = 0;
};
