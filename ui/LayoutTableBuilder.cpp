// LayoutTableBuilder: a window's controls from its fixed layout table.
#include "ui/LayoutTableBuilder.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "ui/Control.h"
#include "ui/controls/Button.h"
#include "ui/controls/Checkbox.h"
#include "ui/controls/GumpPic.h"
#include "ui/controls/Label.h"
#include "ui/controls/ResizePic.h"

using Game::UI::Controls::Control;

namespace {

// Turns a flat table of rows into a tree of controls. Build checks the layout, then walks the rows
// once with a stack of open containers, while MakeControl makes the control for a single row. Each
// control is added to the container on top of the stack and, if its id is not 0, recorded in the
// result.
std::shared_ptr<Control> MakeControl(const LayoutPart& part) {
    namespace C = Game::UI::Controls;
    std::shared_ptr<Control> control;
    switch (part.Type) {
    case LayoutPartType::Group:
        control = std::make_shared<Control>();
        control->Width = part.Width;
        control->Height = part.Height;
        break;
    case LayoutPartType::Frame:
        control = std::make_shared<C::ResizePic>(part.Graphic);
        control->Width = part.Width;
        control->Height = part.Height;
        break;
    case LayoutPartType::Picture:
        control = std::make_shared<C::GumpPic>(part.X, part.Y, part.Graphic, part.Hue);
        break;
    case LayoutPartType::Button:
        control = std::make_shared<C::Button>(part.Id, part.Graphic, part.Pressed, part.Over);
        break;
    case LayoutPartType::Checkbox:
        control = std::make_shared<C::Checkbox>(part.Graphic, part.Pressed);
        break;
    case LayoutPartType::Text:
        control = std::make_shared<C::Label>(std::u16string(part.Text), true, part.Hue, part.Width);
        break;
    // Build handles Page and End before it calls here; none of these four stands for a control.
    case LayoutPartType::Page:
    case LayoutPartType::End:
    case LayoutPartType::Invalid:
    case LayoutPartType::Count:
        return nullptr;
    }
    // Set for each kind here, as most of the constructors above take no position.
    control->X = part.X;
    control->Y = part.Y;
    return control;
}

} // namespace

LayoutTableBuilder::Built LayoutTableBuilder::Build(const WindowLayout& layout, Control& window) {
    // Checked before the first Add, so a bad table leaves the window untouched.
    if (const std::vector<std::string> problems = layout.Problems(); !problems.empty())
        throw std::logic_error("LayoutTableBuilder: " + problems.front());

    Built built;
    // The open containers; a page is the window itself with a page number.
    struct Open {
        Control* parent;
        std::int32_t page;
    };
    // The bottom entry is the window on page 0. Rows must balance, since back() needs a non-empty
    // stack.
    std::vector<Open> open{{&window, 0}};
    for (const LayoutPart& part : layout.Parts) {
        const Open here = open.back();
        if (part.Type == LayoutPartType::End) {
            open.pop_back();
            continue;
        }
        // A page makes no control: after Page 2, a button goes straight into the window with page
        // number 2, and its X and Y still count from the window's corner.
        if (part.Type == LayoutPartType::Page) {
            open.push_back({&window, part.Value});
            continue;
        }
        const std::shared_ptr<Control> control = MakeControl(part);
        here.parent->Add(control, here.page);
        if (part.Id != 0)
            built.controls_[part.Id] = control;
        // Parts of a group go on the group's own page 0. The window's page number was already
        // given to the group itself when it was added.
        if (part.Type == LayoutPartType::Group)
            open.push_back({control.get(), 0});
    }
    return built;
}
