// VesmarPetBar: the pet bar's place and window.
#include "features/pets/VesmarPetBar.h"

#include <charconv>
#include <vector>

#include "config/Profile.h"
#include "core/Log.h"
#include "features/pets/VesmarPetBarGump.h"
#include "ui/UIManager.h"

namespace {

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

std::optional<std::int32_t> Integer(std::string_view text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end)
        return std::nullopt;
    return value;
}

} // namespace

VesmarPetBar::Place VesmarPetBar::Place::Read(std::string_view text) {
    if (IsBlank(text))
        return {};
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    if (parts[0] != "0" && parts[0] != "1")
        return {};
    Place place;
    place.Open = parts[0] == "1";
    if (parts.size() == 3) {
        const auto x = Integer(parts[1]);
        const auto y = Integer(parts[2]);
        if (x && y && *x >= 0 && *y >= 0) {
            place.HasPosition = true;
            place.X = *x;
            place.Y = *y;
        }
    }
    return place;
}

std::string VesmarPetBar::Place::Write(const Place& place) {
    std::string text = place.Open ? "1" : "0";
    if (place.HasPosition)
        text += "," + std::to_string(place.X) + "," + std::to_string(place.Y);
    return text;
}

VesmarPetBar::Place VesmarPetBar::get_Current() const {
    const std::shared_ptr<Profile> profile = host_.CurrentProfile ? host_.CurrentProfile() : nullptr;
    return profile ? Place::Read(profile->VesmarPetBarPlace) : Place{};
}

std::shared_ptr<VesmarPetBarGump> VesmarPetBar::OpenBar() const {
    return bar_.Get();
}

bool VesmarPetBar::get_IsOpen() const {
    return OpenBar() != nullptr;
}

void VesmarPetBar::Open(World& world) {
    Place place = get_Current();
    place.Open = true;
    Save(place);
    if (!get_IsOpen())
        Show(world, place);
}

void VesmarPetBar::Close() {
    Place place = get_Current();
    place.Open = false;
    Save(place);
    if (const auto bar = OpenBar())
        bar->Dispose();
}

void VesmarPetBar::Toggle(World& world) {
    if (get_IsOpen())
        Close();
    else
        Open(world);
}

void VesmarPetBar::Restore(World& world) {
    const Place place = get_Current();
    if (place.Open && !get_IsOpen())
        Show(world, place);
}

void VesmarPetBar::Show(World& world, const Place& place) {
    const std::shared_ptr<Profile> profile = host_.CurrentProfile ? host_.CurrentProfile() : nullptr;
    const bool compact = profile && profile->VesmarPetBarCompact;
    const bool folded = profile && profile->VesmarPetBarFolded;
    UIManager* windows = host_.Windows ? host_.Windows() : nullptr;
    if (!windows)
        return;
    auto bar = std::make_shared<VesmarPetBarGump>(world, shared_from_this(), place.HasPosition, place.X, place.Y,
                                                  compact, folded);
    bar->Rebuild();
    bar_ = bar;
    windows->Add(bar, true);
}

void VesmarPetBar::ShowOnly(World& world, bool hasPosition, std::int32_t x, std::int32_t y, bool compact,
                            bool folded) {
    if (const auto open = OpenBar())
        open->Dispose();
    UIManager* windows = host_.Windows ? host_.Windows() : nullptr;
    if (!windows)
        return;
    auto bar = std::make_shared<VesmarPetBarGump>(world, shared_from_this(), hasPosition, x, y, compact, folded);
    bar->Rebuild();
    bar_ = bar;
    windows->Add(bar, true);
}

void VesmarPetBar::Moved(std::int32_t x, std::int32_t y) {
    Place place = get_Current();
    place.HasPosition = true;
    place.X = std::max(x, 0);
    place.Y = std::max(y, 0);
    Save(place);
}

void VesmarPetBar::ViewChanged(bool compact, bool folded) {
    const std::shared_ptr<Profile> profile = host_.CurrentProfile ? host_.CurrentProfile() : nullptr;
    if (!profile || (profile->VesmarPetBarCompact == compact && profile->VesmarPetBarFolded == folded))
        return;
    profile->VesmarPetBarCompact = compact;
    profile->VesmarPetBarFolded = folded;
    WriteProfile(*profile);
}

void VesmarPetBar::Save(const Place& place) {
    const std::shared_ptr<Profile> profile = host_.CurrentProfile ? host_.CurrentProfile() : nullptr;
    if (!profile)
        return;
    const std::string text = Place::Write(place);
    if (text != profile->VesmarPetBarPlace)
        profile->VesmarPetBarPlace = text;
    WriteProfile(*profile);
}

void VesmarPetBar::WriteProfile(const Profile& profile) {
    const std::filesystem::path folder = host_.ProfileFolder ? host_.ProfileFolder() : std::filesystem::path();
    if (folder.empty() || !host_.WriteProfile)
        return;
    try {
        host_.WriteProfile(profile, folder);
    } catch (const std::exception& e) {
        Log::Error(std::string("Could not save the profile after a pet bar change: ") + e.what());
    }
}
