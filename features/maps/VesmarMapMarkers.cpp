// VesmarMapMarkers: the markers by id and the layers' visibility.
#include "features/maps/VesmarMapMarkers.h"

#include "base/text/Vesmar.h"
#include "config/Profile.h"
#include "features/channel/VesmarRecordText.h"

std::string VesmarMapMarkers::Marker::ToString() const {
    return VesmarRecordText("Marker")
        .Field("Id", std::uint64_t(Id))
        .Field("Facet", std::uint64_t(Facet))
        .Field("X", std::uint64_t(X))
        .Field("Y", std::uint64_t(Y))
        .Field("Icon", std::uint64_t(Icon))
        .Field("Label", Label)
        .Field("Layer", std::uint64_t(Layer))
        .str();
}

VesmarMapMarkers::VesmarMapMarkers(std::function<Profile*()> profile) : profile_(std::move(profile)) {}

void VesmarMapMarkers::Upsert(std::span<const Marker> markers) {
    for (const Marker& marker : markers) {
        // The reference is to the copy in the map, so the correction of the layer below reaches
        // the stored marker and leaves the caller's untouched.
        Marker& stored = markers_[marker.Id] = marker;
        if (stored.Layer < 1 || stored.Layer > 4)
            stored.Layer = 4;
    }
    // The version moves once for the whole batch, and also for an empty one.
    Changed();
}

void VesmarMapMarkers::Remove(std::span<const std::uint32_t> ids) {
    for (const std::uint32_t id : ids)
        markers_.erase(id);
    Changed();
}

void VesmarMapMarkers::Clear() {
    markers_.clear();
    Changed();
}

void VesmarMapMarkers::Changed() {
    stale_ = true;
    ++version_;
}

const std::vector<VesmarMapMarkers::Marker>& VesmarMapMarkers::get_All() {
    // Several changes in a row cost one rebuild, at the next call. The map keeps the markers in
    // ascending order of id, and the vector is refilled in place, which is why a kept iterator or
    // element reference breaks.
    if (stale_) {
        all_.clear();
        all_.reserve(markers_.size());
        for (const auto& [id, marker] : markers_)
            all_.push_back(marker);
        stale_ = false;
    }
    return all_;
}

std::int32_t VesmarMapMarkers::get_Mask() const {
    // The profile is asked for anew each time, so a change of character takes effect at once. The
    // test of profile_ is needed because calling an empty std::function throws.
    const Profile* profile = profile_ ? profile_() : nullptr;
    return profile ? profile->VesmarMapMarkerLayers : AllLayers;
}

void VesmarMapMarkers::set_Mask(std::int32_t mask) {
    if (Profile* profile = profile_ ? profile_() : nullptr)
        profile->VesmarMapMarkerLayers = mask & AllLayers;
}

std::int32_t VesmarMapMarkers::LayerBit(std::int32_t layer) {
    // Layer 3 gives 1 << 2 = 4; layer 0 or 9 gives 1 << 3 = 8, the bit of layer 4, in line with
    // the correction in Upsert.
    return 1 << (layer >= 1 && layer <= 4 ? layer - 1 : 3);
}

bool VesmarMapMarkers::LayerVisible(std::int32_t layer) const {
    return (get_Mask() & LayerBit(layer)) != 0;
}

void VesmarMapMarkers::SetLayerVisible(std::int32_t layer, bool visible) {
    const std::int32_t mask = get_Mask();
    // Only the one bit changes: hiding layer 2 turns 15 into 15 & ~2 = 13.
    set_Mask(visible ? mask | LayerBit(layer) : mask & ~LayerBit(layer));
    // set_Mask does not move the version, so it is done here. The markers are the same, so the
    // array of get_All is not marked stale.
    ++version_;
}

std::u16string VesmarMapMarkers::LayerName(std::int32_t layer) {
    switch (layer) {
    case 1:
        return Vesmar::Text(u"Towns", u"Cidades");
    case 2:
        return Vesmar::Text(u"Travel", u"Viagem");
    case 3:
        return Vesmar::Text(u"My properties", u"Minhas propriedades");
    // Covers layer 4 and any other number, the same fallback as LayerBit.
    default:
        return Vesmar::Text(u"Activities", u"Atividades");
    }
}
