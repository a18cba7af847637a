// CustomHouseObject: splitting a table line into numeric columns and the slot search.
#include "game/CustomHouseObject.h"

#include "base/text/InvariantNumber.h"

// Gives the designer's table records their shared line splitter and slot search. A record's Parse
// passes an array as long as its table is wide, and its Contains can hand its graphics to Find,
// which returns the first match.
bool CustomHouseObject::ReadColumns(std::string_view line, std::span<std::int32_t> columns,
                                    std::size_t firstRead) {
    std::size_t column = 0;
    std::size_t at = 0;
    while (column < columns.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
            ++at;
        if (at == line.size())
            return false;
        const std::size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t')
            ++at;
        std::int32_t value = 0;
        // Skipped columns are stored as 0. A failure here leaves the earlier columns filled, so
        // callers must drop the array on false.
        if (column >= firstRead && !InvariantNumber::TryParse(line.substr(start, at - start), value))
            return false;
        columns[column++] = value;
    }
    return true;
}

std::int32_t CustomHouseObject::Find(std::span<const std::uint16_t> slots, std::uint16_t graphic) {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i] == graphic)
            return static_cast<std::int32_t>(i);
    return -1;
}
