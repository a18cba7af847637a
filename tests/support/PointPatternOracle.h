// The point pattern run by PCRE2 (UTF and UCP on): the answer the point matcher must give.
#pragma once

#include <pcre2.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "core/Utf.h"

namespace TestSupport {

struct PointOracleResult {
    bool success = false;
    std::string x;
    std::string y;
};

// Only for texts of the basic plane without U+180E: PCRE2 reads code points where the matcher
// reads UTF-16 units, and counts U+180E as horizontal space.
inline PointOracleResult PointOracle(std::u16string_view text) {
    struct CodeFree {
        void operator()(pcre2_code* code) const { pcre2_code_free(code); }
    };
    struct DataFree {
        void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
    };
    static const std::unique_ptr<pcre2_code, CodeFree> code = [] {
        int error = 0;
        PCRE2_SIZE offset = 0;
        const char* pattern = R"(^(?<X>\d+)\s*[,:\s]\s*(?<Y>\d+)$)";
        pcre2_code* compiled = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED,
                                             PCRE2_UTF | PCRE2_UCP, &error, &offset, nullptr);
        if (!compiled)
            throw std::runtime_error("point pattern does not compile");
        return std::unique_ptr<pcre2_code, CodeFree>(compiled);
    }();
    const std::string subject = Utf::ToUtf8(text);
    const std::unique_ptr<pcre2_match_data, DataFree> data(
        pcre2_match_data_create_from_pattern(code.get(), nullptr));
    PointOracleResult result;
    const int rc = pcre2_match(code.get(), reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), 0, 0,
                               data.get(), nullptr);
    if (rc < 0)
        return result;
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
    result.success = true;
    result.x = subject.substr(ovector[2], ovector[3] - ovector[2]);
    result.y = subject.substr(ovector[4], ovector[5] - ovector[4]);
    return result;
}

} // namespace TestSupport
