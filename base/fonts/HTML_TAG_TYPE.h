// The tag kinds of the HTML subset of server texts.
#pragma once

#include <cstdint>

enum class HTML_TAG_TYPE : std::int32_t {
    None = 0,
    B = 1,
    I = 2,
    A = 3,
    U = 4,
    P = 5,
    Big = 6,
    Small = 7,
    Body = 8,
    BaseFont = 9,
    H1 = 10,
    H2 = 11,
    H3 = 12,
    H4 = 13,
    H5 = 14,
    H6 = 15,
    Br = 16,
    Bq = 17,
    Left = 18,
    Center = 19,
    Right = 20,
    Div = 21,
    // "bodybgcolor": a page setting found anywhere in an unknown tag.
    BodyBgColor = 22,
};
