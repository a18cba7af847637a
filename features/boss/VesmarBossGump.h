// VesmarBossGump: the overlay as large as the game view that draws up to four boss bar frames under
// the top bar and the cast boxes over the heads of casters without a bar.
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "features/boss/VesmarBossState.h"
#include "game/WorldServices.h"
#include "gumps/Gump.h"
#include "platform/Rectangle.h"

class Mobile;
class UIManager;

namespace Game::UI::Controls {
class Label;
}

class VesmarBossGump : public Game::UI::Gumps::Gump {
public:
    static constexpr std::size_t MaxFrames = 4;
    static constexpr std::int32_t NoTopBar = INT_MIN;

    // What the overlay reads: the state, the clock, the game view and the top bar (none: not in
    // the way).
    struct Services {
        VesmarBossState* State = nullptr;
        std::function<std::uint32_t()> Now;
        std::function<std::optional<Platform::Rectangle>()> GameView;
        std::function<Platform::Rectangle()> ClientArea;
        std::function<std::optional<Platform::Rectangle>()> TopBar;
        // Whatever owns the state, kept alive while the overlay is.
        std::shared_ptr<const void> Keep;
    };

    class VesmarHealthBar : public Game::UI::Controls::Control {
    public:
        VesmarHealthBar(std::int32_t width, std::int32_t height, std::uint8_t percent, std::vector<std::uint8_t> marks);
        bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
        // Width of the red fill inside the frame.
        std::int32_t FillWidth() const;
        std::uint8_t Percent = 0;
        std::vector<std::uint8_t> Marks;
    };

    // Reads the caster's cast from the state as it draws: a refresh restarts the count without a
    // rebuild.
    class VesmarCastBar : public Game::UI::Controls::Control {
    public:
        VesmarCastBar(std::int32_t width, std::int32_t height, const VesmarBossState& state, std::uint32_t caster,
                      std::function<std::uint32_t()> now);
        bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
        std::uint32_t Caster = 0;

    private:
        const VesmarBossState& state_;
        std::function<std::uint32_t()> now_;
    };

    struct SecondsLabel {
        std::shared_ptr<Game::UI::Controls::Label> Label;
        std::uint32_t Caster = 0;
        std::int32_t RightEdge = 0;
    };

    VesmarBossGump(::World& world, Services services);

    // Creates the overlay in front when none is open.
    static void Ensure(::World& world, UIManager& manager, const Services& services);

    void Update() override;
    void Build(Platform::Point viewPosition, Platform::Point viewSize);
    std::int32_t AddFrame(const VesmarBossState::BossBar& bar, std::int32_t x, std::int32_t y, std::int32_t width);
    static std::u16string Seconds(const VesmarBossState::Cast& cast, std::uint32_t now);
    std::pair<Platform::Point, Platform::Point> ViewBounds() const;
    std::int32_t TopBarClear(Platform::Point viewPosition, Platform::Point viewSize) const;
    void PlaceOverheads(Platform::Point viewPosition, Platform::Point viewSize);
    // The window point a caster's box is centred over: 18 px over the top of the drawn figure,
    // where a chair or a mount puts it, as the world view shows it.
    static Platform::Point CasterHead(const Mobile& mobile, const IWorldView::WorldView& view);
    // The frame width of a view that wide: 24 less, within 160..480.
    static std::int32_t FrameWidth(std::int32_t viewWidth);

    void CloseWithRightClick() override {}

    std::vector<SecondsLabel> SecondsLabels;
    std::vector<std::pair<std::shared_ptr<Game::UI::Controls::Control>, std::uint32_t>> Overheads;
    std::int32_t ShownVersion = -1;
    Platform::Rectangle ShownBounds{};
    std::int32_t TopClear = NoTopBar;

private:
    std::uint32_t Now() const { return services_.Now ? services_.Now() : 0; }
    std::shared_ptr<Game::UI::Controls::Control> CastBox(const VesmarBossState::Cast& cast);

    Services services_;
};
