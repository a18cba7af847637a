// GumpClilocs: the game's localized texts as the windows reach them, through the world's data files.
#pragma once

#include <cstdint>
#include <string>

class ClilocLoader;
class World;

class GumpClilocs {
public:
    // None before the data files are loaded.
    static const ClilocLoader* Of(const World& world);
    // The text of the number; the loader's fallback text when it is missing or nothing is loaded.
    static std::u16string Get(const World& world, std::int32_t number);
};
