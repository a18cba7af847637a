// HotbarCodec: the bars as the profile's one text: a "hotbar1" header, a line per bar and one per
// used slot, fields split by ';'.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "features/hotbar/HotbarBar.h"

class HotbarCodec {
public:
    using Bars = std::vector<std::shared_ptr<HotbarBar>>;

    // Every line ends with a line feed; slots past a bar's count are never written.
    static std::string Write(const Bars& bars, bool open);
    // Never throws: a bad header gives no bars (open stays true), a bad line is skipped or stops at
    // its first bad number. A bar line that fails leaves no current bar, so the slot lines after it
    // are dropped instead of landing on the bar before.
    static Bars Read(std::string_view text, bool& open);

    // Every byte outside A-Z a-z 0-9 - . _ ~ as %XX (upper-case hex) of the UTF-8 text.
    static std::string Encode(std::u16string_view text);
    // The %XX escapes back; a '%' without two hex digits stays as it is.
    static std::u16string Decode(std::string_view text);
    // A decimal 32-bit number with optional surrounding white space and sign; none on any fault.
    [[nodiscard]] static bool ParseNumber(std::string_view text, std::int32_t& value);
};
