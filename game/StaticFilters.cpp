// StaticFilters: the default lists and the reading of cave.txt, tree.txt and vegetation.txt.
#include "game/StaticFilters.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <utility>

#include "core/Log.h"
#include "base/maps/StaticTiles.h"
#include "game/ClientDataTable.h"

namespace {

using Range = std::pair<std::uint16_t, std::uint16_t>;

// Both ends of a range are included, so a single graphic is written as a pair of equal values.
// 0x12B6, 0x12B7, 0x12BC and 0x12BD also stand in TreeRanges and can reach vegetation.txt twice,
// which is harmless because a mark is only a bit that is set again.
constexpr Range VegetationRanges[] = {
    {0x0D45, 0x0D54}, {0x0D5C, 0x0D69}, {0x0D6D, 0x0D6D}, {0x0D73, 0x0D80}, {0x0D83, 0x0D83},
    {0x0D87, 0x0D91}, {0x0D93, 0x0D93}, {0x12B6, 0x12B7}, {0x12BC, 0x12C7}, {0x0CB9, 0x0CB9},
    {0x0CBC, 0x0CC1}, {0x0CC3, 0x0CC3}, {0x0CC5, 0x0CC7}, {0x0CF3, 0x0CF7}, {0x0D04, 0x0D04},
    {0x0D06, 0x0D19}, {0x0D28, 0x0D2B}, {0x0D2D, 0x0D2D}, {0x0D34, 0x0D34}, {0x0D36, 0x0D36},
    {0x0DAE, 0x0DAF}, {0x0DBA, 0x0DBE}, {0x0DC1, 0x0DC3}, {0x0C83, 0x0C8E}, {0x0C93, 0x0C94},
    {0x0C98, 0x0C98}, {0x0C9F, 0x0CA4}, {0x0CA7, 0x0CA7}, {0x0CAC, 0x0CB6}, {0x0C45, 0x0C46},
    {0x0C49, 0x0C49}, {0x0C47, 0x0C48}, {0x0C4A, 0x0C4E}, {0x0C37, 0x0C38}, {0x0CBA, 0x0CBA},
    {0x0D2F, 0x0D2F}, {0x0D32, 0x0D33}, {0x0D3F, 0x0D40}, {0x0CE9, 0x0CE9},
};

constexpr Range TreeRanges[] = {
    {0x0C95, 0x0C96}, {0x0C99, 0x0C99}, {0x0C9B, 0x0C9E}, {0x0CA6, 0x0CA6}, {0x0CA8, 0x0CA8},
    {0x0CAA, 0x0CAB}, {0x0CC9, 0x0CCD}, {0x0CD0, 0x0CD0}, {0x0CD3, 0x0CD3}, {0x0CD6, 0x0CD6},
    {0x0CD8, 0x0CD8}, {0x0CDA, 0x0CDA}, {0x0CDD, 0x0CDD}, {0x0CE0, 0x0CE0}, {0x0CE3, 0x0CE3},
    {0x0CE6, 0x0CE6}, {0x0CF8, 0x0CF8}, {0x0CFB, 0x0CFB}, {0x0CFE, 0x0CFE}, {0x0D01, 0x0D01},
    {0x0D37, 0x0D38}, {0x0D41, 0x0D44}, {0x0D57, 0x0D5B}, {0x0D6E, 0x0D72}, {0x0D84, 0x0D86},
    {0x0D94, 0x0D94}, {0x0D98, 0x0D98}, {0x0D9C, 0x0D9C}, {0x0DA0, 0x0DA0}, {0x0DA4, 0x0DA4},
    {0x0DA8, 0x0DA8}, {0x12B6, 0x12BD},
};

// Trees whose stump may not stand in for them.
bool NoStump(std::uint16_t graphic) {
    // Consulted only while the default tree text is built; once tree.txt exists, the value in the
    // file decides. The range 4790 to 4795 is 0x12B6 to 0x12BB of TreeRanges.
    switch (graphic) {
    case 3230:
    case 3240:
    case 3242:
    case 3243:
    case 3273:
    case 3320:
    case 3323:
    case 3326:
    case 3329:
        return true;
    default:
        return graphic >= 4790 && graphic <= 4795;
    }
}

// A graphic without a tile-data record counts as passable.
bool Impassable(std::span<const StaticTiles> tileData, std::uint16_t graphic) {
    // The size test must come first, as it guards the index. A graphic beyond the table therefore
    // lands in the vegetation text and not in the tree text.
    return graphic < tileData.size() && HasFlag(tileData[graphic].Flags, TileFlag::Impassable);
}

template <typename Take>
void ForEach(std::span<const Range> ranges, Take take) {
    // The counter is wider than a graphic, so that a range ending at 0xFFFF would still finish
    // instead of wrapping to 0.
    for (const auto& [first, last] : ranges)
        for (std::uint32_t g = first; g <= last; ++g)
            take(static_cast<std::uint16_t>(g));
}

bool Exists(const std::filesystem::path& path) {
    // The error_code overload does not throw; a path that cannot be queried counts as missing.
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// On failure the output keeps its old value, so callers must test the result before they use the
// graphic as an index into Marks.
bool ParseGraphic(std::u16string_view token, std::uint16_t& graphic) {
    std::int64_t value = 0;
    if (!ClientDataTable::ParseInt(token, value) || value < 0 || value > 0xFFFF)
        return false;
    graphic = static_cast<std::uint16_t>(value);
    return true;
}

// tree.txt also separates at "=", which the shared tokenizer does not.
std::vector<std::u16string> SplitAtEquals(const std::vector<std::u16string>& tokens) {
    // Empty pieces are dropped: "3230=0" gives "3230" and "0", while "3230=" gives only "3230" and
    // a lone "=" gives nothing.
    std::vector<std::u16string> parts;
    for (const std::u16string& token : tokens) {
        std::size_t start = 0;
        while (start <= token.size()) {
            std::size_t end = token.find(u'=', start);
            if (end == std::u16string::npos)
                end = token.size();
            if (end > start)
                parts.push_back(token.substr(start, end - start));
            // Stepping past the separator also ends the loop: without a further "=", end is the
            // token size and start becomes one more than that.
            start = end + 1;
        }
    }
    return parts;
}

} // namespace

void StaticFilters::StaticInit() {
    // Marks are only ever added by OR and the lists only grow, so a repeated Load would keep stale
    // entries without this reset.
    Marks.fill(0);
    CaveList.clear();
    TreeList.clear();
}

std::string StaticFilters::DefaultCaveText() {
    std::string text;
    for (int g = 1339; g <= 1363; ++g)
        if (g != 1360)
            text += std::to_string(g) + "\n";
    return text;
}

std::string StaticFilters::DefaultVegetationText(std::span<const StaticTiles> tileData) {
    std::string text;
    ForEach(VegetationRanges, [&](std::uint16_t g) {
        if (!Impassable(tileData, g))
            text += std::to_string(g) + "\n";
    });
    return text;
}

std::string StaticFilters::DefaultTreeText(std::span<const StaticTiles> tileData) {
    std::string text;
    ForEach(TreeRanges, [&](std::uint16_t g) {
        // Writes lines such as "3277=1" for a tree with a stump and "3230=0" for one without, the
        // form that Load splits again.
        if (Impassable(tileData, g))
            text += std::to_string(g) + "=" + (NoStump(g) ? "0" : "1") + "\n";
    });
    return text;
}

std::string StaticFilters::PassableTreesText(std::span<const StaticTiles> tileData) {
    std::string text;
    // The exact complement of DefaultTreeText over the same ranges: each tree graphic goes to one
    // of the two texts, depending on its impassable flag.
    ForEach(TreeRanges, [&](std::uint16_t g) {
        if (!Impassable(tileData, g))
            text += std::to_string(g) + "\n";
    });
    return text;
}

void StaticFilters::Load(std::span<const StaticTiles> tileData) {
    StaticInit();
    const std::filesystem::path folder = ClientDataTable::Folder();
    // Must be read before tree.txt is loaded below, because that load writes the missing file and
    // the passable trees would then never be appended.
    const bool treeMissing = !Exists(folder / "tree.txt");
    const std::string vegetationDefault = DefaultVegetationText(tileData);

    const ClientDataTable cave = ClientDataTable::Load("cave.txt", DefaultCaveText());
    // The file has to exist with its defaults before the append below; opening it for append would
    // otherwise create one that holds only the passable trees.
    if (!Exists(folder / "vegetation.txt"))
        ClientDataTable::Load("vegetation.txt", vegetationDefault);
    const ClientDataTable tree = ClientDataTable::Load("tree.txt", DefaultTreeText(tileData));
    std::string passableTrees;
    if (treeMissing) {
        // The passable trees join the vegetation list, even one the user keeps.
        passableTrees = PassableTreesText(tileData);
        try {
            // A stream reports a failed open or write by its state and not by an exception, hence
            // the explicit check and throw. A failure is only logged and loading goes on.
            std::ofstream out(folder / "vegetation.txt", std::ios::binary | std::ios::app);
            out << passableTrees;
            if (!out)
                throw std::runtime_error("write failed");
        } catch (const std::exception& e) {
            Log::Error("Could not append to " + (folder / "vegetation.txt").string() + ": " + e.what());
        }
    }
    // Loaded after the append so that the passable trees are among the lines read. The default
    // text carries them as well, to match the file's intended content.
    const ClientDataTable vegetation =
        ClientDataTable::Load("vegetation.txt", vegetationDefault + passableTrees);

    for (const ClientDataTable::Line& line : cave.Lines()) {
        std::uint16_t graphic = 0;
        if (!ParseGraphic(line.tokens[0], graphic)) {
            cave.Skip(line, "not a graphic");
            continue;
        }
        Marks[graphic] |= Cave;
        CaveList.push_back(graphic);
    }
    for (const ClientDataTable::Line& line : tree.Lines()) {
        const std::vector<std::u16string> tokens = SplitAtEquals(line.tokens);
        std::uint16_t graphic = 0;
        // Counted after the split, since "3277=1" is one token to the shared tokenizer, and a line
        // of separators alone leaves no tokens to index.
        if (tokens.size() < 2) {
            tree.Skip(line, "a graphic and a value expected");
            continue;
        }
        if (!ParseGraphic(tokens[0], graphic)) {
            tree.Skip(line, "not a graphic");
            continue;
        }
        std::int64_t stump = 0;
        // The tree mark does not depend on the value: "3277=0" or an unreadable value still gives
        // a tree with mark 2, while "3277=1" gives 2 | 4 = 6.
        Marks[graphic] |= Tree;
        if (ClientDataTable::ParseInt(tokens[1], stump) && stump >= 1 && stump <= 255)
            Marks[graphic] |= TreeWithStump;
        TreeList.push_back(graphic);
    }
    for (const ClientDataTable::Line& line : vegetation.Lines()) {
        std::uint16_t graphic = 0;
        if (!ParseGraphic(line.tokens[0], graphic)) {
            vegetation.Skip(line, "not a graphic");
            continue;
        }
        // Added to the marks already there, so a graphic listed in both files is a tree and
        // vegetation at once.
        Marks[graphic] |= Vegetation;
    }
}
