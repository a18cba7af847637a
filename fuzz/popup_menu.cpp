// Fuzz target: the context-menu body of extended command 0x14, in both layouts.
#include "base/io/StackDataReader.h"
#include "game/PopupMenuData.h"
#include "support/FuzzCheck.h"
#include "support/FuzzLog.h"

#include <vector>

namespace {

// The body as the parser promises to read it: fields in order, and once the bytes run out (or a
// skip has passed the end) every later field is 0.
struct Model {
    const std::uint8_t* data;
    std::size_t size;
    // May lie past size after Skip, so Take tests it before it subtracts.
    std::size_t position = 0;
    bool ended = false;

    // Reads count bytes, high byte first, or fails for good: with three bytes left, Take(4) gives
    // 0 and leaves position alone, and a later Take(2) gives 0 too, although two bytes are there.
    std::uint32_t Take(std::size_t count) {
        if (ended || position > size || size - position < count) {
            ended = true;
            return 0;
        }
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < count; ++i)
            value = value << 8 | data[position++];
        return value;
    }
    // Moves on without a look at the end; an overrun shows at the next Take, or in shortBody if no
    // read follows.
    void Skip() { position += 2; }
};

} // namespace

// The input is the body from the layout field on.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::FuzzLog log;
    StackDataReader reader(data, size);
    const PopupMenuData menu = PopupMenuData::Parse(reader);

    Model model{data, size};
    const std::uint32_t layout = model.Take(2);
    Fuzz::Require(menu.Serial == model.Take(4), "the serial is the body's");
    const std::uint32_t count = model.Take(1);
    // A body cut before the count gives no entries, while a count whose entries are cut still
    // gives them all, with zeros past the cut.
    Fuzz::Require(menu.Items.size() == count, "the declared number of entries, none without a count");
    for (const PopupMenuItem& item : menu.Items) {
        PopupMenuItem expected;
        if (layout >= 2) {
            expected.Cliloc = static_cast<std::int32_t>(model.Take(4));
            expected.Index = static_cast<std::uint16_t>(model.Take(2));
            expected.Flags = static_cast<std::uint16_t>(model.Take(2));
        } else {
            expected.Index = static_cast<std::uint16_t>(model.Take(2));
            // Two bytes count up from 3000000, so 123 stands for 3000123.
            expected.Cliloc = 3000000 + static_cast<std::int32_t>(model.Take(2));
            expected.Flags = static_cast<std::uint16_t>(model.Take(2));
            // One skip for either bit or both: flags 0xC5 hold 0x84 and 0x40, so four bytes go by
            // in the two skips.
            if (expected.Flags & 0x84)
                model.Skip();
            if (expected.Flags & 0x40)
                model.Skip();
            if (expected.Flags & 0x20)
                expected.ReplacedHue = static_cast<std::uint16_t>(model.Take(2));
        }
        Fuzz::Require(item.Cliloc == expected.Cliloc && item.Index == expected.Index &&
                          item.Flags == expected.Flags && item.ReplacedHue == expected.ReplacedHue,
                      "each entry holds the body's fields, 0 past its end");
        Fuzz::Require(item.Hue == ((item.Flags & 1) != 0 ? 902 : 0xFFFF), "the hue follows flag 0x01");
    }
    // The second test catches a last entry whose skip overran with nothing read after it.
    const bool shortBody = model.ended || model.position > size;
    Fuzz::Require(log.Warnings() == (shortBody ? 1u : 0u), "one warning exactly when the body ends early");
    Fuzz::Require(reader.Position() <= static_cast<std::int64_t>(size) || shortBody,
                  "only a short body leaves the reader past its end");
    return 0;
}
