// The sample objects' lists, the world items file and the shader program file.
#include <gtest/gtest.h>

#include "snapshot/VesmarSnapshotLists.h"
#include "snapshot/VesmarSnapshotShader.h"

namespace {

using Lists = VesmarSnapshotLists;

// Entries are split at semicolons and blank ones are dropped, so the rider text holds one entry
// despite its stray separators. The r prefix stands in place of a body number: the body becomes
// 400 and the digits after it are read as the mount in hexadecimal, r3EA giving 0x3EA.
TEST(SnapshotListsTest, EmptyListsGiveTheDefaultsAndRidersGetTheirMount) {
    const std::vector<Lists::Swimmer> swimmers = Lists::Swimmers("");
    ASSERT_EQ(swimmers.size(), 8u);
    EXPECT_EQ(swimmers[1].body, 401);
    EXPECT_EQ(swimmers[1].dx, -7);
    EXPECT_TRUE(swimmers[1].swims);
    EXPECT_FALSE(swimmers[0].swims);
    const std::vector<Lists::Swimmer> rider = Lists::Swimmers(" ; r3EA,1,2,3,1 ;; ");
    ASSERT_EQ(rider.size(), 1u);
    EXPECT_EQ(rider[0].body, 400);
    EXPECT_EQ(rider[0].mount, 0x3EA);
    EXPECT_EQ(Lists::Lamps("").size(), 6u);
    EXPECT_EQ(Lists::Lamps("")[3].light, 1);
    const Lists::Boat boat = Lists::ParseBoat("");
    EXPECT_EQ(boat.multi, 1);
    EXPECT_EQ(boat.dx, -22);
    EXPECT_EQ(boat.headingX, 1.0f);
    // The fifth field is headingY; both headings take fractions and signs.
    EXPECT_EQ(Lists::ParseBoat("5,1,2,0.5,-1").headingY, -1.0f);
}

TEST(SnapshotListsTest, AShortEntryOrANumberThatDoesNotReadIsAnError) {
    // In order: a field too few, a coordinate that is no number, a rider without a mount, and a
    // mount that is not hexadecimal.
    for (const char* text : {"400,1,2,3", "400,x,2,3,0", "r,1,2,3,0", "rZZ,1,2,3,0"})
        EXPECT_THROW(Lists::Swimmers(text), Lists::Error) << text;
    for (const char* text : {"2848,1,2", "2848,1,2,a"})
        EXPECT_THROW(Lists::Lamps(text), Lists::Error) << text;
    // The last text has all five fields, but "0 0" goes on after its number: a field must be used
    // up entirely.
    for (const char* text : {"1,2,3,4", "1,2,3,4,x", "1,2,3,1,0 0"})
        EXPECT_THROW(Lists::ParseBoat(text), Lists::Error) << text;
}

TEST(SnapshotListsTest, WorldItemLinesTakeCommentsHexadecimalMultisAndAnOptionalHue) {
    // One text covers the variations: a comment line, a blank line, a comment after an item, CRLF,
    // a tab as separator, and the multi prefix in either case with a decimal or a hexadecimal
    // number.
    const std::vector<Lists::WorldItem> items = Lists::WorldItems(
        "# a comment line\n\n  0x0A0F 10 20 5   # a candle\r\nm1\t30 40 -5 0x21\nM0x2 1 2 3\n");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].graphic, 0x0A0F);
    EXPECT_EQ(items[0].x, 10);
    EXPECT_EQ(items[0].z, 5);
    // The first line gives no hue, which reads as 0.
    EXPECT_EQ(items[0].hue, 0);
    EXPECT_FALSE(items[0].multi);
    EXPECT_TRUE(items[1].multi);
    EXPECT_EQ(items[1].graphic, 1);
    EXPECT_EQ(items[1].z, -5);
    EXPECT_EQ(items[1].hue, 0x21);
    EXPECT_TRUE(items[2].multi);
    EXPECT_EQ(items[2].graphic, 2);
    for (const char* text : {"10 20 5", "0x 1 2 3", "12 1 2 z", "m 1 2 3"})
        EXPECT_THROW(Lists::WorldItems(text), Lists::Error) << text;
}

// Lines after @vertex or @fragment belong to that program, newlines included, up to the next
// directive. Samplers are kept for the file as a whole, in file order.
TEST(SnapshotListsTest, AShaderFileHoldsTechniquesWithBothProgramsAndSamplerSlots) {
    const Platform::EffectSource source = VesmarSnapshotShader::Parse(
        "@technique HueTechnique\n@vertex\nvoid main() {}\n@fragment\nvoid main() { }\n@sampler Texture0 0\n"
        "@sampler Lights 2\n");
    ASSERT_EQ(source.techniques.size(), 1u);
    EXPECT_EQ(source.techniques[0].name, "HueTechnique");
    EXPECT_EQ(source.techniques[0].vertexShader, "void main() {}\n");
    EXPECT_EQ(source.techniques[0].fragmentShader, "void main() { }\n");
    ASSERT_EQ(source.samplers.size(), 2u);
    EXPECT_EQ(source.samplers[1], (std::pair<std::string, int>{"Lights", 2}));
    // In order: no technique at all, code before any directive, a technique without its fragment
    // program, a program before any technique, a sampler without a slot, and a technique without a
    // name.
    for (const char* text : {"", "void main() {}", "@technique A\n@vertex\nx\n", "@vertex\nx",
                             "@technique A\n@vertex\nx\n@fragment\ny\n@sampler S", "@technique\n"})
        EXPECT_THROW(VesmarSnapshotShader::Parse(text), std::runtime_error) << text;
}

} // namespace
