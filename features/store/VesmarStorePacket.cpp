// VesmarStorePacket: reading the store's messages and writing its requests.
#include "features/store/VesmarStorePacket.h"

#include <cassert>

#include "base/text/StringHelper.h"
#include "features/channel/VesmarRecordText.h"
#include "features/channel/VesmarUnreadable.h"
#include "features/store/VesmarStore.h"
#include "network/NetClient.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Gives "[3, 7]" for the bytes 3 and 7, and "[]" for an empty list. std::to_string takes each byte
// as an int, so it prints as a number and not as a character.
std::string Joined(const Bytes& bytes) {
    std::string text = "[";
    for (std::size_t i = 0; i < bytes.size(); ++i)
        text += (i ? ", " : "") + std::to_string(bytes[i]);
    return text + "]";
}

// Same shape as Joined, but for records: T needs a const ToString(), whose text goes between the
// commas.
template <typename T>
std::string JoinedRecords(const std::vector<T>& list) {
    std::string text = "[";
    for (std::size_t i = 0; i < list.size(); ++i)
        text += (i ? ", " : "") + list[i].ToString();
    return text + "]";
}

// Writes high byte first whatever the host's byte order: 0x5259 goes out as 52 59. Nothing checks
// the range, so the caller must have sized `out` to hold at + 2 bytes.
void PutU16(std::span<std::uint8_t> out, std::size_t at, std::uint16_t v) {
    out[at] = std::uint8_t(v >> 8);
    out[at + 1] = std::uint8_t(v);
}

// High half first, which keeps the whole value big-endian: 0x01020304 becomes 01 02 03 04. Needs
// at + 4 bytes in `out`.
void PutU32(std::span<std::uint8_t> out, std::size_t at, std::uint32_t v) {
    PutU16(out, at, std::uint16_t(v >> 16));
    PutU16(out, at + 2, std::uint16_t(v));
}

// Reads a count byte, then that many bytes, so a list holds at most 255. On a short message `out`
// keeps what it had.
bool ReadCounted8(VesmarStorePacket::Reader& reader, Bytes& out) {
    std::uint8_t n = 0;
    std::span<const std::uint8_t> bytes;
    if (!reader.ReadByte(n) || !reader.Bytes(n, bytes))
        return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}

} // namespace

std::string VesmarStorePacket::Buyable::ToString() const {
    return VesmarRecordText("Buyable")
        .Field("Skill", std::uint64_t(Skill))
        .Field("PriceCents", std::uint64_t(PriceCents))
        .Field("Tenths", std::uint64_t(Tenths))
        .str();
}

std::string VesmarStorePacket::Purchase::ToString() const {
    return VesmarRecordText("Purchase")
        .Field("Invoice", std::uint64_t(Invoice))
        .Field("Kind", std::uint64_t(Kind))
        .Field("Status", std::uint64_t(Status))
        .Field("PriceCents", std::uint64_t(PriceCents))
        .Field("CreatedMs", CreatedMs)
        .Text("Skills", Joined(Skills))
        .str();
}

std::string VesmarStorePacket::State::ToString() const {
    return VesmarRecordText("State")
        .Field("Enabled", Enabled)
        .Field("Bought", std::uint64_t(Bought))
        .Field("Max", std::uint64_t(Max))
        .Field("SubState", std::uint64_t(SubState))
        .Field("Way", std::uint64_t(Way))
        .Field("Reais", std::uint64_t(Reais))
        .Field("PaidUntilMs", PaidUntilMs)
        .Field("ShowName", ShowName)
        .Text("Buyable", JoinedRecords(Buyable))
        .Text("BoughtSkills", Joined(BoughtSkills))
        .Text("Purchases", JoinedRecords(Purchases))
        .Field("GoldBalance", std::uint64_t(GoldBalance))
        .Field("GoldMonthLeft", std::uint64_t(GoldMonthLeft))
        .Field("PackGp", std::uint64_t(PackGp))
        .Field("PackCents", std::uint64_t(PackCents))
        .str();
}

std::string VesmarStorePacket::PixCheckout::ToString() const {
    return VesmarRecordText("PixCheckout")
        .Field("Invoice", std::uint64_t(Invoice))
        .Field("PriceCents", std::uint64_t(PriceCents))
        .Field("ExpiresMs", ExpiresMs)
        .Secret("Png", Png)
        .Secret("CopyPaste", CopyPaste)
        .str();
}

std::string VesmarStorePacket::CardCheckout::ToString() const {
    return VesmarRecordText("CardCheckout").Field("Subscription", std::uint64_t(Subscription)).Secret("Url", Url).str();
}

std::string VesmarStorePacket::StatusChanged::ToString() const {
    return VesmarRecordText("StatusChanged")
        .Field("Invoice", std::uint64_t(Invoice))
        .Field("Status", std::uint64_t(Status))
        .str();
}

std::string VesmarStorePacket::Failure::ToString() const {
    return VesmarRecordText("Failure").Text("Code", Code).str();
}

// The length is checked once, up front, so neither half can fall short and their results need no
// test. A short message fails before any of it is read. The halves are joined as unsigned 64-bit:
// high 1 and low 0 give 4294967296.
bool VesmarStorePacket::Time(Reader& reader, std::int64_t& out) {
    if (reader.Remaining() < 8)
        return false;
    std::uint32_t high = 0, low = 0;
    reader.ReadUInt32(high);
    reader.ReadUInt32(low);
    out = std::int64_t(std::uint64_t(high) << 32 | low);
    return true;
}

// A default State has Enabled false, empty lists and zero figures, so nothing from an earlier open
// store lingers once it replaces the old state.
VesmarStorePacket::State VesmarStorePacket::Closed() {
    return State{};
}

// Fields are read in wire order into a local State, which is handed over only at the end. When
// this returns false, `state` is unchanged and never half filled.
bool VesmarStorePacket::ParseState(Reader& reader, State& state) {
    std::uint8_t open = 0;
    if (!reader.ReadByte(open))
        return false;
    // A closed store is a complete message in this one byte; whatever follows is not read.
    if (open == 0) {
        state = Closed();
        return true;
    }
    State read;
    read.Enabled = true;
    std::uint8_t showName = 0;
    std::uint16_t buyables = 0;
    // The || chain stops at the first failed read, so its order is the wire order and must not be
    // rearranged. One buyable takes 7 bytes (1 skill, 4 price, 2 tenths), and the count is tested
    // against that before the resize, so a false count costs no memory.
    if (!reader.ReadByte(read.Bought) || !reader.ReadByte(read.Max) || !reader.ReadByte(read.SubState) ||
        !reader.ReadByte(read.Way) || !reader.ReadUInt32(read.Reais) || !Time(reader, read.PaidUntilMs) ||
        !reader.ReadByte(showName) || !reader.ReadUInt16(buyables) || !reader.CanHold(buyables, 7))
        return false;
    read.ShowName = showName != 0;
    read.Buyable.resize(buyables);
    for (struct Buyable& b : read.Buyable)
        if (!reader.ReadByte(b.Skill) || !reader.ReadUInt32(b.PriceCents) || !reader.ReadUInt16(b.Tenths))
            return false;
    std::uint8_t purchases = 0;
    // 19 is the smallest purchase: 4 invoice, 1 kind, 1 status, 4 price, 8 time and 1 for the
    // count of its skills. Purchases that list skills are longer, so the loop below still has to
    // test each read.
    if (!ReadCounted8(reader, read.BoughtSkills) || !reader.ReadByte(purchases) || !reader.CanHold(purchases, 19))
        return false;
    read.Purchases.resize(purchases);
    for (Purchase& p : read.Purchases)
        if (!reader.ReadUInt32(p.Invoice) || !reader.ReadByte(p.Kind) || !reader.ReadByte(p.Status) ||
            !reader.ReadUInt32(p.PriceCents) || !Time(reader, p.CreatedMs) || !ReadCounted8(reader, p.Skills))
            return false;
    // The gold block counts only whole: a shard without store gold sends none of it.
    if (reader.Remaining() >= 16) {
        // The 16 bytes tested above cover these four reads. With fewer left the four figures stay
        // 0, HasGold() is false and the state still counts as read.
        reader.ReadUInt32(read.GoldBalance);
        reader.ReadUInt32(read.GoldMonthLeft);
        reader.ReadUInt32(read.PackGp);
        reader.ReadUInt32(read.PackCents);
    }
    state = std::move(read);
    return true;
}

// The first byte picks the record and the rest is read by that record's layout. Bytes left over
// after a full record are ignored, so a longer message of a known kind still parses.
std::optional<VesmarStorePacket::Record> VesmarStorePacket::Parse(std::span<const std::uint8_t> body) {
    Reader reader(body);
    std::uint8_t kind = 0;
    if (!reader.ReadByte(kind))
        return std::nullopt;
    switch (kind) {
    case 1: {
        State state;
        if (ParseState(reader, state))
            return state;
        return std::nullopt;
    }
    case 2: {
        PixCheckout pix;
        std::uint16_t n = 0;
        std::span<const std::uint8_t> png;
        if (!reader.ReadUInt32(pix.Invoice) || !reader.ReadUInt32(pix.PriceCents) || !Time(reader, pix.ExpiresMs) ||
            !reader.ReadUInt16(n) || !reader.Bytes(n, png) || !reader.String(pix.CopyPaste))
            return std::nullopt;
        // The span does not own its bytes; the copy lets the record outlive the packet's buffer.
        pix.Png.assign(png.begin(), png.end());
        return pix;
    }
    case 3: {
        CardCheckout card;
        if (!reader.ReadUInt32(card.Subscription) || !reader.String(card.Url))
            return std::nullopt;
        return card;
    }
    case 4: {
        StatusChanged status;
        if (!reader.ReadUInt32(status.Invoice) || !reader.ReadByte(status.Status))
            return std::nullopt;
        return status;
    }
    case 5: {
        Bytes code;
        if (!ReadCounted8(reader, code))
            return std::nullopt;
        Failure failure;
        // US-ASCII: anything above it is not part of a code.
        for (std::uint8_t c : code)
            failure.Code += c < 0x80 ? char(c) : '?';
        return failure;
    }
    default:
        return std::nullopt;
    }
}

// The body is parsed in full before the store is touched, so an unreadable one only leaves a
// warning.
void VesmarStorePacket::OnPacket(VesmarStore& store, std::span<const std::uint8_t> body,
                                 const std::function<void()>& paid) {
    std::optional<Record> record = Parse(body);
    if (!record) {
        VesmarUnreadable::Warn(SubCommand);
        return;
    }
    // The last branch takes whatever the others don't, which today is Failure alone. A type added
    // to Record needs its own branch, or it falls through to r.Code.
    std::visit(
        [&](auto& r) {
            using T = std::decay_t<decltype(r)>;
            if constexpr (std::is_same_v<T, State>)
                store.SetState(std::move(r));
            else if constexpr (std::is_same_v<T, PixCheckout>)
                store.SetPix(std::move(r));
            else if constexpr (std::is_same_v<T, CardCheckout>)
                store.OnCard(r);
            else if constexpr (std::is_same_v<T, StatusChanged>) {
                // OnStatus comes first in the condition so that the store learns the status even
                // when there is no `paid` callback.
                if (store.OnStatus(r.Invoice, r.Status) && paid)
                    paid();
            } else
                store.OnError(r.Code);
        },
        *record);
}

// The 6 header bytes are 1 for BF, 2 length, 2 sub-command and 1 kind, and the length counts them
// too. Frame(6, 4) gives BF 00 0A 52 59 06 and four zeros.
std::vector<std::uint8_t> VesmarStorePacket::Frame(std::uint8_t kind, std::size_t bodyLength) {
    const std::size_t total = bodyLength + 6;
    // The length field has 16 bits. The largest frame built here is far below that: 255 skills and
    // 254 text units make a body of 766 bytes.
    assert(total <= 0xFFFF);
    Bytes frame(total);
    frame[0] = 0xBF;
    PutU16(frame, 1, std::uint16_t(total));
    PutU16(frame, 3, SubCommand);
    frame[5] = kind;
    return frame;
}

// The writer sees the body only: its index 0 is frame byte 6, so it can't disturb the header by
// counting from 0. Without a writer the body stays zero.
std::vector<std::uint8_t> VesmarStorePacket::Build(std::uint8_t kind, std::size_t bodyLength,
                                                   const std::function<void(std::span<std::uint8_t>)>& writer) {
    Bytes frame = Frame(kind, bodyLength);
    if (writer)
        writer(std::span(frame).subspan(6));
    return frame;
}

// Trimming comes before the cut, so outer white space uses up none of the limit. The count is in
// UTF-16 units, not bytes: " ab " becomes 00 02 00 61 00 62, and no text becomes 00 00.
std::vector<std::uint8_t> VesmarStorePacket::Text(const std::optional<std::u16string>& text) {
    std::u16string_view trimmed = text ? StringHelper::TrimWhiteSpace(*text) : std::u16string_view();
    trimmed = trimmed.substr(0, MaxTextUnits);
    Bytes out(2 + trimmed.size() * 2);
    PutU16(out, 0, std::uint16_t(trimmed.size()));
    for (std::size_t i = 0; i < trimmed.size(); ++i)
        PutU16(out, 2 + 2 * i, trimmed[i]);
    return out;
}

namespace {

// A frame of the kind whose body is the fixed head followed by the text.
Bytes WithText(std::uint8_t kind, const Bytes& head, const Bytes& text) {
    // The body is sized as head plus text, so the two copies fill it exactly. Build runs the
    // lambda before it returns, which makes capturing by reference sound.
    return VesmarStorePacket::Build(kind, head.size() + text.size(), [&](std::span<std::uint8_t> body) {
        std::copy(head.begin(), head.end(), body.begin());
        std::copy(text.begin(), text.end(), body.begin() + std::ptrdiff_t(head.size()));
    });
}

} // namespace

// The count must fit its one byte, so skills past the 255th are dropped. Skills 5 and 9 without an
// email give the body 02 05 09 00 00.
std::vector<std::uint8_t> VesmarStorePacket::CheckoutSkills(std::span<const std::uint8_t> skills,
                                                            const std::optional<std::u16string>& email) {
    const std::size_t n = std::min(skills.size(), MaxSkills);
    Bytes head{std::uint8_t(n)};
    head.insert(head.end(), skills.begin(), skills.begin() + std::ptrdiff_t(n));
    return WithText(2, head, Text(email));
}

// Way and amount are sent as given, with no range check here. Way 1 and amount 25 make the head 01
// 00 00 00 19.
std::vector<std::uint8_t> VesmarStorePacket::CheckoutSubscription(std::uint8_t way, std::uint32_t amount,
                                                                  const std::optional<std::u16string>& email) {
    Bytes head(5);
    head[0] = way;
    PutU32(head, 1, amount);
    return WithText(3, head, Text(email));
}

// Request kinds are numbered apart from the incoming ones: 5 is this switch going out, but a
// failure coming in.
std::vector<std::uint8_t> VesmarStorePacket::Switch(bool show) {
    return Build(5, 1, [show](std::span<std::uint8_t> body) { body[0] = show ? 1 : 0; });
}

std::vector<std::uint8_t> VesmarStorePacket::Poll(std::uint32_t invoice) {
    return Build(6, 4, [invoice](std::span<std::uint8_t> body) { PutU32(body, 0, invoice); });
}

// The clamp works on the full int before the cast to a byte: 0 or a negative count becomes 1, and
// 257 becomes 4 instead of wrapping to 1.
std::vector<std::uint8_t> VesmarStorePacket::CheckoutGold(std::int32_t packs,
                                                          const std::optional<std::u16string>& email) {
    return WithText(7, {std::uint8_t(std::clamp(packs, 1, 4))}, Text(email));
}

// Expects a finished frame, header included, as the builders above return it.
void VesmarStorePacket::Send(NetClient* client, std::span<const std::uint8_t> frame) {
    if (client)
        client->Send(frame);
}
