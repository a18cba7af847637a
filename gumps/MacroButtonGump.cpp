// MacroButtonGump: the floating macro button.
#include "gumps/MacroButtonGump.h"

#include <algorithm>
#include <cstdlib>

#include "core/Utf.h"
#include "game/Macro.h"
#include "game/World.h"
#include "game/managers/MacroManager.h"
#include "render/EldmoorBatcher2D.h"
#include "render/SolidColorTextureCache.h"
#include "ui/IUIRenderLists.h"
#include "ui/Keyboard.h"
#include "ui/Mouse.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarPanel.h"

using Game::UI::Controls::Label;
using Game::UI::Controls::VesmarPanel;

// Runs a macro from a small floating button and keeps the button across sessions. TheMacro must be
// set before BuildGump, which takes the caption from it; the mouse handlers then swap the hue and
// face colour that AddToRenderLists draws. A click or a double click, whichever ActsOnOneClick
// selects, ends in RunMacro, which points the world's MacroManager at the first step. Save and
// Restore tie the button to its macro by name, and Restore builds the button only when that name
// is found.
MacroButtonGump::MacroButtonGump(::World& world) : AnchorableGump(world, 0, 0) {
    SetUpButton(2, 44);
}

void MacroButtonGump::BuildGump() {
    Clear();
    Width = ButtonWidth;
    Height = ButtonHeight;
    label_ = std::make_shared<Label>(TheMacro ? TheMacro->Name : u"", true, LabelHue, 78, 255, FontStyle::Outline,
                                     TEXT_ALIGN_TYPE::Center);
    label_->X = 0;
    label_->Y = (Height - label_->Height) / 2;
    // The label covers part of the face, so it must let the mouse through for the button itself to
    // get hover and clicks.
    label_->AcceptsMouse = false;
    Add(label_);
    face_ = Face;
}

// The face is only stored here and read at the next AddToRenderLists; the label is touched only
// when its hue really changes.
void MacroButtonGump::SetLook(std::uint16_t hue, std::uint32_t face) {
    face_ = face;
    if (label_ && label_->get_Hue() != hue)
        label_->set_Hue(hue);
}

void MacroButtonGump::OnMouseEnter(std::int32_t x, std::int32_t y) {
    AnchorableGump::OnMouseEnter(x, y);
    SetLook(HoverHue, HoverFace);
}

void MacroButtonGump::OnMouseExit(std::int32_t x, std::int32_t y) {
    AnchorableGump::OnMouseExit(x, y);
    SetLook(LabelHue, Face);
}

void MacroButtonGump::RunMacro() {
    MacroManager* macros = World.MacroManager.get();
    if (!TheMacro || !macros)
        return;
    // A step the manager was still on is replaced, and clearing the deadline drops a target wait
    // left by it. Update then starts the macro within this call.
    macros->CurrentStep = TheMacro->FirstStep();
    macros->TargetWaitDeadline = 0;
    macros->Update();
}

void MacroButtonGump::OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) {
    AnchorableGump::OnMouseUp(x, y, MouseButtonType::Left);
    // An offset of (4, -4) still counts as a click, (5, 0) as a drag. Widening to 64 bits keeps
    // abs defined for the lowest 32-bit value.
    const Platform::Point moved = Mouse::Current().get_LDragOffset();
    if (ActsOnOneClick() && button == MouseButtonType::Left && !Input::Keyboard::Current().Alt &&
        std::abs(std::int64_t(moved.x)) <= DragLimit && std::abs(std::int64_t(moved.y)) <= DragLimit)
        RunMacro();
}

bool MacroButtonGump::OnMouseDoubleClick(std::int32_t, std::int32_t, MouseButtonType button) {
    if (ActsOnOneClick() || button != MouseButtonType::Left)
        return false;
    RunMacro();
    return true;
}

bool MacroButtonGump::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (!IsVisible || get_IsDisposed())
        return false;
    // The draw callback holds copies, so it depends neither on this gump nor on later changes to
    // depth.
    const std::uint32_t face = face_;
    const std::int32_t w = Width;
    const std::int32_t h = Height;
    const float d = depth;
    lists.AddGumpNoAtlas([face, x, y, w, h, d](EldmoorBatcher2D& batcher) {
        if (Platform::Texture2D* fill = SolidColorTextureCache::GetTexture(face))
            batcher.Draw(*fill, Platform::Rectangle{x, y, w, h}, {0, 0, 1}, d);
        VesmarPanel::Outline(batcher, Outline, x, y, w, h, 1.0f, d);
        return true;
    });
    return AnchorableGump::AddToRenderLists(lists, x, y, depth);
}

void MacroButtonGump::Save(pugi::xml_node& element) const {
    if (!TheMacro || !World.MacroManager)
        return;
    AnchorableGump::Save(element);
    const std::vector<Macro*> all = World.MacroManager->GetAllMacros();
    const auto at = std::find(all.begin(), all.end(), TheMacro);
    // The base Save must come first: pugixml ignores an assignment to an attribute that does not
    // exist. The third macro in the list gets 1002.
    element.attribute("serial") = 1000u + unsigned(at - all.begin());
    element.append_attribute("name") = Utf::ToUtf8(TheMacro->Name).c_str();
}

void MacroButtonGump::Restore(const pugi::xml_node& element) {
    AnchorableGump::Restore(element);
    const std::u16string name = Utf::ToUtf16(element.attribute("name").value());
    TheMacro = World.MacroManager ? World.MacroManager->FindMacro(std::u16string_view(name)) : nullptr;
    if (TheMacro)
        BuildGump();
}
