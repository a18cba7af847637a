// Fuzz target: the buy and sell agents' list texts as the profile holds them, and plans over
// them. The first part is a list text; the second part's bytes are the vendor's offers (nine bytes
// each: graphic, hue, amount, price) and the player's gold.
//
// The contract: no crash, hang or leak; never more rows than the limit, no graphic 0 and no two
// rows of one graphic and hue, names clean and at most 60 long; a written list reads back the
// same; a purchase plan stays within the gold unless only free picks remain, and a sale never
// takes more than an offer holds.
#include "assistant/macros/AssistantVendorAgents.h"
#include "core/Utf.h"
#include "support/FuzzCheck.h"
#include "support/FuzzInput.h"

#include <set>
#include <utility>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Fuzz::FuzzInput input(data, size);
    const AssistantVendorList list = AssistantVendorList::Parse(Utf::ToUtf16(input.Text(0)));
    Fuzz::Require(list.Rows.size() <= AssistantVendorList::MaxRows, "never more rows than the limit");
    std::set<std::pair<std::uint16_t, std::uint16_t>> seen;
    for (const AssistantVendorRow& row : list.Rows) {
        Fuzz::Require(row.Graphic != 0, "no row of graphic 0");
        Fuzz::Require(seen.insert({row.Graphic, row.Hue}).second, "no two rows of one graphic and hue");
        Fuzz::Require(row.Amount >= 0 && row.Amount <= 65535, "amounts within 0 .. 65535");
        Fuzz::Require(row.Name.size() <= AssistantVendorList::MaxName, "names at most 60 long");
        Fuzz::Require(AssistantVendorList::CleanName(row.Name) == row.Name, "names are clean");
    }
    const AssistantVendorList again = AssistantVendorList::Parse(list.Write());
    Fuzz::Require(again.Rows == list.Rows && again.Enabled == list.Enabled, "a written list reads back the same");

    const auto& bytes = input.Part(1);
    std::vector<VendorOffer> offers;
    for (std::size_t i = 0; i + 9 <= bytes.size() && offers.size() < 512; i += 9)
        offers.push_back({std::uint32_t(i), std::uint16_t(bytes[i] << 8 | bytes[i + 1]),
                          std::uint16_t(bytes[i + 2] << 8 | bytes[i + 3]),
                          std::int32_t(std::int16_t(bytes[i + 4] << 8 | bytes[i + 5])),
                          std::uint32_t(bytes[i + 6]) << 24 | std::uint32_t(bytes[i + 7]) << 8 | bytes[i + 8]});
    const std::int64_t gold = bytes.empty() ? 0 : std::int64_t(bytes.back()) * 997 - 5000;
    const auto have = [](const AssistantVendorRow& row) { return std::int64_t(row.Graphic % 7) - 2; };
    const std::vector<VendorPick> buy = AssistantVendorAgents::PlanBuy(list.Rows, offers, have, gold);
    std::int64_t paid = 0;
    for (const VendorPick& pick : buy) {
        Fuzz::Require(pick.Amount > 0 && pick.Amount <= 65535, "a pick buys 1 .. 65535 units");
        if (pick.Price != 0)
            paid += std::int64_t(pick.Price) * pick.Amount;
    }
    Fuzz::Require(paid <= std::max<std::int64_t>(gold, 0), "a purchase stays within the gold");
    for (const VendorPick& pick : AssistantVendorAgents::PlanSell(list.Rows, offers))
        Fuzz::Require(pick.Amount > 0 && pick.Amount <= offers[pick.Serial / 9].Amount, "a sale takes what an offer holds");
    (void)AssistantVendorAgents::Report(true, AssistantVendorAgents::Units(buy), AssistantVendorAgents::Total(buy),
                                        gold % 2 == 0);
    return 0;
}
