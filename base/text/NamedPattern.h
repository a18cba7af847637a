// NamedPattern: a compiled regular expression with named groups (PCRE2, UTF-8, Unicode classes).
#pragma once

#include <memory>
#include <string>
#include <string_view>

// Immutable once built; matches may run on any thread.
class NamedPattern {
public:
    // One match of the pattern against a subject, which it must not outlive.
    class Match {
    public:
        bool Found() const { return found_; }
        // The named group's text; empty when it took no part. Throws for a name the pattern lacks.
        std::string_view Group(const char* name) const;
        ~Match();
        Match(Match&&) noexcept;

    private:
        friend class NamedPattern;
        Match(const NamedPattern& pattern, const std::string& subject);
        struct Data;
        const NamedPattern& pattern_;
        const std::string& subject_;
        std::unique_ptr<Data> data_;
        bool found_ = false;
    };

    // \d and \s take their Unicode meanings. Throws std::runtime_error, naming `what`, when the
    // pattern does not compile.
    NamedPattern(const char* pattern, std::string_view what);
    ~NamedPattern();
    NamedPattern(const NamedPattern&) = delete;
    NamedPattern& operator=(const NamedPattern&) = delete;

    // The first match in the subject.
    Match Find(const std::string& subject) const { return Match(*this, subject); }

private:
    struct Code;
    std::unique_ptr<Code> code_;
    std::string what_;
};
