/*
 * Feeds hand-written manifest texts to ParseManifest and version pairs to Newer, then checks the
 * parsed values or the kind and message of the InstallError thrown. Small helpers build the JSON
 * as text, so a case can hold input that a JSON writer would refuse to produce. Every parse gets
 * the same base address, against which files_url is resolved. The interface language is
 * process-wide state that the fixture resets around each test, because some messages are
 * translated.
 */
#include "login/VesmarInstallManifest.h"

#include <gtest/gtest.h>

#include "base/text/Vesmar.h"

namespace {

using VesmarInstall::ClientBuild;
using VesmarInstall::FileEntry;
using VesmarInstall::InstallError;
using Kind = VesmarInstall::InstallError::Kind;

// 64 lower-case hex digits, the form a hash must have; the bad-entry cases below vary its case and
// length.
const std::string HashA(64, 'a');
const std::string HashB = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
constexpr const char* Address = "https://vesmarshard.com/client/manifest.json";

// `path` goes into the JSON unescaped, so callers write JSON escapes themselves. `more` follows
// the hash and must start with a comma, as in `, "exec": "yes"`.
std::string File(const std::string& path, const std::string& more = "") {
    return R"({"path": ")" + path + R"(", "size": 3, "sha256": ")" + HashA + "\"" + more + "}";
}

// A valid manifest with `replace` put in place of the data list's members.
std::string Document(const std::string& data = File("map0.mul"), const std::string& more = "") {
    // `more` lands before the data member, so it must end with a comma, while `data` is the bare
    // list content without brackets.
    return R"({"format": 1, "published": "2024-05-01T10:00:00Z", "files_url": "files/", )" + more +
           R"("data": [)" + data + "]}";
}

class ManifestTest : public ::testing::Test {
protected:
    void SetUp() override { Vesmar::SetInterfaceCulture(""); }
    // Resetting here as well keeps a language set inside a test, such as pt-BR, from leaking into
    // tests outside this fixture.
    void TearDown() override { Vesmar::SetInterfaceCulture(""); }

    // The failure of parsing `text`; fails the test when it parses.
    static InstallError Failure(const std::string& text) {
        // Only InstallError is caught; any other exception escapes and fails the test, so a parser
        // that leaks a different type is noticed.
        try {
            VesmarInstall::ParseManifest(text, Address);
        } catch (const InstallError& e) {
            return e;
        }
        // ADD_FAILURE does not leave the function, which is needed because gtest's fatal macros
        // work only in functions returning void. The value returned afterwards is a placeholder,
        // as the test has already failed.
        ADD_FAILURE() << "parsed: " << text;
        return InstallError(Kind::Json, "");
    }
};

TEST_F(ManifestTest, AManifestGivesItsDataClientsAndResolvedFileStore) {
    // The members are deliberately out of order, with format last, so parsing must not depend on
    // their order. An unknown member is ignored, and macos-x64 appears twice to pin that the later
    // one wins.
    const std::string text = R"({
        "published": "2024-05-01T10:00:00Z",
        "unknown": [1, 2],
        "data": [
            {"path": "map0.mul", "size": 3, "sha256": ")" +
                             HashA + R"("},
            {"path": "Client/empty.txt", "size": 0, "sha256": ")" +
                             HashB + R"(", "exec": false}
        ],
        "clients": {
            "linux-x64": {"version": "0.1", "files": []},
            "macos-x64": {"version": "0.0.1", "files": []},
            "macos-x64": {"version": "0.4.62", "files": [
                {"path": "Vesmar Shard.app/Contents/MacOS/vesmar", "size": 9, "sha256": ")" +
                             HashB + R"(", "exec": true}
            ]}
        },
        "files_url": "files/",
        "format": 1
    })";

    const VesmarInstall::Manifest manifest = VesmarInstall::ParseManifest(text, Address);

    EXPECT_EQ(manifest.Published, "2024-05-01T10:00:00Z");
    EXPECT_EQ(manifest.FilesUrl, "https://vesmarshard.com/client/files/");
    // List order is kept, a size of 0 is valid, and a missing exec reads as false.
    EXPECT_EQ(manifest.Data,
              (std::vector<FileEntry>{{"map0.mul", 3, HashA, false}, {"Client/empty.txt", 0, HashB, false}}));
    // Two, not three: the repeated macos-x64 key collapses into one entry, and linux-x64 stays
    // although its file list is empty.
    ASSERT_EQ(manifest.Clients.size(), 2u);
    EXPECT_EQ(manifest.Clients.at("macos-x64"),
              (ClientBuild{"0.4.62", {{"Vesmar Shard.app/Contents/MacOS/vesmar", 9, HashB, true}}}));
}

TEST_F(ManifestTest, TheFileStoreResolvesAgainstTheManifestsAddress) {
    // The base ends in /client/manifest.json, so a relative name replaces manifest.json, ../
    // climbs out of /client/, a leading slash starts at the host's root, and a full address is
    // kept as it is.
    const struct {
        const char* filesUrl;
        const char* resolved;
    } cases[] = {
        {"files/", "https://vesmarshard.com/client/files/"},
        {"../store/", "https://vesmarshard.com/store/"},
        {"/files/", "https://vesmarshard.com/files/"},
        {"https://cdn.example.org/store/", "https://cdn.example.org/store/"},
    };
    for (const auto& c : cases) {
        const std::string text = R"({"format": 1, "published": "", "files_url": ")" +
                                 std::string(c.filesUrl) + R"(", "data": []})";
        EXPECT_EQ(VesmarInstall::ParseManifest(text, Address).FilesUrl, c.resolved) << c.filesUrl;
    }
}

TEST_F(ManifestTest, AMissingOrOtherFormatIsTooOldInTheInterfaceLanguage) {
    // A missing format gives the same InvalidData as a wrong number, not KeyNotFound, so the user
    // sees the advice to download again.
    for (const std::string& text :
         {std::string(R"({"format": 2, "published": "", "files_url": "", "data": []})"),
          std::string(R"({"published": "", "files_url": "", "data": []})")}) {
        const InstallError failure = Failure(text);
        EXPECT_EQ(failure.GetKind(), Kind::InvalidData);
        EXPECT_STREQ(failure.what(),
                     "This client is too old for the server; download it again from the site.");
    }
    Vesmar::SetInterfaceCulture("pt-BR");
    // The other required members are absent here, yet the format message still comes out: the
    // format has to be checked before they are read, since a newer format may lack them.
    EXPECT_STREQ(Failure(R"({"format": 0})").what(),
                 "Este cliente é antigo demais para o servidor; baixe-o de novo no site.");
}

// Json means the text is not strict JSON, WrongKind a value of another JSON type, KeyNotFound a
// missing member, and Format a number that does not fit the integer. 4294967297 is 2^32 + 1, which
// would wrap to an acceptable 1 in 32 bits, and 9223372036854775808 is one past the largest signed
// 64-bit value. Even 1.0 is refused as a format.
TEST_F(ManifestTest, ADocumentOfAnotherShapeFailsWithTheKindOfItsFault) {
    const struct {
        std::string text;
        Kind kind;
    } cases[] = {
        {R"({"format": 1.0, "published": "", "files_url": "", "data": []})", Kind::Format},
        {R"({"format": "1", "published": "", "files_url": "", "data": []})", Kind::WrongKind},
        {R"({"format": 4294967297, "published": "", "files_url": "", "data": []})", Kind::Format},
        {R"({"format": 1, "files_url": "", "data": []})", Kind::KeyNotFound},
        {R"({"format": 1, "published": "", "data": []})", Kind::KeyNotFound},
        {R"({"format": 1, "published": "", "files_url": ""})", Kind::KeyNotFound},
        {R"({"format": 1, "published": 5, "files_url": "", "data": []})", Kind::WrongKind},
        {Document(R"({"path": "a", "size": 3})"), Kind::KeyNotFound},
        {Document("[]"), Kind::WrongKind},
        {Document(File("a", R"(, "exec": "yes")")), Kind::WrongKind},
        {Document(R"({"path": "a", "size": 1.5, "sha256": ")" + HashA + "\"}"), Kind::Format},
        {Document(R"({"path": "a", "size": 9223372036854775808, "sha256": ")" + HashA + "\"}"), Kind::Format},
        {Document(R"({"path": "a", "size": "3", "sha256": ")" + HashA + "\"}"), Kind::WrongKind},
        {Document(File("a"), R"("clients": {"macos-x64": {"version": "1", "files": {}}}, )"),
         Kind::WrongKind},
        {Document(File("a"), R"("clients": {"macos-x64": {"files": []}}, )"), Kind::KeyNotFound},
        {Document(File("a"), R"("clients": [], )"), Kind::WrongKind},
        {R"({"format": 1, "published": "", "files_url": "", "data": [],})", Kind::Json},
        {R"({"format": 1, /* note */ "published": "", "files_url": "", "data": []})", Kind::Json},
        {R"([1])", Kind::WrongKind},
        {"", Kind::Json},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Failure(c.text).GetKind(), c.kind);
    }
}

TEST_F(ManifestTest, AnEntryWithABadPathHashOrSizeFailsTheWholeManifest) {
    const std::string upper(64, 'A');
    // `entry` is JSON text and `path` its decoded form, so an escaped double backslash in the
    // entry is a single one in the message. The literal with \x1f is split because b is a hex
    // digit and would otherwise join the escape.
    const struct {
        std::string entry;
        std::string path; // as the message names it
    } cases[] = {
        {File("../outside"), "../outside"},
        {File("a/../../b"), "a/../../b"},
        {File("/etc/passwd"), "/etc/passwd"},
        {File("a//b"), "a//b"},
        {File("a/./b"), "a/./b"},
        {File("a/"), "a/"},
        {File(""), ""},
        {File(R"(a\\b)"), "a\\b"},
        {File("c:x"), "c:x"},
        {File("a\\u001fb"), "a\x1f"
                            "b"},
        {R"({"path": "ok", "size": 3, "sha256": ")" + upper + "\"}", "ok"},
        {R"({"path": "ok", "size": 3, "sha256": ")" + HashA.substr(1) + "\"}", "ok"},
        {R"({"path": "ok", "size": -1, "sha256": ")" + HashA + "\"}", "ok"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // A good entry comes first, so the case shows that one bad entry rejects the whole list
        // instead of being skipped.
        const InstallError failure = Failure(Document(File("first") + ", " + c.entry));
        EXPECT_EQ(failure.GetKind(), Kind::InvalidData);
        EXPECT_EQ(failure.what(), "the manifest lists a bad file: " + c.path);
        // The client builds are checked the same way.
        const InstallError client = Failure(Document(
            File("a"), R"("clients": {"macos-x64": {"version": "1", "files": [)" + c.entry + "]}}, "));
        EXPECT_EQ(client.what(), "the manifest lists a bad file: " + c.path);
    }
    // A NUL cuts the message short but fails all the same.
    const InstallError nul = Failure(Document(File("a\\u0000b")));
    // what() is a C string, so comparing it as one stops at the NUL and sees only the "a" before
    // it.
    EXPECT_EQ(nul.GetKind(), Kind::InvalidData);
    EXPECT_STREQ(nul.what(), "the manifest lists a bad file: a");
}

TEST_F(ManifestTest, NewerComparesVersionsPartByPart) {
    const struct {
        const char* a;
        const char* b;
        bool newer;
    } cases[] = {
        {"0.4.62", "0.4.9", true},
        {"0.4.9", "0.4.62", false},
        {"0.4.62", "0.4.62.0", false},
        {"0.4.62.0", "0.4.62", false},
        {"0.5", "0.4.62", true},
        {"abc", "0", false},
        {"", "", false},
        {"1", "", true},
        {" 1 . +2 ", "1.1", true},
        {"1.-1", "1", false},
        {"1.x.1", "1.0.0", true},
        {"2147483648", "1", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VesmarInstall::Newer(c.a, c.b), c.newer) << c.a << " vs " << c.b;
}

} // namespace
