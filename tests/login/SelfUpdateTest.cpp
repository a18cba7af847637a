/*
 * Checks how the app replaces its own bundle: the running bundle is copied to a staged one,
 * changed files are fetched into the copy, unlisted files are removed, the result is verified, and
 * then the two bundles are swapped and the new one started. A local HTTP server serves each new
 * file under its hash, and fakes take the place of the copy tool and the starter. The fixture
 * holds an old bundle and a build that differs from it, so a test can call Plan, Stage and SwapApp
 * in that order or prepare the staged copy by hand. The running bundle must stay usable at each
 * point where a step can fail.
 */
#include "login/VesmarInstallSelfUpdate.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "InstallFixture.h"
#include "login/InstallError.h"
#include "login/IoError.h"
#include "login/VesmarInstall.h"
#include "login/VesmarInstallPlan.h"
#include "login/VesmarInstallPlatform.h"
#include "support/TestHttpServer.h"

namespace {

using namespace InstallTest;
using TestSupport::TestHttpServer;
using VesmarInstall::AppLayout;
using VesmarInstall::ClientBuild;
using VesmarInstall::FileEntry;

// Stands in for the copy tool: copies the tree (links as links) or fails with its exit code.
class FakeCopyTool : public VesmarInstall::ToolRunner {
public:
    // The call is noted before the exit code is looked at, so a failed run is counted too. The
    // arguments are the source and the target; with fewer than two, at() throws and the test
    // fails.
    int Run(const std::string& program, const std::vector<std::string>& arguments) override {
        runs.push_back({program, arguments});
        if (exitCode != 0)
            return exitCode;
        fs::copy(arguments.at(0), arguments.at(1),
                 fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        return 0;
    }
    std::vector<std::pair<std::string, std::vector<std::string>>> runs;
    // A value other than 0 makes the next runs fail without copying anything.
    int exitCode = 0;
};

class SelfUpdateTest : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        MakeBundle();
        layout = AppLayout{scratch / "Applications", scratch / "Applications" / "Vesmar Shard.app"};
        staged = VesmarInstall::StagedBundle(layout);
        // The running bundle: the old program, a resource and a file the new build drops.
        WriteFile(layout.Bundle / "Contents/MacOS/vesmar", "old program");
        WriteFile(layout.Bundle / "Contents/Resources/font.ttf", "font");
        WriteFile(layout.Bundle / "Contents/Resources/dropped.txt", "dropped");
        build.Version = "0.5.0";
        // dropped.txt is left out on purpose: staging copies it along and then has to remove it.
        // Listed also registers each content with the server, so building the list makes the files
        // available.
        build.Files = {Listed("Contents/MacOS/vesmar", "new program", true),
                       Listed("Contents/Resources/font.ttf", "font", false)};
        manifest.FilesUrl = server.Url("/files/");
    }

    // The address of a file is its hash, not its path; a request for a wrong hash therefore finds
    // nothing.
    FileEntry Listed(const std::string& path, const std::string& content, bool exec) {
        server.Serve("/files/" + Sha256Of(content), content);
        return FileEntry{"Vesmar Shard.app/" + path, static_cast<std::int64_t>(content.size()),
                         Sha256Of(content), exec};
    }
    // Compares the running bundle, not the staged copy, with the build. Planning gets a progress
    // of its own so that the member counts staging alone.
    std::vector<VesmarInstall::Job> Plan() {
        VesmarInstall::Progress planning;
        return VesmarInstall::PlanApp(layout, build, planning);
    }
    void Stage(const std::vector<VesmarInstall::Job>& jobs) {
        VesmarInstall::StageApp(client, manifest, build, layout, jobs, progress,
                                VesmarInstall::Cancellation(), copyTool);
    }
    // The staged copy as the build wants it.
    void StageByHand() {
        WriteFile(staged / "Contents/MacOS/vesmar", "new program");
        WriteFile(staged / "Contents/Resources/font.ttf", "font");
    }

    TestHttpServer server;
    VesmarInstall::HttpClient client;
    VesmarInstall::Manifest manifest;
    ClientBuild build;
    AppLayout layout;
    fs::path staged;
    VesmarInstall::Progress progress;
    FakeCopyTool copyTool;
};

TEST_F(SelfUpdateTest, StagingCopiesTheBundleFetchesTheNewFilesAndRemovesWhatTheBuildDoesNotList) {
    const std::vector<VesmarInstall::Job> jobs = Plan();
    // One job, because the font is unchanged. "old program" and "new program" are both 11 bytes
    // long, so the hash has to tell them apart.
    ASSERT_EQ(jobs.size(), 1u);
    Stage(jobs);
    if (PlatformHelper::IsOSX) {
        ASSERT_EQ(copyTool.runs.size(), 1u);
        EXPECT_EQ(copyTool.runs[0].first, "/usr/bin/ditto");
        EXPECT_EQ(copyTool.runs[0].second,
                  (std::vector<std::string>{layout.Bundle.string(), staged.string()}));
    } else {
        EXPECT_TRUE(copyTool.runs.empty()) << "without the system's copy tool the installer copies";
    }
    // The whole tree is compared, so dropped.txt or any leftover from fetching would fail the
    // test.
    EXPECT_EQ(Tree(staged), (std::map<std::string, std::string>{{"Contents", "<dir>"},
                                                                {"Contents/MacOS", "<dir>"},
                                                                {"Contents/MacOS/vesmar", "new program"},
                                                                {"Contents/Resources", "<dir>"},
                                                                {"Contents/Resources/font.ttf", "font"}}));
    struct stat info {};
    ::stat((staged / "Contents/MacOS/vesmar").c_str(), &info);
    // A fetched file marked as executable needs all three execute bits, or the new program could
    // not be started.
    EXPECT_EQ(info.st_mode & 0111, 0111u);
    // 11 bytes are those of "new program"; the 4 bytes of the font came with the copy and are not
    // counted.
    EXPECT_EQ(progress.Bytes, 11);
    EXPECT_EQ(ReadFile(layout.Bundle / "Contents/MacOS/vesmar"), "old program")
        << "the running bundle is untouched";
    // The layout names the staged copy as its bundle, so that the check applies to the copy and
    // not to the running bundle.
    EXPECT_TRUE(VesmarInstall::StagedMatches({layout.Dir, staged}, staged, build));
}

TEST_F(SelfUpdateTest, AStagedCopyThatMatchesIsReusedWithoutCopyingOrRequests) {
    StageByHand();
    Stage(Plan());
    EXPECT_TRUE(copyTool.runs.empty());
    // The plan still holds a job for the program, since it looks at the running bundle. Staging
    // must notice by itself that the staged copy already has everything.
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(progress.Bytes, 11) << "the jobs count as present at once";
}

TEST_F(SelfUpdateTest, AStagedCopyWithAStrayOrAWrongFileIsRebuilt) {
    WriteFile(scratch / "elsewhere" / "keep", "not the bundle's");
    for (const char* fault : {"stray", "size", "link"}) {
        // The round before ended with a correct staged copy, possibly with other contents than
        // StageByHand writes, so each fault starts from an empty place.
        fs::remove_all(staged);
        StageByHand();
        // One side has to be a std::string, since comparing two character pointers would compare
        // addresses and not the text.
        if (fault == std::string("stray"))
            WriteFile(staged / "Contents/extra", "x");
        else if (fault == std::string("size"))
            WriteFile(staged / "Contents/Resources/font.ttf", "font!");
        else
            fs::create_symlink(scratch / "elsewhere", staged / "Contents/elsewhere");
        EXPECT_FALSE(VesmarInstall::StagedMatches({layout.Dir, staged}, staged, build)) << fault;
        // Forgets the runs of earlier rounds, so that the count below belongs to this fault alone.
        copyTool.runs.clear();
        Stage(Plan());
        // A faulty copy is thrown away and copied afresh, not repaired in place. On macOS that is
        // one run of the tool; elsewhere the tool is not used.
        EXPECT_EQ(copyTool.runs.size(), PlatformHelper::IsOSX ? 1u : 0u) << fault;
        EXPECT_TRUE(VesmarInstall::StagedMatches({layout.Dir, staged}, staged, build)) << fault;
    }
    // Removing the faulty copy has to delete the link itself and leave the folder it points to.
    EXPECT_EQ(ReadFile(scratch / "elsewhere" / "keep"), "not the bundle's") << "the link was not followed";
    // A staged copy that does not exist is simply no match; the check does not throw.
    EXPECT_FALSE(VesmarInstall::StagedMatches({layout.Dir, scratch / "none"}, scratch / "none", build));
}

TEST_F(SelfUpdateTest, ATranslocatedBundleOrAFailedCopyStopsStaging) {
    // macOS can run a downloaded app from a temporary read-only place with AppTranslocation in its
    // path, where the bundle cannot be replaced.
    const AppLayout translocated{scratch / "private/var/AppTranslocation/X/d",
                                 scratch / "private/var/AppTranslocation/X/d/Vesmar Shard.app"};
    try {
        // The bundle is not created and the job list is empty, so the refusal rests on the path
        // and comes before any copying.
        VesmarInstall::StageApp(client, manifest, build, translocated, {}, progress,
                                VesmarInstall::Cancellation(), copyTool);
        ADD_FAILURE() << "staged";
    } catch (const VesmarInstall::IoError& e) {
        EXPECT_STREQ(e.what(), "Move Vesmar Shard to the Applications folder so it can update itself.");
    }
    EXPECT_TRUE(copyTool.runs.empty());

    if (PlatformHelper::IsOSX) {
        copyTool.exitCode = 1;
        try {
            Stage(Plan());
            ADD_FAILURE() << "staged";
        } catch (const VesmarInstall::IoError& e) {
            EXPECT_STREQ(e.what(), "ditto failed (1)");
        }
    } else {
        // What the installer's own copy cannot copy: a named pipe.
        ASSERT_EQ(::mkfifo((layout.Bundle / "Contents/pipe").c_str(), 0600), 0);
        try {
            Stage(Plan());
            ADD_FAILURE() << "staged";
        } catch (const VesmarInstall::IoError& e) {
            EXPECT_EQ(std::string(e.what()), "Could not copy the app: not a file, folder or link: " +
                                                 (layout.Bundle / "Contents/pipe").string() +
                                                 ": Invalid argument");
        }
    }
    // Copying comes before fetching, so neither failure has caused a download.
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(SelfUpdateTest, TheInstallersOwnCopyKeepsEveryModeAndEveryLinkAndFollowsNone) {
    const fs::path from = scratch / "from", to = scratch / "to";
    WriteFile(scratch / "outside/secret", "not the bundle's");
    WriteFile(from / "Contents/MacOS/vesmar", "program");
    WriteFile(from / "Contents/Resources/private.cfg", "private");
    WriteFile(from / "Contents/Frameworks/Voice.framework/Versions/A/voice", "library");
    WriteFile(from / "Contents/Locked/readme", "locked");
    // The target is relative and must stay so: an absolute link in the copy would lead back into
    // the original bundle.
    fs::create_symlink("A", from / "Contents/Frameworks/Voice.framework/Versions/Current");
    fs::create_symlink("Versions/Current/voice", from / "Contents/Frameworks/Voice.framework/voice");
    fs::create_symlink(scratch / "outside", from / "Contents/outside");
    fs::create_symlink("nowhere", from / "Contents/dangling");
    // The folder with mode 0555 is the hard case: for an ordinary user nothing can be created in
    // it, so a copy has to fill the folder first and set its mode afterwards.
    const struct {
        const char* path;
        mode_t mode;
    } modes[] = {
        {"Contents/MacOS/vesmar", 0755},  {"Contents/Resources/private.cfg", 0600},
        {"Contents/Locked/readme", 0444}, {"Contents/Locked", 0555},
        {"Contents/Resources", 0750},
    };
    for (const auto& m : modes)
        ASSERT_EQ(::chmod((from / m.path).c_str(), m.mode), 0) << m.path;

    VesmarInstall::CopyTree(from, to);

    EXPECT_EQ(Tree(to), Tree(from));
    for (const auto& m : modes) {
        struct stat info {};
        // lstat looks at the entry itself, so a link in place of the file would not pass for it.
        ASSERT_EQ(::lstat((to / m.path).c_str(), &info), 0) << m.path;
        // The mask 07777 also covers the set-id and sticky bits, not just the permissions.
        EXPECT_EQ(info.st_mode & 07777, m.mode) << m.path;
    }
    EXPECT_TRUE(fs::is_symlink(to / "Contents/outside"));
    EXPECT_EQ(Tree(scratch / "outside"), (std::map<std::string, std::string>{{"secret", "not the bundle's"}}))
        << "nothing was copied through the link";
    ::chmod((from / "Contents/Locked").c_str(), 0755);
    ::chmod((to / "Contents/Locked").c_str(), 0755);
    // The locked folders have been made writable again, which lets the scratch folder be emptied
    // later. The copy must still refuse, since merging into an existing tree could leave files of
    // both.
    EXPECT_THROW(VesmarInstall::CopyTree(from, to), VesmarInstall::IoError)
        << "never over an existing folder";

    // A bundle reached through a link is copied as the folder, so that nothing written into the copy
    // lands in the bundle.
    fs::create_symlink(from, scratch / "via");
    VesmarInstall::CopyTree(scratch / "via", scratch / "again");
    EXPECT_FALSE(fs::is_symlink(scratch / "again"));
    EXPECT_EQ(Tree(scratch / "again"), Tree(from));
}

TEST_F(SelfUpdateTest, AStagedCopyThatDoesNotVerifyIsDeletedNeverKept) {
    // The plan thought the resource current, but the copy holds another one.
    const std::vector<VesmarInstall::Job> jobs = Plan();
    // Changed after planning, so the jobs cover the program alone while the build now wants "new
    // font". The copy brings "font", and the final check is what catches it.
    build.Files[1] = Listed("Contents/Resources/font.ttf", "new font", false);
    try {
        Stage(jobs);
        ADD_FAILURE() << "staged";
    } catch (const VesmarInstall::InstallError& e) {
        EXPECT_STREQ(
            e.what(),
            "Vesmar Shard.app/Contents/Resources/font.ttf: the update did not come out as published");
    }
    // Looks at the status of the name itself, so that even a dangling link left behind would count
    // as existing.
    EXPECT_FALSE(fs::exists(fs::symlink_status(staged)));
}

TEST_F(SelfUpdateTest, TheSwapMovesTheBundleAsideAndRollsBackWhenTheStagedCopyCannotFollow) {
    StageByHand();
    const fs::path old = VesmarInstall::OldBundle(layout);
    // A leftover old bundle must not block the next update; after the swap this file has to be
    // gone.
    WriteFile(old / "left", "from an earlier update");
    // Refuses just the move whose source ends in ".update", the staged copy. Moving the running
    // bundle aside works, the next move fails, and moving the bundle back works again, so the
    // rollback can be observed.
    const auto failing = [](const fs::path& from, const fs::path& to) {
        if (from.filename().string().ends_with(".update"))
            throw fs::filesystem_error("refused", from, to,
                                       std::make_error_code(std::errc::permission_denied));
        VesmarInstall::MoveFolder(from, to);
    };
    // The failure still reaches the caller after the rollback, with the old program back in its
    // place.
    EXPECT_THROW(VesmarInstall::SwapApp(layout, failing), fs::filesystem_error);
    EXPECT_EQ(ReadFile(layout.Bundle / "Contents/MacOS/vesmar"), "old program");
    // The staged copy survives a failed swap, which lets the next call finish the update without
    // staging again.
    EXPECT_TRUE(fs::exists(staged));

    VesmarInstall::SwapApp(layout);
    EXPECT_EQ(ReadFile(layout.Bundle / "Contents/MacOS/vesmar"), "new program");
    // The previous bundle is kept aside after a successful swap and not deleted by it.
    EXPECT_EQ(ReadFile(old / "Contents/MacOS/vesmar"), "old program");
    EXPECT_FALSE(fs::exists(old / "left"));
    EXPECT_FALSE(fs::exists(staged));

    EXPECT_THROW(VesmarInstall::SwapApp(layout), VesmarInstall::IoError) << "nothing staged";
    // The refused swap must not have moved the running bundle away, or no app would be left.
    EXPECT_EQ(ReadFile(layout.Bundle / "Contents/MacOS/vesmar"), "new program");
}

TEST_F(SelfUpdateTest, SelfUpdateStagesSwapsAndStartsTheNewBundle) {
    FakeStarter starter;
    // Runs the whole path in one call. The jobs are planned against the old bundle before anything
    // is moved.
    VesmarInstall::SelfUpdate(client, manifest, build, layout, Plan(), progress,
                              VesmarInstall::Cancellation(), copyTool, starter);
    EXPECT_EQ(ReadFile(layout.Bundle / "Contents/MacOS/vesmar"), "new program");
    EXPECT_FALSE(fs::exists(layout.Bundle / "Contents/Resources/dropped.txt"));
    // Exactly one start, and it names the normal bundle path, where the new build stands after the
    // swap.
    ASSERT_EQ(starter.starts.size(), 1u);
    ExpectRelaunch(starter.starts[0], layout.Bundle, {});
}

TEST_F(SelfUpdateTest, ToolsRunWithoutAShellAndTheirExitCodeDecides) {
    EXPECT_NO_THROW(VesmarInstall::Run("/bin/true", {}));
    try {
        VesmarInstall::Run("/bin/false", {});
        ADD_FAILURE() << "no failure";
    } catch (const VesmarInstall::IoError& e) {
        // The message names the tool by its file name, without the folder, and gives the exit
        // code.
        EXPECT_STREQ(e.what(), "false failed (1)");
    }
    // An argument is one argument, whatever it holds.
    const fs::path made = scratch / "a b; touch x";
    // A shell would split this path at the spaces and the semicolon and run "touch x" in the
    // current folder. Passed as one argument, it creates a single file with that odd name.
    VesmarInstall::Run("/usr/bin/touch", {made.string()});
    EXPECT_TRUE(fs::exists(made));
    EXPECT_FALSE(fs::exists(fs::current_path() / "x"));
    // A tool that cannot be started gives the same kind of error as one that fails, so callers
    // need to handle just one.
    EXPECT_THROW(VesmarInstall::Run((scratch / "no-such-tool").string(), {}), VesmarInstall::IoError);
}

} // namespace
