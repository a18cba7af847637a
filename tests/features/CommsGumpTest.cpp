// The communication window's frame in the window manager: opening on the saved tab, reopening
// without a rebuild, the tab saved in the profile, the visibility table, the Escape order, unread
// counts in the captions, the alert line, the mail requests and the tab control.
#include "features/comms/VesmarCommsGump.h"

#include <gtest/gtest.h>

#include "base/text/Vesmar.h"
#include "config/Profile.h"
#include "features/CommsFixture.h"
#include "features/comms/VesmarCommsTab.h"
#include "features/mail/VesmarMailbox.h"
#include "features/voice/VesmarVoice.h"
#include "features/widgets/VesmarShopStyle.h"
#include "game/managers/ChatManager.h"
#include "support/TestWorld.h"
#include "ui/KeyCodes.h"
#include "ui/UIManager.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarFixture.h"
#include "ui/controls/VesmarPalette.h"

namespace {

using Game::UI::Controls::Control;
using G = VesmarCommsGump;
using Bytes = std::vector<std::uint8_t>;

// All but the last test open the real window on the fixture's world, drive it with button ids,
// keys, tab clicks or Update, and read back its state, its controls, the profile or the packets
// sent. The services are closures over the fixture's members, so changing now, frame, withProfile
// or the profile reaches an open window without reopening it. Changes made behind the window's
// back, such as a new inbox or an alert running out, are checked after Update, whereas SetTab and
// a tab click are checked straight away.
class CommsGumpTest : public CommsTest::CommsFixture {};

TEST_F(CommsGumpTest, OpensOnTheSavedTabClampedTo0To3AndOnTheFirstWithoutAProfile) {
    const struct {
        bool profile;
        // 7 comes down to Online (3) and -1 comes up to Channels (0); without a profile the stored
        // 3 is ignored.
        std::int32_t stored, tab;
    } cases[] = {
        {true, 7, G::Online}, {true, -1, G::Channels}, {true, 2, G::Messages}, {false, 3, G::Channels}};
    for (const auto& c : cases) {
        withProfile = c.profile;
        profile.VesmarCommsTab = c.stored;
        const auto gump = Open();
        ASSERT_TRUE(gump);
        EXPECT_EQ(gump->Tab, c.tab) << c.stored;
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(gump->get_Tabs()[i]->get_IsActive(), std::int32_t(i) == c.tab);
        EXPECT_EQ(profile.VesmarCommsTab, c.stored) << "opening stores nothing";
        // Opening while the window is open reuses it, so each case has to dispose it and let the
        // manager update before the next one can test a first opening.
        gump->Dispose();
        windows->Update();
    }
}

TEST_F(CommsGumpTest, TheFrameIsCentredAt60WithItsTitleCloseButtonAndTabsInARow) {
    const auto gump = Open();
    EXPECT_EQ(gump->Width, 700);
    // Centred on the host's 1000 pixel client area: (1000 - 700) / 2 = 150.
    EXPECT_EQ(gump->X, 150);
    EXPECT_EQ(gump->Y, 60);
    EXPECT_GT(gump->Height, 400);
    const auto& tabs = gump->get_Tabs();
    EXPECT_EQ(Captions(*gump), (std::vector<std::u16string>{u"Channels", u"Voice", u"Messages", u"Online"}));
    EXPECT_EQ(tabs[0]->X, 18);
    for (std::size_t i = 1; i < tabs.size(); ++i)
        EXPECT_EQ(tabs[i]->X, tabs[i - 1]->X + tabs[i - 1]->Width + 4);
    EXPECT_EQ(tabs[0]->Y, 48);
    EXPECT_EQ(gump->get_GumpType(), GumpType::None) << "never saved with the open windows";
}

TEST_F(CommsGumpTest, OpeningTheOpenWindowSwitchesAndStoresTheTabAndRaisesItWithoutARebuild) {
    const auto gump = Open();
    const std::size_t children = gump->get_Children().size();
    // With a second entry in the manager, the front check at the end proves that reopening moved
    // the window, which would hold trivially for a lone one.
    windows->Add(std::make_shared<Control>(), true);
    gump->X = -2000;
    const auto again = G::Open(world.Get(), G::Voice, services);
    EXPECT_EQ(again, gump);
    EXPECT_EQ(gump->Tab, G::Voice);
    EXPECT_EQ(profile.VesmarCommsTab, G::Voice);
    EXPECT_EQ(gump->get_Children().size(), children);
    EXPECT_EQ(gump->X, 0) << "brought back on screen";
    EXPECT_EQ(windows->get_Gumps().front().get(), gump.get());
}

TEST_F(CommsGumpTest, EachGroupShowsOnlyOnItsTabAndTheCreateAndNameViews) {
    const auto gump = Open();
    std::vector<std::shared_ptr<Control>> probes;
    for (std::int32_t g = 0; g < std::int32_t(G::GroupId::Count); ++g) {
        probes.push_back(std::make_shared<Control>());
        // One bare control per group, added in id order, so a digit's position in the string below
        // is the group's id.
        gump->Group(G::GroupId(g), {probes.back()});
    }
    const auto visible = [&] {
        std::string shown;
        for (const auto& probe : probes)
            shown += probe->IsVisible ? '1' : '0';
        return shown;
    };
    // Channels, join, create, name view, voice, messages, online.
    EXPECT_EQ(visible(), "1100000");
    gump->OnButtonClick(G::CreateChannelButton);
    EXPECT_EQ(visible(), "1010000");
    gump->OnButtonClick(G::CancelButton);
    EXPECT_EQ(visible(), "1100000");
    world.Get().ChatManager->Status = 2;
    // Status is set directly on the manager, so the test applies visibility by hand; the name view
    // then replaces the groups of the tab, and the window stops watching.
    gump->ApplyVisibility();
    EXPECT_EQ(visible(), "0001000");
    EXPECT_FALSE(gump->get_Watching());
    world.Get().ChatManager->Status = 0;
    const std::pair<std::int32_t, std::string> tabs[] = {
        {G::Voice, "0000100"}, {G::Messages, "0000010"}, {G::Online, "0000001"}, {G::Channels, "1100000"}};
    for (const auto& [tab, shown] : tabs) {
        gump->get_Tabs()[std::size_t(tab)]->Click();
        EXPECT_EQ(visible(), shown) << tab;
        EXPECT_EQ(profile.VesmarCommsTab, tab) << "a click on a tab is stored";
    }
    EXPECT_TRUE(gump->get_Watching());
}

TEST_F(CommsGumpTest, EscapeCancelsTheKeyCaptureThenLeavesTheConversationThenCloses) {
    const auto gump = Open();
    voice->KeyCapture = [](std::int32_t) {};
    // A capture has two halves: the callback held by the voice state, which Escape clears at once,
    // and the window's own flag, checked once Update has run.
    gump->Capturing = true;
    gump->OnKeyDown(KeyCodes::Escape, 0);
    EXPECT_FALSE(voice->KeyCapture);
    EXPECT_FALSE(gump->get_IsDisposed());
    gump->Update();
    EXPECT_FALSE(gump->Capturing);

    Conversations().Start(u"Bera");
    gump->Viewing = u"Bera";
    gump->OnKeyDown(KeyCodes::Escape, 0);
    EXPECT_FALSE(gump->Viewing);
    EXPECT_FALSE(gump->get_IsDisposed());

    // The conversation is set again to show that it does not hold Escape back on another tab: on
    // Voice the same key goes straight to closing.
    gump->Viewing = u"Bera";
    gump->SetTab(G::Voice, true);
    gump->OnKeyDown(KeyCodes::Escape, 0);
    EXPECT_TRUE(gump->get_IsDisposed()) << "off the Channels tab Escape closes";
}

TEST_F(CommsGumpTest, EscapeLeavesCreateModeBeforeClosing) {
    const auto gump = Open();
    gump->OnButtonClick(G::CreateChannelButton);
    gump->OnKeyDown(KeyCodes::Escape, 0);
    EXPECT_FALSE(gump->CreateMode);
    EXPECT_FALSE(gump->get_IsDisposed());
    gump->OnKeyDown(KeyCodes::Escape, 0);
    EXPECT_TRUE(gump->get_IsDisposed());
}

TEST_F(CommsGumpTest, TheCaptionsCountUnreadPrivateLinesOffTheChannelsTabAndUnreadMail) {
    profile.VesmarCommsTab = G::Voice;
    const auto gump = Open();
    ChatConversation* bera = Conversations().Start(u"Bera");
    ASSERT_TRUE(bera);
    bera->UnreadCount = 3;
    // The fourth value is the read flag: two unread and one read give Messages (2).
    mailbox.SetInbox({{1, 0, 0, false, u"A", u""}, {2, 0, 0, false, u"A", u""}, {3, 0, 0, true, u"A", u""}});
    gump->Update();
    EXPECT_EQ(Captions(*gump),
              (std::vector<std::u16string>{u"Channels (3)", u"Voice", u"Messages (2)", u"Online"}));
    const auto& tabs = gump->get_Tabs();
    EXPECT_EQ(tabs[1]->X, tabs[0]->X + tabs[0]->Width + 4) << "the bar is laid out anew";
    gump->SetTab(G::Channels, true);
    EXPECT_EQ(Captions(*gump)[0], u"Channels");
}

TEST_F(CommsGumpTest, AnAlertShowsInTheTargetLineFor5SecondsOnTheMonotonicClock) {
    const auto gump = Open();
    gump->ShowAlert(u"Slow down");
    EXPECT_EQ(gump->get_TargetLine()->get_Text(), u"Slow down");
    EXPECT_EQ(gump->get_TargetLine()->get_Hue(), 33);
    // The alert starts at 1000: at 5999 it still shows, and at 6000, exactly 5000 later, it is
    // gone, so the end point counts as expired. The frame clock stands still throughout.
    now += 4999;
    gump->Update();
    EXPECT_TRUE(gump->AlertText);
    now += 1;
    gump->Update();
    EXPECT_FALSE(gump->AlertText);
    EXPECT_EQ(gump->get_TargetLine()->get_Text(), u"Join a channel or pick someone to talk to")
        << "back to where the input sends";
}

TEST_F(CommsGumpTest, TheMailTabsAskForTheirListsAtMostOnceASecond) {
    profile.VesmarCommsTab = G::Messages;
    // With the frame clock at 5000, opening on Messages and pressing refresh give one request
    // between them. Online has its own limit, so switching to it asks at once; its refresh at 5999
    // comes 999 later and is dropped. At 6000 a full 1000 has passed and Messages may ask again.
    const auto gump = Open();
    gump->OnButtonClick(G::RefreshMessagesButton);
    gump->SetTab(G::Online, true);
    frame += 999;
    gump->OnButtonClick(G::RefreshOnlineButton);
    frame += 1;
    gump->OnButtonClick(G::RefreshMessagesButton);
    EXPECT_EQ(world.Sent().Take(), (std::vector<Bytes>{VesmarMessagesPacket::Build(1, 0, false),
                                                       VesmarMessagesPacket::Build(4, 0, false),
                                                       VesmarMessagesPacket::Build(1, 0, false)}));
    gump->OnButtonClick(G::CloseButton);
    EXPECT_TRUE(gump->get_IsDisposed());
}

TEST_F(CommsGumpTest, ATabDrawsAGoldBarWhenActiveABronzeOneWhileHoveredAndClicksOnRelease) {
    using Game::UI::Controls::VesmarPalette;
    auto tab = VesmarCommsTab::Create(u"Voice");
    EXPECT_EQ(tab->Height, 26);
    EXPECT_EQ(tab->Width, VesmarShopStyle::Text(u"Voice", 51)->Width + 28);
    // Drawn at (10, 20), the 26 high tab has its bar 24 down and 2 high, filling its last two rows
    // of pixels.
    const std::array<int, 4> bar{10, 20 + 24, tab->Width, 2};
    EXPECT_TRUE(OfColour(Draw(*tab, 10, 20), VesmarPalette::DimGold).empty());
    tab->set_IsActive(true);
    const auto gold = OfColour(Draw(*tab, 10, 20), VesmarPalette::Gold);
    ASSERT_EQ(gold.size(), 1u);
    EXPECT_EQ(ControlTest::Rect(gold[0]), bar);
    tab->set_IsActive(false);
    Hover(tab);
    const auto bronze = OfColour(Draw(*tab, 10, 20), VesmarPalette::DimGold);
    ASSERT_EQ(bronze.size(), 1u);
    EXPECT_EQ(ControlTest::Rect(bronze[0]), bar);

    int clicks = 0;
    tab->Click = [&] { ++clicks; };
    tab->OnMouseUp(0, 0, MouseButtonType::Right);
    tab->OnMouseUp(0, 0, MouseButtonType::Left);
    // Three releases give one click: the right button does not count, nor does a left release once
    // the pointer has left the tab.
    Hover(nullptr);
    tab->OnMouseUp(0, 0, MouseButtonType::Left);
    EXPECT_EQ(clicks, 1);
    tab->SetText(u"Voice (12)");
    EXPECT_EQ(tab->Width, VesmarShopStyle::Text(u"Voice (12)", 51)->Width + 28);
    EXPECT_EQ(tab->get_Text(), u"Voice (12)");
}

} // namespace
