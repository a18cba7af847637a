// VesmarPets: the pet list, its presses and texts.
#include "features/pets/VesmarPets.h"

#include <algorithm>

#include "base/text/Vesmar.h"
#include "core/Utf.h"

namespace {

} // namespace

// Keeps the pet list with a version counter, throttles button presses per pet, and composes and
// cuts the bar's texts. The version rises only when the rows really change, and the pet bar
// compares it to decide whether to rebuild. Stale presses are dropped after the new rows are in
// place, because Forget looks each serial up in the current list.
void VesmarPets::Set(std::vector<Row> rows) {
    if (rows == rows_)
        return;
    rows_ = std::move(rows);
    ++version_;
    Forget();
}

void VesmarPets::Clear() {
    // Before the early return, so presses go even when no rows are listed.
    presses_.clear();
    if (rows_.empty())
        return;
    rows_.clear();
    ++version_;
}

// The pointer leads into rows_ and must not be kept across Set or Clear.
const VesmarPets::Row* VesmarPets::Find(std::uint32_t serial) const {
    const auto found = std::find_if(rows_.begin(), rows_.end(), [serial](const Row& row) { return row.Serial == serial; });
    return found == rows_.end() ? nullptr : &*found;
}

bool VesmarPets::Press(std::uint32_t serial, std::uint8_t button, std::uint32_t now) {
    if (button < 1 || button > 6 || !Find(serial))
        return false;
    const auto key = std::make_pair(button, serial);
    const auto last = presses_.find(key);
    // Unsigned subtraction stays right when the clock wraps. A refused press does not restart the
    // wait: of presses at 0, 200 and 310, the first and third pass.
    if (last != presses_.end() && now - last->second < PressInterval)
        return false;
    presses_[key] = now;
    return true;
}

void VesmarPets::Forget() {
    std::erase_if(presses_, [this](const auto& entry) { return !Find(entry.first.second); });
}

std::u16string VesmarPets::BondLabel(std::uint8_t stage) {
    if (stage == 3)
        return Vesmar::Text(u"Bonded", u"Vinculado");
    if (stage == 4)
        return Vesmar::Text(u"Bonded, whistle", u"Vinculado, apito");
    return {};
}

std::u16string VesmarPets::PicksText(std::uint16_t picks) {
    if (picks == 1)
        return Vesmar::Text(u"1 pick to make", u"1 escolha a fazer");
    return Utf::ToUtf16(std::to_string(picks)) + Vesmar::Text(u" picks to make", u" escolhas a fazer");
}

std::u16string VesmarPets::Title(std::u16string_view name, std::uint8_t level) {
    return std::u16string(name) + u" · " + Utf::ToUtf16(std::to_string(level));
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
        // Rounded up so that mid is above low; with low 3 and high 4, rounding down would test 3
        // forever.
        const std::size_t mid = (low + high + 1) / 2;
        if (measure(cut(mid)) <= width)
            low = mid;
        else
            high = mid - 1;
    }
    if (low > 0)
        return cut(low);
    return measure(ellipsis) <= width ? std::u16string(ellipsis) : std::u16string();
}
