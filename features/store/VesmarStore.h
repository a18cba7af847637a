// VesmarStore: what the shard last said of its store (the state, the Pix being shown, the last
// failure), the client's own flags and clocks around it, and the store's money, date, status and
// error texts.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "features/store/VesmarStorePacket.h"

// Main thread. The production wiring owns one for the run; the window reads it when it builds.
class VesmarStore {
public:
    using TimeSource = std::function<std::int64_t()>;
    using Browser = std::function<void(std::string_view address)>;

    static constexpr std::int64_t BusyMs = 25000;
    static constexpr std::int64_t PixLifeMs = 1800000;
    static constexpr std::int64_t PixSkewMs = 120000;

    // `monotonic` and `unix` read milliseconds (none: the system's); `browser` opens a card page
    // (none: the system browser).
    explicit VesmarStore(TimeSource monotonic = {}, TimeSource unix = {}, Browser browser = {});

    bool get_Enabled() const { return Current && Current->Enabled; }
    // Forgets everything but the e-mail.
    void Reset();
    void SetState(VesmarStorePacket::State state);
    void SetPix(VesmarStorePacket::PixCheckout pix);
    static std::int64_t PixLife(std::int64_t expiresMs, std::int64_t nowMs);
    void OnCard(const VesmarStorePacket::CardCheckout& card);
    static bool IsBrowserUrl(const std::optional<std::u16string>& text);
    // True once, when the held Pix has just become paid.
    bool OnStatus(std::uint32_t invoice, std::uint8_t status);
    void OnError(const std::optional<std::string>& code);
    void BeginRequest();
    void DismissPix();
    bool Busy() const { return Now() < BusyUntil; }
    std::int64_t Now() const;

    // ---- Texts (pt: Portuguese) ----
    static std::u16string Whole(std::int64_t n, bool pt);
    static std::u16string Money(std::int64_t cents, bool pt);
    static std::u16string Tenths(std::int32_t t, bool pt);
    static std::u16string Clock(std::int64_t ms);
    // Local time.
    static std::u16string Date(std::int64_t unixMs, bool pt);
    static std::u16string Stamp(std::int64_t unixMs, bool pt);
    static bool ValidAmount(std::int64_t n) { return n >= 25 && n <= 5000; }
    // (card allowed, Pix allowed) to start or renew support.
    static std::pair<bool, bool> Ways(std::uint8_t subState, std::uint8_t way);
    static std::int64_t GoldOf(const VesmarStorePacket::Purchase& purchase, const VesmarStorePacket::State* state);
    static std::u16string StatusText(std::uint8_t status, bool pt);
    static std::u16string ErrorText(const std::optional<std::string>& code, bool pt);

    std::optional<VesmarStorePacket::State> Current;
    std::optional<VesmarStorePacket::PixCheckout> Pix;
    std::optional<std::string> ErrorCode;
    // The receipt e-mail for the run: never saved, kept by Reset.
    std::u16string Email;
    std::int64_t BusyUntil = 0;
    std::int32_t Version = 0;
    std::uint8_t PixStatus = 0;
    std::int64_t PixUntil = 0;
    bool CardOpened = false;
    // Moves with every new Pix: the window takes over for each one, even an equal record.
    std::int32_t PixSerial = 0;

private:
    std::int64_t UnixNow() const;

    TimeSource monotonic_;
    TimeSource unix_;
    Browser browser_;
};
