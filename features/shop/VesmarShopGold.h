// VesmarShopGold: the gold figures the shard reports for the player at one vendor (0xBF 0x5246),
// kept for five seconds.
#pragma once

#include <cstdint>
#include <span>

class VesmarShopGold {
public:
    static constexpr std::uint16_t SubCommand = 0x5246;
    static constexpr std::uint32_t Lifetime = 5000;

    struct Figures {
        std::uint32_t Serial = 0;
        bool BankPays = false;
        std::uint32_t Amount = 0;
    };

    // The body after the sub-command: vendor u32, bank pays byte, amount u32; missing fields read 0.
    static Figures Parse(std::span<const std::uint8_t> body);

    // Stores the figures until now + 5000 ms.
    void OnPacket(const Figures& figures, std::uint32_t now);
    // Always hands out the stored bank flag and amount; true only while they are fresh and belong to
    // the vendor. Taking leaves them stored.
    bool TryTake(std::uint32_t serial, std::uint32_t now, bool& bankPays, std::uint32_t& amount) const;

private:
    Figures figures_;
    std::uint32_t validUntil_ = 0;
};
