// VesmarWorldMapLayers: the shard's features as the world map draws them: the server markers and
// their icons and layers, the shard's party and guild members and the quest marks shown on the map.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "gumps/WorldMapLayers.h"

struct VesmarFeatures;

namespace Platform {
class GraphicsDevice;
}

class VesmarWorldMapLayers : public WorldMapLayers {
public:
    // `device` gives the graphics device the icons are made on (none: no icons); `now` the frame clock.
    VesmarWorldMapLayers(std::shared_ptr<VesmarFeatures> features, std::function<Platform::GraphicsDevice*()> device,
                         std::function<std::uint32_t()> now);

    const std::vector<ServerMarker>& ServerMarkers() override;
    std::int32_t MarkersVersion() const override;
    bool LayerVisible(std::int32_t layer) const override;
    void SetLayerVisible(std::int32_t layer, bool visible) override;
    std::u16string LayerName(std::int32_t layer) const override;
    Platform::Texture2D* Icon(std::int32_t kind) override;
    std::vector<WMapEntity> Members(std::uint32_t now) override;
    bool MemberShown(World& world, const WMapEntity& member) override;
    std::vector<Mark> TutorialMarks() override;
    // The tutorial highlight's pulse, so the marks and the frame beat together.
    float Pulse() const override;

private:
    std::shared_ptr<VesmarFeatures> features_;
    std::function<Platform::GraphicsDevice*()> device_;
    std::function<std::uint32_t()> now_;
    std::vector<ServerMarker> markers_;
    std::int32_t copied_ = -1;
};
