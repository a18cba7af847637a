// OptionsPages: the pages of the settings window, one file each; every page builds its controls
// into the window and registers its Apply steps and defaults with it.
#pragma once

namespace Game::UI::Gumps {

class OptionsGump;

namespace OptionsPages {

using Builder = void (*)(OptionsGump& window);

void BuildGeneral(OptionsGump& window);
void BuildSound(OptionsGump& window);
void BuildVideo(OptionsGump& window);
void BuildTooltip(OptionsGump& window);
void BuildFonts(OptionsGump& window);
void BuildSpeech(OptionsGump& window);

// The pages in the order the window builds them, each with its page number; a page not built yet
// has no builder and stays empty.
struct Entry {
    int Page;
    Builder Build;
};
inline constexpr Entry BuildOrder[] = {
    {1, &BuildGeneral},
    {2, &BuildSound},
    {3, &BuildVideo},
    {4, nullptr},        // Macros
    {6, &BuildFonts},
    {7, &BuildSpeech},
    {8, nullptr},        // Combat and spells
    {5, &BuildTooltip},
    {9, nullptr},        // Counters
    {10, nullptr},       // Info bar
    {11, nullptr},       // Containers
    {12, nullptr},       // Experimental
};

} // namespace OptionsPages
} // namespace Game::UI::Gumps
