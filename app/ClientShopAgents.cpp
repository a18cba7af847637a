// ClientShopAgents: the vendor window's questions answered by the assistant's agents.
#include "app/ClientShopAgents.h"

#include "app/ClientAssistant.h"
#include "app/GameContext.h"
#include "assistant/macros/AssistantVendorAgents.h"

namespace {

// Keeps one row per entry in the entries' order, which PlanBuy's index lookup relies on. The hue
// is narrowed to 16 bits, and the row's last field starts out empty.
std::vector<AssistantVendorRow> Rows(const std::vector<IVesmarShopAgents::Entry>& entries) {
    std::vector<AssistantVendorRow> rows;
    for (const IVesmarShopAgents::Entry& entry : entries)
        rows.push_back({entry.Graphic, std::uint16_t(entry.Hue), entry.Amount, {}});
    return rows;
}

std::vector<VendorOffer> Offers(const std::vector<IVesmarShopAgents::Offer>& offers) {
    std::vector<VendorOffer> out;
    for (const IVesmarShopAgents::Offer& offer : offers)
        out.push_back({offer.Serial, offer.Graphic, offer.Hue, offer.Amount, offer.Price});
    return out;
}

// Units and Total are computed from the same picks that fill Pieces, so the three agree; no picks
// give an empty Pieces list.
IVesmarShopAgents::Plan PlanOf(const std::vector<VendorPick>& picks) {
    IVesmarShopAgents::Plan plan;
    for (const VendorPick& pick : picks)
        plan.Pieces.emplace_back(pick.Serial, pick.Amount);
    plan.Units = AssistantVendorAgents::Units(picks);
    plan.Total = AssistantVendorAgents::Total(picks);
    return plan;
}

} // namespace

// Without an assistant the result is a default List with no entries.
IVesmarShopAgents::List ClientShopAgents::LoadList(bool buy) {
    ClientAssistant* assistant = context_.Assistant();
    if (!assistant)
        return {};
    VesmarAssistant& controller = assistant->Get();
    // Loading comes before the list is picked, so a profile change since the last call is not
    // answered from the earlier lists.
    controller.LoadVendorLists();
    const AssistantVendorList& list = buy ? controller.BuyList() : controller.SellList();
    List out{list.Enabled, {}};
    for (const AssistantVendorRow& row : list.Rows)
        out.Entries.push_back({row.Graphic, row.Hue, row.Amount});
    return out;
}

// A missing assistant is itself a problem and gets its own text; otherwise the controller's answer
// passes through unchanged.
std::optional<std::u16string> ClientShopAgents::AgentsProblem() {
    ClientAssistant* assistant = context_.Assistant();
    if (!assistant)
        return u"Assistant: vendor agents are not available.";
    return assistant->Get().AgentsProblem();
}

bool ClientShopAgents::IsRecording() {
    ClientAssistant* assistant = context_.Assistant();
    return assistant && assistant->Get().Recorder().Recording;
}

// True only while the wait is above zero; a missing assistant counts as no wait.
bool ClientShopAgents::GateWait() {
    ClientAssistant* assistant = context_.Assistant();
    return assistant && assistant->Get().VendorWait() > 0;
}

IVesmarShopAgents::Plan ClientShopAgents::PlanBuy(const std::vector<Entry>& entries, const std::vector<Offer>& offers,
                                                  const std::vector<std::int64_t>& owned, std::int64_t gold) {
    // Held in a named local because the lookup below measures addresses against it; PlanSell has
    // no such lookup and passes a temporary.
    const std::vector<AssistantVendorRow> rows = Rows(entries);
    // The vendor window counts the backpack's items of each entry, in the entries' order.
    const auto have = [&](const AssistantVendorRow& row) -> std::int64_t {
        // The row's distance from the start of the vector is its entry index, so this works only
        // for a reference into rows itself, not for a copy. The third row gives 2 and reads
        // owned[2]; if owned holds just two counts, the answer is 0.
        const auto index = std::size_t(&row - rows.data());
        return index < owned.size() ? owned[index] : 0;
    };
    return PlanOf(AssistantVendorAgents::PlanBuy(rows, Offers(offers), have, gold));
}

IVesmarShopAgents::Plan ClientShopAgents::PlanSell(const std::vector<Entry>& entries, const std::vector<Offer>& offers) {
    return PlanOf(AssistantVendorAgents::PlanSell(Rows(entries), Offers(offers)));
}

std::u16string ClientShopAgents::Report(bool buy, std::int64_t units, std::int64_t total, bool portuguese) {
    return AssistantVendorAgents::Report(buy, units, total, portuguese);
}
