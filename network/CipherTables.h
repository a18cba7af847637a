// The protocol constants of the login and game ciphers, read from a data file.
//
// The game servers fix these values; the client only knows their form, so
// they come from a file named by a setting. The file is plain ASCII text, one
// entry a line: a name followed by its values, separated by blanks or tabs.
// "#" starts a comment; blank lines are skipped. Numbers are hexadecimal with
// or without "0x"; byte strings are exactly two hex digits per byte, first
// byte first; table indices are decimal.
//
//   login_key_multipliers  M1 M2 M3 M4 M5      five 32-bit multipliers of the login keys
//   login_key_masks        K1 K2               the 32-bit masks of login keys 2 and 3
//   login_fixed_keys       A B C               login keys 1, 2, 3 of client 2.0.0.120
//   login_register_masks   R1 R2 R3 R4         four 16-bit masks of the login registers
//   login_step_1_25_36     F1 F2 M1 M2 A1 A2   factors, multipliers, addends of the 1.25.36 step
//   blowfish_key           N KKKKKKKKKKKK      Blowfish key N (0-24), 6 bytes
//   blowfish_register1     N V1 V2             entry N of the first register table, two 8-byte values
//   blowfish_register2     N V1 V2             entry N of the second register table
//
// Every entry is optional, but the Blowfish lines come as a whole: all 25 keys
// and all 25 entries of both register tables, or none. A cipher kind that
// needs an absent entry refuses to start (EncryptionHelper).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

class CipherTablesError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CipherTables {
    static constexpr int BlowfishKeyCount = 25;
    // Larger files are refused before they are read.
    static constexpr std::uintmax_t MaxFileSize = 64 * 1024;

    struct LoginKeyConstants {
        std::array<std::uint32_t, 5> multipliers{};
        std::array<std::uint32_t, 2> masks{};
    };
    // Register 1 = (key1 >> (f1*c*c mod 32)) + c*key1 + b*b*m1 + a1, register 0 alike.
    // No default member initialisers: clang cannot default-construct the
    // optional below while CipherTables is incomplete. Make it with {}.
    struct LoginStep12536 {
        std::uint32_t f1, f2, m1, m2, a1, a2;
    };
    using BlowfishKey = std::array<std::uint8_t, 6>;
    using RegisterValue = std::array<std::uint8_t, 8>;
    struct RegisterEntry {
        RegisterValue first{};
        RegisterValue second{};
    };
    struct BlowfishTables {
        std::array<BlowfishKey, BlowfishKeyCount> keys{};
        std::array<RegisterEntry, BlowfishKeyCount> registers1{};
        std::array<RegisterEntry, BlowfishKeyCount> registers2{};
    };

    std::optional<LoginKeyConstants> loginKeys;
    std::optional<std::array<std::uint32_t, 3>> loginFixedKeys;
    std::optional<std::array<std::uint16_t, 4>> loginRegisterMasks;
    std::optional<LoginStep12536> loginStep12536;
    std::optional<BlowfishTables> blowfish;

    // Why the tables are empty (no file set, file absent or broken); empty
    // when a file was read.
    std::string problem;

    // Parses the file's text; a malformed, duplicate or unknown line, or an
    // incomplete Blowfish table, raises CipherTablesError naming the line.
    static CipherTables Parse(std::string_view text);

    // Reads the file at the path. Never throws: an empty path or an absent
    // file gives empty tables with the reason in `problem`; a broken file is
    // also logged as an error, and none of its entries is kept.
    static CipherTables Load(const std::filesystem::path& path);
};
