// Fuzz target: the typed map point matcher against PCRE2 running the same pattern (UTF and UCP
// on). The input is UTF-16 units, little-endian.
//
// The contract: the same answer and the same captured numbers for every text of the basic plane
// (PCRE2 reads code points where the matcher reads UTF-16 units, and counts U+180E as space).
#include "core/Utf.h"
#include "gumps/PointCoordsRegex.h"
#include "support/FuzzCheck.h"
#include "support/PointPatternOracle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string text;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        text += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    for (const char16_t c : text)
        if ((c >= 0xD800 && c <= 0xDFFF) || c == 0x180E)
            return 0;
    const PointCoordsRegex::Result result = PointCoordsRegex::Match(text);
    const TestSupport::PointOracleResult oracle = TestSupport::PointOracle(text);
    Fuzz::Require(result.Success == oracle.success, "the matcher answers as PCRE2 does");
    Fuzz::Require(Utf::ToUtf8(result.X) == oracle.x && Utf::ToUtf8(result.Y) == oracle.y,
                  "the matcher captures what PCRE2 does");
    return 0;
}
