// The rectangle of one link in a rendered HTML text, with its address.
#pragma once

#include <cstdint>
#include <string>

struct WebLinkRect {
    std::u16string Url;
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;

    bool operator==(const WebLinkRect&) const = default;
};
