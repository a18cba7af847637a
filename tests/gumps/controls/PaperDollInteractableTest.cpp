// The paperdoll figure: body art by body, equipment art by gender with its fallbacks and
// conversions (and their log lines), layers and cover, lifting rules, the held preview and the
// backpack's styles.
#include "gumps/controls/PaperDollInteractable.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "base/art/TileArtInfo.h"
#include "game/CharacterListFlags.h"
#include "game/Item.h"
#include "game/NullTextureCaches.h"
#include "gumps/controls/ControlsFixture.h"
#include "support/LogCapture.h"

namespace {

using ControlsTest::Control;
using ControlsTest::ControlsFixture;
using Game::UI::Controls::GumpPic;
using Game::UI::Controls::PaperDollInteractable;
using Equipment = PaperDollInteractable::GumpPicEquipment;

// Gump art that exists by id, and equipment conversions by (body, animation id).
class PaperdollArt final : public NullTextureCaches {
public:
    // PickGump and GetGump both answer from this set, so inserting a number is all a test does to
    // make that art exist. An id that is not in it gives an empty sprite.
    std::set<std::uint32_t> gumps;
    std::map<std::pair<std::uint16_t, std::uint16_t>, EquipConvData> conversions;

    Sprite GetGump(std::uint32_t id) override {
        if (!gumps.contains(id))
            return {};
        // The texture pointer is only a non-null marker aimed at one byte of this object, so
        // nothing may read through it. The 10 by 10 rectangle is the size a picture measures.
        return {reinterpret_cast<const Platform::Texture2D*>(&marker_), {0, 0, 10, 10}};
    }
    bool PickGump(std::uint32_t id, std::int32_t, std::int32_t) const override { return gumps.contains(id); }
    // The pointer leads into the map, so it holds only until that entry is erased. A null result
    // means the pair has no conversion and the animation id stays.
    const EquipConvData* GetEquipConversion(std::uint16_t body, std::uint16_t graphic) const override {
        const auto it = conversions.find({body, graphic});
        return it == conversions.end() ? nullptr : &it->second;
    }

private:
    // The strictest alignment makes the address of this single byte valid as a Texture2D pointer.
    alignas(std::max_align_t) unsigned char marker_ = 0;
};

// Item serials begin at 0x40000000 and mobiles lie below it, like the 0x30 used for the other
// mobile further down.
constexpr std::uint32_t Robe = 0x40000020;
constexpr std::uint32_t Tunic = 0x40000021;
constexpr std::uint32_t Hair = 0x40000022;
constexpr std::uint32_t Pack = 0x40000023;

class PaperDollTest : public ControlsFixture {
protected:
    // The base fixture is set up first, then its art source is replaced by the set above. Set
    // takes an address, so the art has to be a member that lives as long as the test.
    void SetUp() override {
        ControlsFixture::SetUp();
        InterfaceArt::Set(&art);
    }

    // A worn piece whose tile data gives the layer and animation id.
    Item& Wear(Mobile& mobile, std::uint32_t serial, std::uint16_t graphic, std::uint8_t layer,
               std::uint16_t animId) {
        // The layer is written to the item and to the tile data of its graphic, while the
        // animation id goes to the tile data alone. Two pieces with the same graphic would
        // therefore share both, so each piece in a test gets a graphic of its own.
        Item& item = world->GetOrCreateItem(serial);
        item.Graphic = graphic;
        item.Layer = layer;
        TileDataLoader::StaticData[graphic].Layer = layer;
        TileDataLoader::StaticData[graphic].AnimID = animId;
        EXPECT_TRUE(world->PutIntoContainer(item, mobile));
        return item;
    }
    // The first Update is what builds the pictures, so art, worn pieces and the body must be in
    // place before this is called. Later changes need NeedsRebuild and another Update.
    std::shared_ptr<PaperDollInteractable> Figure(std::uint32_t serial) {
        auto figure = std::make_shared<PaperDollInteractable>(0, 0, serial, *Window());
        ui->get_Gumps().front()->Add(figure);
        figure->Update();
        return figure;
    }
    static std::vector<std::shared_ptr<Equipment>> Pieces(const Control& figure) {
        return figure.FindControls<Equipment>();
    }
    // The default graphic 0x100 has no tile art record in these tests, so a call without the last
    // argument is decided by the conversions and the gender ranges alone.
    std::uint16_t AnimId(std::uint16_t body, std::uint16_t animId, bool female, std::uint16_t item = 0x100) {
        return PaperDollInteractable::GetAnimID(world.Get(), body, item, animId, female);
    }

    PaperdollArt art;
};

// BodyArt returns the gump and may also overwrite the hue it is given. Body 987 shows this: it
// gets the plain art 12 but forces hue 1002, while the other rows keep the 7 passed in.
TEST_F(PaperDollTest, TheBodyArtFollowsTheBody) {
    struct Case {
        std::uint16_t body;
        bool female;
        std::uint16_t art, hue;
    };
    // Only body 400 depends on the female argument here: 401 gives 13 even when it is false. The
    // gargoyle pairs 666 and 694, and 667 and 695, share one art each, and 1253 becomes 50000 +
    // 1253 = 51253.
    for (const Case c : {Case{401, false, 13, 7}, Case{403, false, 13, 7}, Case{605, false, 14, 7},
                         Case{606, true, 15, 7}, Case{666, false, 666, 7}, Case{694, false, 666, 7},
                         Case{667, false, 665, 7}, Case{695, false, 665, 7}, Case{1253, false, 51253, 7},
                         Case{987, false, 12, 1002}, Case{400, false, 12, 7}, Case{400, true, 13, 7}}) {
        // The hue is passed by reference, so it starts again at 7 in each round.
        std::uint16_t hue = 7;
        EXPECT_EQ(PaperDollInteractable::BodyArt(c.body, c.female, hue), c.art) << c.body;
        EXPECT_EQ(hue, c.hue) << c.body;
    }
    for (const std::uint16_t body : {666, 667, 694, 695})
        EXPECT_TRUE(PaperDollInteractable::IsGargoyleBody(body));
    EXPECT_FALSE(PaperDollInteractable::IsGargoyleBody(400));
}

TEST_F(PaperDollTest, TheBodyPicturesArePartiallyHuedInTheMobilesHue) {
    struct Case {
        std::uint16_t body;
        std::vector<std::pair<std::uint16_t, std::uint16_t>> pictures; // art, hue
    };
    PlayerMobile& player = world.EnterWorld();
    // Body 987 is drawn as two pictures: the figure 12 in the fixed hue 1002, then 50000 + 987 =
    // 50987 above it in the mobile's own hue. Art 50987 exists in both rounds, so body 400 shows
    // that the second picture depends on the body and not on the art.
    for (const Case& c : {Case{400, {{12, 0x21}}}, Case{987, {{12, 1002}, {50987, 0x21}}}}) {
        SCOPED_TRACE(c.body);
        player.Graphic = c.body;
        player.Hue = 0x21;
        art.gumps = {12, 50987};
        auto figure = Figure(player.Serial);
        const auto pictures = figure->FindControls<GumpPic>();
        ASSERT_EQ(pictures.size(), c.pictures.size());
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            EXPECT_EQ(pictures[i]->Graphic, c.pictures[i].first);
            EXPECT_EQ(pictures[i]->Hue, c.pictures[i].second);
            EXPECT_TRUE(pictures[i]->PartialHue);
        }
        EXPECT_TRUE(pictures[0]->FromServerLayout);
        ui->Clear();
        ui->Update();
    }
}

// Male art lies at 50000 plus the animation id and female art at 60000 plus it, so id 5 gives
// 50005 or 60005. If the wanted range lacks the art, the other one is tried. With neither present
// the male number is returned and logged as an error, even when the female art was asked for.
TEST_F(PaperDollTest, EquipmentArtComesFromTheGendersRangeAndFallsBackToTheOther) {
    struct Case {
        std::set<std::uint32_t> gumps;
        bool female;
        std::uint16_t art;
        const char* error;
    };
    for (const Case& c :
         {Case{{50005, 60005}, false, 50005, nullptr}, Case{{50005, 60005}, true, 60005, nullptr},
          Case{{50005}, true, 50005, nullptr}, Case{{60005}, false, 60005, nullptr},
          Case{{}, true, 50005, "Texture not found in paperdoll: gump_graphic: 50005"}}) {
        TestSupport::LogCapture log;
        art.gumps = c.gumps;
        EXPECT_EQ(AnimId(400, 5, c.female), c.art);
        EXPECT_EQ(log.Texts("Error"),
                  c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{});
    }
}

TEST_F(PaperDollTest, TheConversionTablesReplaceTheAnimationId) {
    art.gumps = {50010, 50300, 50547, 59999};
    struct Case {
        std::uint16_t gump, art;
    };
    // A paperdoll gump id below 50001 is the id itself, else an offset into one of the ranges.
    for (const Case c : {Case{300, 50300}, Case{50010, 50010}, Case{59999, 59999}, Case{60010, 50010}}) {
        art.conversions[{400, 5}] = {0, c.gump, 0};
        EXPECT_EQ(AnimId(400, 5, false), c.art) << c.gump;
    }
    art.conversions.clear();

    // From this version on, animation id 970 on body 694 is replaced by 547, which gives 50547.
    // The older version set below keeps 970, so art 50970 is added only then.
    world.Services().version = 0x07000000;
    EXPECT_EQ(AnimId(694, 970, false), 50547);
    world.Services().version = 0x06000000;
    art.gumps.insert(50970);
    EXPECT_EQ(AnimId(694, 970, false), 50970);
}

TEST_F(PaperDollTest, TheTileArtAppearanceWinsWhenItsArtExistsAndIsLogged) {
    TileArtInfo info{std::span<const std::uint8_t>{}};
    // Body 400 has an entry in both tables, and the female call below takes 77 from table 0, not
    // 78 from table 1. As 60077 does not exist, the result falls back to 50077.
    info.Appearances[0][400] = 77;
    info.Appearances[1][400] = 78;
    // The services hold the address of a local object, so the record is good only until this test
    // ends.
    world.Services().tileArt[0x200] = &info;
    art.gumps = {50005};
    {
        // This capture ends with its block, before the second one starts, so the two lists of log
        // lines stay apart.
        TestSupport::LogCapture log;
        EXPECT_EQ(AnimId(400, 5, false, 0x200), 50005) << "without the appearance's art";
        EXPECT_TRUE(log.Texts("Info").empty());
    }
    art.gumps.insert(50077);
    TestSupport::LogCapture log;
    EXPECT_EQ(AnimId(400, 5, true, 0x200), 50077);
    EXPECT_EQ(log.Texts("Info"),
              std::vector<std::string>{"Equip conversion through tileart.eop done: old 5 -> new 77"});
    EXPECT_EQ(AnimId(400, 5, false, 0x300), 50005) << "another graphic has no record";
}

TEST_F(PaperDollTest, TheFigureDrawsUncoveredLayersAndOnlyLiftsWhatMayBeLifted) {
    PlayerMobile& player = world.EnterWorld();
    player.Graphic = 401;
    player.IsFemale = true;
    Wear(player, Tunic, 0x1F00, 13, 100);
    Wear(player, Robe, 0x1F01, 22, 200);
    Wear(player, Hair, 0x1F02, 11, 300);
    Wear(player, Pack, 0x1F03, 21, 400);
    // The tunic's art 60100 is listed on purpose: its absence from the figure can then only come
    // from the robe covering it. The pack has art in the male range alone and still shows on this
    // female figure.
    art.gumps = {13, 60100, 60200, 60300, 50400};

    auto figure = Figure(player.Serial);
    const auto body = figure->FindControls<GumpPic>().at(0);
    EXPECT_EQ(body->Graphic, 13);
    // Looking pieces up by serial keeps the checks independent of the order in which the layers
    // are drawn.
    std::map<std::uint32_t, std::shared_ptr<Equipment>> bySerial;
    for (const auto& piece : Pieces(*figure))
        bySerial[piece->LocalSerial] = piece;
    EXPECT_FALSE(bySerial.contains(Tunic)) << "the robe covers the tunic";
    ASSERT_TRUE(bySerial.contains(Robe) && bySerial.contains(Hair) && bySerial.contains(Pack));
    EXPECT_EQ(bySerial[Robe]->Graphic, 60200);
    EXPECT_TRUE(bySerial[Robe]->CanLift);
    // Hair and backpack stay fixed even on the player's own figure, where the robe can be lifted.
    EXPECT_FALSE(bySerial[Hair]->CanLift);
    EXPECT_EQ(bySerial[Pack]->Graphic, 50400);
    EXPECT_EQ(bySerial[Pack]->Layer, 21);
    EXPECT_FALSE(bySerial[Pack]->CanLift);
    EXPECT_EQ(bySerial[Pack]->X, 0);
    // Update clears the flag once the pieces are built, which is why the tests below set it again
    // before they expect a changed figure.
    EXPECT_FALSE(figure->NeedsRebuild);
}

TEST_F(PaperDollTest, AnotherMobilesPiecesLiftOnlyWhenTheWindowAllowsIt) {
    world.EnterWorld();
    Mobile& other = world->GetOrCreateMobile(0x30);
    other.Graphic = 400;
    Wear(other, Robe, 0x1F01, 22, 200);
    art.gumps = {12, 50200};
    auto figure = Figure(other.Serial);
    EXPECT_FALSE(Pieces(*figure).at(0)->CanLift);
    figure->WindowCanLift = true;
    // Lifting is decided for each piece as it is built, so the new permission is followed by a
    // rebuild.
    figure->NeedsRebuild = true;
    figure->Update();
    // The rebuilt piece is the last one added, so back() finds it even if a piece of the former
    // build is still in the list.
    EXPECT_TRUE(Pieces(*figure).back()->CanLift);
}

TEST_F(PaperDollTest, ADraggedHelmetShowsAtHalfOpacityOnTheEmptyHeadLayer) {
    PlayerMobile& player = world.EnterWorld();
    player.Graphic = 400;
    // The held item is not worn by anyone, so its layer and animation id come from the tile data
    // of the held graphic: id 500 gives art 50500 on layer 6.
    TileDataLoader::StaticData[0x1F10].Layer = 6;
    TileDataLoader::StaticData[0x1F10].AnimID = 500;
    art.gumps = {12, 50500};
    windows.hold.IsHeld = true;
    windows.hold.Graphic = 0x1F10;
    // The top two bits of the held hue are dropped for the picture: 0xC021 becomes 0x0021. Partial
    // hueing comes from its own field.
    windows.hold.Hue = 0xC021;
    windows.hold.IsPartialHue = true;

    auto figure = Figure(player.Serial);
    EXPECT_TRUE(Pieces(*figure).empty()) << "only while the drag is over the figure";
    figure->ShowsHeldItem = true;
    figure->NeedsRebuild = true;
    figure->Update();
    const auto pieces = Pieces(*figure);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0]->Graphic, 50500);
    EXPECT_EQ(pieces[0]->Layer, 6);
    // Serial 0 tells the preview apart from a worn piece, as no item in the world stands behind
    // it.
    EXPECT_EQ(pieces[0]->LocalSerial, 0u);
    EXPECT_EQ(pieces[0]->Hue, 0x0021);
    EXPECT_TRUE(pieces[0]->PartialHue);
    EXPECT_FLOAT_EQ(pieces[0]->Alpha, 0.5f);
}

TEST_F(PaperDollTest, TheBackpackTakesThePlayersStyleAndMakesRoomForBooks) {
    PlayerMobile& player = world.EnterWorld();
    player.Graphic = 400;
    Wear(player, Pack, 0x1F03, 21, 400);
    art.gumps = {12, 50400, 0x777C};
    struct Case {
        std::int32_t style;
        bool books;
        std::uint16_t art;
        int x;
    };
    // Style 2 replaces the pack's art with 0x777C. The other two rows show 50000 + 400 = 50400,
    // and the books flag moves the pack 6 pixels to the left.
    for (const Case c : {Case{2, false, 0x777C, 0}, Case{1, true, 50400, -6}, Case{0, false, 50400, 0}}) {
        ProfileManager::Current->BackpackStyle = c.style;
        // The flags are written in every round, also when empty, so the books of the second round
        // do not carry over into the third.
        world->ClientFeatures.SetFlags(
            c.books ? CharacterListFlags::CLF_PALADIN_NECROMANCER_TOOLTIPS : CharacterListFlags{}, 0);
        auto figure = Figure(player.Serial);
        const auto pack = Pieces(*figure).at(0);
        EXPECT_EQ(pack->Graphic, c.art) << c.style;
        EXPECT_EQ(pack->X, c.x) << c.style;
    }
}

TEST_F(PaperDollTest, AWornPieceLiftsOnTheSlightestDragButNotWhenStill) {
    PlayerMobile& player = world.EnterWorld();
    player.Graphic = 400;
    Wear(player, Robe, 0x1F01, 22, 200);
    art.gumps = {12, 50200};
    auto figure = Figure(player.Serial);
    const auto robe = Pieces(*figure).at(0);
    figure->Update();
    EXPECT_EQ(figure->Width, 10) << "measured after the rebuild";
    // The press point equals the mouse position, so there is no drag distance yet. PickGump
    // ignores the point for art that exists, so (3, 3) hits the robe, which lies above the body.
    Mouse::Current().Position = Mouse::Current().LClickPosition = {3, 3};
    ui->OnMouseButtonDown(int(MouseButtonType::Left));
    ASSERT_EQ(ui->get_PressedControl(std::size_t(MouseButtonType::Left)), robe);
    Mouse::Current().LButtonPressed = true;
    Mouse::Current().LastLeftButtonClickTime = 1000;
    // The button has been down for 100 ms here and the robe stays put. The time does not change
    // again, so the one pixel moved below is what lifts it.
    world.Services().now = 1100;
    robe->Update();
    EXPECT_FALSE(windows.hold.IsHeld);
    Mouse::Current().Position = {4, 3};
    robe->Update();
    EXPECT_TRUE(windows.hold.IsHeld);
    EXPECT_EQ(windows.hold.Serial, Robe);
}

TEST_F(PaperDollTest, AFigureWhoseMobileLeftDisposesItself) {
    world.EnterWorld();
    // No mobile has serial 0x55, so the Update inside Figure already disposes the control. The
    // shared pointer keeps it readable for the check.
    auto figure = Figure(0x55);
    EXPECT_TRUE(figure->get_IsDisposed());
}

} // namespace
