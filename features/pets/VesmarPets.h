// VesmarPets: the player's pets as the server lists them, the press throttle of their buttons, the
// texts of the pet bar, and the cut of a name to a pixel width.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "features/pets/VesmarPetsPacket.h"

// Main thread. The production wiring owns one for the run.
class VesmarPets {
public:
    using Row = VesmarPetsPacket::Row;
    using Measure = std::function<std::int32_t(std::u16string_view)>;
    // Presses of one button of one pet closer than this are not sent again.
    static constexpr std::uint32_t PressInterval = 300;

    // A different list replaces the rows and bumps the version; an equal one changes nothing.
    void Set(std::vector<Row> rows);
    // Forgets the presses and, when rows were shown, the rows.
    void Clear();
    // The first row of the serial; none when the serial is not one of the player's pets.
    const Row* Find(std::uint32_t serial) const;
    // Whether a press may be sent at `now`; records it when so.
    bool Press(std::uint32_t serial, std::uint8_t button, std::uint32_t now);
    // Drops the presses of pets no longer listed.
    void Forget();

    const std::vector<Row>& Rows() const { return rows_; }
    std::int32_t Version() const { return version_; }

    static std::u16string BondLabel(std::uint8_t stage);
    static std::u16string PicksText(std::uint16_t picks);
    static std::u16string Title(std::u16string_view name, std::uint8_t level);
    // The text as it stands when it fits the width; otherwise the longest start that fits with the
    // ellipsis after it (trailing blanks dropped), the bare ellipsis when only it fits, else nothing.
    static std::u16string Fit(std::u16string_view text, std::int32_t width, const Measure& measure,
                              std::u16string_view ellipsis);

private:
    std::vector<Row> rows_;
    std::int32_t version_ = 0;
    // (button, serial) to the frame-clock time of the last accepted press.
    std::map<std::pair<std::uint8_t, std::uint32_t>, std::uint32_t> presses_;
};
