// The store scenes' sample state and the sample Pix picture.
#include <gtest/gtest.h>

#include "platform/PngCodec.h"
#include "snapshot/VesmarSnapshot.h"

namespace {

// A fixed clock in milliseconds, so that dates worked out from it can be compared exactly.
constexpr std::int64_t Now = 1'800'000'000'000;
// 24 * 60 * 60 * 1000 milliseconds.
constexpr std::int64_t Day = 86'400'000;

// The result points into the state's own list, so the state must outlive it and stay unchanged.
// Null means that the skill is not on offer.
const VesmarStorePacket::Buyable* Offer(const VesmarStorePacket::State& state, std::uint8_t skill) {
    for (const auto& offer : state.Buyable)
        if (offer.Skill == skill)
            return &offer;
    return nullptr;
}

TEST(SnapshotStoreState, TheBoughtSkillsAreEveryFifthFromThreeAndTheRestAreOffers) {
    // The arguments are, in order: skills bought, subscription state, way, reais, show name, with
    // purchases, gold left this month, and the clock.
    const auto none = VesmarSnapshot::StoreState(0, 0, 0, 0, true, false, 750000, Now);
    EXPECT_TRUE(none.BoughtSkills.empty());
    // 51 offers fit the ids 0 to 51 with 50 left out, which the next two checks probe at the upper
    // end.
    EXPECT_EQ(none.Buyable.size(), 51u);
    EXPECT_EQ(Offer(none, 50), nullptr);
    EXPECT_NE(Offer(none, 51), nullptr);
    EXPECT_TRUE(none.Purchases.empty());

    const auto eight = VesmarSnapshot::StoreState(8, 0, 0, 0, true, true, 750000, Now);
    // The eighth is 3 + 5 * 7 = 38. The next in the series, 43, would be a ninth and so stays on
    // offer; the offers drop from 51 to 51 - 8 = 43.
    EXPECT_EQ(eight.BoughtSkills, (std::vector<std::uint8_t>{3, 8, 13, 18, 23, 28, 33, 38}));
    EXPECT_EQ(eight.Buyable.size(), 43u);
    EXPECT_EQ(Offer(eight, 8), nullptr);
    EXPECT_NE(Offer(eight, 43), nullptr) << "only eight are taken";

    struct Case {
        std::uint8_t skill;
        std::uint32_t price;
        std::uint16_t tenths;
    };
    // The tenths that are not zero fit 20 + 13 * skill: 33 for skill 1, 176 for 12 and 683 for 51.
    // The multiples of 7 here (0, 7 and 14) have none.
    for (const Case& c : {Case{14, 2500, 0}, Case{7, 5000, 0}, Case{12, 5000, 176}, Case{1, 2500, 33},
                          Case{0, 5000, 0}, Case{51, 2500, 683}}) {
        const auto* offer = Offer(eight, c.skill);
        // An assertion that ends the test, because the pointer is dereferenced next.
        ASSERT_NE(offer, nullptr) << int(c.skill);
        EXPECT_EQ(offer->PriceCents, c.price) << int(c.skill);
        EXPECT_EQ(offer->Tenths, c.tenths) << int(c.skill);
    }
}

TEST(SnapshotStoreState, ThePurchasesAgeFromTheClockAndThePaidDateFollowsTheSubState) {
    const auto state = VesmarSnapshot::StoreState(2, 2, 1, 50, false, true, 123, Now);
    // The size is asserted first, since front(), back() and [1] are undefined on a list that is
    // too short.
    ASSERT_EQ(state.Purchases.size(), 9u);
    // Newest first: the nine invoices run from 15 at the front, one day old, down to 7 at the
    // back, 71 days old.
    EXPECT_EQ(state.Purchases.front().Invoice, 15u);
    EXPECT_EQ(state.Purchases.front().CreatedMs, Now - Day);
    EXPECT_EQ(state.Purchases[1].Skills, (std::vector<std::uint8_t>{25, 45, 7, 8, 11}));
    EXPECT_EQ(state.Purchases.back().Invoice, 7u);
    EXPECT_EQ(state.Purchases.back().Status, 1);
    EXPECT_EQ(state.Purchases.back().CreatedMs, Now - 71 * Day);

    EXPECT_TRUE(state.Enabled);
    // Bought, way, reais, the name flag and the month's gold must return as passed in. The
    // maximum, the balance and the pack are sample values that none of the arguments supplies.
    EXPECT_EQ(state.Bought, 2);
    EXPECT_EQ(state.Max, 20);
    EXPECT_EQ(state.Way, 1);
    EXPECT_EQ(state.Reais, 50u);
    EXPECT_FALSE(state.ShowName);
    EXPECT_EQ(state.GoldBalance, 1250000u);
    EXPECT_EQ(state.GoldMonthLeft, 123u);
    EXPECT_EQ(state.PackGp, 250000u);
    EXPECT_EQ(state.PackCents, 10000u);

    // States 2 and 3 are paid until a day still to come and state 4 until one already past. The
    // other states carry 0, which stands for no date, and not a time near the clock.
    const std::pair<std::int32_t, std::int64_t> paid[] = {
        {0, 0}, {1, 0}, {2, Now + 21 * Day}, {3, Now + 9 * Day}, {4, Now - 4 * Day}, {5, 0}};
    for (const auto& [sub, until] : paid)
        EXPECT_EQ(VesmarSnapshot::StoreState(0, sub, 0, 0, true, false, 0, Now).PaidUntilMs, until) << sub;
}

TEST(SnapshotStoreScene, EveryKeyOfTheTableOpensItsTabWithItsState) {
    // The fields from bought to goldMonthLeft are StoreState's arguments in its own order, so a
    // row can be handed straight to it.
    struct Case {
        const char* key;
        std::int32_t tab;
        std::int32_t bought, subState, way, reais;
        bool showName, withPurchases;
        std::int32_t goldMonthLeft;
    };
    // The last row pins the fallback: an unknown key gives tab 0 and the same state as "skills".
    // The pix rows have nothing bought and yet keep their purchases.
    static const Case cases[] = {
        {"skills", 0, 2, 0, 0, 0, true, true, 750000},
        {"skills-limite", 0, 8, 0, 0, 0, true, true, 750000},
        {"skills-erro", 0, 2, 0, 0, 0, true, true, 750000},
        {"gold", 1, 2, 0, 0, 0, true, true, 750000},
        {"gold-limite", 1, 2, 0, 0, 0, true, true, 0},
        {"patrono", 2, 2, 0, 0, 0, true, true, 750000},
        {"patrono-invalido", 2, 2, 0, 0, 0, true, true, 750000},
        {"patrono-cartao", 2, 2, 2, 1, 50, true, true, 750000},
        {"patrono-pix", 2, 2, 2, 2, 25, true, true, 750000},
        {"patrono-cancelado", 2, 2, 3, 2, 25, false, true, 750000},
        {"patrono-aguardando", 2, 2, 1, 1, 100, true, true, 750000},
        {"confirma", 2, 2, 0, 0, 0, true, true, 750000},
        {"cancelar", 2, 2, 2, 1, 50, true, true, 750000},
        {"compras", 3, 2, 0, 0, 0, true, true, 750000},
        {"compras-vazio", 3, 0, 0, 0, 0, true, false, 750000},
        {"pix", 0, 0, 0, 0, 0, true, true, 750000},
        {"pix-pago", 0, 0, 0, 0, 0, true, true, 750000},
        {"pix-venceu", 0, 0, 0, 0, 0, true, true, 750000},
        {"no-such-key", 0, 2, 0, 0, 0, true, true, 750000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VesmarSnapshot::StoreTab(c.key), c.tab) << c.key;
        // Both sides take the same Now; with two readings of a real clock the purchase dates would
        // differ.
        EXPECT_EQ(VesmarSnapshot::StoreSceneState(c.key, Now),
                  VesmarSnapshot::StoreState(c.bought, c.subState, c.way, c.reais, c.showName, c.withPurchases,
                                             c.goldMonthLeft, Now))
            << c.key;
    }
    // This key stands outside the table because its state is the packet's Closed() and not one
    // that StoreState builds. Its tab is still 0.
    EXPECT_EQ(VesmarSnapshot::StoreTab("fechada"), 0);
    EXPECT_EQ(VesmarSnapshot::StoreSceneState("fechada", Now), VesmarStorePacket::Closed());
}

TEST(SnapshotStoreQr, TheSamePictureEveryRunWithItsThreeFinderSquares) {
    const std::vector<std::uint8_t> png = VesmarSnapshot::StoreQr();
    // The encoded bytes are compared, so the encoder's output must repeat as well as the picture.
    EXPECT_EQ(png, VesmarSnapshot::StoreQr());
    const Platform::PngImage image = Platform::PngCodec::Decode(png);
    // 29 modules of 8 pixels make 232. The size is asserted because the lookup below uses 232 as
    // its row length and would otherwise read wrong or missing pixels.
    ASSERT_EQ(image.width, 232);
    ASSERT_EQ(image.height, 232);
    // Reads the pixel at offset 4, 4 inside a module, away from its edges. Module (22, 0) is pixel
    // (180, 4), index 4 * 232 + 180 = 1108.
    const auto module = [&](int mx, int my) {
        return image.pixels[std::size_t(my * 8 + 4) * 232 + mx * 8 + 4];
    };
    constexpr std::uint32_t Dark = 0xFF000000;
    constexpr std::uint32_t Light = 0xFFFFFFFF;
    // A finder is 7 modules wide, so the far ones start at 29 - 7 = 22. The corner at the lower
    // right has none.
    for (const auto& [left, top] : {std::pair{0, 0}, std::pair{22, 0}, std::pair{0, 22}}) {
        EXPECT_EQ(module(left, top), Dark);         // outer ring
        EXPECT_EQ(module(left + 6, top + 6), Dark); // outer ring, far corner
        EXPECT_EQ(module(left + 1, top + 1), Light);
        EXPECT_EQ(module(left + 3, top + 3), Dark); // centre
        EXPECT_EQ(module(left + 1, top + 3), Light);
    }
    // The separators on the inner sides.
    EXPECT_EQ(module(7, 3), Light);
    // Module 7 is the first beyond a finder that starts at 0, and module 21 the last before one
    // that starts at 22.
    EXPECT_EQ(module(3, 7), Light);
    EXPECT_EQ(module(21, 3), Light);
    EXPECT_EQ(module(3, 21), Light);
    // Every pixel is opaque black or white, and the data area holds both.
    bool dark = false, light = false;
    for (std::uint32_t pixel : image.pixels) {
        // Ends the test at the first bad pixel instead of reporting up to 53,824 of them.
        ASSERT_TRUE(pixel == Dark || pixel == Light);
        if (pixel == Dark)
            dark = true;
        else
            light = true;
    }
    EXPECT_TRUE(dark && light);
    // Modules 9 to 28 both ways are a square of 400 that clears the three finders and their
    // separators. The bounds ask for more than a quarter and less than three quarters dark, so a
    // nearly plain fill fails.
    int darkData = 0;
    for (int y = 9; y < 29; ++y)
        for (int x = 9; x < 29; ++x)
            darkData += module(x, y) == Dark;
    EXPECT_GT(darkData, 100);
    EXPECT_LT(darkData, 300);
}

} // namespace
