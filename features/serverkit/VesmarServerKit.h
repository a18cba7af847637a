// VesmarServerKit: the shard's restyling of its server windows: which layout commands become
// product controls, the controls for them, and the cards pressed through their one reply button.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Rectangle.h"
#include "ui/Control.h"

class EldmoorBatcher2D;
class Profile;

namespace Game::UI::Gumps {
class Gump;
}

// Main thread. The production wiring owns one for the run; the server window builder reaches it
// through its kit slot.
class VesmarServerKit {
public:
    using Control = Game::UI::Controls::Control;
    using Words = std::vector<std::u16string>;
    using ProfileSource = std::function<Profile*()>;

    // The colours of the drawings (packed like VesmarPalette).
    static const std::uint32_t Gold;
    static const std::uint32_t LightGold;
    static const std::uint32_t DarkGold;
    static const std::uint32_t LitFace;
    static const std::uint32_t DarkFace;

    struct CardSlot {
        Platform::Rectangle Rect;
        std::int32_t Page = 0;
        std::int32_t Order = 0;
    };
    struct ButtonSlot {
        Platform::Rectangle Rect;
        bool Reply = true;
        std::int32_t Page = 0;
        std::int32_t Order = 0;
    };

    explicit VesmarServerKit(ProfileSource profile = {});

    // The override when set, else the profile's switch, else on.
    bool get_Enabled() const;
    // Set by the snapshot harness only.
    std::optional<bool> EnabledOverride;
    // The snapshot harness draws every paired card lit.
    bool ForceCardsLit = false;

    // The look (1..15) of a layout command's keyword and base art, 0 for the standard control.
    static std::int32_t Match(std::u16string_view keyword, std::uint16_t art);
    // The look of the command's words: 0 when restyling is off, for fewer than four words or an
    // empty art word.
    std::int32_t LookOf(const Words& words) const;

    std::shared_ptr<Control> CreateResizePic(const Words& words) const;
    std::shared_ptr<Control> CreateButton(const Words& words) const;
    std::shared_ptr<Control> CreateCheckbox(const Words& words,
                                            const std::vector<std::u16string>& lines) const;
    std::shared_ptr<Control> CreatePic(const Words& words) const;

    // After the window's controls exist: pairs its cards with their reply buttons and lets the
    // HTML over a paired card pass clicks through to it.
    static void LinkCards(Game::UI::Gumps::Gump& window);
    // For each card, the index of the one reply button of a later order on the same page wholly
    // inside it; -1 for none or several.
    static std::vector<std::int32_t> PairCards(const std::vector<CardSlot>& cards,
                                               const std::vector<ButtonSlot>& buttons);

    // The drawings the controls share; rectangles in screen pixels.
    static void DrawFace(EldmoorBatcher2D& batcher, Platform::Rectangle rect, bool lit, bool inner,
                         float depth);
    static void DrawDiamond(EldmoorBatcher2D& batcher, Platform::Rectangle rect, std::uint32_t colour,
                            float depth);
    static void DrawCheckbox(EldmoorBatcher2D& batcher, Platform::Rectangle rect, bool ticked, bool hot,
                             float depth);
    static void DrawTab(EldmoorBatcher2D& batcher, Platform::Rectangle rect, bool selected, bool hot,
                        float depth);

private:
    ProfileSource profile_;
};
