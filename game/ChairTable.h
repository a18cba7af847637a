// ChairTable: the seats (Data/Client/chair.txt, written with the built-in seats when missing).
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "game/SittingInfoData.h"

class ChairTable {
public:
    // Writes chair.txt when missing and reads it; the seats replace the table's.
    static void Load();
    // The text written for a missing chair.txt: one "graphic,s1,s2,s3,s4,y1,y2" line per seat.
    static std::string BuiltInText();
    static const SittingInfoData* Find(std::uint16_t graphic);
    static const std::unordered_map<std::uint16_t, SittingInfoData>& Table() { return table_; }

private:
    static inline std::unordered_map<std::uint16_t, SittingInfoData> table_;
};
