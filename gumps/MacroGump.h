// MacroGump: the window that edits one macro with the short form of the macro editor.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gumps/Gump.h"

namespace Game::UI::Gumps {

class IMacroAssistantChoices;
class MacroControl;

class MacroGump : public Gump {
public:
    // Placed in the middle of a game view `viewWidth` wide, 150 down; made through Create.
    static std::shared_ptr<MacroGump> Create(::World& world, const std::u16string& macroName, std::int32_t viewWidth,
                                             std::shared_ptr<const IMacroAssistantChoices> assistant = nullptr);
    explicit MacroGump(::World& world);

    const std::shared_ptr<MacroControl>& get_Editor() const { return editor_; }

private:
    void Build(const std::u16string& macroName, std::int32_t viewWidth,
               std::shared_ptr<const IMacroAssistantChoices> assistant);

    std::shared_ptr<MacroControl> editor_;
};

} // namespace Game::UI::Gumps
