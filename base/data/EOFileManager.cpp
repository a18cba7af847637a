// Creating, loading and disposing the data-file loaders; the file lookup, art.def and verdata.
#include "base/data/EOFileManager.h"

#include "base/animations/AnimDataLoader.h"
#include "base/animations/AnimationsLoader.h"
#include "base/art/ArtLoader.h"
#include "base/art/GumpsLoader.h"
#include "base/art/HuesLoader.h"
#include "base/art/LightsLoader.h"
#include "base/art/TexmapsLoader.h"
#include "base/art/TileArtLoader.h"
#include "base/clilocs/ClilocLoader.h"
#include "base/clilocs/ProfessionLoader.h"
#include "base/clilocs/SkillsLoader.h"
#include "base/clilocs/SpeechesLoader.h"
#include "base/clilocs/StringDictionaryLoader.h"
#include "base/files/VerdataLoader.h"
#include "base/fonts/FontsLoader.h"
#include "base/io/DefReader.h"
#include "base/maps/MapLoader.h"
#include "base/maps/MultiLoader.h"
#include "base/maps/MultiMapLoader.h"
#include "base/maps/TileDataLoader.h"
#include "base/sounds/SoundsLoader.h"
#include "base/text/Vesmar.h"
#include "core/Clock.h"
#include "core/Log.h"
#include "core/Unicode.h"
#include "core/Utf.h"

#include <system_error>
#include <utility>

namespace {

using Slot = EOFileManager::Slot;
using Factory = std::unique_ptr<EOFileLoader> (*)(EOFileManager&);

// Gives every loader constructor the same plain function type, so that the constexpr table can
// hold a pointer to it.
template <typename T>
std::unique_ptr<EOFileLoader> Make(EOFileManager& manager) {
    return std::make_unique<T>(manager);
}

// The one table of the loaders: slot, name and how to create it, in creation
// (and dispose) order. A family whose loader is not built yet has no factory.
struct LoaderRow {
    Slot slot;
    std::string_view name;
    Factory create;
};
constexpr LoaderRow Loaders[] = {
    {Slot::Animations, "Animations", &Make<AnimationsLoader>},
    {Slot::AnimData, "AnimData", &Make<AnimDataLoader>},
    {Slot::Arts, "Arts", &Make<ArtLoader>},
    {Slot::Maps, "Maps", &Make<MapLoader>},
    {Slot::Clilocs, "Clilocs", &Make<ClilocLoader>},
    {Slot::Gumps, "Gumps", &Make<GumpsLoader>},
    {Slot::Fonts, "Fonts", &Make<FontsLoader>},
    {Slot::Hues, "Hues", &Make<HuesLoader>},
    {Slot::TileData, "TileData", &Make<TileDataLoader>},
    {Slot::Multis, "Multis", &Make<MultiLoader>},
    {Slot::Skills, "Skills", &Make<SkillsLoader>},
    {Slot::Texmaps, "Texmaps", &Make<TexmapsLoader>},
    {Slot::Speeches, "Speeches", &Make<SpeechesLoader>},
    {Slot::Lights, "Lights", &Make<LightsLoader>},
    {Slot::Sounds, "Sounds", &Make<SoundsLoader>},
    {Slot::MapImages, "MapImages", &Make<MultiMapLoader>},
    {Slot::Verdata, "Verdata", &Make<VerdataLoader>},
    {Slot::Professions, "Professions", &Make<ProfessionLoader>},
    {Slot::TileArt, "TileArt", &Make<TileArtLoader>},
    {Slot::StringDictionary, "StringDictionary", &Make<StringDictionaryLoader>},
};
// Together with RowsInSlotOrder this proves that each slot has exactly one row: a new slot without
// a row stops the build.
static_assert(std::size(Loaders) == static_cast<std::size_t>(Slot::Count));

// Derives the order from the rows at compile time, so creation, which walks the rows, and Dispose,
// which walks this array, cannot drift apart.
constexpr std::array<Slot, static_cast<std::size_t>(Slot::Count)> MakeCreationOrder() {
    std::array<Slot, static_cast<std::size_t>(Slot::Count)> order{};
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = Loaders[i].slot;
    return order;
}
constexpr auto CreationOrderTable = MakeCreationOrder();

// Verdata comes last so that its table is read after every family it may patch.
constexpr Slot LoadOrderTable[] = {
    Slot::Animations,
    Slot::AnimData,
    Slot::Arts,
    Slot::Maps,
    Slot::Clilocs,
    Slot::Gumps,
    Slot::Fonts,
    Slot::Hues,
    Slot::TileData,
    Slot::Multis,
    Slot::Skills,
    Slot::Professions,
    Slot::Texmaps,
    Slot::Speeches,
    Slot::Lights,
    Slot::Sounds,
    Slot::MapImages,
    Slot::TileArt,
    Slot::StringDictionary,
    Slot::Verdata,
};
// Compares the number of entries only. Whoever edits the list must still see to it that each slot
// appears once.
static_assert(std::size(LoadOrderTable) == static_cast<std::size_t>(Slot::Count));

// SlotName uses the slot's number as the row index, so row i must describe slot i; Verdata, for
// example, has value 16 and must stay in the row with index 16.
constexpr bool RowsInSlotOrder() {
    for (std::size_t i = 0; i < std::size(Loaders); ++i) {
        if (static_cast<std::size_t>(Loaders[i].slot) != i)
            return false;
    }
    return true;
}
static_assert(RowsInSlotOrder(), "the loader table is indexed by slot");

// The loader of a slot as its own type; null for an empty slot or another type.
template <typename T>
T* As(EOFileLoader* loader) {
    return dynamic_cast<T*>(loader);
}

// Both sides of a file name comparison go through this, so "Art.MUL" and "art.mul" give the same
// key. The whole path is folded, not just the file name.
std::u16string FoldCase(const std::filesystem::path& path) {
    return Unicode::ToUpper(Utf::ToUtf16(path.string()));
}

} // namespace

EOFileManager::EOFileManager(std::int32_t version, std::filesystem::path basePath,
                             EOFilesOverrideMap overrideMap)
    : version_(version), basePath_(std::move(basePath)), overrideMap_(std::move(overrideMap)) {
    std::error_code ec;
    // The version is tested first, so older clients skip the disk lookup. GetEOFilePath already
    // works here because the initializer list has set the base path and the override map, and the
    // flag is settled before any loader receives the manager.
    isEOPInstallation_ =
        version_ >= FirstEopVersion && std::filesystem::is_regular_file(GetEOFilePath("MainMisc.eop"), ec);
    // Each loader receives a manager that is still being filled: slots of later rows are null
    // while its constructor runs, so it must not look for them there.
    for (const LoaderRow& row : Loaders) {
        if (row.create != nullptr)
            loaders_[static_cast<std::size_t>(row.slot)] = row.create(*this);
    }
}

EOFileManager::~EOFileManager() {
    // Has to run in the destructor body, while the loader array still exists and the cliloc loader
    // can be compared with the registered source. The array then drops its references, and a
    // loader that someone else also holds lives on.
    WithdrawTextSource();
}

// Clears the source only when it is this manager's own loader, so a source registered from another
// manager stays in place.
void EOFileManager::WithdrawTextSource() {
    // A holder of the product texts' source may keep the cliloc loader past its manager or its
    // slot; the texts stop reading it now.
    if (const ClilocLoader* clilocs = get_Clilocs(); clilocs && Vesmar::ClilocSource().get() == clilocs)
        Vesmar::SetClilocSource(nullptr);
}

// This getter and those below look into the slot and cast on every call instead of keeping a typed
// pointer, so a replaced loader is seen by the next call.
AnimationsLoader* EOFileManager::get_Animations() const {
    return As<AnimationsLoader>(GetLoader(Slot::Animations));
}
AnimDataLoader* EOFileManager::get_AnimData() const {
    return As<AnimDataLoader>(GetLoader(Slot::AnimData));
}
ArtLoader* EOFileManager::get_Arts() const {
    return As<ArtLoader>(GetLoader(Slot::Arts));
}
MapLoader* EOFileManager::get_Maps() const {
    return As<MapLoader>(GetLoader(Slot::Maps));
}
ClilocLoader* EOFileManager::get_Clilocs() const {
    return As<ClilocLoader>(GetLoader(Slot::Clilocs));
}
GumpsLoader* EOFileManager::get_Gumps() const {
    return As<GumpsLoader>(GetLoader(Slot::Gumps));
}
FontsLoader* EOFileManager::get_Fonts() const {
    return As<FontsLoader>(GetLoader(Slot::Fonts));
}
HuesLoader* EOFileManager::get_Hues() const {
    return As<HuesLoader>(GetLoader(Slot::Hues));
}
TileDataLoader* EOFileManager::get_TileData() const {
    return As<TileDataLoader>(GetLoader(Slot::TileData));
}
MultiLoader* EOFileManager::get_Multis() const {
    return As<MultiLoader>(GetLoader(Slot::Multis));
}
SkillsLoader* EOFileManager::get_Skills() const {
    return As<SkillsLoader>(GetLoader(Slot::Skills));
}
TexmapsLoader* EOFileManager::get_Texmaps() const {
    return As<TexmapsLoader>(GetLoader(Slot::Texmaps));
}
SpeechesLoader* EOFileManager::get_Speeches() const {
    return As<SpeechesLoader>(GetLoader(Slot::Speeches));
}
LightsLoader* EOFileManager::get_Lights() const {
    return As<LightsLoader>(GetLoader(Slot::Lights));
}
SoundsLoader* EOFileManager::get_Sounds() const {
    return As<SoundsLoader>(GetLoader(Slot::Sounds));
}
MultiMapLoader* EOFileManager::get_MapImages() const {
    return As<MultiMapLoader>(GetLoader(Slot::MapImages));
}
VerdataLoader* EOFileManager::get_Verdata() const {
    return As<VerdataLoader>(GetLoader(Slot::Verdata));
}
ProfessionLoader* EOFileManager::get_Professions() const {
    return As<ProfessionLoader>(GetLoader(Slot::Professions));
}
TileArtLoader* EOFileManager::get_TileArt() const {
    return As<TileArtLoader>(GetLoader(Slot::TileArt));
}
StringDictionaryLoader* EOFileManager::get_StringDictionary() const {
    return As<StringDictionaryLoader>(GetLoader(Slot::StringDictionary));
}

// The span points at a constant table with static lifetime, so callers may keep it.
std::span<const Slot> EOFileManager::CreationOrder() {
    return CreationOrderTable;
}
std::string_view EOFileManager::SlotName(Slot slot) {
    // The bound check keeps Slot::Count and larger values from indexing past the table; they give
    // "?".
    return slot < Slot::Count ? Loaders[static_cast<std::size_t>(slot)].name : std::string_view("?");
}

// Only swaps the pointers: the new loader is not loaded here and the old one is not disposed. A
// null argument leaves the slot empty, after which get_Maps returns null.
std::shared_ptr<EOFileLoader> EOFileManager::ReplaceMaps(std::unique_ptr<MapLoader> loader) {
    return std::exchange(loaders_[static_cast<std::size_t>(Slot::Maps)],
                         std::shared_ptr<EOFileLoader>(std::move(loader)));
}

void EOFileManager::ReplaceLoaderForTests(Slot slot, std::unique_ptr<EOFileLoader> loader) {
    // Must come before the assignment, because the check finds the old cliloc loader through its
    // slot.
    if (slot == Slot::Clilocs)
        WithdrawTextSource();
    loaders_[static_cast<std::size_t>(slot)] = std::move(loader);
}

std::filesystem::path EOFileManager::GetEOFilePath(std::string_view fileName) const {
    std::filesystem::path candidate;
    // An override entry replaces the joined path entirely, but it still goes through the search
    // that ignores case.
    if (!overrideMap_.TryGetValue(fileName, candidate))
        candidate = basePath_ / std::filesystem::path(fileName);
    return FindIgnoringCase(candidate, fileName);
}

std::filesystem::path EOFileManager::FindIgnoringCase(const std::filesystem::path& candidate,
                                                      std::string_view fileName) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_regular_file(candidate, ec))
        return candidate;

    // Made absolute so that a bare file name, which has no parent of its own, is looked up in the
    // current directory. If the folder cannot be resolved or is not there, the candidate goes back
    // unchanged and the caller meets the missing file.
    const fs::path folder = fs::absolute(candidate, ec).lexically_normal().parent_path();
    if (ec || folder.empty() || !fs::is_directory(folder, ec))
        return candidate;

    // Listed paths are full paths: a candidate under a relative game folder
    // never equals one, and stays as joined.
    const std::u16string wanted = FoldCase(candidate);
    fs::path result = candidate;
    int matches = 0;
    // A listing error ends the loop without throwing, and a match found before it is kept.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // Kept apart from ec, so that one entry whose type cannot be read does not end the whole
        // listing.
        std::error_code typeError;
        if (it->is_directory(typeError))
            continue;
        if (FoldCase(it->path()) == wanted) {
            // A later match overwrites an earlier one, so with both "Art.mul" and "ART.MUL"
            // present the one listed last is used, and the count of 2 triggers the warning.
            result = it->path();
            ++matches;
        }
    }
    if (matches > 1) {
        Log::Warn("Multiple files with ambiguous case found for " + std::string(fileName) + ", using " +
                  result.filename().string() + ". Check your data directory for duplicate files.");
    }
    return result;
}

void EOFileManager::Load(bool useVerdata, std::string_view language,
                         const std::optional<std::string>& mapsLayouts) {
    // Monotonic time, so a change of the system clock during loading does not distort the figure.
    const std::int64_t started = Clock::MonotonicMilliseconds();
    // Set ahead of the loop so that the layouts are in place when the Maps slot is loaded; an
    // absent value is passed as an empty string.
    if (MapLoader* maps = get_Maps())
        maps->set_MapsLayouts(mapsLayouts.value_or(""));
    for (Slot slot : LoadOrderTable) {
        EOFileLoader* loader = GetLoader(slot);
        if (loader == nullptr)
            continue;
        // The cliloc loader needs the language, which the common Load does not take. If the slot
        // holds another kind of loader, the getter gives null and the plain Load is used.
        if (ClilocLoader* clilocs = slot == Slot::Clilocs ? get_Clilocs() : nullptr)
            clilocs->Load(language);
        else
            loader->Load();
    }
    // art.def sees the entries and tile data before any verdata patch.
    ReadArtDefFile();
    // Runs after the loop because the patches change tables that the loaders have filled.
    ApplyVerdata(useVerdata);
    Log::Trace("Files loaded in: " + std::to_string(Clock::MonotonicMilliseconds() - started) + " ms!");
}

// Collects pointers into the loaders' own tables, so a patch changes the live data without copying
// back. They are taken afresh for each use and hold only while those loaders and tables stay in
// place. A missing loader or file leaves its target unset.
VerdataPatcher::Targets EOFileManager::PatchTargets() const {
    VerdataPatcher::Targets targets;
    targets.version = version_;
    if (const ArtLoader* arts = get_Arts(); arts && arts->get_File())
        targets.art = &arts->get_File()->get_Entries();
    if (const GumpsLoader* gumps = get_Gumps(); gumps && gumps->get_File())
        targets.gumps = &gumps->get_File()->get_Entries();
    targets.hues = get_Hues();
    if (MultiLoader* multis = get_Multis(); multis && multis->get_MultiFile())
        targets.multis = &multis->get_MultiFile()->get_Entries();
    // A flag is enough here, since the land and item tables are static members of TileDataLoader
    // and need no pointer.
    targets.tileData = get_TileData() != nullptr;
    if (SkillsLoader* skills = get_Skills())
        targets.skills = &skills->get_Skills();
    return targets;
}

void EOFileManager::ApplyVerdata(bool useVerdata) {
    VerdataLoader* verdata = get_Verdata();
    EOFileMul* file = verdata ? verdata->get_File() : nullptr;
    const bool hasPatches = verdata != nullptr && !verdata->get_Patches().empty();
    // Forced use overrides a false argument in two cases: a version below the limit, such as
    // 0x05000060, or a non-empty file that has patches. The first alone still patches nothing when
    // the file or the patches are missing, as the test below returns early.
    const bool forced =
        version_ < LastVerdataVersion || (file != nullptr && file->get_Length() > 0 && hasPatches);
    const bool use = useVerdata || forced;
    Log::Trace(std::string("Use verdata.mul: ") + (use ? "Yes" : "No"));
    if (!use || file == nullptr || !hasPatches)
        return;

    Log::Info(">> PATCHING WITH VERDATA.MUL");
    const VerdataPatcher::Targets targets = PatchTargets();
    // Records are applied in the order of the patch table, so when two touch the same data the
    // later one works on the result of the earlier.
    for (const EOFileIndex5D& record : verdata->get_Patches())
        VerdataPatcher::Apply(*file, record, targets);
    Log::Info("<< PATCHED.");
}

void EOFileManager::ReadArtDefFile() {
    ApplyArtDefinitions(GetEOFilePath("art.def"), PatchTargets().art);
}

void EOFileManager::ApplyArtDefinitions(const std::filesystem::path& artDef,
                                        std::vector<EOFileIndex>* artEntries) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(artDef, ec))
        return;
    std::vector<LandTiles>& land = TileDataLoader::LandData;
    std::vector<StaticTiles>& items = TileDataLoader::StaticData;
    // Art numbers from 0x4000 name items: art 0x4000 + n is item record n.
    const std::int64_t artLimit = ArtItemBase + static_cast<std::int64_t>(items.size());
    // Zero without an art file, which switches off the copying of art entries below while the tile
    // data is still completed.
    const std::size_t artCount = artEntries ? artEntries->size() : 0;

    DefReader reader(artDef, 1);
    // Disposes the reader on every exit, also when reading a line throws.
    struct Closer {
        DefReader& reader;
        ~Closer() { reader.Dispose(); }
    } closer{reader};

    while (reader.Next()) {
        const std::int32_t index = reader.ReadInt();
        // The limit covers land and items together: with 0x10000 item records it is 0x14000, so
        // 0x13FFF is the last number accepted.
        if (index < 0 || index >= artLimit)
            continue;
        const std::optional<std::vector<std::int32_t>> group = reader.ReadGroup();
        if (!group)
            continue;
        const auto line = static_cast<std::size_t>(index);
        // Alternatives are tried in the order of the group. The tables are changed in place, so a
        // record completed by one line can serve as the source for a later one.
        for (const std::int32_t alternative : *group) {
            if (alternative < 0 || alternative >= artLimit)
                continue;
            const auto alt = static_cast<std::size_t>(alternative);

            // Art entries share one numbering for land and items, so no base is subtracted. Once
            // an entry is valid it is not replaced, so the first valid alternative wins.
            if (line < artCount && alt < artCount) {
                std::vector<EOFileIndex>& art = *artEntries;
                if (!art[line].IsValid() && art[alt].IsValid())
                    art[line] = art[alt];
            }

            // Tile data is copied only within one kind, land to land or item to item; a mixed pair
            // can share art but no record.
            if (index < ArtItemBase && alternative < ArtItemBase) {
                if (line < land.size() && alt < land.size() && land[line].IsEmpty() && !land[alt].IsEmpty()) {
                    land[line] = land[alt];
                    // Ends the whole line, art included: the art entry can come from this
                    // alternative or an earlier one, not from those after it.
                    break;
                }
            } else if (index >= ArtItemBase && alternative >= ArtItemBase) {
                // Back to record numbers: art 0x4005 is item record 5.
                const std::size_t item = line - ArtItemBase;
                const std::size_t altItem = alt - ArtItemBase;
                if (item < items.size() && altItem < items.size() && items[item].IsEmpty() &&
                    !items[altItem].IsEmpty()) {
                    items[item] = items[altItem];
                    break;
                }
            }
        }
    }
}

void EOFileManager::Dispose() {
    if (disposed_)
        return;
    // Set before the loop, so a nested call, or a repeated one after a loader has thrown, does not
    // dispose any loader twice.
    disposed_ = true;
    for (Slot slot : CreationOrderTable) {
        // Reads the slot now, so a replacement is disposed and the loader it replaced is not. The
        // loaders stay in their slots, and the getters still return them afterwards.
        if (EOFileLoader* loader = GetLoader(slot))
            loader->Dispose();
    }
}
