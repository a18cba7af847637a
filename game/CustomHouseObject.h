// CustomHouseObject: the base of the house designer's table records, with the column reader they share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

class CustomHouseObject {
public:
    virtual ~CustomHouseObject() = default;

    std::int32_t Category = 0;
    std::int32_t FeatureMask = 0;

    // Fills the record from one line of its table; false when the line is not a record.
    virtual bool Parse(std::string_view line) = 0;
    // The slot holding the graphic, -1 when none does.
    virtual std::int32_t Contains(std::uint16_t graphic) const = 0;

protected:
    // Reads columns 0 to columns.size() - 1 of a line split at spaces and tabs as signed decimal
    // numbers; columns before firstRead are only counted. False when the line is short or a read
    // column is not a number; pieces past the needed ones are ignored.
    static bool ReadColumns(std::string_view line, std::span<std::int32_t> columns,
                            std::size_t firstRead = 0);
    static std::int32_t Find(std::span<const std::uint16_t> slots, std::uint16_t graphic);
};
