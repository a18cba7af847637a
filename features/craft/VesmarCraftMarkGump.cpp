// VesmarCraftMarkGump: building the question and answering it.
#include "features/craft/VesmarCraftMarkGump.h"

#include <algorithm>

#include "base/text/Vesmar.h"
#include "features/craft/VesmarCraftGump.h"
#include "features/widgets/VesmarShopArt.h"
#include "game/World.h"
#include "network/NetClientExtReplies.h"
#include "ui/UIManager.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

using Game::UI::Controls::VesmarPalette;

using Game::UI::Controls::Label;
using Game::UI::Controls::VesmarButton;
using Game::UI::Controls::VesmarPanel;

// Copies the question, so the caller's may go away once this returns. No controls are added and
// Height stays unset here: Build must run once afterwards, before the window is placed. A second
// Build would add all the controls again, as it clears nothing.
VesmarCraftMarkGump::VesmarCraftMarkGump(::World& world, const VesmarCraftPacket::MarkQuestion& question,
                                         std::weak_ptr<UIManager> manager)
    : Gump(world, question.Serial, question.Id), question_(question), manager_(std::move(manager)) {
    CanMove = true;
    AcceptsMouse = true;
    AcceptsKeyboard = true;
    CanCloseWithRightClick = true;
    FromServerLayout = true;
    Width = Width_;
}

void VesmarCraftMarkGump::Build() {
    const VesmarCraftPacket::MarkQuestion& question = question_;
    // Added before the other controls with height 0, because the final height is known only once
    // the labels have been measured; the last line of this method sets it.
    auto panel = std::make_shared<VesmarPanel>(0, 0, Width_, 0);
    Add(panel);
    auto art = std::make_shared<VesmarShopArt>(56, 2.0f);
    art->X = 18;
    art->Y = 18;
    art->Graphic = std::uint16_t(question.Graphic);
    art->Hue = std::uint16_t(question.Hue);
    Add(art);
    auto name =
        std::make_shared<Label>(question.Name, true, VesmarPalette::Heading, 294, 1, FontStyle::Outline);
    name->X = 88;
    name->Y = 18;
    name->AcceptsMouse = false;
    Add(name);
    auto ask = std::make_shared<Label>(Vesmar::Text(u"Put your maker's mark on it?", u"Deixar sua marca neste item?"),
                                       true, 51, 294, 1, FontStyle::Outline);
    ask->X = 88;
    ask->Y = name->Y + name->Height + 6;
    ask->AcceptsMouse = false;
    Add(ask);
    // The buttons go below the lower of the question's end and 74, which is the picture's top 18
    // plus the 56 it is built with. If both labels are 18 high, the question ends at 18 + 18 + 6 +
    // 18 = 60, so 74 wins, the buttons sit at 90 and the window is 132 high.
    const std::int32_t buttonY = std::max(ask->Y + ask->Height, 74) + 16;
    auto yes = std::make_shared<VesmarButton>(YesCode, Vesmar::Text(u"Yes", u"Sim"), true, false);
    // Placed from the right edge, 400 - 18 = 382, since the button's width depends on the
    // language. The other button is then placed from this one's X, so this must come first.
    yes->X = 382 - yes->Width;
    yes->Y = buttonY;
    Add(yes);
    auto no = std::make_shared<VesmarButton>(NoCode, Vesmar::Text(u"No", u"Não"), false, false);
    no->X = yes->X - 8 - no->Width;
    no->Y = buttonY;
    Add(no);
    Height = panel->Height = buttonY + 42;
}

std::shared_ptr<VesmarCraftMarkGump> VesmarCraftMarkGump::Show(::World& world,
                                                               const VesmarCraftPacket::MarkQuestion& question,
                                                               const std::shared_ptr<UIManager>& manager) {
    if (!manager)
        return nullptr;
    for (const auto& open : manager->get_Gumps())
        if (auto old = std::dynamic_pointer_cast<VesmarCraftMarkGump>(open); old && !old->get_IsDisposed()) {
            // Disposed directly and not through Answer, which would send a No for the old
            // question.
            old->Dispose();
            break;
        }
    auto gump = std::make_shared<VesmarCraftMarkGump>(world, question, manager);
    // Must come before the placement below, which reads the height.
    gump->Build();
    const std::shared_ptr<VesmarCraftGump> craft = VesmarCraftGump::Open(*manager);
    if (craft) {
        // For a crafting window of 1000 by 572 and a question 132 high, the offsets are 300 and
        // 220. The lower bound of 0 keeps the question from starting left of or above a smaller
        // window.
        gump->X = craft->X + std::max(0, (craft->Width - Width_) / 2);
        gump->Y = craft->Y + std::max(0, (craft->Height - gump->Height) / 2);
    } else {
        const Platform::Rectangle client = manager->get_ClientBounds();
        gump->X = (client.width - Width_) / 2;
        gump->Y = (client.height - gump->Height) / 3;
    }
    manager->Add(gump, true);
    return gump;
}

void VesmarCraftMarkGump::Answer(std::int32_t button) {
    // Answering disposes the window, so a second click or key press sends no further reply.
    if (get_IsDisposed())
        return;
    // A question with serial 0 closes without a reply.
    if (question_.Serial != 0)
        NetClientExt::Send_GumpResponse(World.Net(), question_.Serial, question_.Id, button, {}, {});
    Dispose();
}

void VesmarCraftMarkGump::OnButtonClick(std::int32_t id) {
    // An id other than YesCode counts as No.
    Answer(id == YesCode ? YesCode : NoCode);
}

void VesmarCraftMarkGump::CloseWithRightClick() {
    Answer(NoCode);
}

void VesmarCraftMarkGump::OnMouseDown(std::int32_t x, std::int32_t y, MouseButtonType button) {
    // Takes the keyboard focus so that key presses reach OnKeyDown. shared_from_this needs the
    // window to be owned by a shared pointer, as Show makes it.
    if (button == MouseButtonType::Left)
        if (const std::shared_ptr<UIManager> manager = manager_.lock())
            manager->set_KeyboardFocusControl(shared_from_this());
    Gump::OnMouseDown(x, y, button);
}

void VesmarCraftMarkGump::OnKeyDown(std::int32_t key, std::uint16_t mod) {
    if (key == 27) {
        Answer(NoCode);
        return;
    }
    Gump::OnKeyDown(key, mod);
}
