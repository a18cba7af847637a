// NetworkStatsGump: the connection's ping and traffic in a small translucent box.
#include "gumps/NetworkStatsGump.h"

#include "core/Utf.h"
#include "game/World.h"
#include "network/NetClient.h"
#include "network/NetStatistics.h"
#include "ui/controls/ControlHue.h"

namespace Game::UI::Gumps {

namespace {

// The regular one of the built-in sprite fonts.
constexpr std::size_t TextFont = 0;

// Pads short sizes with trailing spaces to six characters, so the "Out:" part shifts less as the
// numbers change. A text of four gets two spaces; a longer one is kept whole.
std::u16string Size(std::int32_t bytes) {
    std::u16string text = Utf::ToUtf16(NetStatistics::GetSizeAdaptive(bytes));
    if (text.size() < 6)
        text.append(6 - text.size(), u' ');
    return text;
}

} // namespace

NetworkStatsGump::NetworkStatsGump(::World& world, std::int32_t x, std::int32_t y,
                                   std::shared_ptr<RememberedPosition> last)
    : ToolOverlayGump(world, TextFont, 100, 30),
      last_(last ? std::move(last) : std::make_shared<RememberedPosition>()) {
    // Each axis is judged alone: a remembered (0, 40) takes x from the argument and 40 for y. The
    // holder was replaced by a fresh one if null, so Remember can always write through it.
    X = last_->x >= 1 ? last_->x : x;
    Y = last_->y >= 1 ? last_->y : y;
}

std::shared_ptr<NetworkStatsGump> NetworkStatsGump::Create(::World& world, std::int32_t x, std::int32_t y,
                                                           std::shared_ptr<RememberedPosition> last) {
    auto window = std::make_shared<NetworkStatsGump>(world, x, y, std::move(last));
    window->Build();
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

// Reads the ping at the time of the call, so the colour follows the latest refresh.
Platform::Vector3 NetworkStatsGump::TextHue() const {
    return ControlHue::Plain(PingHue(ping_), 1.0f);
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
    // The signed difference keeps working when the counter wraps: with a due time of 0xFFFFFFF0
    // and a clock of 10 it is 26, so the refresh is due. A plain comparison would wait for almost
    // a full round.
    if (std::int32_t(now - nextRefresh_) <= 0)
        return;
    nextRefresh_ = now + RefreshInterval;

    // Without a connection the last values stay.
    NetClient& connection = World.Net();
    if (connection.IsConnected()) {
        const NetStatistics& statistics = connection.Statistics();
        ping_ = statistics.get_Ping();
        received_ = statistics.BytesReceivedPerInterval();
        sent_ = statistics.BytesSentPerInterval();
    }
    // Rebuilt even without a connection, so folding or unfolding the box shows at the next
    // refresh, about 100 ms later at most, plus the wait for the next Update.
    std::u16string text = u"Ping: " + Utf::ToUtf16(std::to_string(ping_)) + u" ms";
    if (!IsMinimized)
        text += u"\nIn: " + Size(received_) + u" Out: " + Size(sent_);
    SetText(std::move(text));
}

} // namespace Game::UI::Gumps
