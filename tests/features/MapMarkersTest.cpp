// The map markers (the set, its packet and the layers with and without a profile) and the icons'
// pixels and textures.
#include "features/maps/VesmarMapIcons.h"
#include "features/maps/VesmarMapMarkers.h"
#include "features/maps/VesmarMapMarkersPacket.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/text/Vesmar.h"
#include "config/Profile.h"
#include "platform/Game.h"
#include "platform/GraphicsDeviceManager.h"
#include "platform/Texture2D.h"
#include "support/LogCapture.h"
#include "support/PacketBuilder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Marker = VesmarMapMarkers::Marker;
using TestSupport::PacketBuilder;

// The log is compared with this text word for word, once for each refused body.
constexpr const char* MarkerWarning = "Vesmar: a map marker packet (0xBF 0x524B) the client can't read";

// The layer is written after the label, so the last byte of a set body is the last marker's layer.
// A test below removes exactly that byte. The label's length counts UTF-16 units, not bytes.
void AddMarker(PacketBuilder& body, const Marker& m) {
    body.U32(m.Id).U8(m.Facet).U16(m.X).U16(m.Y).U16(m.Icon).U16(std::uint16_t(m.Label.size()));
    body.Utf16(m.Label, int(m.Label.size())).U8(m.Layer);
}

// The count always matches the markers given; bodies with a wrong count are built by hand in the
// tests.
Bytes SetBody(std::initializer_list<Marker> markers) {
    PacketBuilder body = PacketBuilder::Fixed(1);
    body.U16(std::uint16_t(markers.size()));
    for (const Marker& m : markers)
        AddMarker(body, m);
    return body.Build();
}

std::vector<std::uint32_t> Ids(VesmarMapMarkers& markers) {
    std::vector<std::uint32_t> ids;
    for (const Marker& m : markers.get_All())
        ids.push_back(m.Id);
    return ids;
}

TEST(VesmarMapMarkers, PacketsSetRemoveAndClearTheMarkersAndMoveTheVersion) {
    VesmarMapMarkers markers;
    const Marker town{1, 0, 1000, 2000, 1, u"Vila", 1};
    const Marker first{2, 1, 10, 20, 5, u"Taverna", 4};
    const Marker second{2, 1, 11, 21, 6, u"Templo", 0};
    // Three markers in one packet move the version once, not three times. The two with id 2 end as
    // a single entry at the place of the first.
    VesmarMapMarkersPacket::OnPacket(markers, SetBody({town, first, second}));
    ASSERT_EQ(markers.get_All().size(), 2u);
    EXPECT_EQ(markers.get_All()[0], town);
    EXPECT_EQ(markers.get_All()[1], (Marker{2, 1, 11, 21, 6, u"Templo", 4}))
        << "the second of one id wins, and layer 0 is kept as 4";
    const std::int32_t afterSet = markers.get_Version();
    EXPECT_EQ(afterSet, 1);

    // Removes ids 2 and 99 in one packet. The unknown 99 is passed over and doesn't keep 2 from
    // being removed.
    VesmarMapMarkersPacket::OnPacket(markers, PacketBuilder::Fixed(2).U16(2).U32(2).U32(99).Build());
    EXPECT_EQ(Ids(markers), std::vector<std::uint32_t>{1});
    VesmarMapMarkersPacket::OnPacket(markers, PacketBuilder::Fixed(2).U16(1).U32(99).Build());
    EXPECT_EQ(markers.get_Version(), afterSet + 2) << "an id not there still moves the version";
    // Kind 3 has no fields and clears the set. The version is now 4: one step each for the set,
    // the two removals and this.
    VesmarMapMarkersPacket::OnPacket(markers, Bytes{3});
    EXPECT_TRUE(markers.get_All().empty());
    EXPECT_EQ(markers.get_Version(), afterSet + 3);
}

TEST(VesmarMapMarkers, AnUnreadableBodyWarnsOnceAndChangesNothing) {
    TestSupport::LogCapture log;
    VesmarMapMarkers markers;
    markers.Upsert(std::vector<Marker>{{5, 0, 1, 1, 0, u"x", 1}});
    const std::int32_t version = markers.get_Version();
    Bytes lastLacksLayer = SetBody({{6, 0, 1, 1, 0, u"a", 1}, {7, 0, 2, 2, 0, u"b", 2}});
    // Marker 6 is complete and only marker 7 lacks its layer. Since 6 must not appear either, the
    // whole body has to be read before anything is stored.
    lastLacksLayer.pop_back();
    // The removal promises three ids but holds two, one of them the existing 5, which must
    // survive. In the last body all 2050 bytes of the label are there, so it is refused for its
    // length of 1025 units and not for missing data.
    const Bytes bodies[] = {
        lastLacksLayer,
        {},
        {4},
        PacketBuilder::Fixed(1).U16(0xFFFF).Zero(30).Build(), // a count the bytes can't hold
        PacketBuilder::Fixed(2).U16(3).U32(5).U32(6).Build(),
        PacketBuilder::Fixed(1).U16(1).U32(8).U8(0).U16(1).U16(1).U16(1).U16(1025).Zero(2050).U8(1).Build(),
    };
    for (const Bytes& body : bodies)
        VesmarMapMarkersPacket::OnPacket(markers, body);
    EXPECT_EQ(log.Texts("Warning"), std::vector<std::string>(std::size(bodies), MarkerWarning));
    EXPECT_EQ(Ids(markers), std::vector<std::uint32_t>{5});
    EXPECT_EQ(markers.get_Version(), version);
}

TEST(VesmarMapMarkers, TheArrayIsTheSameUntilTheNextChange) {
    VesmarMapMarkers markers;
    markers.Upsert(std::vector<Marker>{{1, 0, 1, 1, 0, u"", 1}});
    // The address and the data pointer are kept to show that a second call hands out the same
    // array instead of building a new one, so it can be asked for on every frame.
    const std::vector<Marker>* all = &markers.get_All();
    EXPECT_EQ(&markers.get_All(), all);
    EXPECT_EQ(markers.get_All().data(), all->data());
    markers.SetLayerVisible(2, false);
    EXPECT_EQ(markers.get_All().size(), 1u) << "a layer's visibility keeps the array valid";
    // A change of markers may rebuild the array, so a caller has to ask again and not hold on to
    // old elements.
    markers.Upsert(std::vector<Marker>{{2, 0, 1, 1, 0, u"", 1}});
    EXPECT_EQ(markers.get_All().size(), 2u);
}

TEST(VesmarMapMarkers, LayersFollowTheProfileAndOddValuesCountAsActivities) {
    Profile profile;
    Profile* loaded = &profile;
    // The profile is asked for through the function on every use, not once at the start. That is
    // how the test can take it away later by setting the pointer to null.
    VesmarMapMarkers markers([&] { return loaded; });
    EXPECT_EQ(markers.get_Mask(), 15);
    // Layer n is bit n - 1 of the mask, so hiding layer 2 takes 2 from 15 and leaves 13.
    markers.SetLayerVisible(2, false);
    EXPECT_EQ(profile.VesmarMapMarkerLayers, 13);
    EXPECT_FALSE(markers.LayerVisible(2));
    EXPECT_EQ(markers.get_Version(), 1);
    // Layer 0 counts as layer 4, whose bit is 8: 13 - 8 = 5. Layer 9 is treated the same way and
    // is hidden along with it.
    markers.SetLayerVisible(0, false);
    EXPECT_FALSE(markers.LayerVisible(4));
    EXPECT_FALSE(markers.LayerVisible(9));
    EXPECT_EQ(profile.VesmarMapMarkerLayers, 5);
    markers.set_Mask(0x7F);
    EXPECT_EQ(profile.VesmarMapMarkerLayers, 15) << "only the low four bits";

    loaded = nullptr;
    // There is nowhere to store the choice now. The call must do no harm, and the mask falls back
    // to all four layers.
    markers.SetLayerVisible(1, false);
    EXPECT_TRUE(markers.LayerVisible(1)) << "no profile: every layer visible, hiding one lasts not";
    EXPECT_EQ(markers.get_Mask(), 15);

    EXPECT_EQ(VesmarMapMarkers::LayerName(1), u"Towns");
    EXPECT_EQ(VesmarMapMarkers::LayerName(9), u"Activities");
    EXPECT_EQ(VesmarMapMarkers::LayerName(0), u"Activities");
    Vesmar::SetInterfaceCulture("pt-BR");
    EXPECT_EQ(VesmarMapMarkers::LayerName(3), u"Minhas propriedades");
    EXPECT_EQ(VesmarMapMarkers::LayerName(2), u"Viagem");
    Vesmar::SetInterfaceCulture("");
}

// The first row with an opaque pixel (the art or its outline) and the first with art.
int FirstRow(const VesmarMapIcons::Pixels14& pixels, bool art) {
    // Goes from the top down and stops at the first match. Art has full alpha, while the outline
    // is only partly opaque, so the two searches can end on different rows.
    for (int y = 0; y < VesmarMapIcons::Size; ++y)
        for (int x = 0; x < VesmarMapIcons::Size; ++x) {
            const std::uint32_t p = pixels[std::size_t(y * VesmarMapIcons::Size + x)];
            if (art ? (p >> 24) == 255 : p != 0)
                return y;
        }
    // A blank picture gives -1, which can't be mistaken for a row.
    return -1;
}

TEST(VesmarMapIcons, TheArtIsCentredWithAnOutlineInsideTheSquare) {
    constexpr std::uint32_t Outline = 230u << 24;
    constexpr std::uint32_t Blue = 0xFFC09C4F; // #4F9CC0 packed with red lowest
    constexpr std::uint32_t LightGold = 0xFF8ED0EC;
    struct Case {
        std::int32_t kind;
        int artTop;
    };
    // The exclamation mark has 10 rows, the pin and the ring 12.
    for (const Case c : {Case{15, 2}, Case{0, 1}, Case{3, 1}, Case{1, 1}}) {
        SCOPED_TRACE(c.kind);
        const VesmarMapIcons::Pixels14& pixels = VesmarMapIcons::Pixels(c.kind);
        // The art is centred in 14 rows: 10 rows leave (14 - 10) / 2 = 2 above, and 12 rows leave
        // 1. That one row is just enough for the outline.
        EXPECT_EQ(FirstRow(pixels, true), c.artTop);
        EXPECT_EQ(FirstRow(pixels, false), c.artTop - 1) << "the outline above the art";
        // No other alpha may occur, which would point to blending or a wrong pixel format.
        for (const std::uint32_t p : pixels)
            EXPECT_TRUE(p == 0 || p == Outline || (p >> 24) == 255);
    }
    const VesmarMapIcons::Pixels14& mark = VesmarMapIcons::Pixels(15);
    // Pixels lie row after row, so this is row 2, column 5. The pixel to its left belongs to the
    // outline.
    EXPECT_EQ(mark[2 * 14 + 5], LightGold) << "row 0 of the art at x = 1 + 4";
    EXPECT_EQ(mark[2 * 14 + 4], Outline);
    EXPECT_EQ(mark[0], 0u);
    EXPECT_EQ(VesmarMapIcons::Pixels(0)[1 * 14 + 6], Blue) << "the pin's head";
    EXPECT_EQ(VesmarMapIcons::Known(16), 0);
    EXPECT_EQ(VesmarMapIcons::Known(14), 14);
    // The addresses are compared, not only the contents: an unknown kind shares the pin's pixels
    // and needs no picture of its own.
    EXPECT_EQ(&VesmarMapIcons::Pixels(99), &VesmarMapIcons::Pixels(0)) << "an unknown kind draws the pin";
}

TEST(VesmarMapIcons, TheRingIsADiscOfThreeBands) {
    // The function gets a cell's distance from the centre and picks its letter; the second value
    // isn't needed for plain rings.
    const std::vector<std::string> rows = VesmarMapIcons::Disc(5.6f, [](float d, float) {
        return d >= 3.6f ? 'a' : d >= 1.7f ? 'b' : 'c';
    });
    ASSERT_EQ(rows.size(), 12u);
    // Cell centres lie half a cell off the middle. In the top row the two middle cells are about
    // 5.52 away, inside 5.6, and their neighbours about 5.70, so only two are filled.
    EXPECT_EQ(rows[0], ".....aa.....");
    // Half a cell above the middle the distances are about 5.5, 4.5, 3.5, 2.5, 1.6 and 0.7, which
    // gives a, a, b, b, c, c and then the mirror image.
    EXPECT_EQ(rows[5], "aabbccccbbaa");
    EXPECT_EQ(rows[11], rows[0]);
}

TEST(VesmarMapIcons, ATextureIsMadeOnceOnTheDeviceAndAgainAfterItsDisposal) {
    Platform::Game game;
    game.Graphics().ApplyChanges();
    VesmarMapIcons icons;
    Platform::Texture2D* texture = icons.Texture(game.Device(), 15);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 14);
    // Asking again must return the same texture, or each frame drawn would upload a new one.
    EXPECT_EQ(icons.Texture(game.Device(), 15), texture);
    std::vector<std::uint32_t> read(14 * 14);
    texture->GetData(read);
    EXPECT_TRUE(std::equal(read.begin(), read.end(), VesmarMapIcons::Pixels(15).begin()));

    // The cache still holds the entry, so it has to notice the disposal. The new texture is judged
    // by its state and pixels, not by its address, which could happen to be the old one.
    texture->Dispose();
    Platform::Texture2D* again = icons.Texture(game.Device(), 15);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->IsDisposed());
    again->GetData(read);
    EXPECT_TRUE(std::equal(read.begin(), read.end(), VesmarMapIcons::Pixels(15).begin()));
}

} // namespace
