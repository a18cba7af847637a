// NamedPattern: a compiled regular expression with named groups.
#include "base/text/NamedPattern.h"

#include <pcre2.h>

#include <stdexcept>

namespace {

// Compiles a regular expression once through PCRE2 and searches subject strings with it. The
// pattern's constructor compiles or throws; Find builds a Match, which runs its search at once and
// keeps the offsets in its own match data. Group then cuts the named text out of the subject by
// those offsets, which describe a match only when Found() is true. A Match holds references to its
// pattern and subject, so both must outlive it.
std::string ErrorText(int code) {
    PCRE2_UCHAR buffer[256];
    if (pcre2_get_error_message(code, buffer, sizeof buffer) < 0)
        return "regular expression error " + std::to_string(code);
    return reinterpret_cast<const char*>(buffer);
}

} // namespace

struct NamedPattern::Code {
    pcre2_code* code = nullptr;
    // Also runs after a failed compile, when code is still null; PCRE2 accepts null here.
    ~Code() { pcre2_code_free(code); }
};

struct NamedPattern::Match::Data {
    pcre2_match_data* data = nullptr;
    ~Data() { pcre2_match_data_free(data); }
};

NamedPattern::NamedPattern(const char* pattern, std::string_view what)
    : code_(std::make_unique<Code>()), what_(what) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    code_->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED, PCRE2_UTF | PCRE2_UCP,
                                &error, &offset, nullptr);
    if (code_->code == nullptr)
        throw std::runtime_error("The " + what_ + " pattern does not compile: " + ErrorText(error));
}

NamedPattern::~NamedPattern() = default;

NamedPattern::Match::Match(const NamedPattern& pattern, const std::string& subject)
    : pattern_(pattern), subject_(subject), data_(std::make_unique<Data>()) {
    data_->data = pcre2_match_data_create_from_pattern(pattern.code_->code, nullptr);
    if (data_->data == nullptr)
        throw std::runtime_error("Out of memory for the " + pattern.what_ + " match");
    const int rc = pcre2_match(pattern.code_->code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), 0,
                               0, data_->data, nullptr);
    // Finding nothing is an ordinary result and leaves found_ false. Other negative codes, such as
    // invalid UTF-8 in the subject, throw.
    if (rc == PCRE2_ERROR_NOMATCH)
        return;
    if (rc < 0)
        throw std::runtime_error(ErrorText(rc));
    found_ = true;
}

NamedPattern::Match::~Match() = default;
NamedPattern::Match::Match(Match&&) noexcept = default;

std::string_view NamedPattern::Match::Group(const char* name) const {
    const int number = pcre2_substring_number_from_name(pattern_.code_->code, reinterpret_cast<PCRE2_SPTR>(name));
    if (number < 0)
        throw std::runtime_error(std::string("No group ") + name + " in the " + pattern_.what_ + " pattern");
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data_->data);
    // Group n has its offsets at 2n and 2n + 1, so group 2 reads elements 4 and 5.
    const PCRE2_SIZE start = ovector[2 * number];
    const PCRE2_SIZE end = ovector[2 * number + 1];
    if (start == PCRE2_UNSET || end < start || end > subject_.size())
        return {};
    // A view into the subject, not a copy.
    return std::string_view(subject_).substr(start, end - start);
}
