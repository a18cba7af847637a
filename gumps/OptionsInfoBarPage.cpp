// OptionsInfoBarPage: page 10 of the settings window: the info bar on or off, how its values are
// highlighted, and one editor row per entry; the entries change only when the player applies.
#include <algorithm>
#include <memory>
#include <vector>

#include "base/text/ResGumps.h"
#include "config/Profile.h"
#include "game/InfoBarItem.h"
#include "game/World.h"
#include "game/managers/InfoBarManager.h"
#include "gumps/InfoBarBuilderControl.h"
#include "gumps/OptionsGump.h"
#include "gumps/OptionsPages.h"
#include "gumps/OptionsPlainRows.h"
#include "ui/controls/DataBox.h"
#include "ui/controls/Label.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/VesmarCheckbox.h"
#include "ui/controls/VesmarCombobox.h"
#include "ui/controls/VesmarNiceButton.h"
#include "ui/controls/VesmarPanel.h"

namespace Game::UI::Gumps {

namespace {
// The rule under the column headings keeps clear of their letters' lowest pixels.
constexpr std::int32_t RuleGap = 3;
} // namespace

// Lays out the page from top to bottom and then registers one apply step. The options go through
// the plain rows, while the entries are copied into editor rows held in a shared list. The add
// button's handler and the apply step share that list, so rows added later are applied too. Until
// the apply step runs, the manager's items are only read.
void OptionsPages::BuildInfoBar(OptionsGump& window) {
    using W = OptionsGump;
    using R = ResGumps;
    using namespace Controls;
    Profile& profile = window.get_Profile();
    const auto page = PlainRows::ForPage(window, W::InfoBar);
    PlainRows& r = *page;
    Control* area = &r.get_Page();

    r.Check("ShowInfoBar", R::get_ShowInfoBar(), &Profile::ShowInfoBar, std::nullopt);
    const auto caption = r.Caption(R::get_DataHighlightType(), 45, 7);
    r.Beside(*caption, r.Choice("InfoBarHighlightType", {R::get_TextColor(), R::get_ColoredBars()},
                                &Profile::InfoBarHighlightType, std::nullopt, 150));

    const auto add = r.Button("AddInfoBarItem", R::get_AddItem(), 12, 20, 90);
    add->set_IsSelected(true);

    const std::int32_t labelsY = r.Y - 5 + 40;
    std::int32_t lineY = labelsY;
    // The three headings share one top, and the rule goes under the lowest of them, so a heading
    // that comes out taller pushes the rule and the rows down.
    for (const auto& [x, text] : {std::pair{5, R::get_Label()}, {155, R::get_Color()}, {210, R::get_Data()}})
        lineY = std::max(lineY, W::Below(*W::AddLabel(area, text, x, labelsY), RuleGap));
    area->Add(std::make_shared<VesmarPanel>(5, lineY, area->Width - 20, 1));
    auto box = std::make_shared<DataBox>(5, lineY + 1 + 20, 0, 0);
    area->Add(box);
    window.Keep("InfoBarRows", box);

    // Every row made, in order; the ones deleted stay here disposed and Apply skips them.
    auto rows = std::make_shared<std::vector<std::shared_ptr<InfoBarBuilderControl>>>();
    // Puts the row in both the box, which shows it, and the list, which apply reads; a row missing
    // from the list would be lost on apply.
    const auto addRow = [&window, box, rows](const InfoBarItem& item, std::int32_t index) {
        auto row = InfoBarBuilderControl::Create(window, item);
        row->X = 5;
        row->Y = index * row->Height;
        rows->push_back(row);
        box->Add(row);
    };
    if (const InfoBarManager* manager = window.World.InfoBarManager.get())
        for (std::size_t i = 0; i < manager->Items.size(); ++i)
            addRow(manager->Items[i], std::int32_t(i));
    box->WantsUpdateSize = true;
    add->add_MouseUp([addRow, box](Control*, MouseEventArgs&) {
        // Disposed rows can still be among the children, so only the live ones are counted. With
        // three children of which one is disposed, the new row gets index 2 and stands at twice
        // its height.
        std::int32_t shown = 0;
        for (const auto& child : box->get_Children())
            shown += child->get_IsDisposed() ? 0 : 1;
        addRow(InfoBarItem(u"", InfoBarVars(0), 953), shown);
        box->WantsUpdateSize = true;
    });

    // The step holds the plain rows and the editor rows by shared pointer, so both last as long as
    // it does.
    window.AddApplyStep(20, [&window, &profile, page, rows] {
        // Comes first because the last call below reads ShowInfoBar from the profile, which must
        // already have the new value.
        page->CopyAll();
        InfoBarManager* manager = window.World.InfoBarManager.get();
        if (manager) {
            // Rebuilt from nothing in the order the rows were made, so deleted entries drop out
            // without being searched for. Saving comes after the refill, or it would find the list
            // empty.
            manager->Items.clear();
            for (const auto& row : *rows)
                if (!row->get_IsDisposed())
                    manager->Items.push_back(row->Item());
            if (window.get_Services().SaveInfoBar)
                window.get_Services().SaveInfoBar();
        }
        if (window.get_Services().ShowInfoBar)
            window.get_Services().ShowInfoBar(profile.ShowInfoBar);
    });
}

} // namespace Game::UI::Gumps
