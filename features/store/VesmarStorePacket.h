// VesmarStorePacket: sub-command 0x5259 of the extension channel: the store's state, its Pix and
// card checkouts, payment status and failures as the shard sends them, and the store requests.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "features/channel/VesmarMessagesPacket.h"

class NetClient;
class VesmarStore;

// Numbers big-endian; a time is an int64 of Unix milliseconds sent as two u32 halves, high first.
class VesmarStorePacket {
public:
    static constexpr std::uint16_t SubCommand = 0x5259;
    // The text writer keeps at most this many UTF-16 units.
    static constexpr std::size_t MaxTextUnits = 254;
    static constexpr std::size_t MaxSkills = 255;

    struct Buyable {
        std::uint8_t Skill = 0;
        std::uint32_t PriceCents = 0;
        std::uint16_t Tenths = 0;
        friend bool operator==(const Buyable&, const Buyable&) = default;
        std::string ToString() const;
    };
    using BuyableList = std::vector<Buyable>;
    struct Purchase {
        std::uint32_t Invoice = 0;
        std::uint8_t Kind = 0;
        std::uint8_t Status = 0;
        std::uint32_t PriceCents = 0;
        std::int64_t CreatedMs = 0;
        std::vector<std::uint8_t> Skills;
        friend bool operator==(const Purchase&, const Purchase&) = default;
        std::string ToString() const;
    };
    struct State {
        bool Enabled = false;
        std::uint8_t Bought = 0;
        std::uint8_t Max = 0;
        std::uint8_t SubState = 0;
        std::uint8_t Way = 0;
        std::uint32_t Reais = 0;
        std::int64_t PaidUntilMs = 0;
        bool ShowName = false;
        BuyableList Buyable;
        std::vector<std::uint8_t> BoughtSkills;
        std::vector<Purchase> Purchases;
        std::uint32_t GoldBalance = 0;
        std::uint32_t GoldMonthLeft = 0;
        std::uint32_t PackGp = 0;
        std::uint32_t PackCents = 0;
        bool HasGold() const { return PackGp != 0 && PackCents != 0; }
        friend bool operator==(const State&, const State&) = default;
        std::string ToString() const;
    };
    struct PixCheckout {
        std::uint32_t Invoice = 0;
        std::uint32_t PriceCents = 0;
        std::int64_t ExpiresMs = 0;
        std::vector<std::uint8_t> Png;
        std::u16string CopyPaste;
        friend bool operator==(const PixCheckout&, const PixCheckout&) = default;
        // The payment code prints as its length only.
        std::string ToString() const;
    };
    struct CardCheckout {
        std::uint32_t Subscription = 0;
        std::u16string Url;
        friend bool operator==(const CardCheckout&, const CardCheckout&) = default;
        // The page's address prints as its length only.
        std::string ToString() const;
    };
    struct StatusChanged {
        std::uint32_t Invoice = 0;
        std::uint8_t Status = 0;
        friend bool operator==(const StatusChanged&, const StatusChanged&) = default;
        std::string ToString() const;
    };
    struct Failure {
        std::string Code;
        friend bool operator==(const Failure&, const Failure&) = default;
        std::string ToString() const;
    };
    using Record = std::variant<State, PixCheckout, CardCheckout, StatusChanged, Failure>;
    using Reader = VesmarMessagesPacket::Reader;

    // Kinds 1..5 from the kind byte on; none when empty, of another kind or short.
    static std::optional<Record> Parse(std::span<const std::uint8_t> body);
    static bool ParseState(Reader& reader, State& state);
    static bool Time(Reader& reader, std::int64_t& out);
    static State Closed();

    // Applies a body to the store; `paid` runs when a held Pix has just been paid.
    static void OnPacket(VesmarStore& store, std::span<const std::uint8_t> body,
                         const std::function<void()>& paid);

    // BF, the length, 52 59 and the kind; the body's bytes are left 0 for the caller.
    static std::vector<std::uint8_t> Frame(std::uint8_t kind, std::size_t bodyLength);
    static std::vector<std::uint8_t> Build(std::uint8_t kind, std::size_t bodyLength,
                                           const std::function<void(std::span<std::uint8_t>)>& writer);
    // Trimmed, cut to MaxTextUnits, then a u16 count and the units big-endian; none is empty.
    static std::vector<std::uint8_t> Text(const std::optional<std::u16string>& text);
    static std::vector<std::uint8_t> CheckoutSkills(std::span<const std::uint8_t> skills,
                                                    const std::optional<std::u16string>& email);
    static std::vector<std::uint8_t> CheckoutSubscription(std::uint8_t way, std::uint32_t amount,
                                                          const std::optional<std::u16string>& email);
    static std::vector<std::uint8_t> Switch(bool show);
    static std::vector<std::uint8_t> Poll(std::uint32_t invoice);
    static std::vector<std::uint8_t> CheckoutGold(std::int32_t packs, const std::optional<std::u16string>& email);
    // Nothing without a client.
    static void Send(NetClient* client, std::span<const std::uint8_t> frame);
};
