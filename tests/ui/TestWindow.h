// A small window kind of the window tests: anchorable with a chosen cell size and span, saved to the
// open-window file with one attribute of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ui/Control.h"
#include "ui/IAnchorable.h"
#include "ui/ISavableGump.h"

namespace ControlTest {

// A control whose kind, anchor type and cell span are plain fields that a test sets directly and
// the interface getters pass on. Save writes the kind, position, serial and note to the element,
// while Restore itself takes back only the note.
class TestWindow : public Game::UI::Controls::Control, public IAnchorable, public ISavableGump {
public:
    TestWindow(int x = 0, int y = 0, int w = 44, int h = 44) {
        X = x;
        Y = y;
        Width = w;
        Height = h;
        CanMove = true;
        WantsUpdateSize = false;
    }

    std::int32_t kind = 7;
    std::int32_t anchorType = 1;
    std::int32_t across = 1;
    std::int32_t down = 1;
    std::string note;
    int moves = 0;

    std::int32_t get_AnchorType() const override { return anchorType; }
    // Width covers the whole span, so one cell is Width / across: 88 over 2 cells gives 44. This
    // is an integer division, and across must not be 0.
    std::int32_t get_GroupMatrixWidth() const override { return Width / across; }
    std::int32_t get_GroupMatrixHeight() const override { return Height / down; }
    std::int32_t get_WidthMultiplier() const override { return across; }
    std::int32_t get_HeightMultiplier() const override { return down; }

    GumpType get_GumpType() const override { return static_cast<GumpType>(kind); }
    void Save(pugi::xml_node& element) const override {
        element.append_attribute("type") = kind;
        element.append_attribute("x") = X;
        element.append_attribute("y") = Y;
        element.append_attribute("serial") = LocalSerial;
        element.append_attribute("note") = note.c_str();
    }
    void Restore(const pugi::xml_node& element) override {
        note = element.attribute("note").value();
        // Lets a test have a window dispose of itself in the middle of its own restoring.
        if (note == "close")
            Dispose();
    }
    void OnMove(std::int32_t, std::int32_t) override { ++moves; }
};

} // namespace ControlTest
