// VesmarShopStyle: the product's text style.
#include "features/widgets/VesmarShopStyle.h"

#include "base/text/Vesmar.h"
#include "core/Unicode.h"
#include "render/RenderedText.h"
#include "ui/controls/Label.h"

// Gives the widgets one shared font for measuring text, making labels and shortening. Fit is the
// way in for shortening: it measures the whole text first and only then lets LongestCut search
// over the results of Cut.
bool VesmarShopStyle::get_Portuguese() {
    return Vesmar::IsPortuguese();
}

std::int32_t VesmarShopStyle::Width(std::u16string_view text) {
    return RenderedText::UnicodeWidth(Font, text);
}

std::shared_ptr<Game::UI::Controls::Label> VesmarShopStyle::Text(std::u16string_view text, std::uint16_t hue,
                                                                 bool dim) {
    auto label = std::make_shared<Game::UI::Controls::Label>(std::u16string(text), true, hue, 0, Font,
                                                             FontStyle::Outline);
    if (dim)
        label->set_Cell(DimCell);
    return label;
}

// A count past the end keeps the whole text. "Iron sword" cut at 4 or at 5 gives "Iron..." both
// times.
std::u16string VesmarShopStyle::Cut(std::u16string_view text, std::size_t count) {
    std::u16string_view kept = text.substr(0, count);
    while (!kept.empty() && Unicode::IsWhiteSpace(kept.back()))
        kept.remove_suffix(1);
    return std::u16string(kept) + u"...";
}

std::size_t VesmarShopStyle::LongestCut(std::u16string_view text,
                                        const std::function<bool(const std::u16string& cut)>& fits) {
    std::size_t low = 0, high = text.size();
    while (low < high) {
        // Rounding up is what ends the loop: with low 0 and high 1, rounding down would try 0 for
        // ever. For 10 units of which 4 fit, it tries 5, 2, 3, 4.
        const std::size_t mid = (low + high + 1) / 2;
        if (fits(Cut(text, mid)))
            low = mid;
        else
            high = mid - 1;
    }
    return low;
}

std::u16string VesmarShopStyle::Fit(std::u16string_view text, std::int32_t maxWidth) {
    if (text.empty() || maxWidth <= 0)
        return {};
    if (Width(text) <= maxWidth)
        return std::u16string(text);
    const std::size_t count =
        LongestCut(text, [maxWidth](const std::u16string& cut) { return Width(cut) <= maxWidth; });
    // Count 0 was never tested by the search, so it means that nothing fits, and no bare "..." is
    // returned.
    return count > 0 ? Cut(text, count) : std::u16string();
}
