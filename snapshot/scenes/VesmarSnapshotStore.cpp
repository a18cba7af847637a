// The store scenes' sample data: a store state with offers and purchases, and a picture with the
// look of a payment code for the Pix step. Neither is ever sent anywhere.
#include <array>
#include <random>

#include "platform/PngCodec.h"
#include "snapshot/VesmarSnapshot.h"

namespace {

// Makes the store's sample data from plain arguments, without touching a window or the world. One
// half composes a store state: the skills are split between bought and buyable, then purchases,
// the subscription's end and the balances are filled in. The other half draws a code-like picture
// from a fixed seed and returns it as PNG bytes. Times are offsets from the caller's clock, so the
// samples keep their age whenever they are built.
constexpr std::int64_t DayMs = 24LL * 60 * 60 * 1000;

// The age is kept in days and becomes a time only in StoreState, which subtracts it from nowMs.
struct SamplePurchase {
    std::uint32_t invoice;
    std::uint8_t kind;
    std::uint8_t status;
    std::uint32_t priceCents;
    std::int64_t ageDays;
    std::vector<std::uint8_t> skills;
};

// Built at the first call and shared afterwards; the rows run from the newest purchase to the
// oldest.
const std::array<SamplePurchase, 9>& SamplePurchases() {
    static const std::array<SamplePurchase, 9> purchases{{
        {15, 4, 2, 20000, 1, {}},
        {14, 1, 2, 12500, 2, {25, 45, 7, 8, 11}},
        {13, 2, 2, 5000, 9, {}},
        {12, 1, 3, 2500, 15, {1}},
        {11, 3, 2, 5000, 40, {}},
        {10, 1, 5, 5000, 41, {37}},
        {9, 2, 4, 2500, 50, {}},
        {8, 1, 6, 7500, 70, {25, 26, 27}},
        {7, 1, 1, 2500, 71, {17}},
    }};
    return purchases;
}

bool Premium(std::uint8_t skill) {
    for (std::uint8_t premium : VesmarSnapshot::PremiumSkills)
        if (premium == skill)
            return true;
    return false;
}

} // namespace

VesmarStorePacket::State VesmarSnapshot::StoreState(std::int32_t bought, std::int32_t subState,
                                                    std::int32_t way, std::int32_t reais, bool showName,
                                                    bool withPurchases, std::int32_t goldMonthLeft,
                                                    std::int64_t nowMs) {
    VesmarStorePacket::State state;
    for (std::uint8_t skill = 0; skill <= 51; ++skill) {
        if (skill == 50)
            continue;
        // Ids that leave 3 when divided by 5 go to the bought list until it is full: with bought =
        // 2 these are 3 and 8, and 13 is buyable again. Only ten ids fit (3 to 48), so a larger
        // count would not be matched by the list.
        if (std::int32_t(state.BoughtSkills.size()) < bought && skill % 5 == 3) {
            state.BoughtSkills.push_back(skill);
            continue;
        }
        // Multiples of 7 get 0 in the last field; skill 10 gets 13 * 10 + 20 = 150.
        state.Buyable.push_back(
            {skill, Premium(skill) ? 5000u : 2500u, std::uint16_t(skill % 7 == 0 ? 0 : 13 * skill + 20)});
    }
    if (withPurchases)
        for (const SamplePurchase& sample : SamplePurchases())
            state.Purchases.push_back({sample.invoice, sample.kind, sample.status, sample.priceCents,
                                       nowMs - sample.ageDays * DayMs, sample.skills});
    // State 4 ends in the past, 2 and 3 end in the future, and the rest, 1 included, have no end
    // time.
    switch (subState) {
    case 2:
        state.PaidUntilMs = nowMs + 21 * DayMs;
        break;
    case 3:
        state.PaidUntilMs = nowMs + 9 * DayMs;
        break;
    case 4:
        state.PaidUntilMs = nowMs - 4 * DayMs;
        break;
    default:
        state.PaidUntilMs = 0;
        break;
    }
    state.Enabled = true;
    state.Bought = std::uint8_t(bought);
    state.Max = 20;
    state.SubState = std::uint8_t(subState);
    state.Way = std::uint8_t(way);
    state.Reais = std::uint32_t(reais);
    state.ShowName = showName;
    state.GoldBalance = 1250000;
    state.GoldMonthLeft = std::uint32_t(goldMonthLeft);
    state.PackGp = 250000;
    state.PackCents = 10000;
    return state;
}

std::vector<std::uint8_t> VesmarSnapshot::StoreQr() {
    constexpr std::int32_t Modules = 29;
    constexpr std::int32_t ModulePixels = 8;
    constexpr std::int32_t Side = Modules * ModulePixels;
    constexpr std::uint32_t Dark = 0xFF000000;
    constexpr std::uint32_t Light = 0xFFFFFFFF;

    // Our own mapping of the generator's bits, so every standard library gives the same picture.
    std::mt19937 random(11);
    std::array<std::array<bool, Modules>, Modules> dark{};
    for (auto& row : dark)
        for (bool& module : row)
            module = (random() >> 31) != 0;

    // A finder square with its light separator on the inner sides; (left, top) is its corner.
    const auto finder = [&](std::int32_t left, std::int32_t top) {
        // The loop runs one module past the 7 by 7 square on each side, which clears the light
        // border; what falls off the grid is skipped. Inside, the outer ring and the 3 by 3 centre
        // are dark and the ring between them is light.
        for (std::int32_t y = -1; y <= 7; ++y)
            for (std::int32_t x = -1; x <= 7; ++x) {
                const std::int32_t mx = left + x;
                const std::int32_t my = top + y;
                if (mx < 0 || my < 0 || mx >= Modules || my >= Modules)
                    continue;
                const bool inside = x >= 0 && x <= 6 && y >= 0 && y <= 6;
                const bool ring = x == 0 || x == 6 || y == 0 || y == 6;
                const bool centre = x >= 2 && x <= 4 && y >= 2 && y <= 4;
                dark[my][mx] = inside && (ring || centre);
            }
    };
    // The squares go in after the random fill because they overwrite it.
    finder(0, 0);
    finder(Modules - 7, 0);
    finder(0, Modules - 7);

    std::vector<std::uint32_t> pixels(std::size_t(Side) * Side);
    // Each module covers 8 by 8 pixels, so the side is 29 * 8 = 232. Pixel x = 17, y = 9 reads
    // column 2 of row 1, a light module of the first finder square.
    for (std::int32_t y = 0; y < Side; ++y)
        for (std::int32_t x = 0; x < Side; ++x)
            pixels[std::size_t(y) * Side + x] = dark[y / ModulePixels][x / ModulePixels] ? Dark : Light;
    return Platform::PngCodec::Encode(Side, Side, pixels);
}
