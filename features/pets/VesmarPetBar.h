// VesmarPetBar: the pet bar's place in the profile (open, position, compact, folded) and the one
// bar window of the run: opened, closed, toggled and restored from that place.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Rectangle.h"
#include "ui/ControlRef.h"

class Profile;
class UIManager;
class VesmarPetBarGump;
class VesmarPets;
class World;

// Main thread.
class VesmarPetBar : public std::enable_shared_from_this<VesmarPetBar> {
public:
    struct Place {
        bool Open = false;
        bool HasPosition = false;
        std::int32_t X = 0;
        std::int32_t Y = 0;
        friend bool operator==(const Place&, const Place&) = default;

        // "1" / "0", or open, X and Y joined by ","; anything else reads as closed with no place.
        static Place Read(std::string_view text);
        static std::string Write(const Place& place);
    };

    // What the bar reads and writes: the profile, its folder and writer (which throws on failure),
    // the window manager, its client area and the frame clock.
    struct Host {
        std::function<std::shared_ptr<Profile>()> CurrentProfile;
        std::function<std::filesystem::path()> ProfileFolder;
        std::function<void(const Profile&, const std::filesystem::path&)> WriteProfile;
        std::function<UIManager*()> Windows;
        std::function<Platform::Rectangle()> ClientBounds;
        std::function<std::uint32_t()> Now;
    };

    VesmarPetBar(VesmarPets& pets, Host host) : pets_(pets), host_(std::move(host)) {}

    // The profile's place; closed without a position when there is no profile.
    Place get_Current() const;
    bool get_IsOpen() const;
    void Open(World& world);
    void Close();
    void Toggle(World& world);
    // At the game scene's load: shows the bar when the profile says open and none is.
    void Restore(World& world);
    void Show(World& world, const Place& place);
    // Disposes any open bar and shows one with these values.
    void ShowOnly(World& world, bool hasPosition, std::int32_t x, std::int32_t y, bool compact, bool folded);
    void Moved(std::int32_t x, std::int32_t y);
    void ViewChanged(bool compact, bool folded);
    void Save(const Place& place);
    // Writes the profile into its folder; a failure is logged and the profile keeps its values.
    void WriteProfile(const Profile& profile);

    VesmarPets& Pets() { return pets_; }
    std::uint32_t Now() const { return host_.Now ? host_.Now() : 0; }
    Platform::Rectangle ClientBounds() const { return host_.ClientBounds ? host_.ClientBounds() : Platform::Rectangle{}; }
    UIManager* Windows() const { return host_.Windows ? host_.Windows() : nullptr; }
    std::shared_ptr<VesmarPetBarGump> OpenBar() const;

private:
    VesmarPets& pets_;
    Host host_;
    Game::UI::Controls::ControlRef<VesmarPetBarGump> bar_;
};
