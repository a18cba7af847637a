// CommsFixture: the communication window in a window manager over a test world whose connection
// captures what it sends, with a mailbox, the voice state, a profile and both clocks in the test's hand.
#pragma once

#include <gtest/gtest.h>

#include "base/text/Vesmar.h"
#include "config/Profile.h"
#include "features/comms/VesmarCommsGump.h"
#include "features/comms/VesmarCommsTab.h"
#include "features/mail/VesmarMailbox.h"
#include "features/voice/VesmarVoice.h"
#include "game/managers/ChatManager.h"
#include "support/SendCapture.h"
#include "support/TestWorld.h"
#include "ui/UIManager.h"
#include "ui/controls/VesmarFixture.h"

namespace CommsTest {

using G = VesmarCommsGump;
using Bytes = std::vector<std::uint8_t>;

class CommsFixture : public ControlTest::VesmarFixture {
protected:
    void SetUp() override {
        VesmarFixture::SetUp();
        Vesmar::SetInterfaceCulture("");
        UIManager::Host host;
        host.ClientBounds = [] { return Platform::Rectangle{0, 0, 1000, 700}; };
        windows = std::make_shared<UIManager>(std::move(host));
        world.EnterWorld();
        services.Mailbox = &mailbox;
        services.Voice = voice;
        services.CurrentProfile = [this] { return withProfile ? &profile : nullptr; };
        services.Now = [this] { return now; };
        services.FrameNow = [this] { return frame; };
        services.Manager = windows;
        services.Language = [] { return std::string("ENU"); };
    }
    void TearDown() override {
        windows->Clear();
        windows->Update();
        VesmarFixture::TearDown();
    }
    std::shared_ptr<G> Open() { return G::Open(world.Get(), services); }
    std::vector<std::u16string> Captions(const G& gump) const {
        std::vector<std::u16string> captions;
        for (const auto& tab : gump.get_Tabs())
            captions.push_back(tab->get_Text());
        return captions;
    }
    ChatConversations& Conversations() { return world.Get().ChatManager->Conversations; }
    ChatManager& Chat() { return *world.Get().ChatManager; }
    // The packet the builder makes, as the test world's connection would send it.
    template <typename Build>
    static Bytes Built(Build build) {
        TestSupport::SendCapture capture;
        build(capture.Client());
        const std::vector<Bytes> sent = capture.Take();
        return sent.empty() ? Bytes{} : sent.front();
    }
    // The controls a container shows: not the ones waiting to leave, nor a scroll area's bar.
    static std::vector<std::shared_ptr<Game::UI::Controls::Control>>
    Live(const Game::UI::Controls::Control& area, bool hasBar = true) {
        std::vector<std::shared_ptr<Game::UI::Controls::Control>> live;
        const auto& children = area.get_Children();
        for (std::size_t i = hasBar ? 1 : 0; i < children.size(); ++i)
            if (!children[i]->get_IsDisposed())
                live.push_back(children[i]);
        return live;
    }

    TestSupport::TestWorld world;
    std::shared_ptr<UIManager> windows;
    VesmarMailbox mailbox;
    std::shared_ptr<VesmarVoice> voice = std::make_shared<VesmarVoice>(VesmarVoice::Host{});
    Profile profile;
    bool withProfile = true;
    std::int64_t now = 1000;
    std::uint32_t frame = 5000;
    G::Services services;
};

} // namespace CommsTest
