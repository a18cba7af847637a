// Pets, party and boss bars in the running client over the local test shard: the shard's pet list
// fills the pet bar the actions open, and a click on Follow reaches the shard as the pet button;
// the shard's boss bar and a neighbour's cast open the overlay; the shard's invitation opens the
// invitation window, which its closing message closes with a decline; the Accept of the next one
// reaches the shard as the party request, and the member list
// that follows fills the party window the actions open; leaving the world leaves no boss bar and
// no pet.
#include <gtest/gtest.h>

#include "app/ClientProductPacketServices.h"
#include "app/GameContext.h"
#include "app/ShardRoad.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "features/VesmarFeatures.h"
#include "features/boss/VesmarBossGump.h"
#include "features/party/VesmarPartyGump.h"
#include "features/party/VesmarPartyInviteGump.h"
#include "features/pets/VesmarPetBarGump.h"
#include "features/pets/VesmarPetMeters.h"
#include "game/IGameWindows.h"
#include "game/PlayerMobile.h"
#include "game/managers/PartyManager.h"
#include "packets/PacketHandlers.h"
#include "support/CompanionBodies.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarBarButton.h"
#include "ui/controls/VesmarButton.h"

namespace {

using Bodies = TestSupport::CompanionBodies;
using TestSupport::TestLoginShard;

constexpr std::uint32_t Boss = 0x00000C01;

// The pet entry uses the serial of the sample mobile, so the pet list, the mobile in the world,
// the cast, the invitation and the party list all speak of one being, Brann.
TestLoginShard::Options WithCompanions() {
    TestLoginShard::Options options = AppTest::ShardRoadTest::Account(TestLoginShard::Dressed("Ardan", false));
    options.mobiles = {TestLoginShard::SampleMobile()};
    options.worldPackets = {Bodies::Pets({{TestLoginShard::SampleMobile().serial, u"Brann", 4, 30, 1, 3, 0, 90}})};
    return options;
}

class CompanionRoadTest : public AppTest::ShardRoadTest {
protected:
    CompanionRoadTest() : ShardRoadTest("companion-road", WithCompanions()) {}
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ShardRoadTest::SetUp();
    }

    template <typename T>
    static std::shared_ptr<T> Open() {
        // Null covers a closed window as well as one not opened yet, so the steps use this both to
        // wait for a window and to see it gone.
        const auto windows = Windows();
        const auto window = windows ? windows->GetGump<T>() : nullptr;
        return window && !window->get_IsDisposed() ? window : nullptr;
    }
    static VesmarFeatures& Features(GameController& game) {
        return dynamic_cast<ClientProductPacketServices&>(game.Context().Handlers().ProductServices()).Features();
    }
    // Moves the pointer onto the control of the window and clicks it.
    template <typename Button>
    bool Click(GameController& game, const Game::UI::Controls::Control& window, std::int32_t id) {
        for (const auto& button : window.FindControls<Button>())
            if (button->ButtonId == id) {
                // Moves the harness clock on by one second, so that this press does not count as
                // the second half of a double click.
                clock->now += 1000 * Platform::GameTime::TicksPerMillisecond;
                // Aims at the button's centre: a window at x 100 with a button at 20 that is 40
                // wide gives 100 + 20 + 20 = 140. The sum holds when the button's position counts
                // from the window's corner.
                PointAt(game, window.X + button->X + button->Width / 2, window.Y + button->Y + button->Height / 2);
                // The control under the pointer can lag behind the move. The press waits until the
                // button itself is hovered, since until then it could land on another control;
                // false makes the step try again.
                if (Windows()->MouseOverControl.Get() != button)
                    return false;
                ShardRoadTest::Button(game, Platform::EventType::MouseButtonDown);
                ShardRoadTest::Button(game, Platform::EventType::MouseButtonUp);
                return true;
            }
        return false;
    }
    // The party requests the shard received (0xBF 0x0006), by kind.
    std::vector<std::uint8_t> PartyRequests() const {
        std::vector<std::uint8_t> kinds;
        // Bytes 3 and 4 hold the subcommand, after the id and the two length bytes, and byte 5 the
        // kind. The size check comes first so that a shorter 0xBF packet is passed over and not
        // read past its end.
        for (const Bytes& packet : Received(0xBF))
            if (packet.size() > 5 && packet[3] == 0x00 && packet[4] == 0x06)
                kinds.push_back(packet[5]);
        return kinds;
    }
    std::vector<Bytes> PetButtons() const {
        std::vector<Bytes> found;
        for (const Bytes& packet : Received(0xBF))
            if (packet.size() == 11 && packet[3] == 0x52 && packet[4] == 0x4F)
                found.push_back(packet);
        return found;
    }
};

// One session whose steps build on each other. PartyRequests reads the shard's whole record, so
// its expected list grows from {9} after the closed invitation to {9, 8} after Accept.
TEST_F(CompanionRoadTest, ThePetBarThePartyAndTheBossBarsFollowTheShard) {
    const std::uint32_t pet = TestLoginShard::SampleMobile().serial;
    road.Then("the shard's pets reach the run's list", [&](GameController& game) {
        return GameWorld(game) && Features(game).Pets.Find(pet) != nullptr;
    });
    road.Then("the actions open the pet bar with the pet's row", [&](GameController& game) {
        // The call toggles, so it is made while no bar is open; a repeat on the next poll would
        // close the bar again.
        if (!Open<VesmarPetBarGump>())
            game.Context().GameWindows().TogglePetBar(*GameWorld(game));
        const auto bar = Open<VesmarPetBarGump>();
        return bar && bar->FindControls<VesmarPetMeters>().size() == 1 && bar->get_Shown().at(0).Name == u"Brann";
    });
    road.Then("a click on Follow reaches the shard", [&, clicked = false](GameController& game) mutable {
        // Click reports false until the button is hovered; once it succeeds, the flag stops
        // further presses while the packet travels.
        if (!clicked)
            clicked = Click<Game::UI::Controls::VesmarBarButton>(game, *Open<VesmarPetBarGump>(),
                                                                VesmarPetBarGump::RowIds + 2);
        const auto sent = PetButtons();
        if (sent.empty())
            return false;
        // The third byte completes the length: 1 + 2 + 2 + 1 + 4 + 1 = 11, or 0x0B, the size
        // PetButtons filters by.
        EXPECT_EQ(sent.back(), (Bytes{0xBF, 0x00, 0x0B, 0x52, 0x4F, 0x02, 0x00, 0x00, 0x0B, 0x01, 0x02}));
        return true;
    });
    road.Then("the shard's boss bar and a cast open the overlay", [&, sent = false](GameController&) mutable {
        if (!sent) {
            shard.SendToGame(0, Bodies::BossBar(Boss, 70, 2, {50}, u"Ancient Drake"));
            shard.SendToGame(0, Bodies::Channel(pet, 30, 0, u"Howl"));
            sent = true;
        }
        const auto overlay = Open<VesmarBossGump>();
        return overlay && overlay->FindControls<VesmarBossGump::VesmarHealthBar>().size() == 1 &&
               overlay->Overheads.size() == 1;
    });
    road.Then("the shard's invitation opens the invitation window", [&, sent = false](GameController&) mutable {
        if (!sent) {
            ProfileManager::Current->PartyInviteGump = true;
            shard.SendToGame(0, Bodies::PartyInvitation(pet));
            sent = true;
        }
        const auto invite = Open<VesmarPartyInviteGump>();
        return invite && invite->get_Inviter() == pet;
    });
    road.Then("the shard's closing message closes it, declined", [&, sent = false](GameController&) mutable {
        if (!sent) {
            shard.SendToGame(0, TestLoginShard::Localized(1005445));
            sent = true;
        }
        // No button was pressed in this step: the 9 is what the client sent by itself as the
        // window closed.
        return !Open<VesmarPartyInviteGump>() && PartyRequests() == std::vector<std::uint8_t>{9};
    });
    road.Then("a second invitation", [&, sent = false](GameController&) mutable {
        if (!sent) {
            shard.SendToGame(0, Bodies::PartyInvitation(pet));
            sent = true;
        }
        return Open<VesmarPartyInviteGump>() != nullptr;
    });
    road.Then("Accept reaches the shard as the party request", [&, clicked = false](GameController& game) mutable {
        if (!clicked)
            clicked = Click<Game::UI::Controls::VesmarButton>(game, *Open<VesmarPartyInviteGump>(),
                                                             VesmarPartyInviteGump::AcceptId);
        return clicked && PartyRequests() == std::vector<std::uint8_t>{9, 8} && !Open<VesmarPartyInviteGump>();
    });
    road.Then("the member list fills the party window the actions open", [&, sent = false](GameController& game) mutable {
        World& world = *GameWorld(game);
        if (!sent) {
            // The window is opened without waiting for the list, so it may show no party at first;
            // get_InParty holds the checks back until the list is in.
            shard.SendToGame(0, Bodies::PartyList({pet, world.Player->Serial}));
            game.Context().GameWindows().OpenParty(world);
            sent = true;
        }
        const auto party = Open<VesmarPartyGump>();
        if (!party || !party->get_InParty())
            return false;
        bool named = false;
        for (const auto& label : party->FindControls<Game::UI::Controls::Label>())
            named |= label->get_Text() == u"Brann";
        // The pet stands first in the list and the player second, and the player must not count as
        // the leader.
        return named && !party->get_Leading();
    });
    road.Then("leaving the world with a boss bar and a pet shown", [&, sent = false](GameController& game) mutable {
        if (!sent) {
            shard.SendToGame(0, Bodies::BossBar(Boss, 40, 3, {}, u"Ancient Drake"));
            sent = true;
        }
        const auto overlay = Open<VesmarBossGump>();
        // The percent tells the new packet from the old one, which had set this serial's bar to
        // 70. The pet rows must be there too, otherwise finding none after the scene change would
        // prove nothing.
        if (!overlay || !Features(game).Boss.BarOf(Boss) || Features(game).Boss.BarOf(Boss)->Percent != 40 ||
            Features(game).Pets.Rows().empty())
            return false;
        game.SetScene(game.Services().scenes->CreateLoginScene());
        return true;
    });
    road.Then("no boss bar and no pet are left", [](GameController& game) {
        // The scene change is not assumed to be finished within the call that asked for it, so the
        // checks wait until no game scene is current.
        if (game.Context().CurrentGameScene())
            return false;
        VesmarFeatures& features = Features(game);
        EXPECT_TRUE(features.Boss.get_IsEmpty());
        EXPECT_TRUE(features.Pets.Rows().empty());
        EXPECT_EQ(Open<VesmarBossGump>(), nullptr);
        EXPECT_EQ(Open<VesmarPetBarGump>(), nullptr);
        game.Exit();
        return true;
    });
    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
}

} // namespace
