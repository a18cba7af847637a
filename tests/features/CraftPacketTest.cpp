// Crafting's packet and state: the three bodies with their stored conversions, resolvers and
// warnings, the search folding and matching, the favourites in the profile, the number and lock
// texts, the skill names and the Disarm macro's hand layers.
#include "features/craft/VesmarCraftPacket.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "base/clilocs/ClilocLoader.h"
#include "base/clilocs/ItemNames.h"
#include "base/data/EOFileManager.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "features/craft/VesmarCraft.h"
#include "game/VesmarDisarm.h"
#include "support/CraftBodies.h"
#include "support/GameDataWriter.h"
#include "support/LogCapture.h"
#include "support/ScopedCulture.h"
#include "support/TestPaths.h"
#include "support/TestWorld.h"
#include "support/TextDataWriter.h"

namespace {

using Bodies = TestSupport::CraftBodies;
using Packet = VesmarCraftPacket;

// These warnings are compared as text against the captured log, so a reworded message in the
// client has to be changed here as well. They share one sub-command, and the words before the
// bracket tell which kind of body failed.
constexpr const char* BookWarning = "Vesmar: a craft window packet (0xBF 0x5257) the client can't read";
constexpr const char* MarkWarning = "Vesmar: a maker's mark packet (0xBF 0x5257) the client can't read";
constexpr const char* ProgressWarning = "Vesmar: a craft progress packet (0xBF 0x5257) the client can't read";

// Counts what reached the receiver. windowOpen plays the craft window: while it is false, Start
// answers false and a progress packet leaves no trace in the counts.
struct Seen {
    int books = 0, marks = 0, progress = 0;
    std::optional<Packet::Book> book;
    bool windowOpen = false;
};

// The callbacks hold a reference to the caller's Seen, so that object has to outlive the receiver.
// ShowBook also copies the book, which keeps it readable after the packet call has returned.
Packet::Receiver Recording(Seen& seen) {
    Packet::Receiver receiver;
    receiver.ShowBook = [&seen](World&, const Packet::Book& book) {
        ++seen.books;
        seen.book = book;
    };
    receiver.ShowMark = [&seen](World&, const Packet::MarkQuestion&) { ++seen.marks; };
    // Start both counts and answers. Its return value tells OnPacket whether a window took the
    // progress, and the count rises only in that case.
    receiver.Start = [&seen](const Packet::Progress&) {
        if (seen.windowOpen)
            ++seen.progress;
        return seen.windowOpen;
    };
    return receiver;
}

TEST(VesmarCraftPacket, ABookReadsEveryFieldWithItsStoredConversions) {
    Bodies::Book sent = Bodies::SampleBook();
    // 0xFFFF in the second field is a marker and not an amount: it is stored as sent, and
    // UntilOut() turns true because of it further down.
    sent.busy = {1, 0xFFFF, 3000, 1200};
    // A lock of 9 lies outside the known range. The parser has to replace it with 6 and still
    // accept the body, which the check on Rows[2].Lock confirms.
    sent.rows[2].lock = 9;
    const auto book = Packet::ParseBook(Bodies::BookBody(sent));
    ASSERT_TRUE(book);
    EXPECT_EQ(book->Serial, 0x6000u);
    EXPECT_EQ(book->Id, 0xC4Au);
    EXPECT_EQ(book->Name, u"Blacksmithing");
    EXPECT_EQ(book->Skill, 7);
    EXPECT_EQ(book->SkillValue, 855);
    EXPECT_TRUE(book->CanMark() && book->CanRepair() && book->CanSmelt());
    EXPECT_EQ(book->Mark, 2);
    EXPECT_EQ(book->Number, 5);
    EXPECT_EQ(book->Notice, u"You create the item.");
    ASSERT_TRUE(book->Busy);
    EXPECT_EQ(*book->Busy, (Packet::Busy{1, 0xFFFF, 3000, 1200}));
    EXPECT_TRUE(book->Busy->UntilOut());
    EXPECT_EQ(book->Last, 0);
    EXPECT_EQ(book->Recent, (std::vector<std::int32_t>{1, 0}));
    EXPECT_EQ(book->Categories, (std::vector<std::u16string>{u"Blades", u"Shields"}));
    ASSERT_EQ(book->Materials.size(), 2u);
    EXPECT_EQ(book->Materials[1], (Packet::Material{u"Copper ingots", 0x1BF2, 0x96D, 12, 900}));
    ASSERT_EQ(book->Rows.size(), 3u);
    const Packet::Row& sword = book->Rows[1];
    EXPECT_EQ(sword.Name, u"Longsword");
    EXPECT_EQ(sword.Graphic, 0x0F61);
    EXPECT_EQ(sword.Min, 280);
    EXPECT_EQ(sword.Max, 780);
    EXPECT_EQ(sword.Success, 455);
    EXPECT_EQ(sword.Exceptional, 120);
    EXPECT_TRUE(sword.CanBeExceptional() && sword.Markable() && sword.Open());
    // One need of skill 7: the row starts at 280 and the player has 855. The third row holds the
    // opposite case, where Met() is false.
    EXPECT_EQ(sword.Skills, (std::vector<Packet::SkillNeed>{{7, 280, 855}}));
    EXPECT_EQ(sword.Tools.size(), 1u);
    EXPECT_EQ(sword.Resources[0], (Packet::Need{0x1BF2, u"Iron ingots", 12, 1234}));
    EXPECT_FALSE(book->Rows[0].CanBeExceptional()) << "no exceptional flag";
    EXPECT_EQ(book->Rows[2].Lock, 6) << "a lock above 7 reads as not enough resources";
    EXPECT_EQ(book->Rows[2].Why, u"You need more practice.");
    EXPECT_FALSE(book->Rows[2].Skills[0].Met());

    // The same book again with its "nothing here" values. On the wire 255 means no skill and
    // 0xFFFF means no last row, and both become -1 in the parsed book. The default busy entry
    // carries the row 0xFFFF, which leaves Busy without a value.
    Bodies::Book bare = sent;
    bare.skill = 255;
    bare.last = 0xFFFF;
    bare.busy = {};
    const auto none = Packet::ParseBook(Bodies::BookBody(bare));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->Skill, -1);
    EXPECT_EQ(none->Last, -1);
    EXPECT_FALSE(none->Busy) << "a busy row of 0xFFFF is not busy";
}

TEST(VesmarCraftPacket, QuestionAndProgressReadTheirFields) {
    const auto mark = Packet::ParseMark(Bodies::MarkBody(Bodies::SampleMark()));
    ASSERT_TRUE(mark);
    EXPECT_EQ(*mark, (Packet::MarkQuestion{0x6001, 0xC4B, 0x13B9, 0, u"Longsword"}));
    const auto progress = Packet::ParseProgress(Bodies::ProgressBody(0x6000, {2, 4, 2000, 500}));
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->Serial, 0x6000u);
    EXPECT_EQ(progress->Busy, (Packet::Busy{2, 4, 2000, 500}));
    // An idle body is still a valid one. The parse succeeds and only the optional Busy is empty,
    // so a caller has to test the two separately.
    const auto idle = Packet::ParseProgress(Bodies::ProgressBody(0x6000, {}));
    ASSERT_TRUE(idle);
    EXPECT_FALSE(idle->Busy);
    // The parsers check the kind at the head of the body before anything else is used, so a
    // well-formed body of another kind gives no value instead of a misread one.
    EXPECT_FALSE(Packet::ParseBook(Bodies::MarkBody(Bodies::SampleMark()))) << "each refuses another kind";
    EXPECT_FALSE(Packet::ParseMark(Bodies::ProgressBody(1, {})));
    EXPECT_FALSE(Packet::ParseProgress(Bodies::MarkBody(Bodies::SampleMark())));
}

// Cuts three valid bodies at every length from one byte up to one short of the end. The parser has
// to notice the missing data wherever it falls, log the warning of that body's own kind and call
// nothing on the receiver. The loop starts at 1 because an empty body is silent, as the end of
// this test shows.
TEST(VesmarCraftPacket, ACutAtAnyBoundaryRefusesTheBodyWithItsKindsWarning) {
    TestSupport::TestWorld world;
    const struct {
        Bodies::Bytes body;
        const char* warning;
    } cases[] = {
        {Bodies::BookBody(Bodies::SampleBook()), BookWarning},
        {Bodies::MarkBody(Bodies::SampleMark()), MarkWarning},
        {Bodies::ProgressBody(0x6000, {1, 2, 3, 4}), ProgressWarning},
    };
    for (const auto& c : cases)
        for (std::size_t cut = 1; cut < c.body.size(); ++cut) {
            Seen seen;
            // The window counts as open here. With it closed, a cut progress body that was wrongly
            // accepted would still leave the count at zero and the test would miss it.
            seen.windowOpen = true;
            // A new capture for each cut, so that a warning logged for an earlier length can't
            // satisfy the check for this one.
            TestSupport::LogCapture log;
            const Bodies::Bytes body(c.body.begin(), c.body.begin() + std::ptrdiff_t(cut));
            Packet::OnPacket(world.Get(), body, Recording(seen));
            // ASSERT ends the test at the first wrong length. EXPECT would repeat nearly the same
            // failure for many of the lengths after it.
            ASSERT_TRUE(log.Contains(c.warning)) << c.warning << " at " << cut;
            ASSERT_EQ(seen.books + seen.marks + seen.progress, 0);
        }
    Seen seen;
    TestSupport::LogCapture log;
    // The opposite of a cut: one byte too many. The book is still delivered, so a longer body than
    // the client knows does not count as unreadable.
    Bodies::Bytes extra = Bodies::BookBody(Bodies::SampleBook());
    extra.push_back(0x99);
    Packet::OnPacket(world.Get(), extra, Recording(seen));
    EXPECT_EQ(seen.books, 1) << "bytes after the last field are ignored";
    Packet::OnPacket(world.Get(), {}, Recording(seen));
    Packet::OnPacket(world.Get(), Bodies::Bytes{4, 0, 0}, Recording(seen));
    // This progress body is valid, but windowOpen is still false in this Seen, so Start refuses
    // it. That is an ordinary case and not a bad packet, which is why the log has to stay empty.
    Packet::OnPacket(world.Get(), Bodies::ProgressBody(1, {1, 1, 1, 1}), Recording(seen));
    EXPECT_EQ(log.Text(), "") << "an empty body, other kinds and progress without a window are silent";
    EXPECT_EQ(seen.progress, 0);
}

TEST(VesmarCraftPacket, TheRowCountIsCheckedBeforeTheRowsAndTextsAreCapped) {
    // Three announced rows with fewer than 48 bytes after the count: refused before any row is read.
    Bodies::Bytes body = Bodies::BookBody(Bodies::Book{});
    // A book without rows ends with its row count, so the last byte is the low byte of that count.
    // Setting it to 3 announces three rows, and at 16 bytes for the smallest row they need 48
    // bytes. The 47 zeros added next are one too few.
    body[body.size() - 1] = 3;
    body.insert(body.end(), 47, 0);
    {
        TestSupport::TestWorld world;
        Seen seen;
        TestSupport::LogCapture log;
        Packet::OnPacket(world.Get(), body, Recording(seen));
        EXPECT_TRUE(log.Contains(BookWarning));
        EXPECT_EQ(seen.books, 0);
    }
    // Three empty rows written out properly do pass, so the refusal above comes from the missing
    // bytes and not from rows being empty.
    Bodies::Book three;
    three.rows = {{}, {}, {}};
    EXPECT_TRUE(Packet::ParseBook(Bodies::BookBody(three)));

    // The cap counts UTF-16 units: 512 are read, 513 refuse the whole book. The name is not
    // shortened to fit.
    Bodies::Book longName;
    longName.name = {0, std::u16string(513, u'x')};
    EXPECT_FALSE(Packet::ParseBook(Bodies::BookBody(longName)));
    longName.name = {0, std::u16string(512, u'x')};
    EXPECT_TRUE(Packet::ParseBook(Bodies::BookBody(longName)));
}

// Writes a small message file and a three-line name table, then checks the order in which a name
// is found. A message number is tried first, with the sent text as its argument. Without a number
// the text is looked up in the table, and text that nothing matches comes back unchanged.
TEST(VesmarCraftPacket, TheResolversUseTheMessagesAndTheItemNameTable) {
    const auto dir = TestSupport::ScratchDir("craft-clilocs");
    TestSupport::GameDataWriter::WriteFile(
        dir / "Cliloc.enu", TestSupport::TextDataWriter::ClilocFile({{1044000, "~1_metal~ ingot"}, {1044001, ""}}));
    EOFileManager files(0x07003200, dir, EOFilesOverrideMap(""));
    files.get_Clilocs()->Load("ENU");
    // Each line is the source name, a tab and the translation. Iron is listed only with the word
    // "material" before it and copper only without, so the two show both steps of MaterialName.
    const std::vector<std::u16string> lines{u"dagger\tadaga", u"material iron\tferro", u"copper\tcobre"};
    const ItemNames items(nullptr, &lines);
    const Packet::Texts both{files.get_Clilocs(), &items};
    const Packet::Texts none{};

    // The sent text fills the message's placeholder: "silver" put into "~1_metal~ ingot" gives
    // "silver ingot".
    EXPECT_EQ(Packet::ItemName(u"silver", 1044000, both), u"silver ingot");
    EXPECT_EQ(Packet::ItemName(u"plain", 1044001, both), u"plain") << "an empty message keeps the text";
    EXPECT_EQ(Packet::ItemName(u"dagger", 0, both), u"adaga");
    EXPECT_EQ(Packet::ItemName(u"unknown", 0, both), u"unknown");
    EXPECT_EQ(Packet::ItemName(u"dagger", 0, none), u"dagger");
    EXPECT_EQ(Packet::MaterialName(u"iron", 0, both), u"ferro") << "the material word first";
    EXPECT_EQ(Packet::MaterialName(u"copper", 0, both), u"cobre");
    EXPECT_EQ(Packet::MaterialName(u"iron", 0, none), u"iron");
    EXPECT_EQ(Packet::MaterialName(u"gold", 1044000, both), u"gold ingot");

    // Here the resolvers run from inside ParseBook. Book and row names go through ItemName. The
    // material has to go through MaterialName, because the table knows "iron" only as "material
    // iron"; the other resolver would leave it as "iron".
    Bodies::Book sent = Bodies::SampleBook();
    sent.name = {1044000, u"bronze"};
    sent.rows[0].name = {0, u"dagger"};
    sent.materials[0].name = {0, u"iron"};
    const auto book = Packet::ParseBook(Bodies::BookBody(sent), both);
    ASSERT_TRUE(book);
    EXPECT_EQ(book->Name, u"bronze ingot");
    EXPECT_EQ(book->Rows[0].Name, u"adaga");
    EXPECT_EQ(book->Materials[0].Name, u"ferro");
}

// Normalize trims the ends, lowers the case and replaces accented letters by plain ones, so a
// search works without typing accents. The letter ğ is expected back unchanged, so the folding
// covers particular letters and not whatever carries a mark.
TEST(VesmarCraft, FoldingAndMatching) {
    const struct {
        std::u16string_view text, folded;
    } folds[] = {
        {u"  Ação  ", u"acao"}, {u"ÉPÉE", u"epee"}, {u"ğ", u"ğ"}, {u"", u""}, {u"Łódź", u"lodz"}, {u"ŞİŽ", u"siz"},
    };
    for (const auto& f : folds)
        EXPECT_EQ(VesmarCraft::Normalize(f.text), f.folded) << std::string(f.text.begin(), f.text.end());
    // The query is split at spaces and each word has to occur somewhere in the name, in any order
    // and also as part of a word. "lon esp" matches "Espada longa", while "esp curta" fails on its
    // second word. A blank query has no words, so it matches.
    EXPECT_TRUE(VesmarCraft::Matches(u"Espada longa", u"lon esp"));
    EXPECT_TRUE(VesmarCraft::Matches(u"Espada longa", u""));
    EXPECT_TRUE(VesmarCraft::Matches(u"Espada longa", u"   "));
    EXPECT_TRUE(VesmarCraft::Matches(u"Poção", u"POCAO"));
    EXPECT_FALSE(VesmarCraft::Matches(u"Espada longa", u"esp curta"));
    // The three parts are joined with a bar. The favourites are stored as keys of this shape, so a
    // changed format would no longer match what profiles already hold.
    EXPECT_EQ(VesmarCraft::Key(u"Forja", 3937, u"Adaga"), u"Forja|3937|Adaga");
}

TEST(VesmarCraft, NumberAndLockTextsInBothLanguages) {
    // Values are in tenths and the flag picks the decimal comma. Tenths keeps its decimal place at
    // 100.0, whereas Percent limits the value to 0 through 1000 and writes both ends without one:
    // 1500 gives "100%" and -5 gives "0%".
    EXPECT_EQ(VesmarCraft::Tenths(855, false), u"85.5");
    EXPECT_EQ(VesmarCraft::Tenths(855, true), u"85,5");
    EXPECT_EQ(VesmarCraft::Tenths(1000, false), u"100.0");
    EXPECT_EQ(VesmarCraft::Percent(1000, false), u"100%");
    EXPECT_EQ(VesmarCraft::Percent(1500, false), u"100%");
    EXPECT_EQ(VesmarCraft::Percent(0, true), u"0%");
    EXPECT_EQ(VesmarCraft::Percent(-5, true), u"0%");
    EXPECT_EQ(VesmarCraft::Percent(455, false), u"45.5%");
    EXPECT_EQ(VesmarCraft::Percent(455, true), u"45,5%");
    {
        TestSupport::ScopedCulture english("en-US");
        EXPECT_EQ(VesmarCraft::WithCount(u"Iron ingots", 1234), u"Iron ingots (1,234)");
        // The name already contains the count, so it is not added a second time. The Portuguese
        // block repeats this with "1.234", which shows that the search uses the number as the
        // current culture groups it.
        EXPECT_EQ(VesmarCraft::WithCount(u"12 arrows", 12), u"12 arrows");
        EXPECT_EQ(VesmarCraft::Band(280, 780), u"28.0 to 78.0");
        EXPECT_EQ(VesmarCraft::LockShort(1), u"Recipe not learned");
        EXPECT_EQ(VesmarCraft::LockLong(5), u"You need a forge, anvil or oven close by.");
    }
    {
        TestSupport::ScopedCulture portuguese("pt-BR");
        EXPECT_EQ(VesmarCraft::WithCount(u"Lingotes", 1234), u"Lingotes (1.234)");
        EXPECT_EQ(VesmarCraft::WithCount(u"1.234 lingotes", 1234), u"1.234 lingotes");
        EXPECT_EQ(VesmarCraft::Band(280, 785), u"28,0 a 78,5");
        EXPECT_EQ(VesmarCraft::LockShort(6), u"Recursos insuficientes");
        EXPECT_EQ(VesmarCraft::LockLong(2), u"Sua perícia é insuficiente para fazer isto.");
    }
    // Lock values outside 1 to 6 have no text. Both methods answer with an empty string, so a
    // caller can pass the value without checking it first.
    for (const std::int32_t lock : {0, 7, 8, -1}) {
        EXPECT_EQ(VesmarCraft::LockShort(lock), u"");
        EXPECT_EQ(VesmarCraft::LockLong(lock), u"");
    }
    EXPECT_EQ(VesmarCraft().SkillName(3), u"") << "without the skills";
}

// Gives VesmarCraft a host whose profile, folder and save are members of the fixture. Tests swap
// those members while they run and read the effect from saves and stored.
class CraftFavorites : public ::testing::Test {
protected:
    void SetUp() override {
        profile = std::make_shared<Profile>();
        VesmarCraft::Host host;
        // The callbacks return the member as it is at the time of the call. A test can therefore
        // replace profile or folder later without setting the host again.
        host.CurrentProfile = [this] { return profile; };
        host.ProfileFolder = [this] { return folder; };
        host.WriteProfile = [this](const Profile& written, const std::filesystem::path& where) {
            // Counted before the folder check, so a save that fails still counts as an attempt.
            ++saves;
            if (!std::filesystem::is_directory(where))
                throw std::system_error(std::make_error_code(std::errc::permission_denied), "cannot create");
            stored = written.VesmarCraftFavorites;
        };
        craft.set_Host(std::move(host));
    }

    std::shared_ptr<Profile> profile;
    std::filesystem::path folder = TestSupport::ScratchDir("craft-favorites");
    int saves = 0;
    std::string stored;
    // Declared last, so it is destroyed first, while the members its host callbacks reach through
    // this are still alive.
    VesmarCraft craft;
};

TEST_F(CraftFavorites, ToggleStoresSortedKeysAndSavesEachTime) {
    // Blank lines are skipped, so stray line breaks in a stored text don't become empty keys.
    EXPECT_EQ(VesmarCraft::Read(u"b\n\n\na\n\n"), (VesmarCraft::Favorites{u"a", u"b"}));
    EXPECT_TRUE(VesmarCraft::Read(u"").empty());
    craft.ToggleFavorite(u"Forja|2|b");
    craft.ToggleFavorite(u"Forja|1|a");
    // The second key was added later but is written first: the text is in sorted order, one key to
    // a line, with no line break at the end.
    EXPECT_EQ(stored, "Forja|1|a\nForja|2|b");
    craft.ToggleFavorite(u"X");
    craft.ToggleFavorite(u"X");
    EXPECT_EQ(stored, "Forja|1|a\nForja|2|b") << "twice leaves the same keys";
    // Two additions plus X on and off make four saves. Taking a favourite away is saved just like
    // adding one.
    EXPECT_EQ(saves, 4);
    EXPECT_EQ(profile->VesmarCraftFavorites, "Forja|1|a\nForja|2|b");

    // Another profile object is read anew.
    profile = std::make_shared<Profile>();
    profile->VesmarCraftFavorites = "k2\nk1";
    EXPECT_EQ(craft.get_Favorites(), (VesmarCraft::Favorites{u"k1", u"k2"}));
    // With no profile the favourites read as empty, not as those of the profile before. The toggle
    // that follows lives in the cache alone, and the save count stays at 4.
    profile.reset();
    EXPECT_TRUE(craft.get_Favorites().empty());
    craft.ToggleFavorite(u"kept");
    EXPECT_EQ(craft.get_Favorites(), VesmarCraft::Favorites{u"kept"}) << "without a profile only the cache changes";
    EXPECT_EQ(saves, 4);
}

TEST_F(CraftFavorites, AFailedSaveIsLoggedAndTheToggleStands) {
    // The production write into a folder that can't be one (a plain file stands in its way).
    VesmarCraft::Host host;
    // Replaces the host from SetUp with one that calls the real save, so that the error and its
    // logged text come from ProfileManager.
    host.CurrentProfile = [this] { return profile; };
    host.ProfileFolder = [this] { return folder; };
    host.WriteProfile = [this](const Profile& written, const std::filesystem::path& where) {
        ++saves;
        ProfileManager::SaveOrThrow(written, where, "profile.json");
    };
    craft.set_Host(std::move(host));
    { std::ofstream(folder / "blocked") << "x"; }
    // The target now lies at the path of a plain file, so no folder can be made there and
    // SaveOrThrow has to throw. VesmarCraft catches this and logs it; the favourite stays in the
    // cache and in the profile object.
    folder = folder / "blocked";
    TestSupport::LogCapture log;
    craft.ToggleFavorite(u"a");
    EXPECT_TRUE(log.Contains("Could not save the profile after a craft favourite changed: cannot create")) << log.Text();
    EXPECT_TRUE(craft.get_Favorites().contains(u"a"));
    EXPECT_EQ(profile->VesmarCraftFavorites, "a");
    // An empty folder path skips WriteProfile altogether. The count stays at the one attempt that
    // failed.
    folder.clear();
    craft.ToggleFavorite(u"b");
    EXPECT_EQ(saves, 1) << "no folder, no save";
}

TEST(VesmarDisarm, TheHandLayers) {
    const auto layers = [](std::int32_t sub) {
        // std::span has no equality operator, so the layers are copied into a vector that can be
        // compared.
        const auto span = VesmarDisarm::Layers(sub);
        return std::vector<std::uint8_t>(span.begin(), span.end());
    };
    // Sub 57 gives layer 2, 58 gives layer 1, and 242 gives both, with 1 first. Other values, such
    // as the neighbouring 59, give an empty span, which a loop can walk without a special case.
    EXPECT_EQ(layers(57), std::vector<std::uint8_t>{2});
    EXPECT_EQ(layers(58), std::vector<std::uint8_t>{1});
    EXPECT_EQ(layers(242), (std::vector<std::uint8_t>{1, 2}));
    EXPECT_TRUE(layers(0).empty());
    EXPECT_TRUE(layers(59).empty());
}

} // namespace
