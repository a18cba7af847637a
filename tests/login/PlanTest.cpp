/*
 * Checks how files on disk are compared with what a manifest lists, from the hash and the
 * modification time of one file up to the planners that turn differences into jobs. The tests
 * write files into a scratch folder with chosen times, build the matching entries with Put, and
 * compare the jobs that come back. The record links the steps: Current consults it and updates it,
 * PlanData gets it together with the manifest, and Dropped compares its keys with the manifest.
 * PlanApp works without a record.
 */
#include "login/VesmarInstallPlan.h"

#include <gtest/gtest.h>

#include "InstallFixture.h"
#include "login/VesmarInstall.h"

namespace {

using namespace InstallTest;
using VesmarInstall::FileEntry;
using VesmarInstall::Installed;
using VesmarInstall::Job;
using VesmarInstall::Record;

class PlanTest : public Fixture {
protected:
    fs::path Root() const { return scratch / "root"; }
    fs::path Data() const { return Root() / "data"; }

    // Writes the file with a set time and gives the entry the manifest would list for `content`.
    FileEntry Put(const fs::path& path, const std::string& name, const std::string& content,
                  std::int64_t modified) {
        // The content has to be written before the time is set, because writing moves the
        // modification time to now. The returned size counts bytes, and the entry carries no time;
        // a test that wants a matching record has to repeat the time it passed here.
        WriteFile(path, content);
        SetModified(path, modified);
        return FileEntry{name, static_cast<std::int64_t>(content.size()), Sha256Of(content), false};
    }
};

TEST_F(PlanTest, HashIsTheLowerCaseSha256OfTheWholeFile) {
    WriteFile(scratch / "empty", "");
    WriteFile(scratch / "abc", "abc");
    // 3 MiB plus 17 bytes is an odd length, so a reader that works in blocks of a power of two
    // ends on a short block and has to hash just the part it filled.
    std::string large(3 * 1024 * 1024 + 17, '\0');
    for (std::size_t i = 0; i < large.size(); ++i)
        large[i] = static_cast<char>(i * 31 + 7);
    WriteFile(scratch / "large", large);

    EXPECT_EQ(VesmarInstall::Hash(scratch / "empty"),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(VesmarInstall::Hash(scratch / "abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(VesmarInstall::Hash(scratch / "large"), Sha256Of(large));
    // A missing file is an exception from both functions, not an empty hash or a zero time, so a
    // caller that expects gaps has to check for the file first.
    EXPECT_THROW(VesmarInstall::Hash(scratch / "missing"), std::filesystem::filesystem_error);
    EXPECT_THROW(VesmarInstall::Modified(scratch / "missing"), std::filesystem::filesystem_error);
}

TEST_F(PlanTest, ModifiedIsWholeSecondsWithTheFractionDropped) {
    WriteFile(scratch / "f", "x");
    // The fraction is one nanosecond short of the next second: rounding would give 1700000001,
    // while dropping it gives 1700000000.
    SetModified(scratch / "f", 1700000000, 999999999);
    EXPECT_EQ(VesmarInstall::Modified(scratch / "f"), 1700000000);
}

TEST_F(PlanTest, CurrentTrustsAMatchingRecordUnreadAndHashesOtherwise) {
    const fs::path path = scratch / "f";
    const FileEntry entry = Put(path, "f", "good", 500);
    const std::string key = "data/f";
    // Agrees with the entry in size and hash, and with the time 500 that the loop below gives the
    // file in each case.
    const Installed recorded{entry.Size, entry.Sha256, 500};
    // `record` is the entry before the call and `after` the one expected afterwards. With 499
    // recorded and 500 on disk, the file is hashed: good content makes it current and moves the
    // record to 500, bad content leaves the 499 in place. A matching record survives even a failed
    // check, as the repair and size cases show.
    const struct {
        const char* name;
        std::string content; // what the file holds (same length as "good" unless said)
        std::optional<Installed> record;
        bool withKey;
        bool repair;
        bool current;
        std::optional<Installed> after;
    } cases[] = {
        // The wrong content proves that a matching record is not read through.
        {"matching record", "bad!", recorded, true, false, true, recorded},
        {"matching record, repair", "bad!", recorded, true, true, false, recorded},
        {"changed time", "good", Installed{entry.Size, entry.Sha256, 499}, true, false, true, recorded},
        {"changed time, bad content", "bad!", Installed{entry.Size, entry.Sha256, 499}, true, false, false,
         Installed{entry.Size, entry.Sha256, 499}},
        {"other hash recorded", "good", Installed{entry.Size, std::string(64, 'f'), 500}, true, false, true,
         recorded},
        {"no record entry", "good", std::nullopt, true, false, true, recorded},
        {"no key", "good", std::nullopt, false, false, true, std::nullopt},
        {"other size", "longer", recorded, true, false, false, recorded},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(path, c.content);
        // Writing has just changed the time, so it is put back to 500. A record with 499 then
        // differs by exactly one second.
        SetModified(path, 500);
        Record record;
        if (c.record)
            record[key] = *c.record;
        // Without a key the file is judged by its content alone, and the record stays empty even
        // when the file turns out current.
        const std::optional<std::string> usedKey = c.withKey ? std::optional(key) : std::nullopt;
        EXPECT_EQ(VesmarInstall::Current(path, entry, usedKey, &record, c.repair), c.current);
        EXPECT_EQ(record.contains(key) ? std::optional(record.at(key)) : std::nullopt, c.after);
    }
    // The record pointer may be null. A missing file is an ordinary "not current" here, unlike in
    // Hash and Modified, which throw.
    EXPECT_FALSE(VesmarInstall::Current(scratch / "missing", entry, key, nullptr, false));
    fs::create_directories(scratch / "folder");
    // A folder standing where the file belongs also gives false instead of an exception.
    EXPECT_FALSE(
        VesmarInstall::Current(scratch / "folder", FileEntry{"", 0, entry.Sha256}, key, nullptr, false));
}

TEST_F(PlanTest, PlanDataListsTheFilesThatAreNotCurrentAndClearsLeftoverNextCopies) {
    VesmarInstall::Manifest manifest;
    Record record;
    const FileEntry kept = Put(Data() / "a" / "kept.mul", "a/kept.mul", "kept", 10);
    record["data/a/kept.mul"] = {kept.Size, kept.Sha256, 10};
    // The leftover sits beside a file that needs no work, so the clean-up cannot depend on a job
    // being planned for that file.
    WriteFile(Data() / "a" / "kept.mul.next", "stale");
    FileEntry changed = Put(Data() / "changed.mul", "changed.mul", "old!", 10);
    // "old!" and "new!" are both 4 bytes long, so the size cannot give the difference away; the
    // file has no record entry either, and the hash has to decide.
    changed.Sha256 = Sha256Of("new!");
    // Neither the file nor its folder is created, and planning has to cope with both being absent.
    const FileEntry missing{"sub/missing.mul", 4, Sha256Of("gone"), false};
    manifest.Data = {kept, changed, missing};
    VesmarInstall::Progress progress;

    const std::vector<Job> jobs = VesmarInstall::PlanData(Root(), manifest, record, false, progress);

    // Jobs follow the order of the manifest. The name of a job is "data/" plus the listed path,
    // the same form as the record's keys, and its target is that path below the data folder.
    EXPECT_EQ(jobs, (std::vector<Job>{{"data/changed.mul", Data() / "changed.mul", changed},
                                      {"data/sub/missing.mul", Data() / "sub" / "missing.mul", missing}}));
    // Counts the entries looked at, including the current one and the missing one, not the jobs.
    EXPECT_EQ(progress.Examined.load(), 3);
    EXPECT_FALSE(fs::exists(Data() / "a" / "kept.mul.next"));
    // Planning adds nothing for files that still have to be fetched; the one entry is that of
    // kept.mul.
    EXPECT_EQ(record.size(), 1u);
}

TEST_F(PlanTest, PlanDataWithRepairHashesEveryFile) {
    VesmarInstall::Manifest manifest;
    Record record;
    FileEntry entry = Put(Data() / "a.mul", "a.mul", "body", 10);
    record["data/a.mul"] = {entry.Size, entry.Sha256, 10};
    manifest.Data = {entry};
    WriteFile(Data() / "a.mul", "evil"); // same size and time, other content
    SetModified(Data() / "a.mul", 10);
    VesmarInstall::Progress progress;

    // The plain run comes first to show that the record matches and hides the changed content. The
    // job in the repair run can then come from nothing but the hashing.
    EXPECT_TRUE(VesmarInstall::PlanData(Root(), manifest, record, false, progress).empty());
    EXPECT_EQ(VesmarInstall::PlanData(Root(), manifest, record, true, progress).size(), 1u);
}

TEST_F(PlanTest, PlanAppHashesTheBundlesFilesAndSkipsPathsOutsideIt) {
    // The result of LayoutOf is optional and is dereferenced unchecked, so the test depends on
    // MakeBundle giving a folder that is recognised as a bundle.
    const VesmarInstall::AppLayout layout = *VesmarInstall::LayoutOf(MakeBundle());
    const FileEntry good = Put(layout.Bundle / "Contents" / "MacOS" / "vesmar",
                               "Vesmar Shard.app/Contents/MacOS/vesmar", "program", 1);
    FileEntry stale =
        Put(layout.Bundle / "Contents" / "Info.plist", "Vesmar Shard.app/Contents/Info.plist", "plist", 1);
    // The size still matches the file, which leaves the hash as the one difference.
    stale.Sha256 = Sha256Of("other");
    // No such file exists on disk, so it would become a job if the path were not skipped for lying
    // outside the bundle.
    const FileEntry elsewhere{"data/x", 1, Sha256Of("x"), false};
    VesmarInstall::ClientBuild build{"0.4.62", {good, stale, elsewhere}};
    VesmarInstall::Progress progress;

    const std::vector<Job> jobs = VesmarInstall::PlanApp(layout, build, progress);

    // For the bundle the job is named by the listed path itself, without a "data/" prefix.
    EXPECT_EQ(jobs, (std::vector<Job>{{stale.Path, layout.Bundle / "Contents" / "Info.plist", stale}}));
    // The skipped entry counts as examined too, so the counter still reaches the number of listed
    // files.
    EXPECT_EQ(progress.Examined.load(), 3);
}

TEST_F(PlanTest, DroppedGivesTheRecordsDataKeysThatTheManifestNoLongerLists) {
    VesmarInstall::Manifest manifest;
    manifest.Data = {{"a.mul", 1, std::string(64, 'a'), false},
                     {"Sub/b.mul", 1, std::string(64, 'b'), false}};
    const Installed any{1, std::string(64, 'a'), 1};
    // All keys share one value, since the keys alone decide. "data/sub/b.mul" differs from the
    // listed "Sub/b.mul" in case and therefore counts as dropped, while keys outside "data/" are
    // left alone even though the manifest does not list them.
    const Record record{{"data/a.mul", any},    {"data/Sub/b.mul", any}, {"data/sub/b.mul", any},
                        {"data/gone.mul", any}, {"other/x", any},        {"Vesmar Shard.app/x", any}};

    EXPECT_EQ(VesmarInstall::Dropped(manifest, record),
              (std::vector<std::string>{"data/gone.mul", "data/sub/b.mul"}));
}

} // namespace
