// ProfessionInfoGump: one entry of the profession list: a framed name with its picture and description.
#include "login/ProfessionInfoGump.h"

#include "base/clilocs/ClilocLoader.h"
#include "base/clilocs/ProfessionInfo.h"
#include "base/text/Vesmar.h"
#include "ui/controls/GumpPic.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarPanel.h"

namespace Game::UI::Gumps {

// Builds one clickable row of the profession list and reports a left click on it through a
// callback. Create constructs the object and only then runs Build, which picks the texts, adds the
// frame, label and picture as children, and hooks up the mouse. The picture forwards its own mouse
// events, so a click there ends in the same OnMouseUp as a click on the row. OnMouseUp hands
// Profession to the callback.
std::shared_ptr<ProfessionInfoGump> ProfessionInfoGump::Create(std::shared_ptr<ProfessionInfo> profession,
                                                               const ClilocLoader* clilocs, Clicked clicked) {
    std::shared_ptr<ProfessionInfoGump> self(
        new ProfessionInfoGump(std::move(profession), std::move(clicked)));
    self->Build(clilocs);
    return self;
}

ProfessionInfoGump::ProfessionInfoGump(std::shared_ptr<ProfessionInfo> profession, Clicked clicked)
    : Profession(std::move(profession)), clicked_(std::move(clicked)) {}

void ProfessionInfoGump::Build(const ClilocLoader* clilocs) {
    Width = 190;
    Height = 34;
    WantsUpdateSize = false;
    auto frame = std::make_shared<Controls::VesmarPanel>(0, 0, Width, Height);
    frame->AcceptsMouse = false;
    Add(frame);

    std::u16string name = Profession->Name;
    std::u16string description;
    if (clilocs) {
        // A missing cliloc text leaves the profession's own Name in place; a missing description
        // becomes empty and so gives no tooltip.
        if (std::optional<std::u16string> text = clilocs->GetString(Profession->Localization, std::nullopt))
            name = *text;
        description = clilocs->GetString(Profession->Description, std::u16string_view()).value_or(u"");
    }
    Name = std::make_shared<Controls::Label>(Vesmar::ProfessionName(name), true, NormalHue, 0, 1);
    Name->X = 10;
    // Centres the label in the row: a label 18 high lands at (34 - 18) / 2 = 8. Its height is
    // known only once the text is set.
    Name->Y = (Height - Name->Height) / 2;
    Name->AcceptsMouse = false;
    Add(Name);
    auto picture = std::make_shared<Controls::GumpPic>(136, -12, Profession->Graphic, 0);
    Add(picture);
    if (!description.empty()) {
        SetTooltip(description, 250);
        picture->SetTooltip(description, 250);
    }

    // A plain pointer is enough, as Name keeps the label alive for as long as the handlers can
    // run.
    Controls::Label* label = Name.get();
    const auto hover = [label](Controls::Control*, MouseEventArgs&) { label->set_Hue(HoverHue); };
    const auto leave = [label](Controls::Control*, MouseEventArgs&) { label->set_Hue(NormalHue); };
    add_MouseEnter(hover);
    add_MouseExit(leave);
    picture->add_MouseEnter(hover);
    picture->add_MouseExit(leave);
    // Capturing a shared pointer to the entry here would close a ring, entry to picture to handler
    // to entry, and none of them would be freed.
    picture->add_MouseUp(
        [this](Controls::Control*, MouseEventArgs& args) { OnMouseUp(args.X, args.Y, args.Button); });
}

void ProfessionInfoGump::OnMouseUp(std::int32_t, std::int32_t, MouseButtonType button) {
    // The test of clicked_ matters because calling an empty std::function throws.
    if (button == MouseButtonType::Left && clicked_)
        clicked_(Profession);
}

} // namespace Game::UI::Gumps
