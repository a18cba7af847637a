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
void BuildMacros(OptionsGump& window);
void BuildCombat(OptionsGump& window);
void BuildCounters(OptionsGump& window);
void BuildInfoBar(OptionsGump& window);
void BuildContainers(OptionsGump& window);
void BuildExperimental(OptionsGump& window);

// The pages in the order the window builds them, each with its page number.
struct Entry {
    int Page;
    Builder Build;
};
inline constexpr Entry BuildOrder[] = {
    {1, &BuildGeneral},
    {2, &BuildSound},
    {3, &BuildVideo},
    {4, &BuildMacros},
    {6, &BuildFonts},
    {7, &BuildSpeech},
    {8, &BuildCombat},
    {5, &BuildTooltip},
    {9, &BuildCounters},
    {10, &BuildInfoBar},
    {11, &BuildContainers},
    {12, &BuildExperimental},
};

} // namespace OptionsPages
} // namespace Game::UI::Gumps
