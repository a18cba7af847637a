// VesmarCommsMeter, VesmarCommsDot and VesmarCommsPersonRow: the microphone meter of the Voice tab,
// the speaking dot and the row of one person heard, with a mute switch and a volume.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "features/voice/VesmarVoice.h"
#include "ui/Control.h"

namespace Game::UI::Controls {
class Label;
class VesmarCheckbox;
class VesmarSlider;
} // namespace Game::UI::Controls

class VesmarCommsMeter : public Game::UI::Controls::Control {
public:
    explicit VesmarCommsMeter(std::int32_t width);
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    // Gold up to 85 % of the inner width, red beyond; the lit part is rounded half to even.
    static std::int32_t Lit(std::int32_t inner, float level);
    float Level = 0;
};

class VesmarCommsDot : public Game::UI::Controls::Control {
public:
    VesmarCommsDot();
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    bool Speaking = false;
};

class VesmarCommsPersonRow : public Game::UI::Controls::Control {
public:
    static constexpr std::int32_t RowHeight = 28;

    // Reads and writes the person's mute and volume through the voice state.
    static std::shared_ptr<VesmarCommsPersonRow> Create(const std::shared_ptr<VesmarVoice>& voice,
                                                        const VesmarVoice::Nearby& person, std::int32_t width,
                                                        const std::u16string& muteCaption);
    VesmarCommsPersonRow();

    std::string Identity;
    std::shared_ptr<VesmarCommsDot> Dot;
    std::shared_ptr<Game::UI::Controls::VesmarCheckbox> Mute;
    std::shared_ptr<Game::UI::Controls::VesmarSlider> Volume;
    std::shared_ptr<Game::UI::Controls::Label> Name;
};
