// VesmarPets: the pet bar's entries and the name cut.
#include "features/pets/VesmarPets.h"

#include <algorithm>

const VesmarPets::Entry* VesmarPets::Find(std::uint32_t serial) const {
    const auto found = std::find_if(Entries.begin(), Entries.end(),
                                    [serial](const Entry& entry) { return entry.Serial == serial; });
    return found == Entries.end() ? nullptr : &*found;
}

std::u16string VesmarPets::Fit(std::u16string_view text, std::int32_t width, const Measure& measure,
                               std::u16string_view ellipsis) {
    if (!measure || measure(text) <= width)
        return std::u16string(text);
    const auto cut = [&](std::size_t count) {
        std::u16string_view kept = text.substr(0, count);
        while (!kept.empty() && (kept.back() == u' ' || kept.back() == u'\t'))
            kept.remove_suffix(1);
        return std::u16string(kept) + std::u16string(ellipsis);
    };
    // The widths grow with the length, so the longest start that fits is found by halving.
    std::size_t low = 0, high = text.size();
    while (low < high) {
        const std::size_t mid = (low + high + 1) / 2;
        if (measure(cut(mid)) <= width)
            low = mid;
        else
            high = mid - 1;
    }
    return cut(low);
}
