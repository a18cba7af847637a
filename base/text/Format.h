// Composite formatting of the texts: "{0}", "{1:F1}", "{0:D8}", "{1:00}", "{0,-8}".
//
// The rules are those of the .NET composite format that the texts are written
// in: "{{" and "}}" stand for braces, an item is {index[,alignment][:format]},
// numbers use InvariantNumber's formats, texts ignore the format, booleans are
// "True"/"False". A malformed format or a missing argument throws FormatError.
// Numbers are formatted the invariant way unless a NumberCulture is given.
//
//   Format::Composite(u"{0} at {1}gp", name, 25)        -> std::u16string
//   Format::Composite("Name: {0} - {1:F1}", name, 75.3) -> UTF-8 std::string
#pragma once

#include "base/text/FormatError.h"
#include "base/text/InvariantNumber.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

class Format {
public:
    // One argument, by reference: it lives only for the call.
    class Arg {
    public:
        enum class Kind { Signed, Unsigned, Double, Float, Text16, Text8, Bool, Char };

        template <typename T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
                 !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t> && !std::is_same_v<T, char8_t>)
            Arg(T value) {
            if constexpr (std::is_signed_v<T>) {
                kind_ = Kind::Signed;
                signed_ = value;
            } else {
                kind_ = Kind::Unsigned;
                unsigned_ = value;
            }
            bits_ = static_cast<int>(sizeof(T) * 8);
        }
        Arg(double value) : kind_(Kind::Double), double_(value) {}
        Arg(float value) : kind_(Kind::Float), double_(value) {}
        Arg(bool value) : kind_(Kind::Bool), unsigned_(value ? 1 : 0) {}
        Arg(char16_t value) : kind_(Kind::Char), unsigned_(value) {}
        Arg(char value) : kind_(Kind::Char), unsigned_(static_cast<unsigned char>(value)) {}
        Arg(std::u16string_view text) : kind_(Kind::Text16), text16_(text) {}
        Arg(const std::u16string& text) : kind_(Kind::Text16), text16_(text) {}
        Arg(const char16_t* text) : kind_(Kind::Text16), text16_(text ? text : u"") {}
        Arg(std::string_view utf8) : kind_(Kind::Text8), text8_(utf8) {}
        Arg(const std::string& utf8) : kind_(Kind::Text8), text8_(utf8) {}
        Arg(const char* utf8) : kind_(Kind::Text8), text8_(utf8 ? utf8 : "") {}

        // The argument as the item writes it.
        std::u16string ToText(std::u16string_view format, NumberCulture culture) const;

    private:
        Kind kind_;
        int bits_ = 64;
        std::int64_t signed_ = 0;
        std::uint64_t unsigned_ = 0;
        double double_ = 0;
        std::u16string_view text16_;
        std::string_view text8_;
    };

    static std::u16string CompositeArgs(NumberCulture culture, std::u16string_view format,
                                        std::span<const Arg> args);

    template <typename... A>
    static std::u16string Composite(std::u16string_view format, const A&... args) {
        const std::array<Arg, sizeof...(A)> list{Arg(args)...};
        return CompositeArgs(NumberCulture::Invariant, format, list);
    }
    template <typename... A>
    static std::u16string Composite(NumberCulture culture, std::u16string_view format, const A&... args) {
        const std::array<Arg, sizeof...(A)> list{Arg(args)...};
        return CompositeArgs(culture, format, list);
    }
    // UTF-8 in, UTF-8 out.
    template <typename... A>
    static std::string Composite(std::string_view format, const A&... args) {
        const std::array<Arg, sizeof...(A)> list{Arg(args)...};
        return CompositeUtf8(NumberCulture::Invariant, format, list);
    }
    template <typename... A>
    static std::string Composite(NumberCulture culture, std::string_view format, const A&... args) {
        const std::array<Arg, sizeof...(A)> list{Arg(args)...};
        return CompositeUtf8(culture, format, list);
    }

private:
    static std::string CompositeUtf8(NumberCulture culture, std::string_view format,
                                     std::span<const Arg> args);
};
