// VesmarMapMarkers: the shard's markers on the maps by id, their four layers and the layers'
// visibility, kept in the character's profile.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

class Profile;

// Main thread.
class VesmarMapMarkers {
public:
    struct Marker {
        std::uint32_t Id = 0;
        std::uint8_t Facet = 0;
        std::uint16_t X = 0;
        std::uint16_t Y = 0;
        std::uint16_t Icon = 0; // a kind of VesmarMapIcons
        std::u16string Label;
        std::uint8_t Layer = 4; // 1..4
        friend bool operator==(const Marker&, const Marker&) = default;
        std::string ToString() const;
    };

    static constexpr std::int32_t AllLayers = 15;

    // `profile` gives the loaded character's profile (null before one is loaded); none: never one.
    explicit VesmarMapMarkers(std::function<Profile*()> profile = {});

    // Stores each marker under its id, replacing one there whole; a layer outside 1..4 is kept as 4.
    void Upsert(std::span<const Marker> markers);
    // Removes the ids that are there.
    void Remove(std::span<const std::uint32_t> ids);
    // Empties the set.
    void Clear();
    // Marks the array of get_All stale and moves the version.
    void Changed();
    // Every marker; the same array until the next change. Callers must not keep it past one.
    const std::vector<Marker>& get_All();

    // The profile's visibility bits (15 with no profile); set_Mask keeps the low four bits and
    // writes nothing with no profile.
    std::int32_t get_Mask() const;
    void set_Mask(std::int32_t mask);
    // Layers 1..4; any other value is layer 4.
    bool LayerVisible(std::int32_t layer) const;
    void SetLayerVisible(std::int32_t layer, bool visible);
    static std::u16string LayerName(std::int32_t layer);

    // Moves on every change of the set and of a layer's visibility.
    std::int32_t get_Version() const { return version_; }

private:
    static std::int32_t LayerBit(std::int32_t layer);

    std::function<Profile*()> profile_;
    std::map<std::uint32_t, Marker> markers_;
    std::vector<Marker> all_;
    bool stale_ = false;
    std::int32_t version_ = 0;
};
