// ContainerData: the layout of one container picture: where its items lie, its sounds, its
// minimizer spot and its minimized picture.
#pragma once

#include <cstdint>

#include "platform/Rectangle.h"

struct ContainerData {
    std::uint16_t Graphic = 0;
    // The area of the picture that holds the items, in unscaled pixels.
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    std::uint16_t OpenSound = 0;
    std::uint16_t CloseSound = 0;
    // Empty when the picture has none.
    Platform::Rectangle MinimizerArea;
    std::uint16_t IconizedGraphic = 0;

    bool operator==(const ContainerData&) const = default;
};
