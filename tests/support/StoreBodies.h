// Store bodies (0xBF 0x5259) as the shard writes them, and the QR pictures of its Pix answers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace TestSupport {

struct StoreBodies {
    using Bytes = std::vector<std::uint8_t>;
    struct Buyable {
        std::uint8_t skill = 0;
        std::uint32_t priceCents = 0;
        std::uint16_t tenths = 0;
    };
    struct Purchase {
        std::uint32_t invoice = 0;
        std::uint8_t kind = 1, status = 2;
        std::uint32_t priceCents = 0;
        std::int64_t createdMs = 0;
        Bytes skills;
    };
    struct Gold {
        std::uint32_t balance = 0, monthLeft = 0, packGp = 0, packCents = 0;
    };
    struct State {
        std::uint8_t bought = 0, max = 20, subState = 0, way = 0;
        std::uint32_t reais = 0;
        std::int64_t paidUntilMs = 0;
        bool showName = false;
        std::vector<Buyable> buyable;
        Bytes boughtSkills;
        std::vector<Purchase> purchases;
        // Bytes of the gold block written (0..16): 16 is the whole block.
        std::size_t goldBytes = 16;
        Gold gold;
    };

    // Three skills on sale, one purchase, packs of 250,000 gp for R$ 100 with 600,000 left.
    static State SampleState();
    static Bytes StateBody(const State& state);
    static Bytes ClosedBody();
    static Bytes PixBody(std::uint32_t invoice, std::uint32_t priceCents, std::int64_t expiresMs, const Bytes& png,
                         const std::u16string& copyPaste);
    static Bytes CardBody(std::uint32_t subscription, const std::u16string& url);
    static Bytes StatusBody(std::uint32_t invoice, std::uint8_t status);
    static Bytes FailureBody(const std::string& code);
    static void AddText(Bytes& out, const std::u16string& text);
    // The whole 0xBF packet of a body.
    static Bytes Packet(const Bytes& body);

    // A 21 x 21 black-and-white code with a half-transparent corner pixel, as the codec writes it.
    static Bytes QrPng();
    // A valid image whose side (1100) is beyond any QR code.
    static Bytes OversizedPng();
    // The first bytes of a PNG and then nothing.
    static Bytes CorruptPng();
};

} // namespace TestSupport
