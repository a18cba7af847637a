// Writes the checked-in seed corpus of every fuzz target from the test fixtures' valid files.
//
//   fuzz-make-seeds <fuzz/corpus>
//
// Each seed is the target's input: its files joined with the part separator.
#include "config/ConfigurationResolver.h"
#include "config/ProfileJsonContext.h"
#include "config/ProfileManager.h"
#include "config/SettingsJsonContext.h"
#include "network/PacketsTable.h"
#include "packets/PacketHandlers.h"
#include "platform/PngCodec.h"
#include "support/AnimationDataWriter.h"
#include "support/AudioDataWriter.h"
#include "support/CraftBodies.h"
#include "support/DeathTick.h"
#include "support/FontDataWriter.h"
#include "support/FuzzInput.h"
#include "support/GameDataWriter.h"
#include "support/GumpRecords.h"
#include "support/HuffmanEncoder.h"
#include "support/IconFileWriter.h"
#include "support/ImageDataWriter.h"
#include "support/MapDataWriter.h"
#include "support/PacketBuilder.h"
#include "support/SampleGameFolder.h"
#include "support/ShardCipher.h"
#include "support/TestLoginShard.h"
#include "support/TestWorld.h"
#include "support/TextDataWriter.h"
#include "ui/AnchorManager.h"
#include "ui/GumpLayoutFile.h"
#include "ui/UIManager.h"

#include <cstdio>
#include <filesystem>
#include <fmt/format.h>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using W = TestSupport::GameDataWriter;
using A = TestSupport::AnimationDataWriter;
using I = TestSupport::ImageDataWriter;
using M = TestSupport::MapDataWriter;
using T = TestSupport::TextDataWriter;
using S = TestSupport::AudioDataWriter;

// Set by main before the first seed: root is the corpus folder from the command line, scratch a
// working folder for writers that need real files.
fs::path root;
fs::path scratch;

// Copies the characters without a closing zero. A literal is read only up to its first zero byte,
// so binary parts are spelled as Bytes.
Bytes Text(std::string_view text) {
    return {text.begin(), text.end()};
}

Bytes File(const fs::path& path) {
    return W::ReadFile(path);
}

// Writes one seed to root/target/name. The place of a part is its meaning to the target, so a file
// that a seed does without is still given, as an empty part; leaving it out would shift the parts
// after it.
void Seed(const std::string& target, const std::string& name, const std::vector<Bytes>& parts) {
    const fs::path folder = root / target;
    fs::create_directories(folder);
    W::WriteFile(folder / name, Fuzz::FuzzInput::Join(parts));
}

// A fresh folder for writers that write files.
fs::path Fresh(const std::string& name) {
    const fs::path folder = scratch / name;
    // Emptied first, so files of an earlier call or an earlier run cannot slip into a seed. A
    // second call with the same name therefore wipes what the first one wrote; read it back before
    // that.
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// Test pixels with gaps: every third is 0, the others count up from 0x7C00, so the grid starts 0,
// 0x7C01, 0x7C02, 0, 0x7C04. From pixel 1024 on the sum reaches 0x8000 and the top bit is set as
// well.
I::Grid Grid(std::size_t count) {
    I::Grid grid(count);
    for (std::size_t i = 0; i < count; ++i)
        grid[i] = static_cast<std::uint16_t>(i % 3 == 0 ? 0 : 0x7C00 + i);
    return grid;
}

// Returns the data file first and the index second. Both are read into memory before returning,
// because the next call empties the same folder.
std::pair<Bytes, Bytes> Mul(const std::vector<W::MulItem>& items) {
    const fs::path folder = Fresh("mul");
    W::WriteMul(folder / "data.mul", folder / "index.mul", items);
    return {File(folder / "data.mul"), File(folder / "index.mul")};
}

// A palette whose neighbouring entries differ by 97 (0, 97, 194, and so on), so a wrong index
// shows as another colour.
A::Palette Palette() {
    A::Palette palette{};
    for (std::size_t i = 0; i < palette.size(); ++i)
        palette[i] = static_cast<std::uint16_t>(i * 97);
    return palette;
}

// Seeds of the picture targets: art, gumps, textures, lights, hues and tile data.
void Images() {
    const Bytes land = I::LandTile(Grid(44 * 44));
    const Bytes statik = I::StaticArt(3, 2, Grid(6));
    // The index has four entries, the last one empty with its flag set, so the seed has both
    // present and absent art. The picture and the tile are also given as parts of their own.
    auto [art, artIdx] = Mul({{land}, {I::LandTile(Grid(44 * 44))}, {statik}, {{}, 0, true}});
    Seed("art", "mul", {art, artIdx, statik, land});

    const Bytes gump = I::GumpData(4, 3, Grid(12));
    // The extra value of a gump's index entry packs the width into the high half and the height
    // into the low: 4 << 16 | 3 is 0x00040003, for the 4 by 3 picture made above. The two have to
    // agree for a valid seed.
    auto [gumps, gumpIdx] =
        Mul({{gump, 4 << 16 | 3}, {{}, 0, true}, {I::GumpData(2, 2, Grid(4)), 2 << 16 | 2}});
    Seed("gumps", "mul", {Text("M"), gumps, gumpIdx, Text("1 {0 2} 0\n"), I::OwnGump(2, 2, Grid(4))});
    // The packed container gets one gump stored with its size given beside it and one compressed,
    // so both ways in are covered. The parts that only the first form uses stay empty.
    W::EopBuilder packed;
    packed.AddWithSize("build/gumpartlegacymul/00000000.tga", gump, 4, 3);
    packed.AddZlib("build/gumpartlegacymul/00000002.tga", I::PackedGump(2, 2, Grid(4)));
    Seed("gumps", "packed", {Text("P"), packed.Build(), {}, {}, {}});

    // A 64 by 64 texture takes 8192 bytes; the second entry has 100, so the seed also has one of a
    // wrong length.
    auto [texmaps, texIdx] = Mul({{I::Texmap(64, Grid(64 * 64))}, {Bytes(100, 7)}});
    Seed("texmaps", "mul", {texmaps, texIdx, Text("1 {0}\n")});

    // Twelve bytes for the 4 by 3 size in the extra value, one a pixel.
    auto [lights, lightIdx] =
        Mul({{Bytes{1, 5, 31, 32, 200, 0, 7, 9, 12, 30, 31, 2}, 4 << 16 | 3}, {{}, 0, true}});
    Seed("lights", "mul", {lights, lightIdx});

    // Only the first hue is filled in; the rest of the group keeps its defaults. The same group is
    // used twice.
    W::HueGroupRecord group;
    group.hues[0].colors = W::Ramp(W::Color15(31, 10, 0));
    group.hues[0].name = "fire";
    Seed("hues", "two groups",
         {W::Hues({group, group}), W::RadarColors({1, 2, 3, 0x7FFF}),
          Bytes{0x00, 0x7C, 0x01, 0x00, 0xFF, 0x7F, 0x10, 0x00}});

    W::TileDataBuilder tiles(W::TileLayout::Old, 2);
    tiles.Land(1, {1, 3, "grass"}).Static(2, {0x40, 5, 1, 1, 0, 0, 0, 4, "wall"});
    const Bytes tileData = tiles.Build();
    // Where the static records start. A land group is a 4-byte header and 32 records of 26 bytes,
    // 836 in all, and 512 groups come first: 428032 bytes. The numbers hold for the old layout
    // only.
    const auto landSection = static_cast<std::size_t>(512 * (4 + 32 * 26));
    // Of the land section just the first group of 836 bytes goes in, which keeps the seed small;
    // the statics follow whole.
    Seed("tiledata", "old",
         {Text("O"), Bytes(tileData.begin(), tileData.begin() + 4 + 32 * 26),
          Bytes(tileData.begin() + landSection, tileData.end())});
    // 200 bytes are fewer than the 836 of one land group.
    Seed("tiledata", "short", {Text("S"), Bytes(200, 1), {}});
}

// Seeds of the map targets. The plain map and statics are made first and then reused, as the base
// that the packed map, the patches and the shard's own patch go with.
void Maps() {
    // Every block is the same, whatever its index.
    const auto blocks = [](std::size_t) { return M::LandBlock(3, 5); };
    const fs::path folder = Fresh("maps");
    // Four blocks of 8 by 8 tiles make the 16 by 16 tiles named in the seed's text part; change
    // one and the other has to follow.
    M::WriteMap(folder / "map0.mul", 4, blocks);
    // Only block 1 has statics, two of them, so the other index records are empty.
    M::WriteStatics(folder / "staidx0.mul", folder / "statics0.mul", 4,
                    {{1, {{7, 1, 2, 3, 0}, {8, 0, 0, 0, 1}}}});
    const Bytes map = File(folder / "map0.mul"), staidx = File(folder / "staidx0.mul"),
                statics = File(folder / "statics0.mul");
    Seed("maps", "mul", {Text("M"), Text("16,16;16,16"), map, staidx, statics, {}, {}});
    // Written into the same folder as the plain map, whose bytes are already in memory. The packed
    // seed takes the plain statics along.
    const fs::path packedPath = folder / "map0LegacyMUL.eop";
    M::WritePackedMap(packedPath, 0, 4, blocks);
    Seed("maps", "packed", {Text("P"), Text("16,16"), File(packedPath), staidx, statics, {}, {}});

    // The land patch is for block 1 and the statics patch for block 2, both within the map's four
    // blocks.
    M::WriteMapDif(folder, 0, {{1, M::LandBlock(9)}});
    M::WriteStaDif(folder, 0, {{2, {{4, 1, 1, 1, 0}}}});
    // The parts are the three base files, the land patch's list and data, the statics patch's
    // list, index and data, and last the message that switches the patches on.
    Seed("map_patches", "dif",
         {map, staidx, statics, File(folder / "mapdifl0.mul"), File(folder / "mapdif0.mul"),
          File(folder / "stadifl0.mul"), File(folder / "stadifi0.mul"), File(folder / "stadif0.mul"),
          M::MapPatchMessage({{1, 1}})});

    const Bytes patch = M::VesmarPatch({{2, 1, M::LandBlock(11)}}, {{3, 1, {{5, 1, 1, 0, 0}}}});
    Seed("vesmar_map_patch", "patch", {patch, map, staidx, statics});

    const std::vector<M::Component> parts = {{100, 0, 0, 0, 1}, {101, 1, -1, 5, 0}};
    // The same components stand before and after an empty entry, so the index has a gap in the
    // middle.
    auto [multi, multiIdx] =
        Mul({{M::MultiRecords(parts, false)}, {{}, 0, true}, {M::MultiRecords(parts, false)}});
    Seed("multis", "mul", {Text("M"), multi, multiIdx});
    W::EopBuilder packedMultis;
    packedMultis.AddZlib(M::PackedMultiName(0),
                         M::PackedMulti({{100, 0, 0, 0, 0, {7}}, {101, 1, 1, 0, 0x100}}));
    Seed("multis", "packed", {Text("P"), packedMultis.Build(), {}});

    // The facet's runs fill its width of 4 in each of the two rows: 2 and 2 in the first, 4 in the
    // second.
    Seed("multimap", "pictures",
         {M::MultimapRle(8, 4, Bytes{0x85, 0x03, 0x90, 0x81, 0x7F}),
          M::Facet(4, 2, {{{2, 0x7C00}, {2, 0x03E0}}, {{4, 0x001F}}}), Bytes{15, 15, 0, 0, 4, 4}});
}

// Seeds of the animation targets: one frame, reused in the plain file and in the container, and
// the text tables that describe bodies.
void Animations() {
    const A::Frame frame{1, 2, 4, 3, {{-1, -3, {1, 2, 3}}, {0, -1, {4, 5}}}, false};
    // Three frames under one palette. The last one has a size of 2 by 2 but no pixel runs.
    const Bytes block = A::MulBlock(Palette(), {frame, frame, A::Frame{0, 0, 2, 2, {}, false}});
    const fs::path folder = Fresh("anim");
    A::MulBuilder mul;
    // One block at the first record and the same block at a high record. The record count goes
    // past the high one, so the index also ends in records without data.
    mul.Block(0, block).Block(A::HighRecord(1), block).RecordCount(A::HighRecord(1) + 10);
    mul.Write(folder / "anim.mul", folder / "anim.idx");
    Seed("animations", "mul",
         {Text("M"), File(folder / "anim.mul"), File(folder / "anim.idx"), Text("1 monster 0\n")});

    W::EopBuilder packed;
    // Action 0 of body 700 is compressed and action 1 stored, so the seed has both kinds of entry.
    // The empty part further down stands where the plain form has its index.
    packed.AddZlib(A::EopFrameName(700, 0),
                   A::EopEntry(Palette(), {{1, 0, frame}, {2, 0, frame}, {3, 0, frame}}));
    packed.AddStored(A::EopFrameName(700, 1), A::EopEntry(Palette(), {{1, 1, frame}}));
    Seed("animations", "packed", {Text("P"), packed.Build(), {}, Text("700 monster 10000\n")});

    W::EopBuilder sequence;
    // For body 700 again, which the body type table of the same seed also lists.
    sequence.AddZlib(A::SequenceName(700), A::SequenceEntry(700, {{3, 0, 4}, {5, 0, 6}}));
    // One part a table, in the order the target takes them, then the animation data and the
    // sequence container. The tables include comment lines, a comment behind a value, lists in
    // braces and a negative number.
    Seed("anim_defs", "definitions",
         {Text("# body type flags\n400 human 0\n700 monster 10001 # tail\n"), Text("100 {3}\n"),
          Text("200 {4, 5}\n"), Text("400 0x13B9 0x2000 0 0\n401 5 6 -1 7\n"), Text("2 {10, 11} 0x44\n"),
          Text("3 {12} 5\n"), Text("300 100 -1 200\n"),
          A::AnimData({{1, {{0, 1, 2, 3}, 4, 2}}, {9, {{1, -1}, 2, 1}}}, 16), sequence.Build()});
}

// Seeds of the text drawing targets. Both share the same made-up glyph data.
void Fonts() {
    const Bytes ascii =
        TestSupport::FontDataWriter::AsciiFonts({TestSupport::FontDataWriter::BlockFont(1, 2)});
    // 64 records of 4 bytes and then 8 filler bytes, 264 in all. The records are alike, so
    // wherever in the first 256 bytes a multiple of four leads, the same four bytes are found.
    Bytes glyphs;
    for (int k = 0; k < 64; ++k)
        glyphs.insert(glyphs.end(), {0, 0, 4, 2});
    glyphs.insert(glyphs.end(), 8, 0xA5);
    // The last part holds six bytes of choices; together with the text it is all that differs
    // between this seed and the next.
    Seed("fonts", "text",
         {ascii, glyphs, Text("Hello, world\nsecond line with some words"), Bytes{60, 0, 0, 0, 0, 0}});
    Seed("fonts", "styles", {ascii, glyphs, Text("cut me with dots please"), Bytes{30, 0, 0x41, 0, 1, 1}});
    Seed("html", "tags",
         {Text("<basefont color=#FF0000><b>bold</b> <i>it</i> <a href=\"https://x.example\">link</a>"
               "<br><p>para</p><center>mid</center><body bgcolor=#112233 text=white>x</body>"),
          glyphs, Bytes{120, 0, 0, 0}});
    Seed("html", "page",
         {Text("<body leftmargin=5 topmargin=3 link=#00FF00 vlink=#0000FF><h1>T</h1>"
               "<div align=right>r</div><big>B</big><small>s</small><u>u</u></body>"),
          glyphs, Bytes{200, 0, 0x10, 0}});
}

// Seeds of the text file targets. Most hold valid lines next to broken ones, so that a mutation
// starts near both paths of a parser.
void Texts() {
    // Arguments with a name (~1_a~), without one (~1~), and up to three in one text. The first
    // seed gives two arguments, one of them written as the number of the entry "looked up".
    const std::vector<T::Cliloc> entries = {
        {1, "~1_a~ and ~2_b~"}, {2, "[~1~][~2~][~3~]"}, {500000, "looked up"}, {1042971, "~1_NOTHING~"}};
    Seed("cliloc", "plain",
         {T::ClilocFile(entries),
          {},
          Text("# ours\n600000 own text\n"),
          Text("3\t#500000"),
          Bytes{1, 0, 0, 0}});
    // The packed file repeats number 1 with another text, so the two files overlap in one entry;
    // the own texts are left empty.
    Seed("cliloc", "packed",
         {T::ClilocFile(entries),
          T::PackedClilocFile({{1, "eins ~1~"}}),
          {},
          Text("x\ty"),
          Bytes{2, 0, 0, 0}});

    // The patterns have stars on both sides or none; the spoken line contains "bank" in its last
    // word.
    Seed("speech", "keywords",
         {T::SpeechFile({{1, "*bank*"}, {2, "guards"}, {3, "*hire*"}}), Text("where is the bank")});

    const fs::path skills = Fresh("skills");
    T::WriteSkills(skills, T::StandardSkills(5));
    // The two names differ in the case of their first letter and have to match what WriteSkills
    // writes, or a case-sensitive file system will not find them.
    Seed("skills", "five", {File(skills / "skills.mul"), File(skills / "Skills.idx")});

    // The category's children are given by true name, "warrior" and "paladin", which the two later
    // blocks carry. The last block has a quoted name with a blank, a comment on the line and a
    // type that is neither of the other two.
    Seed("professions", "categories",
         {Text("begin\n name Fighters\n truename fighters\n type category\n toplevel TRUE\n"
               " children warrior, paladin\n gump 5577\nend\n"
               "begin\n name Warrior\n truename warrior\n type profession\n desc 3\n"
               " skill Swordsmanship 50\n stat Str 45\nend\n"
               "begin\n name \"Holy Paladin\"  ; a comment\n truename paladin\n type x\nend\n")});

    const fs::path dictionary = Fresh("dictionary");
    T::WriteStringDictionary(dictionary / "string_dictionary.eop", {"first", "segundo", "third"});
    Seed("string_dictionary", "three", {File(dictionary / "string_dictionary.eop")});

    // Good table lines among odd ones: a negative index, a list with a word in it, a blank line,
    // and a number with nothing after it.
    Seed("def_reader", "tables",
         {Text("# art.def\n1 {2 3} 0\n4 {5} 1\n-1 {x, 7}\n8 {9,10,11} 0x44\n\n12\n"),
          Bytes{0, 1, 2, 0, 1, 2, 5, 8}, Text("\x01")});
    // Six hand-edited tables, one a part. Several have a line that cannot be read as a number,
    // such as 0xZZ, abc or rock, next to lines that can, and the first mixes both kinds of line
    // end.
    Seed("client_tables", "edited",
         {Text("spring,static,0x0CA7,0x0C84\r\n# note\nWINTER,landtile,196,282\nfall,static,0xZZ,1\n"),
          Text("7, FF0000, C\n8 0x00FF00 B D\nabc FF0000\n64 1\n"), Text("0xE31 H1234\n0x0A0F 7\n4000 H\n"),
          Text("1339\nrock\n"), Text("3221=1\n3222 0\n3223\n"), Text("3333 # grass\n")});
    Seed("text_file_parser", "prof",
         {Text("begin\n name \"Holy Paladin\" ; comment\n skills a, b\tc\nend\n"), Text("\x00"),
          Text("\x00")});
    // Each bracket pair once, a quote that never closes, a comment line, and a last line without a
    // line end.
    Seed("text_file_parser", "quotes",
         {Text("say (hello world) [x y] {z} 'q\n// c\nlast"), Text("\x01"), Text("\x01")});
    // The file names art.mul twice and writes HUES.MUL in capitals, while the name asked for is in
    // small letters: the seed covers repeats and case.
    Seed("overrides", "map",
         {Text("art.mul=/somewhere/art.mul\n; comment\n# also\nHUES.MUL=hues2.mul\nart.mul=again\n"),
          Text("hues.mul")});
}

void Sounds() {
    const fs::path folder = Fresh("sounds");
    // Numbers 1 and 3 have sounds; 2 is left out, so the index has a gap.
    S::WriteSoundMul(folder, {{1, "one.wav", S::Pcm(20)}, {3, "three.wav", S::Pcm(10)}});
    Seed("sounds", "mul",
         {File(folder / "sound.mul"), File(folder / "soundidx.mul"), S::Wave(1, 22050, 16, S::Pcm(16))});
    // Same sound files as before; only the wave part changes, to two channels at another rate.
    Seed("sounds", "stereo",
         {File(folder / "sound.mul"), File(folder / "soundidx.mul"), S::Wave(2, 44100, 16, S::Pcm(8))});
    // Lists with one sound, with -1 and with two sounds; then music lines split by a blank or a
    // comma, with and without "loop", and one without a number.
    Seed("sound_defs", "lists",
         {Text("# sound.def\n3 {1} 0\n5 {-1}\n7 {2 3}\n"),
          Text("0 oldult loop\n1 jhelom\n2,c:\\music\\vesper loop\nbad line\n"),
          File(folder / "soundidx.mul")});
}

// Seeds of the container, index, version and patch file targets.
void Files() {
    W::EopBuilder eop;
    // Blocks take two slots and four are added, one of them empty, so the container needs a second
    // block and the reader has to follow the chain.
    eop.BlockCapacity(2)
        .AddStored("build/gumpartlegacymul/00000001.tga", Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10})
        .AddZlib("build/gumpartlegacymul/00000002.tga", Bytes(40, 3))
        .AddEmptySlot()
        .AddWithSize("build/gumpartlegacymul/00000003.tga", Bytes{1, 0, 2, 0}, 1, 1);
    Seed("eop_container", "blocks", {eop.Build(), Text("X")});

    // The first entry carries a small extra value, the last one a packed pair, and the one between
    // is empty.
    auto [data, index] = Mul({{Bytes{1, 2, 3}, 5}, {{}, 0, true}, {Bytes(30, 9), 2 << 16 | 3}});
    Seed("mul_index", "pair", {data, index});

    Seed("client_version", "exe", {W::ExecutableWithVersion(7, 0, 50, 3), Text("7.0.50.0")});
    // The text form ends in a letter where the executable has a fourth number, here 1.
    Seed("client_version", "letter", {W::ExecutableWithVersion(5, 0, 9, 1), Text("5.0.9a")});

    W::TileDataBuilder tiles(W::TileLayout::Old, 1);
    // Six patches with different file numbers, each with data of the kind that number needs. The
    // gump patch also carries its size, 2 by 2, packed as in a gump index.
    Seed("verdata", "patches",
         {W::Verdata({{4, 1, Bytes(2024, 5)},
                      {12, 2, I::GumpData(2, 2, Grid(4)), 2 << 16 | 2},
                      {30, 0, W::LandGroup(W::TileLayout::Old, {{1, 2, "patched"}})},
                      {32, 0, W::HueGroup({})},
                      {16, 1, Text("\x01Patched")},
                      {14, 3, Bytes(24, 1)}})});

    W::EopBuilder tileArt;
    tileArt.AddZlib("build/tileart/00000001.bin", I::TileArtRecord(4, 1, {{0, {{1, 2}}}, {1, {{3, 4}}}}));
    Seed("tileart", "records", {tileArt.Build()});
}

// Seeds of the targets that read byte streams: packets, compression, the connection, login and the
// small codecs.
void Streams() {
    const Bytes packet = {0x73, 0x02, 0x11, 0x22, 0x33, 0x1C, 0x00, 0x10, 'h', 'e', 'l', 'l', 'o', 0, 0, 0};
    Seed("packet_reader", "fields",
         {packet, Bytes{0, 3, 5, 7, 8, 12, 5, 13, 250, 9, 4, 10, 2, 14, 3, 11, 1, 15, 2, 6}});
    // Two packets compressed one after the other into one buffer, so the decoder has to find where
    // the first one ends and go on.
    Bytes stream = TestSupport::HuffmanEncoder::Compress(packet);
    TestSupport::HuffmanEncoder::Append(stream, Bytes{0xB9, 0x00, 0x03});
    Seed("huffman", "packets", {stream, Bytes{1, 0, 3, 2}});
    // The first part is the choice byte of receive_path: 1 is game mode with compression, so the
    // parts after it are compressed data.
    Seed("receive_path", "game", {Bytes{1}, stream, TestSupport::HuffmanEncoder::Compress(Bytes(300, 0x41))});
    // Choice 4 sends back what arrives and leaves game mode off, so packets go in uncompressed;
    // the second receive is 5000 bytes long.
    Seed("receive_path", "login", {Bytes{4}, packet, Bytes(5000, 7)});
    // Choice 7 sets all three bits: game mode, the Twofish kind and sending back.
    Seed("receive_path", "twofish", {Bytes{7}, stream});

    // Frames of received packets: a ping, a talk cut across two frames, a delete; then a plug-in's
    // moves with an injected ping and a variable packet whose length field is below its header.
    const Bytes talk = {0xAE, 0x00, 0x0B, 0x40, 0x00, 0x00, 0x01, 'h', 'e', 'y', 0};
    // The talk says 0x000B, its 11 bytes. The first frame ends after 4 of them, just behind the
    // length field, and the other 7 open the next frame, so the reader knows the length but has to
    // wait for the rest.
    Seed("packet_framing", "frames",
         {Bytes{0}, Bytes{0x73, 0x01, talk[0], talk[1], talk[2], talk[3]},
          Bytes(talk.begin() + 4, talk.end()), Bytes{0x1D, 0x40, 0x00, 0x00, 0x02}});
    Seed("packet_framing", "plugins",
         {Bytes{3, 1, 2, 5, 4, 3, 0}, Bytes{0x73, 0x01, 0x1D, 0x40, 0x00, 0x00, 0x02, 0x73, 0x02},
          Bytes{0xFF, 0xFE, 0x73, 0x03}, talk});
    // The length field says 2, while the id and the length field alone take 3 bytes. A ping
    // follows it in the same frame.
    Seed("packet_framing", "broken", {Bytes{2}, Bytes{0x73, 0x01, 0xAE, 0x00, 0x02, 0x73, 0x02}});

    // Login frames: a shard list, the relay and a character list with new cities; lists shorter
    // than their counts; the login delay and the error packets; old cities.
    using TestSupport::PacketBuilder;
    // One shard with index 7. Its address is the loopback address with the bytes reversed, whereas
    // the relay packet below has them in plain order.
    const Bytes shards = PacketBuilder::Variable(0xA8)
                             .U8(0x5D)
                             .U16(1)
                             .U16(7)
                             .Ascii("Halvenor", 32)
                             .U8(0)
                             .U8(0)
                             .U32(0x0100007F)
                             .Build();
    const Bytes relay = PacketBuilder::Fixed(0x8C).Raw({127, 0, 0, 1}).U16(2593).U32(0x11223344).Build();
    // A city of the new form: an index, two names of 32 bytes and six 32-bit numbers, 89 bytes in
    // all. The old form further down has names of 31 bytes and no numbers, 63 bytes, so reading
    // one as the other loses the place at once.
    const Bytes characters = PacketBuilder::Variable(0xA9)
                                 .U8(1)
                                 .Ascii("Brann", 30)
                                 .Zero(30)
                                 .U8(1)
                                 .U8(0)
                                 .Ascii("Vale", 32)
                                 .Ascii("Gate", 32)
                                 .U32(1496)
                                 .U32(1628)
                                 .U32(10)
                                 .U32(0)
                                 .U32(1075072)
                                 .U32(0)
                                 .U32(0x1A8)
                                 .Build();
    Seed("login_packets", "road", {Bytes{0x22}, shards, relay, characters});
    // The first list claims 5 shards and stops within the name of one; the second claims 7
    // characters and holds 12 bytes of one name.
    Seed("login_packets", "short lists",
         {Bytes{0x22}, PacketBuilder::Variable(0xA8).U8(0x5D).U16(5).U16(1).Ascii("Cut", 10).Build(),
          PacketBuilder::Variable(0xA9).U8(7).Ascii("Nameless", 12).Build()});
    Seed("login_packets", "errors",
         {Bytes{0x23}, PacketBuilder::Fixed(0xFD).U8(3).Build(), PacketBuilder::Fixed(0x82).U8(3).Build(),
          PacketBuilder::Fixed(0x53).U8(5).Build(), PacketBuilder::Fixed(0x85).U8(1).Build()});
    // No characters and two cities. The first byte differs from the other login seeds, as this
    // list is in the old form.
    Seed("login_packets", "old cities",
         {Bytes{0x51}, PacketBuilder::Variable(0xA9)
                           .U8(0)
                           .U8(2)
                           .U8(0)
                           .Ascii("Town", 31)
                           .Ascii("Inn", 31)
                           .U8(1)
                           .Ascii("Port", 31)
                           .Ascii("Dock", 31)
                           .U32(0)
                           .Build()});

    // Context-menu bodies (from the layout field on): the new layout, and the old one with its
    // optional fields.
    Seed("popup_menu", "new layout",
         {Bytes{0, 2, 0x40, 0, 0, 7, 2, 0, 0x10, 0x34, 0x71, 0, 3, 0, 1, 0, 0x2D, 0xDE, 0x71, 0, 4, 0, 0}});
    // Three entries of the old layout. Flags 0x20 are followed by a hue, 0x84 by two bytes to skip
    // (AA AA), and 0xC5 by four (AA AA for 0x84, BB BB for 0x40). Bit 0x01 is set in the last one,
    // which gives it hue 902.
    Seed("popup_menu", "old layout",
         {Bytes{0, 1, 0, 0,    1,    0,    3, 0, 5, 0, 123, 0,    0x20, 0x7C, 0,    0,   6,
                0, 1, 0, 0x84, 0xAA, 0xAA, 0, 7, 0, 2, 0,   0xC5, 0xAA, 0xAA, 0xBB, 0xBB}});
    Seed("bwt", "cliloc", {T::PackedClilocFile({{1, "one"}, {2, "two two"}}), Bytes{0, 0, 0, 0}});
    // The second part is the length before compression, low byte first: 64 here and 17 in the next
    // seed, the length of the text. A wrong number would make the seed an error case.
    Seed("zlib", "stream", {W::ZlibCompress(Bytes(64, 'z')), Bytes{64, 0}});
    Seed("zlib", "short", {W::ZlibCompress(Text("hello hello hello")), Bytes{17, 0}});

    // Four pixels for two by two, with the top byte at FF, 80 and 0, so the picture is not all
    // opaque.
    const std::vector<std::uint32_t> pixels = {0xFF0000FFu, 0xFF00FF00u, 0x80FF0000u, 0u};
    Seed("png", "two by two", {Platform::PngCodec::Encode(2, 2, pixels)});

    // The constants are made up. The file goes through the writer the tests use, so the seed
    // follows the table format when that changes.
    const fs::path tables = Fresh("ciphers") / "ciphers.txt";
    TestSupport::ShardCipher::Constants::MadeUp().WriteTablesFile(tables);
    Seed("cipher_tables", "made up", {File(tables)});

    // Written by the real serializer, so it holds every key of the present settings; making the
    // seeds again brings new keys in.
    Seed("settings_json", "defaults",
         {Text(ConfigurationResolver::Serialize(Settings{}, SettingsJsonContext::get_Settings()))});
    // What a user might leave: few of the keys, a null where a list belongs and a high frame rate.
    Seed(
        "settings_json", "hand edited",
        {Text(R"({"username": "a", "ip": "127.0.0.1", "port": 2594, "eldmooronlinedirectory": "C:\Games\EO",)"
              R"( "window_position": {"X": 5, "Y": 6}, "plugins": null, "fps": 300})")});
    // Hand-written Windows paths whose backslashes form JSON escapes, and a doubled one.
    Seed("settings_json", "windows paths",
         {Text(R"({"eldmooronlinedirectory": "C:\new\table", "files_override": "C:\temp\bin",)"
               R"( "maps_layouts": "C:\\Games\\Data", "plugins": ["D:\", "\u0022q\u0022"]})")});
    Seed(
        "profile_json", "fields",
        {Text(
            R"({"enable_sound": false, "default_scale": 2, "window_client_bounds": )"
            R"({"X": 800, "Y": 600}, "name_overhead_type_allowed": 3, "GameWindowPosition": {"X": 1, "Y": 2}})")});
}

// Received packets with a player in the world (world_packets): one seed a handled id. The first
// frame puts a backpack on the player, an item on the ground and a mobile with an item beside
// it; the second holds a valid packet of the id about those objects. Ids without a packet of
// their own here get one of the table's length (or a short variable one) that names the player.
void WorldPackets() {
    using P = TestSupport::PacketBuilder;
    // The serials the packets below refer to. Items start at 0x40000000 and mobiles lie below it.
    // The setup frame makes pack, ground, mobile and worn; a serial outside these is new to the
    // world when its packet arrives.
    constexpr std::uint32_t player = TestSupport::TestWorld::PlayerSerial;
    constexpr std::uint32_t pack = 0x40000020;
    constexpr std::uint32_t ground = 0x40000010;
    constexpr std::uint32_t mobile = 0x00000200;
    constexpr std::uint32_t worn = 0x40000030;
    constexpr std::uint16_t gold = TestSupport::SampleGameFolder::GoldCoin;
    constexpr std::uint16_t body = TestSupport::SampleGameFolder::WalkingBody;
    // Lengths depend on the client version, so this has to be the version of the sample game
    // folder.
    const PacketsTable table(TestSupport::SampleGameFolder::ClientVersion);
    const auto fixed = [&](std::uint8_t id) { return P::Fixed(id); };
    // Fills a packet with zeros to the length the table gives for its id. Meant for ids of a fixed
    // length only: the table's mark for a variable one is no size to pad to.
    const auto pad = [&](P builder, std::uint8_t id) {
        return builder.PadTo(static_cast<std::size_t>(table.GetPacketLength(id))).Build();
    };
    // Update the world (bit 0), 40 ms a frame; the player at (20, 20).
    const Bytes choice = {0x51, 20, 20};
    // The first frame of each seed here. The worn item's graphic has 0x8000 set, and its hue 0x22
    // follows the layer; without the bit there is no hue field. The 32-bit zero at the end closes
    // the list of worn items.
    const Bytes setup = P::Stream({
        pad(fixed(0x2E)
                .U32(pack)
                .U16(TestSupport::SampleGameFolder::Backpack)
                .U8(0)
                .U8(0x15)
                .U32(player)
                .U16(0),
            0x2E),
        P::Variable(0x1A).U32(ground).U16(gold).U16(21).U16(21).I8(0).Build(),
        P::Variable(0x78)
            .U32(mobile)
            .U16(body)
            .U16(22)
            .U16(22)
            .I8(0)
            .U8(3)
            .U16(0x21)
            .U8(0)
            .U8(1)
            .U32(worn)
            .U16(0x8000 | 0x1517)
            .U8(0x05)
            .U16(0x22)
            .U32(0)
            .Build(),
    });
    // Ordered by id, which also fixes the order of the long stream made at the end.
    std::map<int, std::vector<Bytes>> packets;
    const auto add = [&](std::uint8_t id, Bytes packet) { packets[id].push_back(std::move(packet)); };

    add(0x0B, pad(fixed(0x0B).U32(mobile).U16(12), 0x0B));
    add(0x11, P::Variable(0x11)
                  .U32(player)
                  .Ascii("Player", 30)
                  .U16(40)
                  .U16(50)
                  .U8(0)
                  .U8(6)
                  .U8(0)
                  .U16(10)
                  .U16(11)
                  .U16(12)
                  .U16(30)
                  .U16(31)
                  .U16(20)
                  .U16(21)
                  .U32(500)
                  .U16(5)
                  .U16(60)
                  .U16(400)
                  .U8(1)
                  .U16(225)
                  .U8(5)
                  .U16(1)
                  .U16(2)
                  .U16(3)
                  .U16(4)
                  .U16(5)
                  .U16(6)
                  .U32(7)
                  .Zero(12)
                  .Build());
    add(0x16, P::Variable(0x16).U32(mobile).U16(1).U16(1).U8(1).Build());
    add(0x17, P::Variable(0x17).U32(mobile).U16(1).U16(2).U8(1).Build());
    // High bits announce optional fields: 0x80000000 in the serial an amount, 0x8000 in x a
    // direction, and 0x8000 and 0x4000 in y a hue and flags. The item in the setup frame has none
    // of these bits and none of the fields.
    add(0x1A, P::Variable(0x1A)
                  .U32(0x80000000 | 0x40000011)
                  .U16(gold)
                  .U16(5)
                  .U16(0x8000 | 23)
                  .U16(0xC000 | 23)
                  .I8(1)
                  .U8(1)
                  .U16(0x35)
                  .U8(0x20)
                  .Build());
    add(0x1C, P::Variable(0x1C)
                  .U32(mobile)
                  .U16(body)
                  .U8(0)
                  .U16(0x3B2)
                  .U16(3)
                  .Ascii("Mob", 30)
                  .Ascii("hello there")
                  .Build());
    // One delete for an item and one for a mobile, each a seed of its own with a newly made world.
    add(0x1D, pad(fixed(0x1D).U32(ground), 0x1D));
    add(0x1D, pad(fixed(0x1D).U32(mobile), 0x1D));
    add(0x21, pad(fixed(0x21).U8(0).U16(19).U16(20).U8(2).I8(0), 0x21));
    add(0x22, pad(fixed(0x22).U8(0).U8(1), 0x22));
    // From the ground at (21, 21) into the backpack; both ends of the move are objects of the
    // setup frame.
    add(0x23, pad(fixed(0x23)
                      .U16(gold)
                      .U8(0)
                      .U16(0)
                      .U16(1)
                      .U32(ground)
                      .U16(21)
                      .U16(21)
                      .I8(0)
                      .U32(pack)
                      .U16(0)
                      .U16(0)
                      .I8(0),
                  0x23));
    add(0x24, pad(fixed(0x24).U32(pack).U16(0x3C).U16(0x7D), 0x24));
    add(0x25, pad(fixed(0x25).U32(0x40000040).U16(gold).U8(0).U16(10).U16(50).U16(60).U8(0).U32(pack).U16(0),
                  0x25));
    add(0x27, pad(fixed(0x27).U8(5), 0x27));
    add(0x2C, pad(fixed(0x2C).U8(0), 0x2C));
    add(0x2D, pad(fixed(0x2D).U32(player).U16(50).U16(40).U16(30).U16(20).U16(60).U16(55), 0x2D));
    // The mobile already wears an item on layer 0x05 from the setup frame, so this one comes to a
    // layer that is taken.
    add(0x2E, pad(fixed(0x2E).U32(0x40000041).U16(0x1517).U8(0).U8(0x05).U32(mobile).U16(0), 0x2E));
    add(0x2F, pad(fixed(0x2F).U8(0).U32(player).U32(mobile), 0x2F));
    // Skills 1 and 2 in full; the 16-bit 0 after them ends the list, as this packet carries no
    // count.
    add(0x3A, P::Variable(0x3A)
                  .U8(0x02)
                  .U16(1)
                  .U16(500)
                  .U16(490)
                  .U8(0)
                  .U16(1000)
                  .U16(2)
                  .U16(10)
                  .U16(10)
                  .U8(1)
                  .U16(1000)
                  .U16(0)
                  .Build());
    // The count of 2 has to match the two items that follow, of 20 bytes each; both go into the
    // backpack.
    add(0x3C, P::Variable(0x3C)
                  .U16(2)
                  .U32(0x40000042)
                  .U16(gold)
                  .U8(0)
                  .U16(3)
                  .U16(40)
                  .U16(40)
                  .U8(0)
                  .U32(pack)
                  .U16(0)
                  .U32(0x40000043)
                  .U16(gold)
                  .U8(0)
                  .U16(4)
                  .U16(45)
                  .U16(45)
                  .U8(1)
                  .U32(pack)
                  .U16(0x21)
                  .Build());
    add(0x4E, pad(fixed(0x4E).U32(player).U8(10), 0x4E));
    add(0x4F, pad(fixed(0x4F).U8(12), 0x4F));
    add(0x54, pad(fixed(0x54).U8(1).U16(0x4C).U16(0).U16(21).U16(21).I16(0), 0x54));
    add(0x5B, pad(fixed(0x5B).U8(12).U8(30).U8(0), 0x5B));
    add(0x65, pad(fixed(0x65).U8(0).U8(20).U8(10), 0x65));
    add(0x6C, pad(fixed(0x6C).U8(0).U32(7).U8(0), 0x6C));
    add(0x6D, pad(fixed(0x6D).U16(3), 0x6D));
    add(0x6E, pad(fixed(0x6E).U32(mobile).U16(4).U16(5).U16(1).U8(0).U8(0).U8(1), 0x6E));
    // Three effect packets with the same leading fields, each with types 0 to 3: twelve packets,
    // from the player to the mobile.
    for (const std::uint8_t id : {std::uint8_t(0x70), std::uint8_t(0xC0), std::uint8_t(0xC7)}) {
        for (const std::uint8_t type : {std::uint8_t(0), std::uint8_t(1), std::uint8_t(2), std::uint8_t(3)})
            add(id, pad(fixed(id)
                            .U8(type)
                            .U32(player)
                            .U32(mobile)
                            .U16(0x36D4)
                            .U16(20)
                            .U16(20)
                            .I8(0)
                            .U16(22)
                            .U16(22)
                            .I8(0)
                            .U8(5)
                            .U8(10)
                            .U16(0)
                            .U8(0)
                            .U8(1)
                            .U32(0x21)
                            .U32(0),
                        id));
    }
    add(0x72, pad(fixed(0x72).U8(1).Raw({0, 0x32, 0}), 0x72));
    add(0x77,
        pad(fixed(0x77).U32(mobile).U16(body).U16(23).U16(22).I8(0).U8(0x82).U16(0x21).U8(0).U8(3), 0x77));
    // A mobile that the setup frame does not have, so this packet creates one. Its worn item is
    // without the 0x8000 bit, and so without a hue.
    add(0x78, P::Variable(0x78)
                  .U32(0x00000201)
                  .U16(body)
                  .U16(24)
                  .U16(24)
                  .I8(0)
                  .U8(1)
                  .U16(0)
                  .U8(0)
                  .U8(2)
                  .U32(0x40000050)
                  .U16(0x1517)
                  .U8(0x05)
                  .U32(0)
                  .Build());
    add(0x88, pad(fixed(0x88).U32(player).Ascii("Player the Fuzzed", 60).U8(3), 0x88));
    // The container named here is made by no other packet, while the item in the list is the one
    // the mobile wears.
    add(0x89, P::Variable(0x89).U32(0x40000060).U8(0x05).U32(worn).U8(0).Build());
    add(0x97, pad(fixed(0x97).U8(2), 0x97));
    add(0x98, P::Variable(0x98).U32(mobile).Ascii("Named", 30).Build());
    // Each bar twice: 40 of 100 for the player, and 0 of 0 for the mobile, the case in which a
    // percentage would divide by zero.
    for (const std::uint8_t id : {std::uint8_t(0xA1), std::uint8_t(0xA2), std::uint8_t(0xA3)}) {
        add(id, pad(fixed(id).U32(player).U16(100).U16(40), id));
        add(id, pad(fixed(id).U32(mobile).U16(0).U16(0), id));
    }
    add(0xAA, pad(fixed(0xAA).U32(mobile), 0xAA));
    // The text has an accented letter and a character beyond the basic plane, which takes two
    // UTF-16 units.
    add(0xAE, P::Variable(0xAE)
                  .U32(mobile)
                  .U16(body)
                  .U8(0)
                  .U16(0x3B2)
                  .U16(3)
                  .Ascii("ENU", 4)
                  .Ascii("Mob", 30)
                  .Utf16(u"ol\u00e1 \U0001F600")
                  .Build());
    add(0xAF, pad(fixed(0xAF).U32(mobile).U32(0x40000061).U32(0), 0xAF));
    add(0xBA, pad(fixed(0xBA).U8(1).U16(30).U16(30).U32(mobile), 0xBA));
    add(0xBC, pad(fixed(0xBC).U8(2).U8(1), 0xBC));
    // Extended commands: the facet, a house revision, a speed mode, stat locks, a damage and an
    // object's properties of the old form.
    add(0xBF, P::Variable(0xBF).U16(0x08).U8(0).Build());
    add(0xBF, P::Variable(0xBF).U16(0x1D).U32(ground).U32(1).Build());
    add(0xBF, P::Variable(0xBF).U16(0x26).U8(1).Build());
    add(0xBF, P::Variable(0xBF).U16(0x19).U8(2).U32(player).U8(0).U8(0x15).Build());
    add(0xBF, P::Variable(0xBF).U16(0x22).U8(1).U32(mobile).U8(9).Build());
    add(0xBF, P::Variable(0xBF).U16(0x10).U32(ground).U32(1).Build());
    add(0xBF, P::Variable(0xBF).U16(0x06).U8(1).U8(2).U32(player).U32(mobile).Build());
    add(0xBF, P::Variable(0xBF).U16(0x14).U16(2).U32(mobile).U8(1).U16(3006).U16(0x0123).U16(0).Build());
    // The two share their layout up to the text number. 0xCC alone has a byte after it and a
    // second text, the affix, behind the name; without these two branches the arguments would be
    // read from the wrong place.
    for (const std::uint8_t id : {std::uint8_t(0xC1), std::uint8_t(0xCC)}) {
        P cliloc = P::Variable(id).U32(mobile).U16(body).U8(0).U16(0x3B2).U16(3).U32(500000);
        if (id == 0xCC)
            cliloc.U8(0);
        cliloc.Ascii("Mob", 30);
        if (id == 0xCC)
            cliloc.Ascii("aff");
        add(id, cliloc.Raw({'a', 0, 'b', 0, 0, 0}).Build());
    }
    add(0xC8, pad(fixed(0xC8).U8(15), 0xC8));
    // 0xD2 has a fixed length and moves the known mobile; 0xD3 is variable, names a new one and
    // ends in an empty list of worn items.
    for (const std::uint8_t id : {std::uint8_t(0xD2), std::uint8_t(0xD3)}) {
        if (id == 0xD2)
            add(id, pad(fixed(id).U32(mobile).U16(body).U16(23).U16(23).I8(0).U8(1).U16(0).U8(0).U8(1), id));
        else
            add(id, P::Variable(id)
                        .U32(0x00000202)
                        .U16(body)
                        .U16(25)
                        .U16(25)
                        .I8(0)
                        .U8(1)
                        .U16(0)
                        .U8(0)
                        .U8(1)
                        .U32(0)
                        .Build());
    }
    // The length 6 counts bytes, three UTF-16 units with the low byte first. The closing 0 stands
    // where the next text number would be and ends the list.
    add(0xD6, P::Variable(0xD6)
                  .U16(1)
                  .U32(ground)
                  .U16(0)
                  .U32(0x77)
                  .U32(1042971)
                  .U16(6)
                  .Raw({'g', 0, 'o', 0, 'l', 0})
                  .U32(0)
                  .Build());
    // The same object and the same revision, 0x77, as in the property list above. In the long
    // stream the revision is therefore known already; in the seed of its own it is not.
    add(0xDC, pad(fixed(0xDC).U32(ground).U32(0x77), 0xDC));
    add(0xDF, P::Variable(0xDF)
                  .U32(player)
                  .U16(1001)
                  .U16(1)
                  .U16(0)
                  .U16(1001)
                  .U16(0)
                  .U32(0)
                  .U16(30)
                  .U8(0)
                  .U32(1075655)
                  .U32(1075656)
                  .U32(0)
                  .U16(0)
                  .U16(0)
                  .Build());
    // The same icon with a count of 0 and nothing after it.
    add(0xDF, P::Variable(0xDF).U32(player).U16(1001).U16(0).Build());
    add(0xE2, pad(fixed(0xE2).U32(mobile).U16(0).U16(1).U8(0), 0xE2));
    add(0xF3, pad(fixed(0xF3)
                      .U16(1)
                      .U8(0)
                      .U32(0x40000070)
                      .U16(gold)
                      .U8(0)
                      .U16(7)
                      .U16(7)
                      .U16(26)
                      .U16(26)
                      .I8(0)
                      .U8(0)
                      .U16(0)
                      .U8(0)
                      .U16(0),
                  0xF3));
    // The second form has 2 in the type byte, where the first has 0, and graphic 0.
    add(0xF3, pad(fixed(0xF3)
                      .U16(1)
                      .U8(2)
                      .U32(0x40000071)
                      .U16(0)
                      .U8(0)
                      .U16(1)
                      .U16(1)
                      .U16(30)
                      .U16(30)
                      .I8(0)
                      .U8(0)
                      .U16(0)
                      .U8(0)
                      .U16(0),
                  0xF3));

    // The remaining handled ids: a packet of the table's length naming the player, or a short
    // variable one.
    PacketHandlers handlers;
    std::size_t written = 0;
    for (int id = 0; id < 256; ++id) {
        if (!handlers.HasHandler(static_cast<std::uint8_t>(id)))
            continue;
        const auto u8 = static_cast<std::uint8_t>(id);
        // Only for ids without a packet above. The fields are just the player's serial and some
        // small numbers, which may mean something else to that id; an id whose length is neither
        // variable nor positive gets no packet.
        if (!packets.contains(id)) {
            const std::int32_t length = table.GetPacketLength(u8);
            if (length == PacketsTable::Variable)
                add(u8, P::Variable(u8).U32(player).U16(1).U16(20).U16(20).U32(0).Build());
            else if (length > 0)
                add(u8, pad(fixed(u8).U32(player).U16(1).U16(20).U16(20), u8));
        }
        int n = 0;
        // Names are the id in hex and a running number: the two deletes become 1D-0 and 1D-1.
        for (const Bytes& packet : packets[id])
            Seed("world_packets", fmt::format("{:02X}-{}", id, n++), {choice, setup, packet});
        // Counts handled ids, not seeds; it is the number printed at the end.
        ++written;
    }
    // Everything in one stream, cut into frames of 7 bytes.
    Bytes all;
    // All packets in order of id, in one world. The deletes of the ground item and the mobile come
    // early, so many later packets name objects that are gone, unlike in the single seeds.
    for (const auto& [id, list] : packets)
        for (const Bytes& packet : list)
            all.insert(all.end(), packet.begin(), packet.end());
    std::vector<Bytes> frames = {choice, setup};
    // Cuts without regard to packet ends: 16 bytes would become 7, 7 and 2. The min keeps the last
    // piece within the data.
    for (std::size_t at = 0; at < all.size(); at += 7)
        frames.emplace_back(all.begin() + static_cast<std::ptrdiff_t>(at),
                            all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), at + 7)));
    Seed("world_packets", "all in frames of 7", frames);
    // Another player's death in view: the man dressed beside the player, then the tick of his death
    // and its neighbours in one frame, then frames for his body to fall.
    TestSupport::DeathTick death;
    // One tile from the player at (20, 20), so the dying man is in view; the ghost's place is
    // another tile next to the player.
    death.x = 21;
    death.y = 20;
    death.ghostX = 19;
    death.ghostY = 21;
    Bytes tick;
    // Joined into one part, so the whole tick arrives in a single frame.
    for (const Bytes& packet : death.TickAndNeighbours())
        tick.insert(tick.end(), packet.begin(), packet.end());
    // The four empty frames bring no packets but let time go on, 40 ms each, 160 ms after the
    // tick.
    Seed("world_packets", "death in view", {choice, death.Alive(), death.Stream(), tick, {}, {}, {}, {}});
    std::printf("world_packets: %zu handled ids\n", written);
}

// gumps.xml (gumps_xml): what the loader's own writer makes of open windows and anchored groups
// of record kinds, the same file cut short, and a hand-edited one.
void GumpsXml() {
    // SaveGumps writes below the character folder, a global setting. It has to point to the
    // scratch folder before the save and is cleared at the end of this function.
    const fs::path character = Fresh("character");
    ProfileManager::CharacterFolder = character;
    {
        TestSupport::TestWorld world;
        UIManager ui;
        // Adds a window of the given kind to the manager. The note is made from x, such as "n10"
        // or "n-5", so each record can be told from the others in the file.
        const auto open = [&](std::int32_t kind, int x, int y, std::uint32_t serial) {
            auto window = std::make_shared<Fuzz::GumpRecord>(kind);
            window->X = x;
            window->Y = y;
            window->LocalSerial = serial;
            window->Set("note", "n" + std::to_string(x));
            ui.Add(window, false);
            return window;
        };
        open(2, 10, 20, 0);
        // Left of the screen edge, to have a negative number in the saved file.
        open(3, -5, 600, 0x40000001);
        open(9, 100, 100, 0x100);
        // A group of a one-cell window beside a two-cell one, below another one-cell window.
        auto a = open(2, 200, 200, 0);
        auto b = open(7, 244, 200, 0);
        auto c = open(10, 200, 244, 0);
        auto group = std::make_shared<AnchorManager::AnchorGroup>();
        // Three columns are needed: a is in column 0, and b, two cells wide, covers 1 and 2.
        // Window c sits in row 1 of column 0.
        group->ResizeMatrix(3, 3, 0, 0);
        AnchorManager& anchors = ui.get_AnchorManager();
        // Each window is tied to the group and also placed in its matrix; the save has to find
        // both to write a group with cells.
        anchors.Set(a, group);
        group->AddControlToMatrix(0, 0, a);
        anchors.Set(b, group);
        group->AddControlToMatrix(1, 0, b);
        anchors.Set(c, group);
        group->AddControlToMatrix(0, 1, c);
        GumpLayoutFile::SaveGumps(ui, world.Get());
    }
    // Read only now, after the save and with the windows gone.
    const Bytes saved = File(character / "gumps.xml");
    Seed("gumps_xml", "saved", {saved});
    // The first half of the file, so it ends inside an element that is still open.
    Seed("gumps_xml", "cut short",
         {Bytes(saved.begin(), saved.begin() + static_cast<std::ptrdiff_t>(saved.size() / 2))});
    // Covers what the writer would not produce: a number with blanks and a plus sign, a type that
    // is no number, a comment and loose text between elements. In the group, the two-cell kind 7
    // starts in column 1 of a matrix two wide, so its second cell has no place.
    Seed("gumps_xml", "hand edited",
         {Text("<?xml version=\"1.0\"?><gumps>"
               "<gump type=\"8\" x=\"300\" y=\"200\" serial=\"0\"/>"
               "<gump type=\" +2 \" x=\"-5\" y=\"6\" serial=\"0\" note=\"kept\"/>"
               "<gump type=\"2\" x=\"1\" y=\"1\" serial=\"0\" close=\"1\"/>"
               "<gump type=\"abc\" x=\"1\" y=\"1\" serial=\"0\"/>"
               "<!-- a comment -->text"
               "<anchored_group_gump matrix_w=\"2\" matrix_h=\"2\">"
               "<gump type=\"7\" x=\"1\" y=\"1\" serial=\"0\" matrix_x=\"1\" matrix_y=\"0\"/>"
               "<gump type=\"2\" x=\"1\" y=\"1\" serial=\"0\" matrix_x=\"0\" matrix_y=\"1\"/>"
               "<gump type=\"3\" x=\"1\" y=\"1\" serial=\"0\" matrix_x=\"0\" matrix_y=\"0\"/>"
               "</anchored_group_gump></gumps>")});
    // Cleared so that nothing after this call writes to the scratch folder, which main removes.
    ProfileManager::CharacterFolder.clear();
}

// Bodies of the shard's own sub-commands (from the kind byte on), one per part.
void ProductPackets() {
    using TestSupport::PacketBuilder;
    // Appends a text as the count of its UTF-16 units in two bytes and then the units, with no
    // closing zero. It works on a copy of the builder and returns it, so the result has to be
    // assigned back or used at once.
    const auto text = [](PacketBuilder body, std::u16string_view value) {
        return body.U16(std::uint16_t(value.size())).Utf16(value, int(value.size()));
    };
    // Two markers. The second has an empty name and so the least size a marker can have: 4 + 1 + 2
    // + 2 + 2, then 2 for the name's length and 1 at the end, 14 bytes. The product_packets target
    // counts with that number.
    PacketBuilder markers = PacketBuilder::Fixed(1);
    markers.U16(2).U32(1).U8(0).U16(1000).U16(2000).U16(1);
    markers = text(markers, u"Vila");
    markers.U8(1).U32(2).U8(1).U16(10).U16(20).U16(15);
    markers = text(markers, u"");
    markers.U8(9);
    // The second body lists markers 1 and 3, of which only 1 was sent before; the third is a bare
    // kind byte. The target frames each body for every receiver, so a seed's name says only whom
    // its bodies are meant for.
    Seed("product_packets", "markers",
         {markers.Build(), PacketBuilder::Fixed(2).U16(2).U32(1).U32(3).Build(), Bytes{3}});
    Seed("product_packets", "house and lightning",
         {text(PacketBuilder::Fixed(1).U32(0x40000500).U8(2), u"Torre").Build(), Bytes{0},
          PacketBuilder::Fixed(1).U8(0).U16(100).U16(101).I8(-5).U32(77).Build()});
    Seed("product_packets", "update", {PacketBuilder::Fixed(1).U8(4).Ascii("2026", 4).Build(), Bytes{5, 1}});
    // The assistant's rules and a notice as the test shard sends them, from the kind byte on.
    const auto body = [](const Bytes& message) { return Bytes(message.begin() + 5, message.end()); };
    const Bytes rules = body(TestSupport::TestLoginShard::AssistantRules());
    const Bytes notice = body(TestSupport::TestLoginShard::AssistantNotice(2, 1, 30, 500123));
    Seed("product_packets", "assistant", {rules, notice});
    // A craft book, a maker's mark question and progress, busy and not.
    using Craft = TestSupport::CraftBodies;
    // The second progress body is made from default values, the state in which nothing is being
    // made.
    Seed("product_packets", "craft",
         {Craft::BookBody(Craft::SampleBook()), Craft::MarkBody(Craft::SampleMark()),
          Craft::ProgressBody(0x6000, {0, 4, 3000, 1500}), Craft::ProgressBody(0x6000, {})});
    // The skills to show: two, none, and a count beyond the bytes.
    // A tutorial step with a category and a count, a closing step and a toast.
    PacketBuilder step = PacketBuilder::Fixed(1).U32(7).U8(1);
    step = text(step.U32(0), u"Begin").U8(1);
    step = text(step.U16(1).U16(3).U32(0), u"Slay rats").U8(1).U16(1500).U16(1600).U8(1);
    step = text(step.U32(0), u"Hunt").U8(2);
    PacketBuilder toast = PacketBuilder::Fixed(2).U8(3).Ascii("tip", 3).U16(4);
    toast = text(toast.U32(0), u"Open your pack");
    Seed("product_packets", "tutorial", {step.Build(), PacketBuilder::Fixed(1).U32(0).Build(), toast.Build()});
    // The first two bytes are the kind and the count: two skills, none, and a count of 9 with a
    // single byte behind it.
    Seed("product_packets", "skills", {Bytes{1, 2, 45, 60}, Bytes{1, 0}, Bytes{1, 9, 7}});
    // The third part is the rules without their last 3 bytes, so the seed has a body that ends
    // early beside the full one.
    Seed("assistant_packets", "rules and notice", {rules, notice, Bytes(rules.begin(), rules.end() - 3)});
    // The two first bodies differ in the byte after the kind, 1 against 2, and the second has only
    // zeros after its first number.
    Seed("assistant_packets", "no limits and a version 2",
         {PacketBuilder::Fixed(1).U8(1).U32(31).U16(0).U8(0).U8(250).U16(0).U16(0).U8(0).U8(0).Build(),
          PacketBuilder::Fixed(1).U8(2).U32(31).Zero(10).Build(), Bytes{3, 1}});
}

} // namespace

// The world map's dropped-in files: icons of each bit count and a cursor, marker lines of every
// format, zone documents, and typed points (map_icons, map_markers, map_zones, point_coords).
void WorldMapFiles() {
    // Two by two pixels, with four colours and four mask flags to match; the mask hides some
    // pixels whatever their colour says.
    TestSupport::IconImage direct;
    direct.width = 2;
    direct.height = 2;
    direct.pixels = {0xFF0000FF, 0x00FF0000, 0x8000FF00, 0xFFFFFFFF};
    direct.mask = {false, true, true, false};
    Seed("map_icons", "32 bits", {TestSupport::IconFile({direct})});
    // The same picture with 2 as the file's type, which makes it a cursor.
    Seed("map_icons", "cursor", {TestSupport::IconFile({direct}, 2)});
    for (const std::uint16_t bits : {1, 4, 8}) {
        TestSupport::IconImage paletted;
        paletted.bits = bits;
        paletted.width = 5;
        paletted.height = 3;
        // The count is one byte: 2 for 1 bit and 16 for 4 bits, but 256 does not fit, so 8 bits
        // are written as 0.
        paletted.colourCount = bits == 8 ? 0 : static_cast<std::uint8_t>(1u << bits);
        paletted.palette.assign(std::size_t(1) << bits, 0x00336699);
        // 5 by 3 pixels, all with colour 1, the highest index a palette of two has. At 1 or 4 bits
        // a row of 5 does not end on a byte boundary.
        paletted.pixels.assign(15, 1);
        // Two pictures in one file, so the reader has one to choose.
        Seed("map_icons", std::to_string(bits) + " bits", {TestSupport::IconFile({paletted, direct})});
    }
    // Both line signs, type names of one word before the colon, names with blanks and one line
    // without a name, with two kinds of line end.
    Seed("map_markers", "map", {Text("3\r\n-tower Blue: 1500 1200 0 Old Fort\r\n+camp: 10 20 1\n")});
    // Lines of six and seven fields, an empty icon field, a coordinate beyond 16 bits, and a lone
    // carriage return between two lines.
    Seed("map_markers", "csv and user",
         {Text("10,20,1,Gate,,red\n12345,67890,0,Name,Tower,purple,6\r5,5,0,A,,blue,3\n")});
    Seed("map_markers", "xml",
         {Text("<Markers><Marker X=\"5\" Y=\"6\" Facet=\"2\" Name=\"Well\" Icon=\"x\"/></Markers>")});
    // One polygon with a negative coordinate and one without points.
    Seed("map_zones", "two zones",
         {Text("{\"MapIndex\":1,\"Zones\":["
               "{\"Label\":\"A\",\"Color\":\"red\",\"Polygon\":[[0,0],[10,5],[4,-2]]},"
               "{\"Label\":\"B\",\"Color\":\"none\",\"Polygon\":[]}]}")});
    // Low byte first, the order in which the point_coords target puts its units together: "1"
    // becomes 31 00, and U+0661 becomes 61 06.
    const auto units = [](std::u16string_view text) {
        Bytes bytes;
        for (const char16_t c : text) {
            bytes.push_back(static_cast<std::uint8_t>(c));
            bytes.push_back(static_cast<std::uint8_t>(c >> 8));
        }
        return bytes;
    };
    Seed("point_coords", "comma", {units(u"1523, 1640")});
    Seed("point_coords", "two blanks", {units(u"1523  1640\n")});
    // Arabic-Indic digits, an ideographic space and a full-width digit: digits and blanks to
    // Unicode but not to an ASCII test. All lie in the basic plane, so the target does not pass
    // the input over.
    Seed("point_coords", "other digits", {units(u"\u0661\u0662\u3000\uFF13")});
}

// The hotbar text of a profile: two bars with every kind of slot, and broken lines (hotbar_text).
void HotbarTexts() {
    // The semicolon in the macro's name is written %3B, since a plain one would end the field; the
    // name reads "Heal; all".
    Seed("hotbar_text", "two bars",
         {Text("hotbar1;1\nb;20;500;12;1;0;0\ns;0;1;5;0;0;;1073741882;2;0\ns;3;4;0;0;0;Heal%3B%20all;65;1;1\n"
               "b;10;10;20;4;1;1\ns;19;3;0;3962;0;;0;0;2\n")});
    // Some line ends are a backslash and an n as two characters, so those lines run together.
    // Among the broken fields are letters for numbers, 70000, which is beyond 16 bits, and %E2%82,
    // the first two bytes of a three-byte UTF-8 character.
    Seed("hotbar_text", "broken lines",
         {Text("hotbar1;0\\nb;x;0;12;1;0;0\\ns;0;1;4;0;0;;0;0;0\r\nb;0;0;25;9;1;x\r\n"
               "s;12;7;abc;70000;-1;%E2%82;99;15;5\n")});
}

int main(int argc, char** argv) {
    // Checked before anything is written, so a wrong call leaves no folders behind.
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz-make-seeds <fuzz/corpus>\n");
        return 2;
    }
    // Both paths have to be set before the first call below, as Seed and Fresh build on them.
    root = argv[1];
    scratch = fs::temp_directory_path() / "vesmar-fuzz-seeds";
    // The calls do not depend on each other's results; each makes its own files, so their order is
    // free.
    Images();
    Maps();
    Animations();
    Fonts();
    Texts();
    Sounds();
    Files();
    Streams();
    WorldPackets();
    ProductPackets();
    GumpsXml();
    WorldMapFiles();
    HotbarTexts();
    // A run that stops early leaves this folder behind; the next one clears each subfolder through
    // Fresh before using it.
    fs::remove_all(scratch);
    return 0;
}
