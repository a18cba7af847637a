// VesmarStore: the store's state changes and its texts.
#include "features/store/VesmarStore.h"

#include <cstdlib>
#include <ctime>

#include "base/text/Vesmar.h"
#include "core/Clock.h"
#include "core/Log.h"
#include "core/PlatformHelper.h"
#include "core/Utf.h"

namespace {

// Keeps the shard's latest word on its store and turns amounts, times and codes into English or
// Portuguese text. A request starts with BeginRequest, which sets a busy deadline, and a state, a
// Pix, a card address or an error clears it. Every method here that changes the store raises
// Version, and the window rebuilds when that number differs from the one it last saw. Busy and Pix
// deadlines run on the monotonic clock; wall time serves to work out how long a new Pix has left.
// The text helpers are static and read no store state.
std::u16string Pick(bool pt, std::u16string_view english, std::u16string_view portuguese) {
    return std::u16string(pt ? portuguese : english);
}

// Pads to two digits and leaves longer numbers whole: 7 gives "07" and 125 gives "125".
std::u16string Two(std::int64_t n) {
    std::string digits = std::to_string(n);
    if (digits.size() < 2)
        digits.insert(0, 2 - digits.size(), '0');
    return Utf::ToUtf16(digits);
}

std::tm Local(std::int64_t unixMs) {
    // Floor to the second so that instants before 1970 keep their own second.
    std::int64_t seconds = unixMs / 1000;
    // Integer division cuts toward zero: -1500 ms gives -1 with a remainder of -500, and the step
    // down makes it -2.
    if (unixMs % 1000 < 0)
        --seconds;
    const std::time_t t = std::time_t(seconds);
    std::tm parts{};
    if (!localtime_r(&t, &parts))
        parts = std::tm{};
    return parts;
}

} // namespace

VesmarStore::VesmarStore(TimeSource monotonic, TimeSource unix, Browser browser)
    : monotonic_(std::move(monotonic)), unix_(std::move(unix)), browser_(std::move(browser)) {}

std::int64_t VesmarStore::Now() const {
    return monotonic_ ? monotonic_() : ::Clock::MonotonicMilliseconds();
}

std::int64_t VesmarStore::UnixNow() const {
    if (unix_)
        return unix_();
    return std::chrono::duration_cast<std::chrono::milliseconds>(::Clock::WallTime().time_since_epoch()).count();
}

// PixSerial is kept, so the next Pix still gets a number the window hasn't shown. Version goes up
// and not back to 0, because the window looks for a difference.
void VesmarStore::Reset() {
    Current.reset();
    Pix.reset();
    ErrorCode.reset();
    PixStatus = 0;
    CardOpened = false;
    BusyUntil = 0;
    ++Version;
}

// A closed store drops the held Pix. CardOpened outlives the new state only while the store is
// enabled and SubState is 1. ErrorCode stays, so a failure message is still there after a state
// arrives.
void VesmarStore::SetState(VesmarStorePacket::State state) {
    if (!state.Enabled) {
        Pix.reset();
        CardOpened = false;
    } else if (state.SubState != 1) {
        CardOpened = false;
    }
    Current = std::move(state);
    BusyUntil = 0;
    ++Version;
}

std::int64_t VesmarStore::PixLife(std::int64_t expiresMs, std::int64_t nowMs) {
    const std::int64_t d = expiresMs - nowMs;
    // The expiry comes from another clock. If the time left is more than two minutes off the usual
    // 30, that clock is ignored and the full life is used: 600,000 ms left gives 1,800,000, while
    // 1,700,000 is kept as it is and 1,850,000 is cut to 1,800,000.
    if (std::llabs(d - PixLifeMs) > PixSkewMs)
        return PixLifeMs;
    return std::clamp<std::int64_t>(d, 0, PixLifeMs);
}

void VesmarStore::SetPix(VesmarStorePacket::PixCheckout pix) {
    // The deadline is put on the monotonic clock, so setting the system time later doesn't move
    // the countdown.
    PixUntil = Now() + PixLife(pix.ExpiresMs, UnixNow());
    Pix = std::move(pix);
    PixStatus = 1;
    ++PixSerial;
    ErrorCode.reset();
    BusyUntil = 0;
    ++Version;
}

bool VesmarStore::IsBrowserUrl(const std::optional<std::u16string>& text) {
    if (!text)
        return false;
    const std::string address = Utf::ToUtf8(*text);
    if (address.size() < 8)
        return false;
    std::string scheme = address.substr(0, 8);
    for (char& c : scheme)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "https://" && PlatformHelper::IsWebAddress(address);
}

void VesmarStore::OnCard(const VesmarStorePacket::CardCheckout& card) {
    BusyUntil = 0;
    ErrorCode.reset();
    if (IsBrowserUrl(card.Url)) {
        CardOpened = true;
        const std::string address = Utf::ToUtf8(card.Url);
        if (browser_)
            browser_(address);
        else
            PlatformHelper::LaunchBrowser(address);
    } else {
        Log::Warn("Vesmar: the store sent a card address the client won't open");
        // This code has its own row in ErrorRows, so the window shows a message as it would for a
        // failure sent by the shard.
        ErrorCode = "not_ready";
    }
    ++Version;
}

bool VesmarStore::OnStatus(std::uint32_t invoice, std::uint8_t status) {
    bool paid = false;
    if (Pix && Pix->Invoice == invoice) {
        // Compares with the old status before it is overwritten, so a repeated status 2 gives
        // false. A status for another invoice leaves PixStatus alone but still raises Version.
        paid = status == 2 && PixStatus != 2;
        PixStatus = status;
    }
    ++Version;
    return paid;
}

void VesmarStore::OnError(const std::optional<std::string>& code) {
    // A missing or empty code becomes "db", which has a row in ErrorRows.
    ErrorCode = code && !code->empty() ? *code : std::string("db");
    BusyUntil = 0;
    ++Version;
}

void VesmarStore::BeginRequest() {
    ErrorCode.reset();
    // If no answer comes, busy lapses by itself after 25 seconds and the buttons work again.
    BusyUntil = Now() + BusyMs;
    ++Version;
}

void VesmarStore::DismissPix() {
    Pix.reset();
    PixStatus = 0;
    ++Version;
}

// ---- Texts ----

std::u16string VesmarStore::Whole(std::int64_t n, bool pt) {
    // Negates in unsigned arithmetic, because the lowest 64-bit value has no positive counterpart
    // and a signed negation would overflow.
    const std::uint64_t magnitude = n < 0 ? 0 - std::uint64_t(n) : std::uint64_t(n);
    const std::string digits = std::to_string(magnitude);
    std::u16string text = n < 0 ? u"-" : u"";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in where the digits left are a multiple of three: 1234567 gets one with
        // 6 left and one with 3 left, giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += pt ? u'.' : u',';
        text += char16_t(digits[i]);
    }
    return text;
}

// Cents appear only when there are some: 2500 gives "R$ 25", and 123456 gives "R$ 1,234.56", or
// "R$ 1.234,56" in Portuguese.
std::u16string VesmarStore::Money(std::int64_t cents, bool pt) {
    std::u16string text = u"R$ " + Whole(cents / 100, pt);
    if (const std::int64_t rest = std::llabs(cents % 100); rest != 0) {
        text += (pt ? u',' : u'.') + Two(rest);
    }
    return text;
}

// The last digit becomes the decimal: 1005 gives "100.5".
std::u16string VesmarStore::Tenths(std::int32_t t, bool pt) {
    return Utf::ToUtf16(std::to_string(t / 10)) + (pt ? u',' : u'.') + Utf::ToUtf16(std::to_string(std::abs(t % 10)));
}

std::u16string VesmarStore::Clock(std::int64_t ms) {
    // Rounds up, so the last millisecond still reads 00:01 and 00:00 means the time is over.
    // Minutes don't roll into hours: an hour reads 60:00.
    std::int64_t s = ms > 0 ? (ms + 999) / 1000 : 0;
    return Two(s / 60) + u":" + Two(s % 60);
}

std::u16string VesmarStore::Date(std::int64_t unixMs, bool pt) {
    const std::tm t = Local(unixMs);
    const std::u16string day = Two(t.tm_mday), month = Two(t.tm_mon + 1);
    std::string year = std::to_string(t.tm_year + 1900);
    if (year.size() < 4)
        year.insert(0, 4 - year.size(), '0');
    return (pt ? day + u"/" + month : month + u"/" + day) + u"/" + Utf::ToUtf16(year);
}

std::u16string VesmarStore::Stamp(std::int64_t unixMs, bool pt) {
    const std::tm t = Local(unixMs);
    const std::u16string day = Two(t.tm_mday), month = Two(t.tm_mon + 1), minute = Two(t.tm_min);
    if (pt)
        return day + u"/" + month + u" " + Two(t.tm_hour) + u":" + minute;
    // Hours 0 and 12 both read 12 on the 12-hour clock, and 13 reads 1.
    const int hour = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
    return month + u"/" + day + u" " + Utf::ToUtf16(std::to_string(hour)) + u":" + minute +
           (t.tm_hour < 12 ? u" AM" : u" PM");
}

// SubState 2 leaves Pix alone, or neither way when the current way is 1. SubState 3 leaves Pix
// alone whatever the way, and other values allow both.
std::pair<bool, bool> VesmarStore::Ways(std::uint8_t subState, std::uint8_t way) {
    if (subState == 2)
        return way == 1 ? std::pair{false, false} : std::pair{false, true};
    if (subState == 3)
        return {false, true};
    return {true, true};
}

std::int64_t VesmarStore::GoldOf(const VesmarStorePacket::Purchase& purchase, const VesmarStorePacket::State* state) {
    const bool own = state && state->HasGold();
    const std::int64_t packGp = own ? state->PackGp : 250000;
    const std::int64_t packCents = own ? state->PackCents : 10000;
    // Divides first, so only whole packs count. With the fallback pack, 25000 cents is 2 packs and
    // gives 500,000 gp.
    return packGp * (std::int64_t(purchase.PriceCents) / packCents);
}

// An unknown status gives an empty text.
std::u16string VesmarStore::StatusText(std::uint8_t status, bool pt) {
    switch (status) {
    case 1: return Pick(pt, u"Waiting", u"Aguardando");
    case 2: return Pick(pt, u"Paid", u"Pago");
    case 3: return Pick(pt, u"Expired", u"Vencido");
    case 4: return Pick(pt, u"Failed", u"Não concluído");
    case 5: return Pick(pt, u"Refunded", u"Reembolsado");
    case 6: return Pick(pt, u"In review", u"Em análise");
    default: return {};
    }
}

namespace {

struct ErrorRow {
    std::string_view code;
    std::u16string_view english;
    std::u16string_view portuguese;
};

constexpr ErrorRow ErrorRows[] = {
    {"not_ready", u"Mercado Pago did not answer. Try again in a moment.",
     u"O Mercado Pago não respondeu. Tente de novo em instantes."},
    {"bad_skill", u"One of the skills you picked can't be bought.", u"Uma das skills escolhidas não pode ser comprada."},
    {"not_found", u"Payment not found.", u"Pagamento não encontrado."},
    {"no_skills", u"Pick at least one skill.", u"Escolha ao menos uma skill."},
    {"gold_cap", u"That would pass your account's limit of 1,000,000 gp a month.",
     u"Isso passaria do limite de 1.000.000 gp por mês da sua conta."},
    {"sub_live", u"You already support the shard. Cancel that first to start another.",
     u"Você já apoia o servidor. Cancele esse apoio antes de começar outro."},
    {"too_many", u"You already have 3 payments waiting. Pay or wait for one to expire.",
     u"Você já tem 3 pagamentos aguardando. Pague um ou espere vencer."},
    {"amount", u"That amount can't be bought. Check the packs or the support amount (R$ 25 to R$ 5,000).",
     u"Esse valor não pode ser comprado. Confira os pacotes ou o valor do apoio (R$ 25 a R$ 5.000)."},
    {"ahead", u"Your support already covers the next 60 days. Come back closer to its end.",
     u"Seu apoio já cobre os próximos 60 dias. Volte mais perto do fim."},
    {"email", u"Type a valid e-mail address for the receipt.", u"Informe um e-mail válido para o recibo."},
    {"owned", u"One of these skills was already bought for this character.",
     u"Uma dessas skills já foi comprada para este personagem."},
    {"full", u"This character has bought all 20 skills the store allows.",
     u"Este personagem já comprou as 20 skills que a loja permite."},
    {"rate", u"Wait a few seconds before trying again.", u"Espere alguns segundos antes de tentar de novo."},
    {"cap", u"That would pass the limit of 20 skills for a character.",
     u"Isso passaria do limite de 20 skills por personagem."},
    {"off", u"The store is closed.", u"A loja está fechada."},
    {"db", u"The store had a problem. Try again in a moment.", u"A loja teve um problema. Tente de novo em instantes."},
};

} // namespace

// Goes through the rows in order and compares the whole code, case included. No code, or one
// without a row, gets the general message.
std::u16string VesmarStore::ErrorText(const std::optional<std::string>& code, bool pt) {
    if (code)
        for (const ErrorRow& row : ErrorRows)
            if (row.code == *code)
                return Pick(pt, row.english, row.portuguese);
    return Pick(pt, u"That could not be done. Try again in a moment.",
                u"Não foi possível concluir. Tente de novo em instantes.");
}
