// The script store over real files in a scratch folder (a file system that keeps case apart):
// valid, reserved and cleaned names, the listing with its order and the hidden case twins, the
// size limits and line ends of reading and writing, the write through ".new", delete, the rename
// rules under the case policy (no script lost), and the free-name proposals.
#include "assistant/script/AssistantStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/Utf.h"
#include "support/LogCapture.h"
#include "support/TestPaths.h"
#include "tests/assistant/TextForms.h"

namespace {

namespace fs = std::filesystem;

using ScriptTest::U;

// Each test works on real files below a scratch folder. Put and Bytes go around the store, so a
// test can set up files the store would refuse to write and see the exact bytes it wrote.
class AssistantStoreTest : public ::testing::Test {
protected:
    // store is built from folder, so folder must stay declared before it. The scripts folder is
    // not made here, which the listing test relies on.
    AssistantStoreTest() : folder(TestSupport::ScratchDir("store") / "assistant" / "scripts"), store(folder) {}

    // A file in the folder with these exact bytes.
    void Put(const std::string& file, const std::string& bytes) {
        fs::create_directories(folder);
        std::ofstream(folder / file, std::ios::binary) << bytes;
    }
    std::string Bytes(const std::string& file) const {
        // A file that is missing reads as an empty string, so Bytes alone does not prove that a
        // file exists.
        std::ifstream in(folder / file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(folder))
            files.push_back(entry.path().filename().string());
        // The directory gives its entries in no fixed order. Sorting is by bytes, so capitals come
        // before small letters.
        std::sort(files.begin(), files.end());
        return files;
    }
    std::vector<std::string> Names(const std::string& culture = {}) const {
        std::vector<std::string> names;
        for (const auto& name : store.Names(culture))
            names.push_back(Utf::ToUtf8(name));
        return names;
    }
    std::string Read(const std::string& name) const {
        const auto text = store.Read(U(name));
        // Keeps a refused or missing script apart from one that is empty.
        return text ? Utf::ToUtf8(*text) : "(none)";
    }

    fs::path folder;
    AssistantStore store;
};

TEST_F(AssistantStoreTest, NamesAreLettersDigitsSpacesDashesAndUnderscoresButNoDeviceNames) {
    // Device names are refused in any case, but only whole ones with a digit from 1 to 9: COM0,
    // LPT10 and con1 are ordinary names. Letters and digits of other alphabets count, a tab is not
    // a space, and 40 characters is the longest.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", false},          {" mine", false},       {"mine ", false},       {"con", false},
        {"Lpt3", false},      {"COM9", false},        {"a.b", false},         {"a/b", false},
        {"a\\b", false},      {std::string(41, 'a'), false}, {std::string(40, 'a'), true},
        {"Mining 2", true},   {"mine-ore_1", true},   {"Mineração", true},    {"COM0", true},
        {"LPT10", true},      {"con1", true},         {"a\tb", false},        {"Ünïcode ३", true},
    };
    for (const auto& [name, valid] : cases)
        EXPECT_EQ(AssistantStore::ValidName(U(name)), valid) << name;
    EXPECT_FALSE(AssistantStore::ValidName(std::nullopt));
}

TEST_F(AssistantStoreTest, CleanNameKeepsTheAllowedCharactersTrimmedAndCut) {
    EXPECT_EQ(AssistantStore::CleanName(U("  My: script!  ")), u"My script");
    EXPECT_EQ(AssistantStore::CleanName(U("nul")), u"");
    // The reserved check comes after the cleaning: without its dots this is "con", which is
    // refused and gives an empty name.
    EXPECT_EQ(AssistantStore::CleanName(U("c.o.n")), u"");
    EXPECT_EQ(AssistantStore::CleanName(std::nullopt), u"");
    EXPECT_EQ(AssistantStore::CleanName(U("../../etc/passwd")), u"etcpasswd");
    // The 40 kept characters end in a space, which is trimmed.
    EXPECT_EQ(AssistantStore::CleanName(U(std::string(39, 'x') + " yz")), U(std::string(39, 'x')));
}

TEST_F(AssistantStoreTest, ListsValidScriptFilesInCollationOrderIgnoringCase) {
    EXPECT_TRUE(store.Names().empty()) << "no folder yet";
    // Only four of these are listed. "notes.txt" has a dot in it, CON is reserved, and the last
    // two kinds have another extension, among them the ".new" of a write.
    for (const char* file : {"beta.txt", "Alpha.txt", "ágil.txt", "notes.txt.txt", "CON.txt", "mine.txt.new",
                             "other.md", "zeta.txt"})
        Put(file, "say a\n");
    // A folder with a fitting name is not a script.
    fs::create_directories(folder / "folder.txt");
    // "ágil" sorts as if it began with a plain a, and g comes before l. By character code it would
    // stand after "zeta".
    EXPECT_EQ(Names(), (std::vector<std::string>{"ágil", "Alpha", "beta", "zeta"}));
    EXPECT_EQ(Names("pt-BR"), (std::vector<std::string>{"ágil", "Alpha", "beta", "zeta"}));
}

TEST_F(AssistantStoreTest, ListsOneNameForCaseTwinsAndLogsEachHiddenFile) {
    TestSupport::LogCapture log;
    Put("mine.txt", "say lower\n");
    Put("Mine.txt", "say upper\n");
    Put("MINE.txt", "say caps\n");
    // Of the twins, the name that comes first by character code is listed: capitals are lower than
    // small letters.
    EXPECT_EQ(Names(), std::vector<std::string>{"MINE"});
    EXPECT_TRUE(log.Contains("\"Mine\" is not listed")) << log.Text();
    EXPECT_TRUE(log.Contains("\"mine\" is not listed")) << log.Text();
    // Each name still reads its own file; another case reads the listed one.
    EXPECT_EQ(Read("mine"), "say lower\n");
    EXPECT_EQ(Read("Mine"), "say upper\n");
    // No file has this exact spelling, so the listed twin is read.
    EXPECT_EQ(Read("mINE"), "say caps\n");
}

TEST_F(AssistantStoreTest, ReadRefusesLargeFilesCutsLongTextsAndTurnsEveryLineEndIntoALineFeed) {
    EXPECT_EQ(Read("missing"), "(none)");
    EXPECT_EQ(Read("a.b"), "(none)");
    Put("big.txt", std::string(300000, 'a'));
    EXPECT_EQ(Read("big"), "(none)");
    // 262144 bytes are still accepted, but the text is cut to 65536 characters. The size decides
    // whether a file is read, the length only how much of it.
    Put("edge.txt", std::string(262144, 'a'));
    EXPECT_EQ(Read("edge").size(), 65536u);
    Put("long.txt", std::string(70000, 'b'));
    EXPECT_EQ(Read("long"), std::string(65536, 'b'));
    // The mark at the start is dropped, and a return with its line feed counts as one line end.
    // The literal is split because the hex escape would otherwise take the a as a further digit.
    Put("ends.txt", "\xEF\xBB\xBF" "a\r\nb\rc\n\r\nd");
    EXPECT_EQ(Read("ends"), "a\nb\nc\n\nd");
    // A byte that is not valid UTF-8 becomes the replacement character, and the text around it is
    // kept.
    Put("broken.txt", "a\xFF" "b");
    EXPECT_EQ(store.Read(u"broken"), u"a\uFFFDb");
    // A name that differs in case finds the file, as a call from a script does.
    EXPECT_EQ(Read("ENDS"), "a\nb\nc\n\nd");
}

TEST_F(AssistantStoreTest, WriteStoresUtf8WithLineFeedsThroughANewFileAndRefusesBadInput) {
    EXPECT_TRUE(store.Write(u"Mineração", U("a\r\nb\rc")));
    EXPECT_EQ(Bytes("Mineração.txt"), "a\nb\rc") << "the pair becomes one line feed, a lone return stays";
    EXPECT_EQ(Read("Mineração"), "a\nb\nc");
    EXPECT_EQ(Files(), std::vector<std::string>{"Mineração.txt"}) << "no .new file is left";
    EXPECT_TRUE(store.Write(u"Mineração", u"second"));
    EXPECT_EQ(Bytes("Mineração.txt"), "second");

    EXPECT_FALSE(store.Write(u"a/b", u"x"));
    EXPECT_FALSE(store.Write(u"con", u"x"));
    // An absent text is refused and not stored as an empty script.
    EXPECT_FALSE(store.Write(u"ok", std::nullopt));
    // A text that is too long is refused here, not cut as in reading. The 65536 characters allowed
    // take at most three bytes each, 196608 in all, so a stored script is small enough to be read
    // back.
    EXPECT_FALSE(store.Write(u"ok", std::u16string(65537, u'x')));
    EXPECT_TRUE(store.Write(u"ok", std::u16string(65536, u'x')));
}

TEST_F(AssistantStoreTest, AWriteThatFailsBeforeTheMoveLeavesTheOldScriptWhole) {
    Put("keep.txt", "old text\n");
    // The ".new" file cannot be made: a folder stands in its place.
    fs::create_directories(folder / "keep.txt.new");
    EXPECT_FALSE(store.Write(u"keep", u"new text\n"));
    EXPECT_EQ(Bytes("keep.txt"), "old text\n");
}

TEST_F(AssistantStoreTest, WritingANameThatAnotherScriptHoldsInAnotherCaseIsRefused) {
    Put("Mine.txt", "the player's work\n");
    // This file system would take both files, and one would then be hidden from the listing. Only
    // the exact spelling of an existing script may be written over.
    EXPECT_FALSE(store.Write(u"mine", u"other"));
    EXPECT_EQ(Files(), std::vector<std::string>{"Mine.txt"});
    EXPECT_EQ(Bytes("Mine.txt"), "the player's work\n");
    EXPECT_TRUE(store.Write(u"Mine", u"saved again"));
    EXPECT_EQ(Bytes("Mine.txt"), "saved again");
}

TEST_F(AssistantStoreTest, DeleteRemovesTheFileOfTheNameAndAcceptsAMissingOne) {
    Put("Old.txt", "x");
    EXPECT_FALSE(store.Delete(u"a.b"));
    // A missing script counts as deleted; only an invalid name fails. The last call shows that
    // another case still finds the file.
    EXPECT_TRUE(store.Delete(u"nothing"));
    EXPECT_TRUE(store.Delete(u"old"));
    EXPECT_TRUE(Files().empty());
}

TEST_F(AssistantStoreTest, RenameMovesAScriptButNeverOverAnotherOne) {
    Put("a.txt", "script a");
    Put("b.txt", "script b");
    EXPECT_FALSE(store.Rename(u"a", u"b"));
    EXPECT_FALSE(store.Rename(u"a", u"B")) << "b exists in another case";
    EXPECT_FALSE(store.Rename(u"missing", u"c"));
    EXPECT_FALSE(store.Rename(u"a", u"c/d"));
    EXPECT_EQ(Files(), (std::vector<std::string>{"a.txt", "b.txt"}));
    // The target exists here, but it is the script itself, so the call succeeds and changes
    // nothing.
    EXPECT_TRUE(store.Rename(u"a", u"a"));
    EXPECT_TRUE(store.Rename(u"a", u"c"));
    EXPECT_EQ(Files(), (std::vector<std::string>{"b.txt", "c.txt"}));
    EXPECT_EQ(Bytes("c.txt"), "script a");
}

TEST_F(AssistantStoreTest, RenameChangesOnlyTheCaseOfAScriptAndRefusesWhenBothCasesAreFiles) {
    Put("mine.txt", "mine");
    // The target differs from the source only in case, so the script does not block its own
    // rename.
    EXPECT_TRUE(store.Rename(u"mine", u"Mine"));
    EXPECT_EQ(Files(), std::vector<std::string>{"Mine.txt"});
    EXPECT_EQ(Bytes("Mine.txt"), "mine");

    Put("twin.txt", "lower");
    Put("Twin.txt", "upper");
    // Here the other spelling is a second file with its own text, and moving over it would lose
    // that text.
    EXPECT_FALSE(store.Rename(u"twin", u"Twin"));
    EXPECT_EQ(Bytes("twin.txt"), "lower");
    EXPECT_EQ(Bytes("Twin.txt"), "upper");
    // A third case is no other file: the named one moves, its twin stays.
    EXPECT_TRUE(store.Rename(u"Twin", u"TWIN"));
    EXPECT_EQ(Files(), (std::vector<std::string>{"Mine.txt", "TWIN.txt", "twin.txt"}));
    EXPECT_EQ(Bytes("TWIN.txt"), "upper");
}

TEST_F(AssistantStoreTest, FreeNameAddsTheFirstFreeNumberAndCutsLongNames) {
    // No wish gives the name "Script", without a number while it is free.
    EXPECT_EQ(store.FreeName(std::nullopt), u"Script");
    EXPECT_EQ(store.FreeName(U("  Mining!")), u"Mining");
    Put("mining.txt", "");
    EXPECT_EQ(store.FreeName(U("Mining")), u"Mining 2") << "taken in another case";
    Put("Mining 2.txt", "");
    EXPECT_EQ(store.FreeName(U("Mining")), u"Mining 3");

    // 37 letters, two spaces and a y make 40. The suffix " 2" needs two places, so 38 are kept,
    // the space at their end goes, and the result is 39 long.
    const std::string long40 = std::string(37, 'x') + "  y";
    Put(long40 + ".txt", "");
    EXPECT_EQ(store.FreeName(U(long40)), U(std::string(37, 'x') + " 2")) << "cut to 38, trailing spaces gone";
    // Takes every number up to 999. With "S" taken too, the wished name comes back as it is, so a
    // caller must not count on the result being free.
    for (int i = 2; i <= 999; ++i)
        Put("S " + std::to_string(i) + ".txt", "");
    Put("S.txt", "");
    EXPECT_EQ(store.FreeName(U("S")), u"S") << "every candidate taken";
}

TEST_F(AssistantStoreTest, FolderIsInsideTheProfilesRoot) {
    EXPECT_EQ(AssistantStore::FolderIn("/profiles"), fs::path("/profiles") / "assistant" / "scripts");
    // The path is formed from the name alone; no such file exists here.
    EXPECT_EQ(store.PathOf(u"Mine 2"), folder / "Mine 2.txt");
}

} // namespace
