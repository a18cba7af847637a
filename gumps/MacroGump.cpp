// MacroGump: the macro editor window.
#include "gumps/MacroGump.h"

#include <algorithm>

#include "base/text/Format.h"
#include "base/text/ResGumps.h"
#include "gumps/MacroControl.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

using Game::UI::Controls::VesmarPalette;

namespace Game::UI::Gumps {

// Wraps a fast-assign MacroControl in a titled, movable window that a right click closes. Create
// constructs the window first and then calls Build, because the editor keeps a reference to it.
// Build makes the editor before anything else, since the window's size comes from the editor's
// children.
MacroGump::MacroGump(::World& world) : Gump(world, 0, 0) {
    CanMove = true;
    CanCloseWithRightClick = true;
}

std::shared_ptr<MacroGump> MacroGump::Create(::World& world, const std::u16string& macroName, std::int32_t viewWidth,
                                             std::shared_ptr<const IMacroAssistantChoices> assistant) {
    auto window = std::make_shared<MacroGump>(world);
    window->Build(macroName, viewWidth, std::move(assistant));
    return window;
}

void MacroGump::Build(const std::u16string& macroName, std::int32_t viewWidth,
                      std::shared_ptr<const IMacroAssistantChoices> assistant) {
    editor_ = MacroControl::Create(*this, macroName, true, std::move(assistant));
    editor_->X = 20;
    editor_->Y = 34;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    for (const std::shared_ptr<Control>& child : editor_->get_Children()) {
        right = std::max(right, child->X + child->Width);
        bottom = std::max(bottom, child->Y + child->Height);
    }
    // A child ending at 240 gives 20 + 20 + 240 = 280; narrower contents stop at 260. In a view
    // 800 wide, that window starts at 400 - 140 = 260.
    Width = std::max(260, 20 + editor_->X + right);
    Height = editor_->Y + bottom + 16;
    X = viewWidth / 2 - Width / 2;
    Y = 150;
    WantsUpdateSize = false;
    // Needs the final size, and is added first so that the title and editor lie on top.
    Add(std::make_shared<Controls::VesmarPanel>(0, 0, Width, Height));
    auto title = std::make_shared<Controls::Label>(Format::Composite(ResGumps::get_EditMacro0(), macroName),
                                                   true, VesmarPalette::Heading, 0, 1, FontStyle::Outline);
    title->X = 20;
    title->Y = 12;
    Add(title);
    Add(editor_);
}

} // namespace Game::UI::Gumps
