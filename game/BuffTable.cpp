// BuffTable: the built-in table and the reading of buff.txt.
#include "game/BuffTable.h"

#include <filesystem>

#include "config/ConfigurationResolver.h"
#include "core/Log.h"
#include "game/ClientDataTable.h"

// Holds the graphics of the buff kinds in a list where position alone gives the kind: the first
// entry belongs to 1001, the second to 1002. Load fills Table from buff.txt or copies this
// built-in list, and GraphicOf looks kinds up in whatever Load left there, so before the first
// Load it finds nothing. Entries of 0 keep the later kinds in place and are returned as 0, not as
// none.
const std::vector<std::uint16_t>& BuffTable::BuiltIn() {
    static const std::vector<std::uint16_t> table = {
        30028, 30026, 0,     0,     30046, 30025, 30033, 30038, 30010, 30029, 30030, 30053, 30011, 30019,
        30020, 30022, 30044, 30047, 30054, 30036, 30016, 30056, 30031, 30032, 30035, 30014, 30045, 30051,
        30050, 30015, 30041, 30039, 30027, 30013, 30049, 30040, 30043, 30048, 30017, 30021, 30034, 30057,
        30024, 30042, 30012, 30023, 30055, 30018, 30090, 30091, 30092, 30093, 0,     30094, 2379,  2380,
        2381,  2382,  2383,  2384,  30014, 20497, 30096, 30097, 30098, 30099, 30100, 30101, 30102, 30104,
        30105, 30107, 30108, 30110, 30111, 30112, 30113, 30115, 30116, 30117, 30118, 30119, 30144, 30145,
        30146, 30147, 30148, 30194, 30195, 30196, 30197, 30198, 30199, 30200, 30201, 30202, 30203, 30204,
        30205, 30206, 30207, 30208, 30209, 30210, 30211, 30212, 30213, 30214, 30215, 30216, 30217, 30218,
        30219, 30220, 30221, 30222, 30223, 30224, 30225, 30226, 30227, 30228, 30229, 30149, 30198, 30235,
        39881, 39861, 39901, 39878, 39884, 39870, 39869, 39883, 39880, 39871, 39885, 39872, 39886, 39873,
        39879, 39874, 39863, 39882, 39862, 39864, 39865, 39866, 39867, 39868, 39875, 39876, 39877, 39890,
        39891, 39892, 39893, 39889, 39894, 39895, 39887, 39896, 39897, 39899, 39900, 39898, 39888, 39902,
        39903, 49993, 49997, 49998, 49996, 49995, 49994, 49987, 49989, 49990, 49991, 49992, 40158, 24033,
        24031, 24035, 24037, 24036, 24038, 23889, 2385,
    };
    return table;
}

void BuffTable::Load() {
    const std::filesystem::path folder = ClientDataTable::Folder();
    const std::filesystem::path path = folder / "buff.txt";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // A failed check also gives false here, so an unreachable folder ends with the built-in table.
    if (!std::filesystem::exists(path, error)) {
        Table = BuiltIn();
        return;
    }
    std::optional<std::string> text = ConfigurationResolver::ReadFile(path);
    if (!text) {
        Log::Error("Could not read " + path.string() + "; using the built-in table");
        Table = BuiltIn();
        return;
    }
    // A UTF-8 byte order mark would otherwise stick to the first token and shift every kind by
    // one.
    if (text->starts_with("\xEF\xBB\xBF"))
        text->erase(0, 3);
    std::vector<std::uint16_t> table;
    // A line that does not start with a graphic adds nothing: the kinds of the later ones move up.
    const ClientDataTable file = ClientDataTable::Parse("buff.txt", *text);
    for (const ClientDataTable::Line& line : file.Lines()) {
        std::u16string_view token = line.tokens.front();
        // "+30028" is read as 30028. A plus before a minus stays, so "+-5" is not turned into -5.
        if (token.size() > 1 && token[0] == u'+' && token[1] != u'-')
            token.remove_prefix(1);
        std::int64_t value = 0;
        if (ClientDataTable::ParseInt(token, value) && value >= 0 && value <= 0xFFFF)
            table.push_back(std::uint16_t(value));
    }
    // Table keeps its old content until the whole file is read. An empty file leaves it empty.
    Table = std::move(table);
}

std::optional<std::uint16_t> BuffTable::GraphicOf(std::uint16_t kind) {
    // The subtraction wraps in 16 bits: kind 1000 becomes 65535, so one comparison covers both
    // ends.
    const auto index = std::uint16_t(kind - FirstKind);
    if (index >= Table.size())
        return std::nullopt;
    return Table[index];
}
