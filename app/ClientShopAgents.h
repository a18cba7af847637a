// ClientShopAgents: the vendor window's buy and sell agents over the context's built-in
// assistant: its lists from the profile, its refusals, the recording and the gate's vendor wait,
// and the agents' plans and report.
#pragma once

#include "features/shop/IVesmarShopAgents.h"

class GameContext;

class ClientShopAgents : public IVesmarShopAgents {
public:
    explicit ClientShopAgents(GameContext& context) : context_(context) {}

    List LoadList(bool buy) override;
    std::optional<std::u16string> AgentsProblem() override;
    bool IsRecording() override;
    bool GateWait() override;
    Plan PlanBuy(const std::vector<Entry>& entries, const std::vector<Offer>& offers,
                 const std::vector<std::int64_t>& owned, std::int64_t gold) override;
    Plan PlanSell(const std::vector<Entry>& entries, const std::vector<Offer>& offers) override;
    std::u16string Report(bool buy, std::int64_t units, std::int64_t total, bool portuguese) override;

private:
    GameContext& context_;
};
