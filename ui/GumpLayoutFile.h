// GumpLayoutFile: gumps.xml of the character folder: the open windows and their anchored groups,
// written when the character leaves the world and recreated when it enters again.
#pragma once

#include <memory>
#include <vector>

#include "ui/Control.h"
#include "ui/GumpKinds.h"

class UIManager;
class World;

class GumpLayoutFile {
public:
    using Control = Game::UI::Controls::Control;

    static constexpr const char* FileName = "gumps.xml";

    // Writes the groups, then the other saved windows (open containers parents first), then the
    // skill groups. A failure is logged; the old file stays whole.
    static void SaveGumps(UIManager& manager, World& world);
    // The saved windows, in file order, then those of the groups; the windows of a group are
    // registered with the manager's anchoring. A file that does not parse is kept as
    // "gumps.xml.bad" and nothing is restored.
    static std::vector<std::shared_ptr<Control>> ReadGumps(UIManager& manager, World& world,
                                                           const GumpKinds& kinds = GumpKinds::Shared());
};
