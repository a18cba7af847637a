/*
 * Generates the sample game folder on disk, loads it back through the real loaders and checks
 * known values from tile data, hues, art, gumps, texmaps, lights, map and multis. A second group
 * of tests drives the shared copy, where a stamp names the folder, a ".done" file beside it marks
 * it finished and a file lock orders the callers. Small helpers lower the file size limit and read
 * the kernel's lock list, so the tests can provoke a failed write and see a waiting caller without
 * guessing at timing. The tile tables are static and outlive a manager, so the loading test clears
 * them when it ends.
 */
#include "support/SampleGameFolder.h"
#include "base/art/ArtLoader.h"
#include "base/art/ExpandColor15.h"
#include "base/art/GumpsLoader.h"
#include "base/art/HuesLoader.h"
#include "base/art/LightsLoader.h"
#include "base/art/TexmapsLoader.h"
#include "base/data/EOFileManager.h"
#include "base/files/ClientVersionHelper.h"
#include "base/maps/MapLoader.h"
#include "base/maps/MultiLoader.h"
#include "base/maps/TileDataLoader.h"
#include "support/GameDataWriter.h"
#include "support/LogCapture.h"
#include "support/SampleImages.h"
#include "support/TestPaths.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using TestSupport::GameDataWriter;
using TestSupport::SampleGameFolder;

TEST(SampleGameFolderTest, LoadsThroughTheManagerWithItsContent) {
    const auto dir = TestSupport::ScratchDir("sample");
    SampleGameFolder::Write(dir);
    TestSupport::LogCapture log;
    EOFileManager manager(SampleGameFolder::ClientVersion, dir, EOFilesOverrideMap(""));
    manager.Load(false, "ENU", std::nullopt);

    // An assertion that stops the test, because the lines below index StaticData by graphic and a
    // shorter table would be read past its end.
    ASSERT_EQ(TileDataLoader::StaticData.size(), 65536u);
    EXPECT_EQ(TileDataLoader::LandData[SampleGameFolder::Water].Name, u"water");
    EXPECT_TRUE(HasFlag(TileDataLoader::LandData[SampleGameFolder::Water].Flags, TileFlag::Wet));
    EXPECT_EQ(TileDataLoader::LandData[SampleGameFolder::GrassAlias],
              TileDataLoader::LandData[SampleGameFolder::Grass]);
    EXPECT_TRUE(TileDataLoader::StaticData[SampleGameFolder::Door].get_IsDoor());
    EXPECT_TRUE(TileDataLoader::StaticData[SampleGameFolder::Backpack].get_IsContainer());
    EXPECT_TRUE(TileDataLoader::StaticData[SampleGameFolder::GoldCoin].get_IsStackable());
    EXPECT_TRUE(TileDataLoader::StaticData[SampleGameFolder::Candle].get_IsLight());

    const HuesLoader& hues = *manager.get_Hues();
    // A group holds eight hues and hues are numbered from 1, so group index 7 covers hues 57 to
    // 64.
    EXPECT_EQ(hues.get_HueCount(), int(SampleGameFolder::HueGroups * 8));
    // 0x7FFF has its three five-bit channels at 31, so the result is the colour at the top of the
    // hue's ramp.
    EXPECT_EQ(hues.GetColor16(0x7FFF, 1), SampleGameFolder::HueTop(1));
    // Without this, a folder whose hues were all alike would pass the check above.
    EXPECT_NE(SampleGameFolder::HueTop(1), SampleGameFolder::HueTop(20));
    // Hue 57 opens the group that verdata.mul turned grey.
    EXPECT_EQ(hues.GetColor16(0x7FFF, 57), GameDataWriter::Color15(31, 31, 31));
    const auto& radar = hues.get_RadarColors();
    // Land colours fill the first 0x4000 places and static colours follow, so a static's colour
    // sits at 0x4000 plus its graphic. The art lookups below use the same offset.
    ASSERT_EQ(radar.size(), 0x4000u + 65536u);
    EXPECT_NE(radar[SampleGameFolder::Grass], radar[SampleGameFolder::Water]);
    EXPECT_NE(radar[0x4000 + SampleGameFolder::Tree], 0);

    using TestSupport::SampleImages;
    auto& arts = *manager.get_Arts();
    EXPECT_EQ(arts.GetArt(SampleGameFolder::Water).Width, 44);
    EXPECT_EQ(arts.GetArt(0x4000 + SampleGameFolder::Tree).Height, 80);
    auto& gumps = *manager.get_Gumps();
    EXPECT_EQ(gumps.GetGump(SampleImages::FrameFirst + 4).Width, SampleImages::FrameSpan);
    const GumpInfo plain = gumps.GetGump(SampleImages::ButtonNormal);
    const GumpInfo hued = gumps.GetGump(SampleImages::ButtonHued);
    // Equal widths are settled first, so that a difference in the pixels speaks for the hue and
    // not for a picture of another width.
    ASSERT_EQ(hued.Width, plain.Width);
    EXPECT_NE(hued.Pixels, plain.Pixels) << "gump.def borrows the button with a hue";
    auto& texmaps = *manager.get_Texmaps();
    // Water and grass have texmaps of different widths, which takes both the 128 and the 64 pixel
    // case through the loader.
    EXPECT_EQ(texmaps.GetTexmap(TileDataLoader::LandData[SampleGameFolder::Water].TexID).Width, 128);
    EXPECT_EQ(texmaps.GetTexmap(TileDataLoader::LandData[SampleGameFolder::Grass].TexID).Width, 64);
    auto& lights = *manager.get_Lights();
    const LightInfo glow = lights.GetLight(TileDataLoader::StaticData[SampleGameFolder::Candle].LightIndex);
    ASSERT_EQ(glow.Width, 64);
    // Row 32, column 32 of a picture 64 wide is index 2080. The mask keeps one colour channel of
    // the packed pixel.
    EXPECT_GE(glow.Pixels[32 * 64 + 32] & 0xFF, 240u) << "bright at the centre";
    EXPECT_EQ(glow.Pixels[0], 0u) << "transparent at the rim";
    auto& maps = *manager.get_Maps();
    maps.LoadMap(0, false);
    const IndexMap block = *maps.GetIndex(0, static_cast<std::int32_t>(SampleGameFolder::StaticsBlock));
    // MapFile is dereferenced just below, so a block without a file must end the test here.
    ASSERT_NE(block.MapFile, nullptr);
    EXPECT_EQ(block.StaticCount, 11u);
    const auto ground = block.MapFile->View();
    // A map block opens with a 4-byte header, then holds three bytes per cell: the graphic, low
    // byte first, and the height. Bytes 4 and 5 are therefore the first cell's graphic.
    EXPECT_EQ(ground[block.MapAddress + 4] | ground[block.MapAddress + 5] << 8, SampleGameFolder::Grass);
    const auto multis = manager.get_Multis()->GetMultis(SampleGameFolder::HouseMulti);
    ASSERT_EQ(multis.size(), 8u);
    EXPECT_EQ(multis[4].Graphic, SampleGameFolder::Door);

    const auto traces = log.Texts("Trace");
    // The trace line shows that the patch file was in use, so the hue 57 check above did not pass
    // by some other route.
    EXPECT_NE(std::find(traces.begin(), traces.end(), "Use verdata.mul: Yes"), traces.end());
    std::string version;
    ASSERT_TRUE(ClientVersionHelper::TryParseFromFile(dir / "client.exe", version));
    EXPECT_EQ(version, SampleGameFolder::ClientVersionText);
    manager.Dispose();
    // These tables are static and survive the manager, and a later test in the same process would
    // otherwise start with this folder's tiles.
    TileDataLoader::LandData.clear();
    TileDataLoader::StaticData.clear();
}

TEST(SampleGameFolderTest, IsTheSameEveryTime) {
    const auto first = TestSupport::ScratchDir("one");
    const auto second = TestSupport::ScratchDir("two");
    // A fresh writing against the copy that the program's tests share (written by this process or an
    // earlier one).
    SampleGameFolder::WriteFresh(first);
    SampleGameFolder::Write(second);
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(first)) {
        // The recursive walk also yields the folders themselves, which have no bytes to compare.
        if (!entry.is_regular_file())
            continue;
        // The relative path keeps any subfolder, so each file is compared with its counterpart at
        // the same place in the second folder.
        const auto relative = std::filesystem::relative(entry.path(), first);
        SCOPED_TRACE(relative.string());
        EXPECT_EQ(GameDataWriter::ReadFile(entry.path()), GameDataWriter::ReadFile(second / relative));
        ++files;
    }
    // A floor on the count, since an empty first folder would run no comparison and pass.
    EXPECT_GE(files, 24u);
}

// A full disk for this process: no file grows past `bytes`, and a write beyond fails instead of
// ending the process.
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // The default action of SIGXFSZ ends the process. It is ignored before the limit drops, so
        // that an oversized write returns an error that the code under test can report.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        // Starting from the saved value keeps the hard limit as it was. Only the soft limit goes
        // down, and a process may raise that again up to the hard limit, which the destructor
        // depends on.
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undoes the constructor in reverse: the limit rises first and the signal handler returns
    // after it, so the small limit is not in force together with the old handler.
    ~ScopedFileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    // A copy would restore the limit and the handler a second time, perhaps while another object
    // still needs them lowered.
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

// Whether another caller could take the lock now, without waiting.
bool LockIsFree(const std::filesystem::path& file) {
    // An flock belongs to the open file description, so this fresh open competes even with a lock
    // held elsewhere in this same process. A file that cannot be opened counts as not free.
    const int descriptor = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    // LOCK_NB makes a held lock fail at once instead of blocking. If the lock is gained, closing
    // the descriptor gives it back, so asking leaves no lock behind.
    const bool free = ::flock(descriptor, LOCK_EX | LOCK_NB) == 0;
    ::close(descriptor);
    return free;
}

// The flocks held on the lock file and those waiting for it ("-> FLOCK"), as the kernel lists them.
std::vector<std::string> Flocks(const std::filesystem::path& lock) {
    std::vector<std::string> found;
    struct stat file {};
    if (::stat(lock.c_str(), &file) != 0)
        return found;
    char id[64];
    // The kernel names a locked file by major and minor device number in hexadecimal and by inode
    // in decimal. The spaces at both ends stop a partial match: inode 12 must not be found inside
    // inode 123.
    std::snprintf(id, sizeof id, " %02x:%02x:%llu ", major(file.st_dev), minor(file.st_dev),
                  static_cast<unsigned long long>(file.st_ino));
    std::ifstream locks("/proc/locks");
    // The list covers the whole system and other kinds of lock too, so a line must show both the
    // FLOCK kind and this file's id.
    for (std::string line; std::getline(locks, line);)
        if (line.find(" FLOCK ") != std::string::npos && line.find(id) != std::string::npos)
            found.push_back(line);
    return found;
}
// A blocked request is listed with an arrow before its kind, while the holder's line has none,
// which tells a waiting caller from the one that has the lock.
bool SomeoneWaitsFor(const std::filesystem::path& lock) {
    for (const std::string& line : Flocks(lock))
        if (line.find("-> FLOCK") != std::string::npos)
            return true;
    return false;
}

TEST(SampleGameFolderTest, ASharedCopyWhoseWriteFailsReleasesItsLockAndTheNextCallerGetsTheCopy) {
    const auto copies = TestSupport::ScratchDir("copies-full-disk");
    const std::string stamp = "test_base-100-200";
    {
        // The limit lives only in this inner block, so the second SharedCopy call below can write
        // its files in full.
        const ScopedFileSizeLimit fullDisk(4096);
        EXPECT_THROW(SampleGameFolder::SharedCopy(copies, stamp), std::exception);
    }
    // The marker stands for a finished copy. Were it left after a failed write, a later caller
    // could take the partial folder for a whole one.
    EXPECT_FALSE(std::filesystem::exists(copies / (stamp + ".done")));
    ASSERT_TRUE(LockIsFree(SampleGameFolder::SharedCopyLock(copies, stamp)))
        << "a later caller would wait for ever";

    const std::filesystem::path copy = SampleGameFolder::SharedCopy(copies, stamp);
    EXPECT_EQ(copy, copies / stamp);
    EXPECT_TRUE(std::filesystem::exists(copies / (stamp + ".done")));
    // A size above 4096 cannot be a file left over from the limited attempt, so the copy was
    // written again.
    EXPECT_GT(std::filesystem::file_size(copy / "tiledata.mul"), 4096u);
    EXPECT_TRUE(LockIsFree(SampleGameFolder::SharedCopyLock(copies, stamp)));
}

TEST(SampleGameFolderTest, ANewBuildsCopyWaitsForTheReadersOfAnOlderBuildsCopyBeforeRemovingIt) {
    const auto copies = TestSupport::ScratchDir("copies-read");
    // The older build's finished copy, which one of its processes reads while the new build of the
    // same program starts.
    const std::string older = "test_reader-100-200", newer = "test_reader-300-400";
    std::filesystem::create_directories(copies / older);
    GameDataWriter::WriteText(copies / older / "tiledata.mul", "written\n");
    GameDataWriter::WriteText(copies / (older + ".done"), "written\n");

    // Declared outside the callback because a future from std::async waits for its task when
    // destroyed. Inside the callback that task is waiting for the reader's lock, so a local future
    // would block for ever.
    std::future<std::filesystem::path> newCopy;
    // Starts false, so a callback that does not run or returns early fails the check below.
    bool keptWhileRead = false;
    const std::filesystem::path read =
        SampleGameFolder::SharedCopy(copies, older, [&](const std::filesystem::path& copy) {
            // The reader holds the lock as the kernel lists it, where the wait below sees the new build.
            const std::filesystem::path lock = SampleGameFolder::SharedCopyLock(copies, newer);
            // The path was asked for with the newer stamp while the older one holds the lock, so
            // this also shows that both builds of a program share one lock file. A failed
            // assertion leaves only this lambda.
            ASSERT_EQ(Flocks(lock).size(), 1u) << "the kernel lists the reader's lock";
            newCopy =
                std::async(std::launch::async, [&] { return SampleGameFolder::SharedCopy(copies, newer); });
            // The new build waits for the lock, or, had the lock not held it, has done its clean-up.
            while (!SomeoneWaitsFor(lock) &&
                   newCopy.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
            }
            // Read inside the callback, while the reader still holds the lock and the new build
            // has been seen waiting or finished.
            keptWhileRead = std::filesystem::exists(copy / "tiledata.mul");
        });
    EXPECT_EQ(read, copies / older);
    EXPECT_TRUE(keptWhileRead) << "the older copy went while it was read";
    // Calling get() on a future without a task is undefined, and newCopy has none if the callback
    // returned early.
    ASSERT_TRUE(newCopy.valid());
    // get() waits for the other thread, so its removal of the older copy is over before the next
    // line looks for it.
    EXPECT_EQ(newCopy.get(), copies / newer);
    EXPECT_FALSE(std::filesystem::exists(copies / older)) << "once read, the older copy goes";
    EXPECT_TRUE(std::filesystem::exists(copies / (newer + ".done")));
}

TEST(SampleGameFolderTest, ANewBuildsCopyRemovesOnlyTheCopiesOfItsOwnProgram) {
    const auto copies = TestSupport::ScratchDir("copies-programs");
    // Older builds and other programs beside the new build of make-sample-data (a file time may be
    // negative).
    const std::string stamp = "make-sample-data-300--400";
    // One neighbour in the copies folder, and whether it must still be there after the call.
    struct Entry {
        std::string name;
        bool kept;
    };
    // The near misses matter most. "make-sample-data-300--4000" begins with the whole stamp yet is
    // another build and goes, while "make-sample-data-extra-100-200" begins with the program's
    // name yet belongs to another program and stays. "make" and "make-sample" are shorter names
    // that the new one contains.
    const std::vector<Entry> entries = {
        {"make-sample-data-100--200", false},
        {"make-sample-data-100--200.done", false},
        {"make-sample-data-100--200.lock", false},
        {"make-sample-data-300--4000", false},
        {"make-sample-data-5-6", false},
        {"make-100-200", true},
        {"make-100-200.done", true},
        {"make-sample-100-200", true},
        {"make-sample-data-extra-100-200", true},
        {"test_app-100-200", true},
        {"notes", true},
    };
    // A dot in the name marks a marker or lock file; names without one become folders, as copies
    // are.
    for (const Entry& entry : entries)
        if (entry.name.find('.') == std::string::npos)
            std::filesystem::create_directories(copies / entry.name);
        else
            GameDataWriter::WriteText(copies / entry.name, "written\n");

    ASSERT_EQ(SampleGameFolder::SharedCopy(copies, stamp), copies / stamp);
    for (const Entry& entry : entries)
        EXPECT_EQ(std::filesystem::exists(copies / entry.name), entry.kept) << entry.name;
    EXPECT_TRUE(std::filesystem::exists(copies / (stamp + ".done")));
}

} // namespace
