// NetworkStatsGump: the connection's ping and traffic in a small translucent box.
#include "gumps/NetworkStatsGump.h"

#include "core/Utf.h"
#include "game/World.h"
#include "network/NetClient.h"
#include "network/NetStatistics.h"
#include "render/EldmoorBatcher2D.h"
#include "render/Fonts.h"
#include "ui/controls/AlphaBlendControl.h"
#include "ui/controls/ControlHue.h"

namespace Game::UI::Gumps {

namespace {

// The regular one of the built-in sprite fonts.
constexpr std::size_t TextFont = 0;

std::u16string Size(std::int32_t bytes) {
    std::u16string text = Utf::ToUtf16(NetStatistics::GetSizeAdaptive(bytes));
    if (text.size() < 6)
        text.append(6 - text.size(), u' ');
    return text;
}

} // namespace

NetworkStatsGump::NetworkStatsGump(::World& world, std::int32_t x, std::int32_t y,
                                   std::shared_ptr<RememberedPosition> last)
    : Gump(world), last_(last ? std::move(last) : std::make_shared<RememberedPosition>()) {
    CanMove = true;
    CanCloseWithRightClick = true;
    AcceptsMouse = true;
    AcceptsKeyboard = false;
    Layer = 0;
    X = last_->x >= 1 ? last_->x : x;
    Y = last_->y >= 1 ? last_->y : y;
    Width = 100;
    Height = 30;
}

std::shared_ptr<NetworkStatsGump> NetworkStatsGump::Create(::World& world, std::int32_t x, std::int32_t y,
                                                           std::shared_ptr<RememberedPosition> last) {
    auto window = std::make_shared<NetworkStatsGump>(world, x, y, std::move(last));
    auto background = std::make_shared<Controls::AlphaBlendControl>(0.7f);
    background->AcceptsMouse = false;
    background->Width = window->Width;
    background->Height = window->Height;
    window->background_ = background;
    window->Add(background);
    return window;
}

std::uint16_t NetworkStatsGump::PingHue(std::uint32_t ping) {
    if (ping < 150)
        return 68;
    if (ping < 200)
        return 52;
    if (ping < 300)
        return 49;
    return 32;
}

void NetworkStatsGump::Save(pugi::xml_node& element) const {
    Gump::Save(element);
    WriteBool(element, "minimized", IsMinimized);
}

void NetworkStatsGump::Restore(const pugi::xml_node& element) {
    Gump::Restore(element);
    IsMinimized = ReadBool(element, "minimized");
}

void NetworkStatsGump::Update() {
    Gump::Update();
    if (get_IsDisposed())
        return;
    const std::uint32_t now = World.Now();
    if (std::int32_t(now - nextRefresh_) <= 0)
        return;
    nextRefresh_ = now + RefreshInterval;

    NetClient& connection = World.Net();
    if (connection.IsConnected()) {
        const NetStatistics& statistics = connection.Statistics();
        ping_ = statistics.get_Ping();
        received_ = statistics.BytesReceivedPerInterval();
        sent_ = statistics.BytesSentPerInterval();
    }
    text_ = u"Ping: " + Utf::ToUtf16(std::to_string(ping_)) + u" ms";
    if (!IsMinimized)
        text_ += u"\nIn: " + Size(received_) + u" Out: " + Size(sent_);

    const SpriteFont* font = Fonts::Get(TextFont);
    const Platform::Vector2 size = font ? font->MeasureString(text_) : Platform::Vector2{};
    Width = std::int32_t(size.x) + 20;
    Height = std::int32_t(size.y) + 20;
    if (background_) {
        background_->Width = Width;
        background_->Height = Height;
    }
    WantsUpdateSize = true;
}

bool NetworkStatsGump::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (!IsVisible || !Gump::AddToRenderLists(lists, x, y, depth))
        return false;
    const Platform::Vector3 hue = ControlHue::Plain(PingHue(ping_), 1.0f);
    const float at = depth;
    lists.AddGumpNoAtlas(
        [self = std::weak_ptr<Control>(weak_from_this()), x, y, hue, at](EldmoorBatcher2D& batcher) {
            const std::shared_ptr<Control> window = self.lock();
            const SpriteFont* font = Fonts::Get(TextFont);
            if (!window || window->get_IsDisposed() || !font)
                return false;
            batcher.DrawString(*font, static_cast<const NetworkStatsGump&>(*window).text_, x + 10, y + 10,
                               hue, at);
            return true;
        });
    return true;
}

bool NetworkStatsGump::OnMouseDoubleClick(std::int32_t, std::int32_t, MouseButtonType button) {
    if (button != MouseButtonType::Left)
        return false;
    IsMinimized = !IsMinimized;
    return true;
}

void NetworkStatsGump::Remember() {
    *last_ = {X + get_ParentX(), Y + get_ParentY()};
}

void NetworkStatsGump::OnDragEnd(std::int32_t x, std::int32_t y) {
    Gump::OnDragEnd(x, y);
    Remember();
}

void NetworkStatsGump::OnMove(std::int32_t x, std::int32_t y) {
    Gump::OnMove(x, y);
    Remember();
}

} // namespace Game::UI::Gumps
