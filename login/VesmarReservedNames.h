// The reserved words and beginnings that character creation refuses, read from our data file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The file (login/data/vesmar.reserved-names.txt, compiled into the program)
// has a "[words]" and a "[beginnings]" section with one entry a line; lines
// starting with "#" and empty lines are skipped. Entries are trimmed and
// lower-cased; an entry outside a section is logged and skipped.
class VesmarReservedNames {
public:
    std::vector<std::u16string> Words;
    std::vector<std::u16string> Beginnings;

    static VesmarReservedNames Parse(std::string_view text);
    // The lists of the program's own file, read on first use and kept.
    static const VesmarReservedNames& Current();
    // The bytes of the program's own file.
    static std::string_view EmbeddedText();
};
