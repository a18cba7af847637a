// Hostile manifests, records and links: nothing outside the root is deleted or written.
#include <gtest/gtest.h>

#include "InstallFixture.h"
#include "login/VesmarInstall.h"
#include "login/VesmarInstallManifest.h"
#include "login/VesmarInstallPlan.h"
#include "login/VesmarInstallRecord.h"
#include "login/VesmarSetup.h"
#include "login/VesmarUpdates.h"

namespace {

using namespace InstallTest;

const std::string Hash(64, 'a');

// Paths that must never reach the file system, as JSON string contents.
const std::vector<std::string> HostilePaths = {
    "..",
    "../outside/f",
    "a/../../outside/f",
    "/outside/f",
    "//outside",
    "a//b",
    "a/",
    "./a",
    "a/.",
    "a\\\\..\\\\b",
    "c:/f",
    "f:",
    "a\\u0000b",
    "a\\u0007b",
    "a\\u007fb",
    "a\\u0085b",
    "",
};

class HostileInputTest : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        root = scratch / "root";
        outside = scratch / "outside";
        for (const char* file : {"f", "f.next", "x.old", "launcher.json", "victim", "dir/g.old"})
            WriteFile(outside / file, "outside");
        fs::create_directories(root / "data");
        // Links that would carry a deletion or a write out of the root.
        fs::create_symlink(outside, root / "data" / "linked");
        fs::create_symlink(outside / "x.old", root / "data" / "evil.old");
        fs::create_symlink(outside / "victim", root / "launcher.json.tmp");
        fs::create_symlink(outside / "dir", root / "profiles");
        before = Tree(outside);
    }

    fs::path root;
    fs::path outside;
    std::map<std::string, std::string> before;
};

TEST_F(HostileInputTest, SafePathRefusesEveryHostileShape) {
    for (const char* path :
         {"..", "../x", "/x", "a//b", "a/", "./a", "a\\b", "c:x", "", "a\x01", "a\x7f", "a\xC2\x85"})
        EXPECT_FALSE(VesmarUpdates::SafePath(path)) << path;
    EXPECT_FALSE(VesmarUpdates::SafePath(std::string_view("a\0b", 3)));
    for (const char* path : {"a", "a/b.mul", "Client/x y.txt", "...", "a..b", "é/ü"})
        EXPECT_TRUE(VesmarUpdates::SafePath(path)) << path;
    EXPECT_FALSE(VesmarUpdates::IsSha256(std::string(64, 'A')));
    EXPECT_FALSE(VesmarUpdates::IsSha256(std::string(63, 'a')));
    EXPECT_TRUE(VesmarUpdates::IsSha256(Hash));
}

TEST_F(HostileInputTest, HostileManifestsAndRecordsDeleteAndWriteNothingOutsideTheRoot) {
    // Every hostile manifest is refused as a whole, with an upper-case hash too.
    std::vector<std::string> manifests;
    for (const std::string& path : HostilePaths)
        manifests.push_back(R"({"path": ")" + path + R"(", "size": 7, "sha256": ")" + Hash + "\"}");
    manifests.push_back(R"({"path": "ok", "size": 7, "sha256": ")" + std::string(64, 'A') + "\"}");
    for (const std::string& entry : manifests) {
        SCOPED_TRACE(entry);
        const std::string text =
            R"({"format": 1, "published": "", "files_url": "https://x/", "data": [)" + entry + "]}";
        EXPECT_THROW(VesmarInstall::ParseManifest(text, "https://x/manifest.json"),
                     VesmarInstall::InstallError);
    }

    // A record whose keys point everywhere but into the data folder.
    std::string installed;
    for (const std::string& path : HostilePaths) {
        for (const std::string& key : {"data/" + path, path})
            installed += "\"" + key + R"(": {"size": 7, "sha256": ")" + Hash + R"(", "modified": 1}, )";
    }
    installed += R"("Vesmar Shard.app/x": {"size": 7, "sha256": ")" + Hash + R"(", "modified": 1}, )";
    installed += R"("data/gone.mul": {"size": 7, "sha256": ")" + Hash + R"(", "modified": 1})";
    WriteFile(root / "launcher.json", R"({"installed": {)" + installed + "}}");

    VesmarInstall::Record record = VesmarInstall::LoadRecord(root);
    EXPECT_EQ(record.size(), 1u);
    EXPECT_TRUE(record.contains("data/gone.mul"));

    // A safe path through a link inside the root: read, but its ".next" is not deleted.
    VesmarInstall::Manifest manifest;
    manifest.Data = {{"linked/f", 7, Sha256Of("outside"), false}};
    VesmarInstall::Progress progress;
    EXPECT_TRUE(VesmarInstall::PlanData(root, manifest, record, false, progress).empty());

    // Dropped gives only safe data keys, also from a record built in memory.
    VesmarInstall::Record hostile = record;
    for (const std::string& path : HostilePaths)
        hostile["data/" + path] = {};
    hostile[std::string("data/\0x", 7)] = {};
    EXPECT_EQ(VesmarInstall::Dropped(manifest, hostile), std::vector<std::string>{"data/gone.mul"});

    VesmarInstall::SaveRecord(root, record);
    VesmarInstall::RequestRepair(root);
    VesmarInstall::CleanUp(std::nullopt, root);
    VesmarSetup::DeleteGameFiles(root, false);
    VesmarSetup::DeleteGameFiles(root, true);

    EXPECT_EQ(Tree(outside), before);
    EXPECT_EQ(Tree(root), (std::map<std::string, std::string>{{"repair", ""}}));
}

} // namespace
