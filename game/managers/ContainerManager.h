// ContainerManager: the container layouts of Data/Client/containers.txt and the placement of new
// container windows.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "game/ContainerData.h"

class IContainerPlacement;
class World;

class ContainerManager {
public:
    static constexpr const char* FileName = "containers.txt";

    // Loads the table at once (writing the built-in file when it is missing).
    explicit ContainerManager(World& world);

    World& world;
    // Where the next container window opens; carried from one opening to the next.
    std::int32_t X = 40;
    std::int32_t Y = 40;
    // The cascade's restart point.
    const std::int32_t DefaultX = 40;
    const std::int32_t DefaultY = 40;

    // The layout of a graphic; one not in the table gets the fallback layout, kept from then on.
    ContainerData Get(std::uint16_t graphic);
    // Reads the table from the file; with force, or when the file is missing, the file is first
    // rewritten from the built-in table.
    void BuildContainerFile(bool force);
    // The table holds exactly the built-in rows.
    void MakeDefault();
    // Sets X, Y to where the window of `serial` showing `graphic` opens.
    void CalculateContainerPosition(const IContainerPlacement& view, std::uint32_t serial,
                                    std::uint16_t graphic);
    // X, Y near the container's object (the player for the bank box); unchanged when it is not found.
    void SetPositionNearGameObject(const IContainerPlacement& view, std::uint16_t graphic,
                                   std::uint32_t serial, std::int32_t width, std::int32_t height);

    const std::map<std::uint16_t, ContainerData>& get_Table() const { return table_; }
    // The text the rebuild writes: the format comments and one line per built-in row.
    static std::string BuiltInText();

private:
    void Cascade(std::int32_t width, std::int32_t height, std::int32_t clientWidth,
                 std::int32_t clientHeight);

    std::map<std::uint16_t, ContainerData> table_;
};
