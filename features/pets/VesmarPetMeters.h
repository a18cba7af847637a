// VesmarPetMeters: one pet's hit-point and experience bars, 15 pixels high, with its tooltip.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "features/pets/VesmarPetsPacket.h"
#include "ui/Control.h"

class EldmoorBatcher2D;

class VesmarPetMeters : public Game::UI::Controls::Control {
public:
    static constexpr std::int32_t MeterHeight = 15;

    VesmarPetMeters(const VesmarPetsPacket::Row& row, std::int32_t width, std::function<std::uint32_t()> now);

    static std::u16string Tooltip(const VesmarPetsPacket::Row& row);
    // The experience bar's alpha: pulsing with a 1.6 s period while picks wait (not for a ghost).
    static float ExperienceAlpha(const VesmarPetsPacket::Row& row, std::uint32_t now);
    // The packed colour of the hit-point bar.
    static std::uint32_t HitsColour(const VesmarPetsPacket::Row& row);
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    static void DrawBar(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, std::int32_t width,
                        std::int32_t height, std::int32_t percent, float alpha, float depth, std::uint32_t colour,
                        bool lit);

    VesmarPetsPacket::Row Row;

private:
    std::function<std::uint32_t()> now_;
};
