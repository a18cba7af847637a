// HotbarColours: the product colours the hotbar windows draw with, packed for the batcher.
#pragma once

#include <cstdint>

#include "ui/controls/VesmarPalette.h"

// Keeps each colour as a compile-time constant, converted from its RGB number by Palette::FromRgb,
// so no conversion is left for run time; a colour added through the same call gets the same
// packing.
struct HotbarColours {
    using Palette = Game::UI::Controls::VesmarPalette;
    static constexpr std::uint32_t Navy = Palette::FromRgb(0x07111A);
    static constexpr std::uint32_t Blue = Palette::FromRgb(0x143349);
    static constexpr std::uint32_t Dark = Palette::FromRgb(0x09151F);
    static constexpr std::uint32_t Bronze = Palette::FromRgb(0x7D5F2A);
    static constexpr std::uint32_t Gold = Palette::FromRgb(0xC9A45C);
    static constexpr std::uint32_t LightGold = Palette::FromRgb(0xECD08E);
    static constexpr std::uint32_t Black = Palette::FromRgb(0x000000);
};
