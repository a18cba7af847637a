// The length of every packet id for one client version.
//
// An entry is the packet's total length in bytes (id byte included), or -1
// for a packet that carries its own big-endian 16-bit length in bytes 1-2.
// Built once for the configured version and read-only afterwards, so any
// thread may read it without a lock.
#pragma once

#include <array>
#include <cstdint>

class PacketsTable {
public:
    static constexpr std::int16_t Variable = -1;
    // Ids 0x00 to 0xFE have an entry; 0xFF and above have none.
    static constexpr int EntryCount = 255;

    explicit PacketsTable(std::int32_t clientVersion);

    // The entry of ids 0 to 254; -1 (variable) for 255 and above. A negative
    // id is a caller's bug and gives -1 as well rather than reading outside.
    [[nodiscard]] int GetPacketLength(int id) const {
        if (id < 0 || id >= EntryCount)
            return Variable;
        return table_[static_cast<std::size_t>(id)];
    }

private:
    std::array<std::int16_t, EntryCount> table_{};
};
