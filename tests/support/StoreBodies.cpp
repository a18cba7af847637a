// Store bodies as the shard writes them.
#include "support/StoreBodies.h"

#include "platform/PngCodec.h"

namespace TestSupport {

namespace {

// Builds the bytes of store answers by appending fields in order to a growing vector, each
// multi-byte number high byte first. U16 is the base of U32, Time and AddText, so byte order is
// settled in one place. A body's first byte tells its sort: 1 state or closed, 2 Pix, 3 card, 4
// status, 5 failure. Packet then puts the header in front, and the PNG makers supply picture bytes
// that PixBody can carry.
void U16(StoreBodies::Bytes& out, std::uint16_t v) {
    out.push_back(std::uint8_t(v >> 8));
    out.push_back(std::uint8_t(v));
}

void U32(StoreBodies::Bytes& out, std::uint32_t v) {
    U16(out, std::uint16_t(v >> 16));
    U16(out, std::uint16_t(v));
}

// The value is made unsigned before the shift, so a negative time keeps its two's complement bits.
void Time(StoreBodies::Bytes& out, std::int64_t ms) {
    U32(out, std::uint32_t(std::uint64_t(ms) >> 32));
    U32(out, std::uint32_t(std::uint64_t(ms)));
}

} // namespace

StoreBodies::State StoreBodies::SampleState() {
    State state;
    state.bought = 2;
    state.max = 20;
    state.buyable = {{1, 2500, 875}, {0, 4000, 500}, {2, 1250, 950}};
    state.purchases = {{0x101, 1, 2, 4000, 1767225600000, {0, 1}}};
    state.gold = {1200, 600000, 250000, 10000};
    return state;
}

// The count is in UTF-16 units, not bytes, and no terminator follows: u"AB" gives 00 02 00 41 00
// 42.
void StoreBodies::AddText(Bytes& out, const std::u16string& text) {
    U16(out, std::uint16_t(text.size()));
    for (char16_t c : text)
        U16(out, std::uint16_t(c));
}

StoreBodies::Bytes StoreBodies::StateBody(const State& state) {
    // The second byte is 1 for an open store; ClosedBody writes 0 there and ends.
    Bytes out{1, 1, state.bought, state.max, state.subState, state.way};
    U32(out, state.reais);
    Time(out, state.paidUntilMs);
    out.push_back(state.showName ? 1 : 0);
    U16(out, std::uint16_t(state.buyable.size()));
    for (const Buyable& b : state.buyable) {
        out.push_back(b.skill);
        U32(out, b.priceCents);
        U16(out, b.tenths);
    }
    out.push_back(std::uint8_t(state.boughtSkills.size()));
    out.insert(out.end(), state.boughtSkills.begin(), state.boughtSkills.end());
    out.push_back(std::uint8_t(state.purchases.size()));
    for (const Purchase& p : state.purchases) {
        U32(out, p.invoice);
        out.push_back(p.kind);
        out.push_back(p.status);
        U32(out, p.priceCents);
        Time(out, p.createdMs);
        out.push_back(std::uint8_t(p.skills.size()));
        out.insert(out.end(), p.skills.begin(), p.skills.end());
    }
    // Built apart so that it can be cut at any byte: with goldBytes 6 the body ends after the
    // balance and the upper half of monthLeft. Values above 16 count as 16.
    Bytes gold;
    U32(gold, state.gold.balance);
    U32(gold, state.gold.monthLeft);
    U32(gold, state.gold.packGp);
    U32(gold, state.gold.packCents);
    out.insert(out.end(), gold.begin(), gold.begin() + std::ptrdiff_t(std::min<std::size_t>(state.goldBytes, 16)));
    return out;
}

StoreBodies::Bytes StoreBodies::ClosedBody() {
    return {1, 0};
}

StoreBodies::Bytes StoreBodies::PixBody(std::uint32_t invoice, std::uint32_t priceCents, std::int64_t expiresMs,
                                        const Bytes& png, const std::u16string& copyPaste) {
    Bytes out{2};
    U32(out, invoice);
    U32(out, priceCents);
    Time(out, expiresMs);
    U16(out, std::uint16_t(png.size()));
    out.insert(out.end(), png.begin(), png.end());
    AddText(out, copyPaste);
    return out;
}

StoreBodies::Bytes StoreBodies::CardBody(std::uint32_t subscription, const std::u16string& url) {
    Bytes out{3};
    U32(out, subscription);
    AddText(out, url);
    return out;
}

StoreBodies::Bytes StoreBodies::StatusBody(std::uint32_t invoice, std::uint8_t status) {
    Bytes out{4};
    U32(out, invoice);
    out.push_back(status);
    return out;
}

StoreBodies::Bytes StoreBodies::FailureBody(const std::string& code) {
    // The length is a single byte, so a code must not exceed 255 bytes.
    Bytes out{5, std::uint8_t(code.size())};
    out.insert(out.end(), code.begin(), code.end());
    return out;
}

StoreBodies::Bytes StoreBodies::Packet(const Bytes& body) {
    Bytes out{0xBF, 0, 0, 0x52, 0x59};
    out.insert(out.end(), body.begin(), body.end());
    // The length is filled in last because it counts the whole packet, the five header bytes
    // included: the two bytes of ClosedBody give 00 07.
    out[1] = std::uint8_t(out.size() >> 8);
    out[2] = std::uint8_t(out.size());
    return out;
}

StoreBodies::Bytes StoreBodies::QrPng() {
    constexpr int Side = 21;
    std::vector<std::uint32_t> pixels(Side * Side);
    // Blocks of 3 x 3 pixels alternate, 7 to a side: x = 0..2 in the top row is white, x = 3..5
    // black.
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x)
            pixels[std::size_t(y * Side + x)] = ((x / 3 + y / 3) % 2) ? 0xFF000000u : 0xFFFFFFFFu;
    // Half-transparent white: premultiplied it becomes half grey.
    pixels[0] = 0x80FFFFFFu;
    return Platform::PngCodec::Encode(Side, Side, pixels);
}

StoreBodies::Bytes StoreBodies::OversizedPng() {
    std::vector<std::uint32_t> pixels(1100 * 2, 0xFFFFFFFFu);
    return Platform::PngCodec::Encode(1100, 2, pixels);
}

StoreBodies::Bytes StoreBodies::CorruptPng() {
    Bytes png = QrPng();
    // The cut falls inside the header chunk: 8 signature bytes, 8 of chunk length and type, then
    // width and height.
    png.resize(24);
    return png;
}

} // namespace TestSupport
