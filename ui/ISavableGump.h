// ISavableGump: a window that the open-window file writes and recreates.
#pragma once

#include <cstdint>

#include <pugixml.hpp>

// The window kinds; the numbers live with the windows (gumps/GumpType.h).
enum class GumpType : std::int32_t;

class ISavableGump {
public:
    virtual ~ISavableGump() = default;

    // The kind written as "type"; a window of kind 0 is never saved.
    virtual GumpType get_GumpType() const = 0;
    // Writes "type", "x", "y", "serial" and the kind's own attributes into the opened element.
    virtual void Save(pugi::xml_node& element) const = 0;
    // Reads the kind's attributes back; may close the window when it should not come back.
    virtual void Restore(const pugi::xml_node& element) = 0;
};
