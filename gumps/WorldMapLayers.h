// WorldMapLayers: what the shard's own features add to the world map: its server markers with their
// icons and four layers, its members, the tutorial's and the quest's marks and the highlight's pulse.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/managers/WMapEntity.h"

class World;

namespace Platform {
class Texture2D;
}

// Main thread. The product features implement it; the map windows of a run share one.
class WorldMapLayers {
public:
    struct ServerMarker {
        std::u16string Label;
        std::int32_t X = 0;
        std::int32_t Y = 0;
        std::int32_t Icon = 0;
        std::int32_t Facet = 0;
        std::int32_t Layer = 4;
    };
    // A world point on a facet.
    struct Mark {
        std::int32_t X = 0;
        std::int32_t Y = 0;
        std::int32_t Facet = 0;
    };

    virtual ~WorldMapLayers() = default;

    // Every server marker; the same list until the counter moves.
    virtual const std::vector<ServerMarker>& ServerMarkers() = 0;
    // Moves with every change of the markers and of a layer's visibility.
    virtual std::int32_t MarkersVersion() const = 0;
    // Layers 1 to 4.
    virtual bool LayerVisible(std::int32_t layer) const = 0;
    virtual void SetLayerVisible(std::int32_t layer, bool visible) = 0;
    virtual std::u16string LayerName(std::int32_t layer) const = 0;
    // The 14 x 14 icon of a marker kind; none without a device.
    virtual Platform::Texture2D* Icon(std::int32_t kind) = 0;
    // The shard's members at the frame clock's `now`, and whether one is shown.
    virtual std::vector<WMapEntity> Members(std::uint32_t now) = 0;
    virtual bool MemberShown(World& world, const WMapEntity& member) = 0;
    // The tutorial step's map marks, then the quest's.
    virtual std::vector<Mark> TutorialMarks() = 0;
    // 0 to 1, a sine over 1.1 seconds.
    virtual float Pulse() const = 0;
};
