// VesmarWorldMapLayers: the shard's features as the world map draws them.
#include "features/maps/VesmarWorldMapLayers.h"

#include "features/VesmarFeatures.h"
#include "features/quests/VesmarHighlightGump.h"

// Answers what the world map asks by passing each request to the shared features object and
// shaping the result into the map's own types. The markers are kept as a local copy in markers_,
// renewed when the version number moves; the other answers are fetched or built afresh on each
// call. Members, MemberShown and TutorialMarks give an empty or false answer when there is no
// features object.
VesmarWorldMapLayers::VesmarWorldMapLayers(std::shared_ptr<VesmarFeatures> features,
                                           std::function<Platform::GraphicsDevice*()> device,
                                           std::function<std::uint32_t()> now)
    : features_(std::move(features)), device_(std::move(device)), now_(std::move(now)) {}

// The reference is to the same vector on every call, but a new version rewrites its contents, so a
// caller should not keep pointers to single markers from one call to the next.
const std::vector<WorldMapLayers::ServerMarker>& VesmarWorldMapLayers::ServerMarkers() {
    // Copied again only when the set moved, so a frame reads the same list as the last one.
    if (copied_ != features_->MapMarkers.get_Version()) {
        markers_.clear();
        for (const VesmarMapMarkers::Marker& marker : features_->MapMarkers.get_All())
            markers_.push_back({marker.Label, marker.X, marker.Y, marker.Icon, marker.Facet, marker.Layer});
        // Without this the versions would go on differing and every call would copy the whole list
        // again.
        copied_ = features_->MapMarkers.get_Version();
    }
    return markers_;
}

std::int32_t VesmarWorldMapLayers::MarkersVersion() const {
    return features_->MapMarkers.get_Version();
}

bool VesmarWorldMapLayers::LayerVisible(std::int32_t layer) const {
    return features_->MapMarkers.LayerVisible(layer);
}

void VesmarWorldMapLayers::SetLayerVisible(std::int32_t layer, bool visible) {
    features_->MapMarkers.SetLayerVisible(layer, visible);
}

std::u16string VesmarWorldMapLayers::LayerName(std::int32_t layer) const {
    return VesmarMapMarkers::LayerName(layer);
}

Platform::Texture2D* VesmarWorldMapLayers::Icon(std::int32_t kind) {
    // The device is asked for on each call instead of being stored, and without one no icon is
    // looked up.
    Platform::GraphicsDevice* device = device_ ? device_() : nullptr;
    return device ? features_->MapIcons.Texture(*device, kind) : nullptr;
}

std::vector<WMapEntity> VesmarWorldMapLayers::Members(std::uint32_t now) {
    return features_ ? features_->Members.At(now) : std::vector<WMapEntity>{};
}

bool VesmarWorldMapLayers::MemberShown(World& world, const WMapEntity& member) {
    return features_ && features_->Members.Shown(world, member);
}

std::vector<WorldMapLayers::Mark> VesmarWorldMapLayers::TutorialMarks() {
    std::vector<Mark> marks;
    if (!features_)
        return marks;
    // Marks of the current tutorial step come first, then those of the quest. The lists are joined
    // as they are, so a place in both is given twice.
    if (const std::optional<VesmarTutorial::Step>& step = features_->Tutorial.Current)
        for (const VesmarTutorial::MapMark& mark : step->Marks)
            marks.push_back({mark.X, mark.Y, mark.Map});
    for (const VesmarTutorial::MapMark& mark : features_->Quest.ShownMarks)
        marks.push_back({mark.X, mark.Y, mark.Map});
    return marks;
}

float VesmarWorldMapLayers::Pulse() const {
    // Without a clock the pulse is taken at time 0.
    return VesmarHighlightGump::get_Pulse(now_ ? now_() : 0);
}
