// Fuzz target: the cipher tables file (the protocol constants named by a setting).
#include "network/CipherTables.h"
#include "support/FuzzCheck.h"
#include "support/FuzzInput.h"

#include <string_view>

// Parts: the file's text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Fuzz::FuzzInput input(data, size);
    const std::string text = input.Text(0);
    try {
        const CipherTables tables = CipherTables::Parse(text);
        Fuzz::Require(tables.problem.empty(), "a parsed file names no problem");
    } catch (const CipherTablesError&) {
        // A malformed, duplicate or unknown line, or an incomplete Blowfish table.
    }
    return 0;
}
