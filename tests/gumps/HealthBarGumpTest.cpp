// The health bars: their size and meters with tooltips for party and self bars against the others,
// the close rules of each CloseHealthBarType with grouped bars greying instead, the rename through
// the name box, the heal buttons, the double click, the death rule and gumps.xml.
#include "gumps/HealthBarGump.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "features/pets/VesmarPets.h"
#include "features/widgets/VesmarHealthBarParts.h"
#include "features/widgets/VesmarMeter.h"
#include "ui/controls/VesmarVitals.h"
#include "game/Mobile.h"
#include "game/managers/CorpseManager.h"
#include "game/managers/PartyManager.h"
#include "gumps/controls/ControlsFixture.h"
#include "ui/KeyCodes.h"
#include "ui/controls/Label.h"
#include "ui/controls/StbTextBox.h"
#include "ui/controls/VesmarBarButton.h"

namespace {

using Game::UI::Controls::Control;
using Game::UI::Gumps::BaseHealthBarGump;
using Game::UI::Gumps::HealthBarGump;

// The tests open bars through Open, change the mobile, party, pets or profile behind them, run a
// frame with ui->Update and read the meters, labels and disposal. A bar finds its mobile by
// serial, so the mobile can leave and come back while the bar stays. Closing has two separate
// paths: the frame that finds the mobile gone, and CloseOnDeath, which is called directly. Clicks
// and keys are judged by the packets they send, so those tests empty the capture first.
constexpr std::uint32_t Stranger = 0x00000B01;
constexpr std::uint32_t Friend = 0x00000B02;
constexpr std::uint32_t Pet = 0x00000B03;

class HealthBarGumpTest : public ControlsTest::ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        world.EnterWorld();
        world->Player->Name = u"Ardan";
        Spawn(Stranger, u"Brann", 3);
        // Entering the world and spawning may send packets; they are dropped here.
        world.Sent().Take();
    }

    // Creates the mobile or resets the one already there, so a test can also use it to bring back
    // a mobile it removed. 40 of 50 hits is the 80% that the tooltips show.
    Mobile& Spawn(std::uint32_t serial, const std::u16string& name, std::uint8_t notoriety) {
        Mobile& mobile = world->GetOrCreateMobile(serial);
        mobile.Name = name;
        mobile.Notoriety = notoriety;
        mobile.Hits = 40;
        mobile.HitsMax = 50;
        return mobile;
    }
    // Takes the first free slot; in a full party it does nothing. Tests call it before opening the
    // bar, which decides on its meters and buttons by membership.
    void JoinParty(std::uint32_t serial) {
        for (auto& slot : world->PartyManager->Members)
            if (!slot) {
                slot.emplace(world.Get(), serial);
                return;
            }
    }
    // Runs one frame before returning, so the meters and the name already reflect the mobile.
    std::shared_ptr<HealthBarGump> Open(std::uint32_t serial, int x = 10, int y = 10) {
        auto bar = HealthBarGump::Create(world.Get(), serial, parts);
        bar->X = x;
        bar->Y = y;
        ui->Add(bar);
        ui->Update();
        return bar;
    }
    // A tooltip can hold something other than text; that reads as empty here, so a comparison
    // fails instead of throwing.
    static std::u16string TooltipOf(const Control& control) {
        const auto* text = std::get_if<std::u16string>(&control.Tooltip);
        return text ? *text : std::u16string();
    }
    // The cast is to a reference, so a control of another type ends the test with an exception.
    // The pointer itself must not be null.
    const VesmarMeter& Meter(const std::shared_ptr<Control>& control) const {
        return dynamic_cast<const VesmarMeter&>(*control);
    }
    std::vector<std::uint8_t> SentIds() { return world.Sent().TakeIds(); }

    // Declared before parts, whose callback returns its address, so it is destroyed after them.
    VesmarPets pets;
    std::shared_ptr<VesmarHealthBarParts> parts =
        std::make_shared<VesmarHealthBarParts>([this] { return &pets; });
};

TEST_F(HealthBarGumpTest, PartyAndSelfBarsShowAllMetersAndNumbersWhileAStrangersBarShowsAPercentage) {
    JoinParty(Friend);
    Mobile& member = Spawn(Friend, u"Cora", 1);
    member.Mana = 7;
    member.ManaMax = 20;
    // The line height depends on the font, so the expected bar heights are built from it and not
    // written as fixed numbers.
    const std::int32_t line = HealthBarGump::LineHeight();

    const auto stranger = Open(Stranger);
    // The single meter of a stranger needs 21 beside the name line; the party bar below takes 35.
    EXPECT_EQ(stranger->Height, 21 + line);
    EXPECT_FALSE(stranger->ShowsAllMeters);
    EXPECT_EQ(stranger->get_ManaMeter(), nullptr);
    EXPECT_EQ(stranger->get_HealButton(), nullptr);
    // 40 of 50 hits; for a stranger only the share is shown, never the two numbers.
    EXPECT_EQ(TooltipOf(*stranger->get_HitsMeter()), u"Hits 80%");
    EXPECT_FLOAT_EQ(Meter(stranger->get_HitsMeter()).Fraction, 0.8f);
    EXPECT_EQ(Meter(stranger->get_HitsMeter()).Colour, HealthBarGump::Healthy);
    EXPECT_EQ(stranger->get_PlateColour(), VesmarVitals::NotorietyColour(3));
    EXPECT_EQ(stranger->get_NameWidth(), 125);

    const auto party = Open(Friend);
    EXPECT_EQ(party->Height, line + 35);
    EXPECT_EQ(TooltipOf(*party->get_HitsMeter()), u"Hits 40/50");
    EXPECT_EQ(TooltipOf(*party->get_ManaMeter()), u"Mana 7/20");
    EXPECT_EQ(Meter(party->get_ManaMeter()).Colour, HealthBarGump::ManaColour);
    ASSERT_NE(party->get_HealButton(), nullptr);
    EXPECT_EQ(party->get_HealButton()->X, 103);
    EXPECT_EQ(party->get_CureButton()->X, 120);
    // The two buttons take 32 off the 125 that a stranger's name has.
    EXPECT_EQ(party->get_NameWidth(), 93);

    world->Player->Hits = 10;
    world->Player->HitsMax = 20;
    const auto self = Open(TestSupport::TestWorld::PlayerSerial);
    EXPECT_TRUE(self->ShowsAllMeters);
    EXPECT_EQ(TooltipOf(*self->get_HitsMeter()), u"Hits 10/20");
    EXPECT_EQ(self->get_PlateColour(), HealthBarGump::Grey) << "the player's own bar keeps the grey stripe";
}

TEST_F(HealthBarGumpTest, PoisonAndMortalWoundsColourTheHitsMeterAndExtendItsTooltip) {
    const auto bar = Open(Stranger);
    Mobile& mobile = *world->FindMobile(Stranger);
    mobile.Flags = Mobile::YellowBarFlag;
    ui->Update();
    EXPECT_EQ(Meter(bar->get_HitsMeter()).Colour, HealthBarGump::Wounded);
    EXPECT_EQ(TooltipOf(*bar->get_HitsMeter()), u"Hits 80%\nMortally wounded");
    // Without a maximum there is no share to work out: the tooltip drops the number, but the wound
    // line stays.
    mobile.HitsMax = 0;
    ui->Update();
    EXPECT_EQ(TooltipOf(*bar->get_HitsMeter()), u"Hits\nMortally wounded");
}

TEST_F(HealthBarGumpTest, AMobileThatLeavesClosesItsBarByTheProfileRuleUnlessTheBarIsGrouped) {
    struct Case {
        const char* name;
        std::int32_t rule;
        bool corpse;
        bool grouped;
        bool closes;
    };
    // Rule 0 never closes, rule 1 always does, and rule 2 does so only when a corpse of the mobile
    // is known. Being grouped overrides rule 1, since closing one bar would break up the group.
    const Case cases[] = {
        {"never", 0, false, false, false},
        {"always", 1, false, false, true},
        {"always but grouped", 1, false, true, false},
        {"dead only, no corpse", 2, false, false, false},
        {"dead only, a corpse", 2, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before removed the mobile, so it has to exist again before its bar opens.
        Spawn(Stranger, u"Brann", 3);
        ProfileManager::Current->CloseHealthBarType = c.rule;
        const auto bar = Open(Stranger);
        std::shared_ptr<HealthBarGump> other;
        if (c.grouped) {
            Spawn(Friend, u"Cora", 1);
            // Placed directly under the first bar, so that the two touch when DropControl joins
            // them.
            other = Open(Friend, 10, 10 + bar->Height);
            ui->get_AnchorManager().DropControl(bar, other);
        }
        // The corpse is filed under the mobile's serial with the top bit set, here 0x80000B01, and
        // it has to be known before the frame that notices the absence.
        if (c.corpse)
            world->CorpseManager->Add(0x40000F00, Stranger | 0x80000000, 0, false);
        world->RemoveMobile(Stranger, true);
        ui->Update();
        EXPECT_EQ(bar->get_IsDisposed(), c.closes);
        // A bar that stays must not show old values: its meter is empty and grey, and its name
        // takes the hue for absence.
        if (!c.closes) {
            EXPECT_TRUE(bar->OutOfRange);
            EXPECT_EQ(bar->get_NameLabel()->get_Hue(), HealthBarGump::AwayHue);
            EXPECT_FLOAT_EQ(Meter(bar->get_HitsMeter()).Fraction, 0.0f);
            EXPECT_TRUE(Meter(bar->get_HitsMeter()).Greyed);
        }
        // The bars and the corpse would otherwise carry over into the next case, where a leftover
        // corpse could change the outcome of rule 2.
        ui->Clear();
        ui->Update();
        world->CorpseManager->Clear();
    }
}

TEST_F(HealthBarGumpTest, AReturningMobileLightsItsBarAgain) {
    ProfileManager::Current->CloseHealthBarType = 0;
    const auto bar = Open(Stranger);
    world->RemoveMobile(Stranger, true);
    ui->Update();
    ASSERT_TRUE(bar->OutOfRange);
    // The same serial as before; the open bar finds the mobile again by it, without being
    // reopened.
    Spawn(Stranger, u"Brann", 3);
    ui->Update();
    EXPECT_FALSE(bar->OutOfRange);
    EXPECT_EQ(TooltipOf(*bar->get_HitsMeter()), u"Hits 80%");
    EXPECT_FALSE(Meter(bar->get_HitsMeter()).Greyed);
}

TEST_F(HealthBarGumpTest, DeathClosesTheBarsOfStrangersButNeverOfPartyMembersOrPets) {
    ProfileManager::Current->CloseHealthBarType = 2;
    JoinParty(Friend);
    Spawn(Friend, u"Cora", 1);
    Spawn(Pet, u"Rex", 1);
    // The pet has to be listed here, as the bars' parts learn of pets through this list; being
    // friendly does not make Rex a pet.
    VesmarPets::Row rex;
    rex.Serial = Pet;
    rex.Name = u"Rex";
    pets.Set({rex});
    const auto stranger = Open(Stranger);
    const auto member = Open(Friend);
    const auto pet = Open(Pet);
    // The mobiles are still in the world, so any bar that closes does so through this call and not
    // through the absence rule.
    for (const std::uint32_t serial : {Stranger, Friend, Pet})
        BaseHealthBarGump::CloseOnDeath(world.Get(), serial, parts.get());
    EXPECT_TRUE(stranger->get_IsDisposed());
    EXPECT_FALSE(member->get_IsDisposed());
    EXPECT_FALSE(pet->get_IsDisposed());

    ProfileManager::Current->CloseHealthBarType = 1;
    const auto again = Open(Stranger);
    BaseHealthBarGump::CloseOnDeath(world.Get(), Stranger, parts.get());
    EXPECT_FALSE(again->get_IsDisposed()) << "only the dead-only rule closes on death";
}

TEST_F(HealthBarGumpTest, ReturnInARenamablePetsNameBoxSendsTheRenameOnceAndLeavesTheBoxReadOnly) {
    // Set before the bar opens, so that it starts out with a name box.
    world->FindMobile(Stranger)->IsRenamable = true;
    const auto bar = Open(Stranger, 10, 10);
    ASSERT_TRUE(bar->CanRename);
    const auto box = bar->get_NameBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->get_Hue(), HealthBarGump::RenameHue);
    // Being renamable is not enough to type: the box stays read-only until it is clicked.
    EXPECT_FALSE(box->IsEditable);
    SentIds();

    // A click without moving opens the box for typing. The test folder has no Unicode font 1, so the
    // box gets a line's height here.
    box->Height = 16;
    // Both positions are the same, so the press and release count as a click and not a drag. The
    // point lies 2 pixels inside the box.
    Mouse::Current().Position = Mouse::Current().LClickPosition = {bar->X + box->X + 2, bar->Y + box->Y + 2};
    // The frame lets the manager take in the new mouse position before the press.
    ui->Update();
    ui->OnMouseButtonDown(int(MouseButtonType::Left));
    ui->OnMouseButtonUp(int(MouseButtonType::Left));
    ASSERT_TRUE(box->IsEditable);
    box->SetText(u"Rex");
    bar->OnKeyDown(KeyCodes::Return, 0);
    // The first Return sends the name and locks the box; the second finds it locked and must send
    // nothing.
    bar->OnKeyDown(KeyCodes::Return, 0);
    const std::vector<std::vector<std::uint8_t>> sent = world.Sent().Take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0], 0x75);
    // The name starts at byte 5, after the id and the four bytes of the serial.
    EXPECT_EQ((std::vector<std::uint8_t>(sent[0].begin() + 5, sent[0].begin() + 8)),
              (std::vector<std::uint8_t>{'R', 'e', 'x'}));
    EXPECT_FALSE(box->IsEditable);
}

TEST_F(HealthBarGumpTest, TheHealButtonsCastTheirSpellsAndAimTheNextTargetAtTheMember) {
    JoinParty(Friend);
    Spawn(Friend, u"Cora", 1);
    const auto bar = Open(Friend);
    // A fixed clock makes the expected time exact: it is set 50 after the click, so 1000 gives
    // 1050.
    world.Services().now = 1000;
    SentIds();
    bar->OnButtonClick(0);
    EXPECT_EQ(world->PartyManager->PendingHealTarget, Friend);
    EXPECT_EQ(world->PartyManager->PendingHealTime, 1050u);
    bar->OnButtonClick(1);
    const std::vector<std::vector<std::uint8_t>> sent = world.Sent().Take();
    ASSERT_EQ(sent.size(), 2u);
    // Button 1 was clicked last, so its spell is the one remembered; the two packets are one cast
    // for each button.
    EXPECT_EQ(GameActions::LastSpellIndex, HealthBarGump::Cure);
}

TEST_F(HealthBarGumpTest, TheSelfBarInAPartyKeepsItsSelfName) {
    JoinParty(TestSupport::TestWorld::PlayerSerial);
    const auto bar = Open(TestSupport::TestWorld::PlayerSerial);
    EXPECT_EQ(bar->Name, u"[* SELF *]");
    // The frame after a name change is where a bar would take on the new name; the self bar in a
    // party has to keep its fixed text.
    world->Player->Name = u"Ardan the Bold";
    ui->Update();
    EXPECT_EQ(bar->Name, u"[* SELF *]");
}

TEST_F(HealthBarGumpTest, ADoubleClickAttacksInWarModeAndUsesTheMobileOtherwise) {
    const auto bar = Open(Stranger);
    SentIds();
    // The same double click twice, first at peace and then in war mode: the use goes out as 0x06
    // and the attack as 0x05, in that order.
    bar->OnMouseDoubleClick(5, 5, MouseButtonType::Left);
    world->Player->IsWarMode = true;
    bar->OnMouseDoubleClick(5, 5, MouseButtonType::Left);
    EXPECT_EQ(SentIds(), (std::vector<std::uint8_t>{0x06, 0x05}));
}

TEST_F(HealthBarGumpTest, GumpsXmlKeepsOtherMobilesBarsOnlyWithSaveHealthbars) {
    const auto bar = Open(Stranger);
    pugi::xml_document document;
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save);
        ProfileManager::Current->SaveHealthbars = save;
        pugi::xml_node element = document.append_child("gump");
        bar->Save(element);
        EXPECT_EQ(element.attribute("type").as_int(), 4);
        // Without the setting the element has a type but no name, and a missing attribute reads as
        // empty text.
        EXPECT_EQ(std::string(element.attribute("name").as_string()), save ? "Brann" : "");

        // With the mobile gone, the restored bar can take its name only from the element.
        world->RemoveMobile(Stranger, true);
        auto restored = std::make_shared<HealthBarGump>(world.Get(), parts);
        // The serial has to be in place before Restore, which uses it to tell the player's bar
        // from the others.
        restored->LocalSerial = Stranger;
        restored->Restore(element);
        // An element without a name leaves nothing to show for an absent stranger, so that bar
        // disposes itself.
        EXPECT_EQ(restored->get_IsDisposed(), !save);
        if (save) {
            EXPECT_EQ(restored->Name, u"Brann");
            EXPECT_TRUE(restored->OutOfRange);
            EXPECT_EQ(restored->get_NameLabel()->get_Hue(), HealthBarGump::AwayHue);
        }
        // The next pass saves and removes the same mobile again.
        Spawn(Stranger, u"Brann", 3);
    }
    // The player's own bar always comes back, with the player's name.
    ProfileManager::Current->SaveHealthbars = false;
    pugi::xml_node element = document.append_child("gump");
    // Only the type is written, so the name expected below must come from the player in the world.
    element.append_attribute("type") = 4;
    auto own = std::make_shared<HealthBarGump>(world.Get(), parts);
    own->LocalSerial = TestSupport::TestWorld::PlayerSerial;
    own->Restore(element);
    EXPECT_FALSE(own->get_IsDisposed());
    EXPECT_EQ(own->Name, u"Ardan");
}

} // namespace
