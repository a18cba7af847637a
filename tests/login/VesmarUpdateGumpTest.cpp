// The update window in the window manager: contents and buttons of every state, the ready sentence,
// the megabytes, the progress bar, the size rules, the rebuild that keeps the place, one window.
#include "login/VesmarUpdateGump.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/text/Vesmar.h"
#include "login/VesmarUpdates.h"
#include "render/RenderedText.h"
#include "support/TestWorld.h"
#include "ui/UIManager.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarFixture.h"

namespace {

using Game::UI::Controls::VesmarButton;
using Game::UI::Gumps::VesmarUpdateGump;

class VesmarUpdateGumpTest : public ControlTest::VesmarFixture {
protected:
    // The base fixture goes first. The fixed 1024 by 768 client area is what the centring check
    // below calculates with.
    void SetUp() override {
        VesmarFixture::SetUp();
        UIManager::Host host;
        host.ClientBounds = [] { return Platform::Rectangle{0, 0, 1024, 768}; };
        windows = std::make_shared<UIManager>(std::move(host));
        world.EnterWorld();
    }
    // Windows are cleared and swept before the base fixture goes. The culture is set back because
    // it is shared by the whole process and the first test leaves it at pt-BR.
    void TearDown() override {
        windows->Clear();
        windows->Update();
        Vesmar::SetInterfaceCulture("");
        VesmarFixture::TearDown();
    }

    // Show reuses a window that is already open, so calling this again returns the same one; the
    // tests also use it as a plain getter.
    std::shared_ptr<VesmarUpdateGump> Open() {
        VesmarUpdateGump::Show(world.Get(), windows, updates);
        return windows->GetGump<VesmarUpdateGump>();
    }
    // Each button's id, caption and style, in their order of placement.
    static std::vector<std::tuple<std::int32_t, std::u16string, bool>> Buttons(const VesmarUpdateGump& gump) {
        // A disposed button that is still in the child list is skipped, so a rebuilt window is
        // judged by its current buttons.
        std::vector<std::tuple<std::int32_t, std::u16string, bool>> found;
        for (const auto& child : gump.get_Children())
            if (const auto button = std::dynamic_pointer_cast<VesmarButton>(child); button && !button->get_IsDisposed())
                found.emplace_back(button->ButtonId, button->Caption->get_Text(), button->Primary);
        return found;
    }
    // Makes an update of one data file of the given size. With a build it adds a program file of
    // 1048576 bytes, exactly 1 MB, so 5242880 bytes of data make a whole of 6.0 MB.
    static std::shared_ptr<const VesmarUpdates::Need> Need(std::int64_t dataBytes, bool build) {
        auto need = std::make_shared<VesmarUpdates::Need>();
        VesmarInstall::Job job;
        job.Entry.Size = dataBytes;
        need->Data.push_back(job);
        if (build) {
            need->Build = VesmarInstall::ClientBuild{"9.0.0", {}};
            VesmarInstall::Job app;
            app.Entry.Size = 1048576;
            need->App.push_back(app);
        }
        return need;
    }

    TestSupport::TestWorld world;
    std::shared_ptr<UIManager> windows;
    // The host has no callbacks: the tests put each state in through SetView and do not start a
    // check.
    std::shared_ptr<VesmarUpdates> updates = std::make_shared<VesmarUpdates>(VesmarUpdates::Host{});
};

TEST_F(VesmarUpdateGumpTest, EveryStateHasItsTitleBodyAndButtons) {
    using U = VesmarUpdates;
    using Buttons3 = std::vector<std::tuple<std::int32_t, std::u16string, bool>>;
    // Passed in every row, but its text belongs in the body of the Failed state alone.
    const auto error = std::make_shared<const std::string>("no network");
    // Ready appears twice because giving up changes it: the choice between now and later becomes a
    // single OK. The two restart states have no buttons. Bodies are compared by their beginning,
    // as the rest can vary, such as the version after the bracket.
    const struct {
        std::int32_t state;
        bool gaveUp;
        std::u16string title;
        std::u16string bodyStart;
        Buttons3 buttons;
    } cases[] = {
        {U::Idle, false, u"Checking for updates", u"Asking the server what is new...", {{3, u"Hide", false}}},
        {U::Checking, false, u"Checking for updates", u"Asking", {{3, u"Hide", false}}},
        {U::UpToDate, false, u"Up to date", u"You have the latest version (", {{3, u"OK", true}}},
        {U::Downloading, false, u"Downloading the update", u"You can keep playing.", {{3, u"Hide", false}}},
        {U::Ready, true, u"Update ready", u"An update (5.0 MB) is ready. It is applied the next time", {{3, u"OK", true}}},
        {U::Ready, false, u"Update ready", u"An update (5.0 MB) is ready. The game restarts in a few seconds",
         {{1, u"Update now", true}, {2, u"Later", false}}},
        {U::AwaitingToken, false, u"Restarting", u"Asking the server to hold your character", {}},
        {U::Restarting, false, u"Restarting", u"Asking the server to hold your character", {}},
        {U::Failed, false, u"Update not downloaded", u"The update failed (no network). You can try again;",
         {{4, u"Try again", true}, {3, u"Close", false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        updates->SetView(c.state, Need(5242880, false), error, c.gaveUp);
        const auto gump = Open();
        ASSERT_NE(gump, nullptr);
        // Builds by hand, so the contents follow the view set above without waiting for the window
        // manager's update.
        gump->Build();
        EXPECT_EQ(gump->get_Title()->get_Text(), c.title);
        EXPECT_EQ(gump->get_Body()->get_Text().substr(0, c.bodyStart.size()), c.bodyStart);
        EXPECT_EQ(Buttons(*gump), c.buttons);
        EXPECT_EQ(gump->get_Bar() != nullptr, c.state == U::Downloading);
        // Centred across the client area: a window 380 wide would stand at (1024 - 380) / 2 = 322.
        EXPECT_EQ(gump->X, (1024 - gump->Width) / 2);
        EXPECT_EQ(gump->Y, 90);
        // The body is followed by a gap of 12. Then come 6 more without buttons or 42 with a row
        // of them; the download state has its bar in between and is measured in the next test.
        const std::int32_t below = gump->get_Body()->Y + gump->get_Body()->Height + 12;
        if (c.buttons.empty()) {
            EXPECT_EQ(gump->Height, below + 6);
        } else if (c.state == U::Ready) {
            EXPECT_EQ(gump->Height, below + 42);
        }
        EXPECT_GE(gump->Width, 380);
    }
    // The ready sentence names a new build with the whole size.
    updates->SetView(U::Ready, Need(5242880, true), nullptr, false);
    Open()->Build();
    EXPECT_EQ(Open()->get_Body()->get_Text().substr(0, 40), u"A new version (9.0.0, 6.0 MB) is ready. ");
    // The culture applies from the next Build on. It changes the sentence and also the decimal
    // sign, from 6.0 to 6,0.
    Vesmar::SetInterfaceCulture("pt-BR");
    Open()->Build();
    EXPECT_EQ(Open()->get_Body()->get_Text().substr(0, 44), u"Uma nova versão (9.0.0, 6,0 MB) está pronta.");
    EXPECT_EQ(Open()->get_Title()->get_Text(), u"Atualização pronta");
}

TEST_F(VesmarUpdateGumpTest, MegabytesTheProgressBarAndTheRebuildThatKeepsThePlace) {
    // Below 10 MB the size is rounded up to a tenth, so one byte reads 0.1 and 10485759 bytes read
    // 10.0. From 10485760 bytes on, the decimal is dropped.
    for (const auto& [bytes, text] : {std::pair<std::int64_t, const char*>{0, "0.0"}, {1, "0.1"}, {5242880, "5.0"},
                                      {10485759, "10.0"}, {10485760, "10"}, {52428800, "50"}}) {
        EXPECT_EQ(VesmarUpdateGump::Megabytes(bytes), text) << bytes;
    }

    // 13107200 of 52428800 bytes is a quarter, or 12.5 MB, which the label shows as 13.
    updates->SetView(VesmarUpdates::Downloading, Need(52428800, false), nullptr, false, 13107200);
    const auto gump = Open();
    ASSERT_NE(gump->get_Bar(), nullptr);
    EXPECT_FLOAT_EQ(gump->get_Bar()->Fraction, 0.25f);
    EXPECT_EQ(gump->get_Bar()->Width, gump->Width - 36);
    // The fill is measured on a width two less than the bar's. In a window 380 wide the bar is 344
    // and the fill is 342 * 0.25 = 85.5, rounded to 86.
    EXPECT_EQ(gump->get_Bar()->FilledWidth(), std::int32_t(std::lround(float(gump->Width - 38) * 0.25f)));
    EXPECT_EQ(gump->get_ProgressLabel()->get_Text(), u"13 of 50 MB");
    EXPECT_EQ(gump->get_ProgressLabel()->Y, gump->get_Bar()->Y + 14);
    EXPECT_EQ(gump->Height, gump->get_ProgressLabel()->Y + gump->get_ProgressLabel()->Height + 12 + 42);

    // Moved, then the download ends: rebuilt for Ready where it stands; then the give-up.
    gump->X = 40;
    // A place other than the centred one, so a rebuild that centred the window again would be
    // noticed.
    gump->Y = 60;
    updates->SetView(VesmarUpdates::Ready, Need(52428800, false), nullptr, false);
    windows->Update();
    EXPECT_EQ(gump->get_Title()->get_Text(), u"Update ready");
    EXPECT_EQ(gump->get_Bar(), nullptr);
    EXPECT_EQ(std::pair(gump->X, gump->Y), std::pair(40, 60));
    // The state stays Ready and just the give-up changes; that alone must cause a rebuild, with
    // one button in place of two.
    updates->SetView(VesmarUpdates::Ready, Need(52428800, false), nullptr, true);
    windows->Update();
    EXPECT_EQ(Buttons(*gump).size(), 1u);
    EXPECT_EQ(std::pair(gump->X, gump->Y), std::pair(40, 60));

    // One window at a time; Later closes it.
    EXPECT_EQ(Open(), gump);
    // Counts the windows in the manager itself, since GetGump returning the same one would not
    // rule out a second.
    std::size_t open = 0;
    for (const auto& window : windows->get_Gumps())
        open += std::dynamic_pointer_cast<VesmarUpdateGump>(window) != nullptr;
    EXPECT_EQ(open, 1u);
    gump->OnButtonClick(VesmarUpdateGump::LaterButton);
    EXPECT_TRUE(gump->get_IsDisposed());
}

} // namespace
