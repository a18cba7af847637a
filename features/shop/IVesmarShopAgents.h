// IVesmarShopAgents: what the vendor window asks of the built-in assistant's buy and sell agents:
// the player's lists, the problem that stops them, the pace gate, the planners and the report.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class IVesmarShopAgents {
public:
    // One entry of an agent's list: an item kind (hue -1: any) and an amount.
    struct Entry {
        std::uint16_t Graphic = 0;
        std::int32_t Hue = -1;
        std::int32_t Amount = 0;
    };
    struct List {
        bool Enabled = false;
        std::vector<Entry> Entries;
    };
    struct Offer {
        std::uint32_t Serial = 0;
        std::uint16_t Graphic = 0;
        std::uint16_t Hue = 0;
        std::int32_t Amount = 0;
        std::uint32_t Price = 0;
    };
    struct Plan {
        std::vector<std::pair<std::uint32_t, std::int32_t>> Pieces;
        std::int64_t Units = 0;
        std::int64_t Total = 0;
    };

    virtual ~IVesmarShopAgents() = default;

    // The buy list, or the sell list.
    virtual List LoadList(bool buy) = 0;
    // Why the agents cannot run now; none when they can.
    virtual std::optional<std::u16string> AgentsProblem() = 0;
    virtual bool IsRecording() = 0;
    // The pace gate for a vendor trade: true while it asks to wait.
    virtual bool GateWait() = 0;
    // `owned[i]` is how many of entry i the backpack holds.
    virtual Plan PlanBuy(const std::vector<Entry>& entries, const std::vector<Offer>& offers,
                         const std::vector<std::int64_t>& owned, std::int64_t gold) = 0;
    virtual Plan PlanSell(const std::vector<Entry>& entries, const std::vector<Offer>& offers) = 0;
    virtual std::u16string Report(bool buy, std::int64_t units, std::int64_t total, bool portuguese) = 0;
};

// Until the assistant's agents are wired in: they are unavailable and plan nothing.
class NullVesmarShopAgents : public IVesmarShopAgents {
public:
    List LoadList(bool) override { return {}; }
    std::optional<std::u16string> AgentsProblem() override {
        return u"Assistant: vendor agents are not available.";
    }
    bool IsRecording() override { return false; }
    bool GateWait() override { return false; }
    Plan PlanBuy(const std::vector<Entry>&, const std::vector<Offer>&, const std::vector<std::int64_t>&,
                 std::int64_t) override {
        return {};
    }
    Plan PlanSell(const std::vector<Entry>&, const std::vector<Offer>&) override { return {}; }
    std::u16string Report(bool, std::int64_t, std::int64_t, bool) override { return {}; }
};
