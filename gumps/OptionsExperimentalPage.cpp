// OptionsExperimentalPage: page 12 of the settings window: the switches that turn off the game's
// default keys, the reload of the product's own assets and the two tool windows.
#include <algorithm>
#include <memory>

#include "base/text/ResGumps.h"
#include "base/text/Vesmar.h"
#include "config/Profile.h"
#include "game/GameActions.h"
#include "gumps/OptionsGump.h"
#include "gumps/OptionsPages.h"
#include "gumps/OptionsPlainRows.h"
#include "ui/controls/Label.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarCheckbox.h"
#include "ui/controls/VesmarNiceButton.h"

namespace Game::UI::Gumps {

// Builds the experimental page: a main switch with four dependent key switches, a button that
// reloads assets, and two buttons that carry window ids. The switches are rows copied to the
// profile on Apply, after the dependent ones have been brought into line with the main one. The
// reload button works on the click itself and does not wait for Apply. Defaults resets the rows
// and leaves the profile unchanged until the next Apply.
void OptionsPages::BuildExperimental(OptionsGump& window) {
    using W = OptionsGump;
    using R = ResGumps;
    using namespace Controls;
    const auto rows = PlainRows::ForPage(window, W::Experimental);
    PlainRows& r = *rows;
    Control& area = r.get_Page();

    const auto main =
        r.Check("DisableDefaultHotkeys", R::get_DisableDefaultEOHotkeys(), &Profile::DisableDefaultHotkeys, false);
    // Held as a list so that the Apply step can clear them together; a further key switch that
    // depends on the main one belongs here too.
    const std::vector<std::shared_ptr<VesmarCheckbox>> keys = {
        r.Check("DisableArrowBtn", R::get_DisableArrowsPlayerMovement(), &Profile::DisableArrowBtn, false, 45),
        r.Check("DisableTabBtn", R::get_DisableTab(), &Profile::DisableTabBtn, false, 45),
        r.Check("DisableCtrlQWBtn", R::get_DisableMessageHistory(), &Profile::DisableCtrlQWBtn, false, 45),
        r.Check("DisableAutoMove", R::get_DisableClickAutomove(), &Profile::DisableAutoMove, false, 45),
    };

    const auto reload = r.Button("ReloadOurAssets", R::get_ReloadOurAssets(), 12, 20, 190);
    // Other mouse buttons are ignored, and the service is tested because it may not be set.
    reload->add_MouseUp([&window](Control*, MouseEventArgs& args) {
        if (args.Button != MouseButtonType::Left)
            return;
        if (window.get_Services().ReloadOurAssets)
            window.get_Services().ReloadOurAssets();
        GameActions::Print(window.World, ResGumps::get_OurAssetsReloaded(), 946);
    });

    auto debug = std::make_shared<VesmarButton>(W::DebugButton, Vesmar::Text(u"Debug", u"Depuração"), false, false);
    debug->X = 5;
    debug->Y = W::Below(*reload, 14);
    area.Add(debug);
    auto connection =
        std::make_shared<VesmarButton>(W::ConnectionButton, Vesmar::Text(u"Connection", u"Conexão"), false, false);
    // Placed from the first button's real width, since the caption depends on the language: with a
    // width of 60 it starts at 5 + 60 + 8 = 73.
    connection->X = debug->X + debug->Width + 8;
    connection->Y = debug->Y;
    area.Add(connection);
    r.Keep("Debug", debug);
    r.Keep("Connection", connection);

    window.AddApplyStep(19, [rows, main, keys] {
        // A key switch never stays on without the main one.
        if (!main->get_IsChecked())
            for (const auto& key : keys)
                key->set_IsChecked(false);
        // Comes after the loop, so cleared boxes are stored as off. With the main switch off and
        // DisableTabBtn ticked, the box is cleared first and false is stored.
        rows->CopyAll();
    });
    window.AddDefaults(W::Experimental, [rows] { rows->ResetAll(); });
}

} // namespace Game::UI::Gumps
