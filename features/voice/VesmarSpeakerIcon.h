// VesmarSpeakerIcon: the speaker glyph over the heads of the people speaking (and over the player
// while transmitting).
#pragma once

#include <cstdint>

class Camera;
class EldmoorBatcher2D;
class Mobile;
class Profile;
class VesmarVoice;
class World;

namespace Platform {
struct Point;
}

class VesmarSpeakerIcon {
public:
    // What the icons are placed with: the scene's camera and the profile (none: nothing is drawn).
    struct View {
        ::Camera* Camera = nullptr;
        const ::Profile* Profile = nullptr;
    };

    // The glyph 9s x 9s from (x, y); lit adds the backdrop and the bright colours.
    static void Draw(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, std::int32_t scale, bool lit,
                     float depth);
    // The number of icons drawn.
    static std::int32_t DrawOverheads(EldmoorBatcher2D& batcher, World& world, VesmarVoice& voice,
                                      const View& view, float depth);
    // One icon over the mobile's head, only when it lies wholly inside the viewport; whether it did.
    static bool DrawOver(EldmoorBatcher2D& batcher, Mobile& mobile, const View& view, float depth);
    // The screen point above the mobile's head and the lift of its health text; false without a
    // profile or a camera.
    static bool HeadSpot(Mobile& mobile, const View& view, Platform::Point& point, std::int32_t& lift);
    // The icon's scale by the camera's zoom: 3, 2 or 1.
    static std::int32_t ScaleFor(float zoom);
};
