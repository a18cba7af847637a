#include "login/VesmarInstallFetch.h"

#include <gtest/gtest.h>

#include <thread>

#include <sys/stat.h>

#include "InstallFixture.h"
#include "login/CancelledError.h"
#include "login/HttpError.h"
#include "login/InstallError.h"
#include "login/IoError.h"
#include "login/VesmarInstallPlan.h"
#include "login/VesmarInstallRecord.h"
#include "network/SocketErrors.h"
#include "support/LogCapture.h"
#include "support/TestHttpServer.h"
#include "support/WallClock.h"

namespace {

using namespace InstallTest;
using namespace std::chrono_literals;
using TestSupport::TestHttpServer;
using Answer = TestHttpServer::Answer;
using VesmarInstall::Cancellation;
using VesmarInstall::FileEntry;
using VesmarInstall::HttpClient;
using VesmarInstall::Installed;
using VesmarInstall::Job;

std::string Content(std::size_t size, char seed = 'a') {
    std::string content(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        content[i] = static_cast<char>(seed + i * 7 % 23);
    return content;
}

mode_t ModeOf(const fs::path& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_mode & 07777;
}

using TestSupport::Eventually;

class FetchTest : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        // The retry delays are recorded, not slept.
        cancellation.SetWaitSource([this](std::chrono::milliseconds delay) {
            std::lock_guard guard(waitsLock);
            waits.push_back(delay);
        });
    }

    static HttpClient::Settings Quick() {
        HttpClient::Settings settings = HttpClient::DefaultSettings();
        settings.InactivityTimeout = 150ms;
        return settings;
    }

    fs::path Root() const { return scratch / "root"; }
    std::string FilesUrl() const { return server.Url("/files/"); }
    static std::string Store(const FileEntry& entry) { return "/files/" + entry.Sha256; }

    // An entry the file store serves.
    FileEntry Entry(const std::string& path, const std::string& content, bool exec = false) {
        const FileEntry entry{path, static_cast<std::int64_t>(content.size()), Sha256Of(content), exec};
        server.Serve(Store(entry), content);
        return entry;
    }
    Job JobFor(const FileEntry& entry) const {
        return Job{"data/" + entry.Path, Root() / "data" / entry.Path, entry};
    }
    static fs::path With(const fs::path& path, const std::string& suffix) {
        fs::path result = path;
        result += suffix;
        return result;
    }

    Installed Once(const Job& job) {
        return VesmarInstall::FetchOnce(client, FilesUrl(), job, job.Dest, progress, cancellation);
    }
    Installed One(const Job& job) {
        return VesmarInstall::FetchOne(client, FilesUrl(), job, job.Dest, progress, cancellation);
    }

    TestSupport::LogCapture log;
    TestHttpServer server;
    HttpClient client{Quick()};
    VesmarInstall::Progress progress;
    Cancellation cancellation;
    std::mutex waitsLock;
    std::vector<std::chrono::milliseconds> waits;
};

TEST_F(FetchTest, ACompleteTargetNextCopyOrPartFileIsUsedWithoutARequest) {
    const std::string content = Content(3000);
    const FileEntry entry = Entry("maps/map0.mul", content);
    const Job job = JobFor(entry);
    for (const char* leftover : {"", ".next", ".part"}) {
        fs::remove_all(Root());
        progress.Bytes = 0;
        WriteFile(With(job.Dest, leftover), content);
        const Installed installed = Once(job);
        EXPECT_EQ(ReadFile(job.Dest), content) << leftover;
        EXPECT_FALSE(fs::exists(With(job.Dest, ".next")) || fs::exists(With(job.Dest, ".part"))) << leftover;
        EXPECT_EQ(installed, (Installed{3000, entry.Sha256, VesmarInstall::Modified(job.Dest)}));
        EXPECT_EQ(progress.Bytes, 3000) << leftover;
    }
    EXPECT_EQ(server.Requests().size(), 0u);
}

TEST_F(FetchTest, AnEntryOfSizeZeroIsCreatedWithoutARequest) {
    const FileEntry entry{"empty.bin", 0, Sha256Of(""), true};
    const Job job = JobFor(entry);
    WriteFile(job.Dest, "old content");
    Once(job);
    EXPECT_EQ(ReadFile(job.Dest), "");
    EXPECT_EQ(ModeOf(job.Dest) & 0111, 0111);
    EXPECT_EQ(server.Requests().size(), 0u);

    const Job wrong = JobFor(FileEntry{"empty2.bin", 0, std::string(64, 'b'), false});
    EXPECT_THROW(Once(wrong), VesmarInstall::InstallError);
    EXPECT_FALSE(fs::exists(wrong.Dest));
}

TEST_F(FetchTest, APartialFileResumesByRangeAndFollowsTheAnswer) {
    const std::string content = Content(5000);
    const struct {
        const char* name;
        std::vector<Answer> answers;
        std::string part; // 1,000 bytes
        std::vector<std::string> ranges;
    } cases[] = {
        {"206 appends", {Answer::File()}, content.substr(0, 1000), {"bytes=1000-"}},
        {"200 starts again", {Answer::WholeFile()}, std::string(1000, 'x'), {"bytes=1000-"}},
        {"416 asks again without a range",
         {Answer::Status(416)},
         std::string(1000, 'x'),
         {"bytes=1000-", ""}},
    };
    const FileEntry entry = Entry("art.mul", content);
    const Job job = JobFor(entry);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Root());
        progress.Bytes = 0;
        const std::size_t before = server.Requests().size();
        server.Script(Store(entry), c.answers);
        WriteFile(With(job.Dest, ".part"), c.part);
        Once(job);
        EXPECT_EQ(ReadFile(job.Dest), content);
        EXPECT_FALSE(fs::exists(With(job.Dest, ".part")));
        EXPECT_EQ(progress.Bytes, 5000);
        const std::vector<TestHttpServer::Request> requests = server.Requests();
        std::vector<std::string> ranges;
        for (std::size_t i = before; i < requests.size(); ++i)
            ranges.push_back(requests[i].Header("range"));
        EXPECT_EQ(ranges, c.ranges);
    }
}

TEST_F(FetchTest, APartFileThatCannotBeResumedIsDroppedBeforeTheRequest) {
    const std::string content = Content(2000);
    const FileEntry entry = Entry("tiles.mul", content);
    const Job job = JobFor(entry);
    for (const std::string& part : {Content(2500), Content(2000, 'q')}) {
        fs::remove_all(Root());
        WriteFile(With(job.Dest, ".part"), part);
        WriteFile(With(job.Dest, ".next"), "a stale copy");
        Once(job);
        EXPECT_EQ(ReadFile(job.Dest), content);
        EXPECT_FALSE(fs::exists(With(job.Dest, ".next")));
        EXPECT_EQ(server.Requests().back().Header("range"), "") << part.size();
    }
}

TEST_F(FetchTest, WhatDoesNotMatchTheManifestFailsAtOnceAndLeavesNothing) {
    const std::string content = Content(1000);
    const FileEntry entry = Entry("hues.mul", content);
    const Job job = JobFor(entry);
    for (const std::string& body : {content + Content(200000), Content(1000, 'z')}) {
        server.Script(Store(entry), {Answer::Body(body)});
        const std::size_t before = server.Requests().size();
        try {
            One(job);
            ADD_FAILURE() << "accepted";
        } catch (const VesmarInstall::InstallError& e) {
            EXPECT_EQ(e.GetKind(), VesmarInstall::InstallError::Kind::InvalidData);
            EXPECT_STREQ(e.what(), "data/hues.mul: the download did not match the manifest; try again.");
        }
        EXPECT_EQ(server.Requests().size(), before + 1) << "not retried";
        EXPECT_FALSE(fs::exists(job.Dest) || fs::exists(With(job.Dest, ".part")));
        EXPECT_EQ(progress.Bytes, 0);
    }
}

TEST_F(FetchTest, ANotFoundFailsAtOnceAndAServerFailureIsRetriedOnTheSchedule) {
    const FileEntry entry = Entry("sound.mul", Content(100));
    const Job job = JobFor(entry);
    server.Script(Store(entry), {Answer::Status(404)});
    try {
        One(job);
        ADD_FAILURE() << "accepted";
    } catch (const VesmarInstall::HttpError& e) {
        EXPECT_EQ(e.Status(), 404);
    }
    EXPECT_TRUE(waits.empty());

    server.Script(Store(entry), std::vector<Answer>(5, Answer::Status(503)));
    try {
        One(job);
        ADD_FAILURE() << "accepted";
    } catch (const VesmarInstall::IoError& e) {
        EXPECT_STREQ(e.what(),
                     "data/sound.mul: the connection to the server dropped during the download. Check "
                     "your connection and try again.");
        EXPECT_THROW(std::rethrow_exception(e.Cause()), VesmarInstall::HttpError);
    }
    EXPECT_EQ(server.RequestCount(Store(entry)), 6u);
    EXPECT_EQ(waits, (std::vector<std::chrono::milliseconds>{2s, 5s, 10s, 20s}));
    const std::vector<std::string> warnings = log.Texts("Warning");
    ASSERT_EQ(warnings.size(), 4u);
    EXPECT_EQ(warnings[0],
              "Vesmar: data/sound.mul broke off (The file store answered 503 for data/sound.mul); "
              "asking again in 2 s");
    EXPECT_TRUE(warnings[3].ends_with("asking again in 20 s"));
}

TEST_F(FetchTest, ABrokenTransferIsRetriedFromWhereItStoppedAndCountedOnce) {
    const std::string content = Content(6000);
    const FileEntry entry = Entry("statics.mul", content);
    const Job job = JobFor(entry);
    // Silent after 2,000 bytes (a time-out), then cut after 1,000 more.
    server.Script(Store(entry), {Answer::StallAfter(2000), Answer::CutAfter(1000)});
    One(job);
    EXPECT_EQ(ReadFile(job.Dest), content);
    EXPECT_EQ(progress.Bytes, 6000);
    EXPECT_EQ(waits, (std::vector<std::chrono::milliseconds>{2s, 5s}));
    const std::vector<TestHttpServer::Request> requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].Header("range"), "");
    EXPECT_EQ(requests[1].Header("range"), "bytes=2000-");
    EXPECT_EQ(requests[2].Header("range"), "bytes=3000-");
}

TEST_F(FetchTest, ARunFetchesEveryJobAndANextCopyIsPromotedByTheNextRun) {
    std::vector<Job> jobs;
    std::int64_t total = 0;
    for (int i = 0; i < 12; ++i) {
        const FileEntry entry =
            Entry("f" + std::to_string(i) + ".mul", Content(1000 + 5000 * i, 'a' + i), i == 3);
        jobs.push_back(JobFor(entry));
        total += entry.Size;
    }
    const VesmarInstall::FetchResults results =
        VesmarInstall::Fetch(client, FilesUrl(), jobs, ".next", progress, cancellation);
    EXPECT_EQ(results.size(), 12u);
    EXPECT_EQ(progress.Fetched, 12);
    EXPECT_EQ(progress.Bytes, total);
    for (const Job& job : jobs) {
        EXPECT_EQ(Sha256Of(ReadFile(With(job.Dest, ".next"))), job.Entry.Sha256);
        EXPECT_FALSE(fs::exists(job.Dest));
    }
    EXPECT_EQ(ModeOf(With(jobs[3].Dest, ".next")) & 0111, 0111);

    const std::size_t requests = server.Requests().size();
    progress.Bytes = 0;
    VesmarInstall::Fetch(client, FilesUrl(), jobs, "", progress, cancellation);
    EXPECT_EQ(server.Requests().size(), requests) << "promoted without a request";
    for (const Job& job : jobs) {
        EXPECT_EQ(Sha256Of(ReadFile(job.Dest)), job.Entry.Sha256);
        EXPECT_FALSE(fs::exists(With(job.Dest, ".next")));
    }
    EXPECT_EQ(progress.Bytes, total);
}

TEST_F(FetchTest, TheFirstFailureStopsTheRunKeepsPartialFilesAndIsWhatTheCallerGets) {
    HttpClient::Settings patient = Quick();
    patient.InactivityTimeout = 1h;
    HttpClient waiting(patient);
    const FileEntry failing = Entry("a.mul", Content(100));
    server.Script(Store(failing), {Answer::Status(503), Answer::Status(404)});
    std::vector<Job> jobs{JobFor(failing)};
    for (const char* name : {"b.mul", "c.mul", "d.mul", "e.mul", "f.mul", "g.mul"})
        jobs.push_back(JobFor(Entry(name, Content(5000, name[0]))));
    for (std::size_t i = 1; i <= 3; ++i)
        server.Script(Store(jobs[i].Entry), {Answer::StallAfter(100)});
    // The failing job's retry waits until the other three are mid-transfer.
    Cancellation run;
    bool first = true;
    run.SetWaitSource([&](std::chrono::milliseconds) {
        if (!std::exchange(first, false))
            return;
        EXPECT_TRUE(Eventually([&] {
            for (std::size_t i = 1; i <= 3; ++i) {
                std::error_code error;
                if (fs::file_size(With(jobs[i].Dest, ".part"), error) != 100)
                    return false;
            }
            return true;
        }));
    });
    try {
        VesmarInstall::Fetch(waiting, FilesUrl(), jobs, "", progress, run);
        ADD_FAILURE() << "no failure";
    } catch (const VesmarInstall::HttpError& e) {
        EXPECT_EQ(e.Status(), 404);
    }
    for (std::size_t i = 1; i <= 3; ++i)
        EXPECT_EQ(ReadFile(With(jobs[i].Dest, ".part")).size(), 100u);
    for (std::size_t i = 4; i < jobs.size(); ++i)
        EXPECT_EQ(server.RequestCount(Store(jobs[i].Entry)), 0u) << "the queue was emptied";
    EXPECT_EQ(progress.Fetched, 0);
}

TEST_F(FetchTest, CancellingTheRunFailsItAsCancelledAndKeepsPartialFiles) {
    HttpClient::Settings patient = Quick();
    patient.InactivityTimeout = 1h;
    HttpClient waiting(patient);
    const Job job = JobFor(Entry("a.mul", Content(5000)));
    server.Script(Store(job.Entry), {Answer::StallAfter(300)});
    std::thread canceller([&] {
        std::error_code error;
        EXPECT_TRUE(Eventually([&] { return fs::file_size(With(job.Dest, ".part"), error) == 300; }));
        cancellation.Cancel();
    });
    try {
        VesmarInstall::Fetch(waiting, FilesUrl(), {job}, "", progress, cancellation);
        ADD_FAILURE() << "no failure";
    } catch (const VesmarInstall::CancelledError& e) {
        EXPECT_EQ(e.GetCause(), Cancellation::Cause::Requested);
    }
    canceller.join();
    EXPECT_EQ(ReadFile(With(job.Dest, ".part")).size(), 300u);
}

TEST_F(FetchTest, LinksInThePlaceOfATargetOrPartFileAreReplacedNeverWrittenThrough) {
    const std::string content = Content(4000);
    const Job job = JobFor(Entry("linked.mul", content));
    const fs::path outside = scratch / "outside";
    WriteFile(outside, "keep me");
    fs::create_directories(job.Dest.parent_path());
    fs::create_symlink(outside, job.Dest);
    fs::create_symlink(outside, With(job.Dest, ".part"));
    Once(job);
    EXPECT_FALSE(fs::is_symlink(job.Dest));
    EXPECT_EQ(ReadFile(job.Dest), content);
    EXPECT_EQ(ReadFile(outside), "keep me");
}

TEST_F(FetchTest, ATargetThatCannotBeReplacedIsMovedAsideToAFreeOldName) {
    const fs::path target = scratch / "busy.mul";
    const struct {
        std::vector<std::string> taken; // "<suffix>/" is a folder that cannot be deleted as a file
        std::string chosen;
    } cases[] = {
        {{}, ".old"},
        {{".old"}, ".old"},
        {{".old/"}, ".1.old"},
        {{".old/", ".1.old/", ".2.old"}, ".2.old"},
    };
    for (const auto& c : cases) {
        fs::remove_all(scratch / "names");
        const fs::path base = scratch / "names" / "f";
        for (const std::string& taken : c.taken) {
            if (taken.ends_with('/'))
                fs::create_directories(With(base, taken.substr(0, taken.size() - 1)) / "x");
            else
                WriteFile(With(base, taken), "old");
        }
        EXPECT_EQ(VesmarInstall::FreeOldName(base), With(base, c.chosen)) << c.chosen;
    }
    fs::remove_all(scratch / "names");
    const fs::path base = scratch / "names" / "f";
    for (int n = 0; n < 100; ++n)
        fs::create_directories(With(base, n == 0 ? ".old" : "." + std::to_string(n) + ".old") / "x");
    try {
        VesmarInstall::FreeOldName(base);
        ADD_FAILURE() << "a name was found";
    } catch (const VesmarInstall::IoError& e) {
        EXPECT_STREQ(e.what(), "Close the other Vesmar Shard windows and try again.");
    }

    // A folder in the target's place cannot be replaced by a file: it goes aside.
    fs::create_directories(target / "inside");
    WriteFile(scratch / "new", "new");
    VesmarInstall::Replace(scratch / "new", target);
    EXPECT_EQ(ReadFile(target), "new");
    EXPECT_TRUE(fs::is_directory(With(target, ".old") / "inside"));
    EXPECT_THROW(VesmarInstall::Replace(scratch / "missing", scratch / "elsewhere"), fs::filesystem_error);
}

TEST_F(FetchTest, KeepAddsTheExecuteBitsOnlyAndGivesTheRecordsView) {
    const fs::path path = scratch / "tool";
    WriteFile(path, "abc");
    fs::permissions(path, static_cast<fs::perms>(0640));
    FileEntry entry{"tool", 3, Sha256Of("abc"), false};
    EXPECT_EQ(VesmarInstall::Keep(path, entry), (Installed{3, entry.Sha256, VesmarInstall::Modified(path)}));
    EXPECT_EQ(ModeOf(path), 0640u);
    entry.Exec = true;
    VesmarInstall::Keep(path, entry);
    EXPECT_EQ(ModeOf(path), 0751u);
}

TEST_F(FetchTest, FailuresAreSortedIntoTransientInUseAndWhatTheUserIsTold) {
    using VesmarInstall::CancelledError;
    using VesmarInstall::HttpError;
    const auto system = [](int number) {
        return fs::filesystem_error("x", std::error_code(number, std::generic_category()));
    };
    const std::exception_ptr socket = std::make_exception_ptr(SocketException(SocketErrors::ConnectionReset));
    const struct {
        const char* name;
        std::exception_ptr failure;
        bool broken;
        bool inUse;
        bool replaceText;
    } cases[] = {
        {"busy text file", std::make_exception_ptr(system(ETXTBSY)), true, true, true},
        {"busy", std::make_exception_ptr(system(EBUSY)), true, true, true},
        {"access refused", std::make_exception_ptr(system(EACCES)), false, false, true},
        {"not found", std::make_exception_ptr(system(ENOENT)), false, false, false},
        {"no answer", std::make_exception_ptr(HttpError(std::nullopt, "x")), true, false, false},
        {"503", std::make_exception_ptr(HttpError(503, "x")), true, false, false},
        {"404", std::make_exception_ptr(HttpError(404, "x")), false, false, false},
        {"socket", socket, true, false, false},
        {"io from a socket", std::make_exception_ptr(VesmarInstall::IoError("x", socket)), true, false,
         false},
        {"io", std::make_exception_ptr(VesmarInstall::IoError("x")), false, false, false},
        {"time-out", std::make_exception_ptr(CancelledError(Cancellation::Cause::TimedOut)), true, false,
         false},
        {"cancelled", std::make_exception_ptr(CancelledError(Cancellation::Cause::Requested)), false, false,
         false},
        {"mismatch",
         std::make_exception_ptr(
             VesmarInstall::InstallError(VesmarInstall::InstallError::Kind::InvalidData, "x")),
         false, false, false},
    };
    for (const auto& c : cases) {
        try {
            std::rethrow_exception(c.failure);
        } catch (const std::exception& failure) {
            EXPECT_EQ(VesmarInstall::Broken(failure), c.broken) << c.name;
            EXPECT_EQ(VesmarInstall::InUse(failure), c.inUse) << c.name;
            EXPECT_EQ(VesmarInstall::Tell(failure),
                      c.replaceText
                          ? "Could not replace a file of the game. Close the other Vesmar Shard windows "
                            "and try again."
                          : std::string(failure.what()))
                << c.name;
        }
    }
}

TEST_F(FetchTest, ApplyDataRecordsTheResultsDeletesDroppedFilesAndSavesTheRecordEitherWay) {
    const FileEntry kept = Entry("kept.mul", "kept");
    WriteFile(JobFor(kept).Dest, "kept");
    VesmarInstall::Record record{
        {"data/kept.mul", {4, kept.Sha256, VesmarInstall::Modified(JobFor(kept).Dest)}},
        {"data/old/gone.mul", {3, std::string(64, 'c'), 1}},
        {"data/linked/outside.mul", {3, std::string(64, 'c'), 1}}};
    WriteFile(Root() / "data/old/gone.mul", "old");
    WriteFile(Root() / "data/old/gone.mul.next", "old");
    WriteFile(scratch / "elsewhere" / "outside.mul", "not ours");
    fs::create_directories(Root() / "data");
    fs::create_symlink(scratch / "elsewhere", Root() / "data" / "linked");
    const FileEntry added = Entry("new.mul", Content(3000));
    VesmarInstall::Manifest manifest;
    manifest.FilesUrl = FilesUrl();
    manifest.Data = {kept, added};

    VesmarInstall::ApplyData(client, Root(), manifest, {JobFor(added)}, record, progress, cancellation);
    EXPECT_EQ(ReadFile(Root() / "data/new.mul"), Content(3000));
    EXPECT_FALSE(fs::exists(Root() / "data/old/gone.mul") || fs::exists(Root() / "data/old/gone.mul.next"));
    EXPECT_EQ(ReadFile(scratch / "elsewhere" / "outside.mul"), "not ours") << "not deleted through a link";
    const VesmarInstall::Record saved = VesmarInstall::LoadRecord(Root());
    EXPECT_EQ(saved, record);
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved.at("data/new.mul").Sha256, added.Sha256);

    // A failed download still saves what the record already knew.
    const FileEntry missing{"missing.mul", 10, std::string(64, 'd'), false};
    manifest.Data.push_back(missing);
    record["data/verified.mul"] = {1, std::string(64, 'e'), 2};
    EXPECT_THROW(
        VesmarInstall::ApplyData(client, Root(), manifest, {JobFor(missing)}, record, progress, cancellation),
        VesmarInstall::HttpError);
    EXPECT_TRUE(VesmarInstall::LoadRecord(Root()).contains("data/verified.mul"));
}

} // namespace
