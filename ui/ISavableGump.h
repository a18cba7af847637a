// ISavableGump: a window that the open-window file writes and recreates.
#pragma once

#include <cstdint>

#include <pugixml.hpp>

class ISavableGump {
public:
    virtual ~ISavableGump() = default;

    // The kind written as "type"; a window of kind 0 is never saved.
    virtual std::int32_t get_GumpType() const = 0;
    // Writes "type", "x", "y", "serial" and the kind's own attributes into the opened element.
    virtual void Save(pugi::xml_node& element) const = 0;
    // Reads the kind's attributes back; may close the window when it should not come back.
    virtual void Restore(const pugi::xml_node& element) = 0;
};
