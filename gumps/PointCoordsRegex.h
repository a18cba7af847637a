// PointCoordsRegex: the matcher of a map point typed as two numbers ("1523, 1640", "1523:1640", "1523 1640").
#pragma once

#include <string>
#include <string_view>

class PointCoordsRegex {
public:
    // The pattern this matcher answers for, with no options.
    static constexpr std::u16string_view Pattern = u"^(?<X>\\d+)\\s*[,:\\s]\\s*(?<Y>\\d+)$";

    struct Result {
        bool Success = false;
        std::u16string X;
        std::u16string Y;
    };

    // One match against the whole text, anchored at its start; a single final "\n" is allowed.
    // Characters are UTF-16 units: digits are the decimal digit category, white space the
    // Unicode white-space set.
    static Result Match(std::u16string_view text);
};
