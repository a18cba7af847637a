// VesmarShopGold: the vendor gold figures the shard reports.
#include "features/shop/VesmarShopGold.h"

#include "features/shop/VesmarShopMath.h"

namespace {

// Big-endian; a field past the body's end reads 0.
std::uint32_t Read(std::span<const std::uint8_t> body, std::size_t& at, std::size_t width) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < width; ++i, ++at)
        value = value << 8 | (at < body.size() ? body[at] : 0);
    return value;
}

} // namespace

// The reads share one position, so their order is the wire order: bytes 0 to 3, 4, then 5 to 8. A
// body cut to six bytes still fills the top byte of the amount, so a last byte of 1 gives
// 0x01000000.
VesmarShopGold::Figures VesmarShopGold::Parse(std::span<const std::uint8_t> body) {
    std::size_t at = 0;
    Figures figures;
    figures.Serial = Read(body, at, 4);
    figures.BankPays = Read(body, at, 1) != 0;
    figures.Amount = Read(body, at, 4);
    return figures;
}

void VesmarShopGold::OnPacket(const Figures& figures, std::uint32_t now) {
    figures_ = figures;
    validUntil_ = now + Lifetime;
}

// Serial 0 is refused because the default figures carry serial 0 and would match it before a
// packet has come.
bool VesmarShopGold::TryTake(std::uint32_t serial, std::uint32_t now, bool& bankPays,
                             std::uint32_t& amount) const {
    bankPays = figures_.BankPays;
    amount = figures_.Amount;
    return serial != 0 && serial == figures_.Serial && !VesmarShopMath::Passed(now, validUntil_);
}
