// The window kinds that the gumps.xml target restores: records, not real windows. The windows of
// the client register their kinds as they are written; until then a saved window of theirs reads
// into a record of its attributes, which saves them back as they came.
//
// Kinds 1 to 40: every fourth kind has no window and only remembers the saved position (as the
// world map's does); the others are windows, groupable unless the kind is a multiple of 3, two
// cells wide when it is odd and two high when it is a multiple of 5. A window whose saved "close"
// attribute is "1" closes itself on restoring (as a paperdoll of another mobile does).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Point.h"
#include "ui/Control.h"
#include "ui/GumpKinds.h"
#include "ui/IAnchorable.h"
#include "ui/ISavableGump.h"

namespace Fuzz {

class GumpRecord : public Game::UI::Controls::Control, public IAnchorable, public ISavableGump {
public:
    static constexpr std::int32_t Cell = 44;

    explicit GumpRecord(std::int32_t kind) : kind_(kind) {
        across_ = kind % 2 == 1 ? 2 : 1;
        down_ = kind % 5 == 0 ? 2 : 1;
        Width = Cell * across_;
        Height = Cell * down_;
        CanMove = true;
        WantsUpdateSize = false;
    }

    std::int32_t get_AnchorType() const override { return 1; }
    std::int32_t get_GroupMatrixWidth() const override { return Cell; }
    std::int32_t get_GroupMatrixHeight() const override { return Cell; }
    std::int32_t get_WidthMultiplier() const override { return across_; }
    std::int32_t get_HeightMultiplier() const override { return down_; }

    GumpType get_GumpType() const override { return static_cast<GumpType>(kind_); }
    void Save(pugi::xml_node& element) const override {
        element.append_attribute("type") = kind_;
        element.append_attribute("x") = X;
        element.append_attribute("y") = Y;
        element.append_attribute("serial") = LocalSerial;
        for (const auto& [name, value] : attributes_)
            element.append_attribute(name.c_str()) = value.c_str();
    }
    void Restore(const pugi::xml_node& element) override {
        for (const pugi::xml_attribute attribute : element.attributes()) {
            const std::string name = attribute.name();
            if (name == "type" || name == "x" || name == "y" || name == "serial" || name == "matrix_x" ||
                name == "matrix_y")
                continue;
            attributes_.emplace_back(name, attribute.value());
        }
        if (std::string(element.attribute("close").value()) == "1")
            Dispose();
    }

    // The kind's own attributes, for the seed writer.
    void Set(std::string name, std::string value) {
        attributes_.emplace_back(std::move(name), std::move(value));
    }

private:
    std::int32_t kind_;
    std::int32_t across_;
    std::int32_t down_;
    std::vector<std::pair<std::string, std::string>> attributes_;
};

constexpr std::int32_t LastRecordKind = 40;

// The record kinds; `remembered` collects the positions handed to the kinds without a window.
inline GumpKinds RecordKinds(std::vector<Platform::Point>& remembered) {
    GumpKinds kinds;
    for (std::int32_t kind = 1; kind <= LastRecordKind; ++kind) {
        if (kind % 4 == 0) {
            kinds.Register(kind, {{}, false, [&remembered](Platform::Point p) { remembered.push_back(p); }});
            continue;
        }
        kinds.Register(kind,
                       {[kind](World&) { return std::make_shared<GumpRecord>(kind); }, kind % 3 != 0, {}});
    }
    return kinds;
}

} // namespace Fuzz
