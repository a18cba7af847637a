// The object inspector over a world with the player, a backpack holding a pouch, a bank box, a worn
// sword, items on the ground, another creature, a static and a land tile: what each thing is, the
// pick through the world's target cursor and its refusals, the rows' Copy buttons on the
// clipboard, keeping a name for scripts through the controller's host, and one inspector at a time.
#include <gtest/gtest.h>

#include "assistant/commands/AssistantHost.h"
#include "assistant/windows/VesmarAssistantInfoGump.h"
#include "core/Utf.h"
#include "features/widgets/VesmarShopField.h"
#include "game/Item.h"
#include "game/Land.h"
#include "game/Mobile.h"
#include "game/Static.h"
#include "game/managers/TargetManager.h"
#include "tests/assistant/AssistantWindowsFixture.h"
#include "tests/assistant/WorldSerials.h"
#include "ui/controls/StbTextBox.h"
#include "ui/controls/VesmarButton.h"

namespace {

using AssistantTest::Backpack;
using AssistantTest::Me;
using AssistantTest::Wolf;

// Each item below gets a serial of its own. Tests look things up again by these constants, so two
// items must not share a value: GetOrCreateItem would hand back the first one and overwrite it.
constexpr std::uint32_t Pouch = 0x40000011;
constexpr std::uint32_t PouchGold = 0x40000012;
constexpr std::uint32_t PackGold = 0x40000013;
constexpr std::uint32_t Bank = 0x40000020;
constexpr std::uint32_t BankGold = 0x40000021;
constexpr std::uint32_t Sword = 0x40000030;
constexpr std::uint32_t GroundGold = 0x40000040;

// Adds to the base fixture's world one thing for each kind the inspector tells apart. The tests
// use the base's window context, clipboard, printed lines and profile, so its SetUp has to run
// before anything here touches the world.
class AssistantInfoGumpTest : public AssistantWindowsTest::AssistantWindowsFixture {
protected:
    void SetUp() override {
        AssistantWindowsFixture::SetUp();
        World& w = world.Get();
        // Makes an item and hangs it directly on the player. The layer is what sets the backpack,
        // the bank box and the sword apart, since all three have the player as their container.
        auto worn = [&](std::uint32_t serial, std::uint8_t layer, std::uint16_t graphic) {
            Item& item = w.GetOrCreateItem(serial);
            item.Graphic = graphic;
            item.Layer = layer;
            w.PutIntoContainer(item, *w.Player);
        };
        // Makes an item and puts it in a holder that is looked up and dereferenced at once, so the
        // holder must already exist. The graphic, hue and name are the same for everything made
        // here, the pouch included, so the tests tell these items apart by serial, amount and
        // place, not by looks.
        auto inside = [&](std::uint32_t serial, std::uint32_t holder, std::uint16_t amount) {
            Item& item = w.GetOrCreateItem(serial);
            item.Graphic = 0x0EED;
            item.Hue = 0x0481;
            item.Amount = amount;
            item.Name = u"gold coin";
            w.PutIntoContainer(item, *w.Get(holder));
        };
        // The containers come first, then what goes in them: the backpack before the pouch, the
        // pouch before its gold. Another order would dereference a holder that was not made yet.
        worn(Backpack, 21, 0x0E75);
        worn(Bank, 29, 0x0E7C);
        worn(Sword, 1, 0x0F61);
        inside(Pouch, Backpack, 1);
        inside(PouchGold, Pouch, 30);
        // An amount of 0 on purpose: the description is expected to show it as 1.
        inside(PackGold, Backpack, 0);
        inside(BankGold, Bank, 500);
        Item& ground = w.GetOrCreateItem(GroundGold);
        ground.Graphic = 0x0EED;
        // Container 0 is what puts the item on the ground. The three coordinates differ and Z is
        // negative, so swapped axes or a lost sign would show in the test. The amount is not set
        // here and is expected to read as 1.
        ground.Container = 0;
        ground.X = 101;
        ground.Y = 102;
        ground.Z = -5;
        Mobile& wolf = w.GetOrCreateMobile(Wolf);
        wolf.Graphic = 0x00E1;
        wolf.Name = u"a grey wolf";
        wolf.X = 103;
    }

    // Looks the thing up by serial and describes it as the world holds it now. Tests that
    // dereference the result directly do so with serials made by the set-up, because an empty
    // optional would be undefined behaviour there.
    std::optional<InspectedThing> Of(std::uint32_t serial) {
        return VesmarAssistantInfoGump::Describe(world.Get(), world->Get(serial));
    }
    // The button of the id in the open inspector.
    static Game::UI::Controls::VesmarButton* Button(VesmarAssistantInfoGump& gump, std::int32_t id) {
        // Goes through the direct children only and returns the first match. The gump keeps
        // ownership, and a click can rebuild its controls, so ask for the button again after a
        // click instead of holding the pointer.
        for (const auto& child : gump.get_Children())
            if (auto* button = dynamic_cast<Game::UI::Controls::VesmarButton*>(child.get());
                button && button->ButtonId == id)
                return button;
        // Null is a useful answer here: the land tile test relies on it to show that the Keep
        // button is absent.
        return nullptr;
    }
};

// The kind comes from where a thing ends up, not from what it is: three piles of the same coin
// give three different kinds here, by pouch, backpack and bank box.
TEST_F(AssistantInfoGumpTest, EveryKindOfThingIsDescribedByWhereItLies) {
    struct Case {
        std::uint32_t serial;
        std::int32_t kind;
        std::uint32_t container;
        std::uint32_t amount;
    };
    // Container is filled in only for the gold in the pouch. For things directly in the backpack
    // or the bank box the kind already says where they are, so the field is 0. The amounts cover a
    // real stack (30, 500), a stored 0 shown as 1, and things without an amount, also shown as 1.
    const Case cases[] = {
        {PouchGold, InspectedThing::InContainer, Pouch, 30},
        {PackGold, InspectedThing::InBackpack, 0, 1},
        {BankGold, InspectedThing::InBank, 0, 500},
        {Sword, InspectedThing::Worn, 0, 1},
        {GroundGold, InspectedThing::OnGround, 0, 1},
        {Me, InspectedThing::Player, 0, 1},
        {Wolf, InspectedThing::Creature, 0, 1},
    };
    for (const Case& c : cases) {
        const std::optional<InspectedThing> thing = Of(c.serial);
        // An assertion and not an expectation, since the lines after it read through the optional.
        // The serial is printed in hex to match the constants above.
        ASSERT_TRUE(thing) << std::hex << c.serial;
        EXPECT_EQ(thing->Kind, c.kind) << std::hex << c.serial;
        EXPECT_EQ(thing->Container, c.container) << std::hex << c.serial;
        EXPECT_EQ(thing->Amount, c.amount) << std::hex << c.serial;
        EXPECT_EQ(thing->Serial, c.serial);
    }
    const InspectedThing ground = *Of(GroundGold);
    EXPECT_EQ(std::vector<std::int32_t>({ground.X, ground.Y, ground.Z}),
              std::vector<std::int32_t>({101, 102, -5}));
    EXPECT_EQ(Of(Wolf)->Name, u"a grey wolf");
    EXPECT_EQ(Of(Wolf)->Graphic, 0x00E1);

    // Built on the stack and not looked up by serial: Describe takes the object itself. That is
    // how map pieces reach it, and why the serial in the result is 0.
    Static tile(world.Get());
    tile.Graphic = 0x0B41;
    tile.Hue = 0x0022;
    tile.X = 110;
    tile.Y = 111;
    const InspectedThing place = *VesmarAssistantInfoGump::Describe(world.Get(), &tile);
    EXPECT_EQ(place.Kind, InspectedThing::MapPlace);
    EXPECT_EQ(place.Serial, 0u);
    EXPECT_EQ(place.Hue, 0x0022);
    EXPECT_FALSE(place.IsLand);

    Land land(world.Get());
    land.Graphic = 0x0003;
    // A hue is set so that the check below proves the description drops it; with 0 here, a copied
    // hue would go unnoticed.
    land.Hue = 0x0055;
    const InspectedThing ground2 = *VesmarAssistantInfoGump::Describe(world.Get(), &land);
    EXPECT_EQ(ground2.Kind, InspectedThing::MapPlace);
    EXPECT_TRUE(ground2.IsLand);
    EXPECT_EQ(ground2.Hue, 0) << "land has no hue";
    EXPECT_EQ(ground2.Graphic, 0x0003);
    // No object gives an empty optional and not a blank description, so a caller has to test the
    // result before reading it.
    EXPECT_FALSE(VesmarAssistantInfoGump::Describe(world.Get(), nullptr));
}

TEST_F(AssistantInfoGumpTest, PickRefusesOutOfGameAndUnderAnotherCursorAndElseOpensTheInspectorOnTheAnswer) {
    TargetManager& targets = *world->TargetManager;
    bool spellAnswered = false;
    // Stands in for a spell's cursor: a callback that only notes that it was answered. It must
    // still be waiting after the refused pick.
    targets.SetTargeting([&spellAnswered](GameObject*) { spellAnswered = true; });
    // Pick returns the refusal as text, and nullopt when its own cursor is up. The refusal must
    // leave the waiting cursor alone, which the next lines check by answering it with the wolf:
    // the callback runs and no inspector opens.
    EXPECT_EQ(VesmarAssistantInfoGump::Pick(world.Get(), context),
              u"A target is already being asked for: answer it or press Esc first.");
    targets.Target(Wolf);
    EXPECT_TRUE(spellAnswered) << "the cursor that was up kept its own answer";
    EXPECT_FALSE(Open<VesmarAssistantInfoGump>());

    EXPECT_EQ(VesmarAssistantInfoGump::Pick(world.Get(), context), std::nullopt);
    // Stops the test if nothing was printed, because back() on an empty list is undefined
    // behaviour.
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.back(),
              std::make_pair(std::u16string(u"Assistant: click what you want to see."), std::uint16_t(946)));
    EXPECT_TRUE(targets.IsTargeting);
    EXPECT_EQ(targets.TargetingState, TargetingKind::Callback);
    // Answering the cursor runs Pick's callback within this call, so the inspector is already
    // there on the next line without an update of the windows.
    targets.Target(PouchGold);
    const auto inspector = Open<VesmarAssistantInfoGump>();
    ASSERT_TRUE(inspector);
    EXPECT_EQ(inspector->get_Thing().Serial, PouchGold);

    // A cancelled cursor opens nothing new.
    inspector->Dispose();
    // Lets the window manager run after the dispose, so the inspector just closed cannot be what
    // the last Open finds.
    windows->Update();
    ASSERT_EQ(VesmarAssistantInfoGump::Pick(world.Get(), context), std::nullopt);
    targets.CancelTarget();
    EXPECT_FALSE(Open<VesmarAssistantInfoGump>());

    // A second world in which this test makes no character. It also has no cursor up, so the
    // refusal can only come from the missing player.
    TestSupport::TestWorld away;
    EXPECT_EQ(VesmarAssistantInfoGump::Pick(away.Get(), context), u"Enter the game with a character first.");
}

TEST_F(AssistantInfoGumpTest, TheRowsCopyTheirTextsAndTheScriptLineAndALandTileHasNoNameRow) {
    const auto inspector = VesmarAssistantInfoGump::Show(world.Get(), context, *Of(GroundGold));
    // The button's width depends on its label, so the layout is checked relative to it. With a
    // width of 60 the window is 512 wide and each button ends at 494, which leaves 18 pixels at
    // the right edge.
    const std::int32_t copy = Button(*inspector, 1)->Width;
    EXPECT_EQ(inspector->Width, copy + 452);
    const std::vector<AssistantInfoRow>& rows = inspector->get_Rows();
    ASSERT_GE(rows.size(), 2u);
    // Row i has the button id i + 1 and its top at 48 + 28 * i, so the third row has id 3 and lies
    // at 104.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto* button = Button(*inspector, std::int32_t(i) + 1);
        ASSERT_TRUE(button);
        EXPECT_EQ(button->X + button->Width, copy + 434);
        EXPECT_EQ(button->Y, 48 + std::int32_t(i) * 28);
    }
    // The last row is pressed, not the first, so a handler that mixes up the index and the id (one
    // apart) would copy the wrong text or none.
    const std::size_t where = rows.size() - 1;
    inspector->OnButtonClick(std::int32_t(where) + 1);
    EXPECT_EQ(clipboard->text, Utf::ToUtf8(rows[where].Copy));
    EXPECT_EQ(inspector->get_Notice(), u"Copied: " + rows[where].Copy);
    // This button has an id outside the row numbering. It copies a line built from the whole
    // thing, and its notice does not quote that line as a row's notice does.
    inspector->OnButtonClick(VesmarAssistantInfoGump::ScriptCopyId);
    EXPECT_EQ(clipboard->text, Utf::ToUtf8(AssistantInfo::ScriptLine(inspector->get_Thing())));
    EXPECT_EQ(inspector->get_Notice(), u"Copied: paste it in a script.");
    EXPECT_FALSE(inspector->get_NoticeIsError());
    ASSERT_TRUE(inspector->NameField());
    // The header takes 48, each row 28, then come 78 and 38 for the parts below. Six rows give 48
    // + 168 + 78 + 38 = 332.
    const std::int32_t bottom = 48 + std::int32_t(rows.size()) * 28 + 78 + 38;
    EXPECT_EQ(inspector->Height, bottom);

    Land land(world.Get());
    land.Graphic = 0x0003;
    // Show replaces the open inspector, so from here on only the new one may be used.
    const auto place = VesmarAssistantInfoGump::Show(world.Get(), context,
                                                     *VesmarAssistantInfoGump::Describe(world.Get(), &land));
    EXPECT_FALSE(place->NameField());
    EXPECT_FALSE(Button(*place, VesmarAssistantInfoGump::KeepId));
    // The middle part is 48 here against 78 above: the name row that is left out accounts for the
    // 30 pixels.
    EXPECT_EQ(place->Height, 48 + std::int32_t(place->get_Rows().size()) * 28 + 48 + 38);
}

TEST_F(AssistantInfoGumpTest, KeepAsNameNeedsANameTakesTheHostsRefusalAndKeepsAGoodNameInTheProfile) {
    const auto inspector = VesmarAssistantInfoGump::Show(world.Get(), context, *Of(Sword));
    ASSERT_TRUE(inspector->NameField());
    // A name of spaces only counts as empty. The inspector answers with its own notice and the
    // host's list stays untouched.
    inspector->NameField()->Box().SetText(u"   ");
    inspector->OnButtonClick(VesmarAssistantInfoGump::KeepId);
    EXPECT_EQ(inspector->get_Notice(), u"Write a name first.");
    EXPECT_TRUE(inspector->get_NoticeIsError());
    EXPECT_TRUE(assistant->Host(world.Get()).Aliases.empty());

    // This name gets past the empty check and is refused by the host, whose own words appear as
    // the notice. The field is fetched again before each use, because a click may have rebuilt the
    // controls.
    inspector->NameField()->Box().SetText(u"a=b");
    inspector->OnButtonClick(VesmarAssistantInfoGump::KeepId);
    EXPECT_EQ(inspector->get_Notice(), u"a name cannot be empty nor have = or ; in it");
    EXPECT_TRUE(inspector->get_NoticeIsError());

    AssistantHost& host = assistant->Host(world.Get());
    // Fills the host up to its limit of 64 with name0 to name63. All of them point at the same
    // sword, which shows that the limit counts names and not things.
    for (std::size_t i = 0; i < AssistantHost::MaxAliases; ++i)
        host.StoreAlias(u"name" + Utf::ToUtf16(std::to_string(i)), Sword);
    inspector->NameField()->Box().SetText(u"blade");
    inspector->OnButtonClick(VesmarAssistantInfoGump::KeepId);
    EXPECT_TRUE(inspector->get_NoticeIsError());
    EXPECT_EQ(inspector->get_Notice(), u"too many names (at most 64; unsetalias lets one go)");
    EXPECT_EQ(inspector->NameField()->get_Text(), u"blade") << "the typed name outlives the rebuild";

    // Storing serial 0 under a name removes it, which makes room again for the next attempt.
    for (std::size_t i = 0; i < AssistantHost::MaxAliases; ++i)
        host.StoreAlias(u"name" + Utf::ToUtf16(std::to_string(i)), 0);
    // Spaces around the name are trimmed before it is kept, so both the notice and the lookup
    // below use plain "blade".
    inspector->NameField()->Box().SetText(u"  blade ");
    inspector->OnButtonClick(VesmarAssistantInfoGump::KeepId);
    EXPECT_FALSE(inspector->get_NoticeIsError());
    EXPECT_EQ(inspector->get_Notice(), u"Kept: scripts can now use \"blade\" (findalias \"blade\").");
    ASSERT_TRUE(host.FindKeptName(u"blade"));
    EXPECT_EQ(host.FindKeptName(u"blade")->Serial, Sword);
    // Keeping a name also writes it to the profile, not only to the host's list in memory.
    EXPECT_NE(profile->VesmarAssistantAliases.find("blade"), std::string::npos);
}

TEST_F(AssistantInfoGumpTest, ASecondThingReplacesTheOpenInspectorAtItsPlace) {
    const auto first = VesmarAssistantInfoGump::Show(world.Get(), context, *Of(Sword));
    // The first inspector opens 120 right of the centre of a 1024 wide area: a window 512 wide
    // would start at 256 + 120 = 376. The maximum keeps a very wide one from starting left of the
    // edge.
    EXPECT_EQ(first->X, std::max(0, (1024 - first->Width) / 2 + 120));
    EXPECT_EQ(first->Y, 120);
    // Moves the window as a player dragging it would, to a place the default position cannot give
    // by chance.
    first->X = 40;
    first->Y = 50;
    const auto second = VesmarAssistantInfoGump::Show(world.Get(), context, *Of(Wolf));
    EXPECT_TRUE(first->get_IsDisposed());
    EXPECT_EQ(Count<VesmarAssistantInfoGump>(), 1u);
    EXPECT_EQ(second->X, 40);
    EXPECT_EQ(second->Y, 50);
    second->OnButtonClick(VesmarAssistantInfoGump::CloseId);
    EXPECT_TRUE(second->get_IsDisposed());
}

} // namespace
