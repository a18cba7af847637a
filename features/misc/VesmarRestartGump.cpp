// VesmarRestartGump: the server's restart notice.
#include "features/misc/VesmarRestartGump.h"

#include <algorithm>

#include "base/text/Vesmar.h"
#include "config/FrameClock.h"
#include "core/Utf.h"
#include "features/widgets/VesmarKit.h"
#include "game/World.h"
#include "network/NetClient.h"
#include "ui/UIManager.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

using Game::UI::Controls::VesmarPalette;

using Game::UI::Controls::Label;
using Game::UI::Controls::VesmarPanel;

namespace {

// Puts up a small window that counts the seconds since it opened, and takes it down again.
// OnNotice is the way in: it closes or raises the open window, or builds a new one and gives it to
// the manager. From then on Update compares the clock with Start and either disposes the window or
// refreshes the count. Build must run before the first Update, because ShowSeconds writes to the
// label that Build creates.
constexpr std::int32_t Margin = 18;
constexpr std::int32_t TextWidth = 344;
constexpr std::int32_t Top = 90;

std::shared_ptr<Label> Centred(const std::u16string& text, std::uint16_t hue, std::int32_t y) {
    auto label =
        std::make_shared<Label>(text, true, hue, TextWidth, 1, FontStyle::Outline, TEXT_ALIGN_TYPE::Center);
    // A narrower label is centred in the text column by its real width: one 200 wide lands at 18 +
    // (344 - 200) / 2 = 90.
    label->X = Margin + (TextWidth - label->Width) / 2;
    label->Y = y;
    return label;
}

} // namespace

// Start is declared before now_, so the clock is read before it is moved into the member. With the
// declarations the other way round, an emptied function would be called.
VesmarRestartGump::VesmarRestartGump(::World& world, Clock now, Connected connected)
    : Gump(world), Start(now()), now_(std::move(now)), connected_(std::move(connected)) {
    CanMove = true;
    // The player cannot dismiss the notice with a right click; it goes on flag 0, a lost
    // connection or the time limit.
    CanCloseWithRightClick = false;
    AcceptsMouse = true;
    AcceptsKeyboard = false;
}

void VesmarRestartGump::OnNotice(::World& world, UIManager& manager, std::uint8_t flag, Clock now,
                                 Connected connected) {
    const std::shared_ptr<VesmarRestartGump> open = manager.GetGump<VesmarRestartGump>();
    if (flag == 0) {
        if (open)
            open->Dispose();
        return;
    }
    if (open) {
        // The open window is kept, not replaced, so a repeated notice restarts neither the count
        // nor the 90 second limit.
        manager.MakeTopMostGump(open.get());
        return;
    }
    if (!now)
        now = [] { return FrameClock::Now; };
    // The default test holds the world by reference, so the world has to outlive the notice.
    if (!connected)
        connected = [&world] { return world.Net().IsConnected(); };
    // The constructor is private, which rules out make_shared here.
    std::shared_ptr<VesmarRestartGump> notice(
        new VesmarRestartGump(world, std::move(now), std::move(connected)));
    notice->Build(manager.get_ClientBounds());
    manager.Add(notice, true);
}

void VesmarRestartGump::Build(Platform::Rectangle client) {
    Width = WindowWidth;
    // The height depends on the texts below, so the panel starts at 0 and gets its real height at
    // the end.
    auto panel = std::make_shared<VesmarPanel>(0, 0, WindowWidth, 0);
    Add(panel);
    auto title =
        Centred(Vesmar::Text(u"Server restarting", u"Servidor reiniciando"), VesmarPalette::Heading, Margin);
    Add(title);
    auto body =
        Centred(Vesmar::Text(u"An update is being applied; you stay connected. Back in a few seconds.",
                             u"Atualização em andamento, você continua conectado. Volta em alguns segundos."),
                VesmarPalette::Text, title->Y + title->Height + 8);
    Add(body);
    elapsed_ = std::make_shared<Label>(u"", true, 51, 0, 1, FontStyle::Outline);
    elapsed_->Y = body->Y + body->Height + 12;
    Add(elapsed_);
    ShowSeconds(0);
    Height = elapsed_->Y + elapsed_->Height + Margin;
    panel->Height = Height;
    // A client area narrower than the window would give a negative X, so it stops at the left
    // edge.
    X = std::max(0, (client.width - WindowWidth) / 2);
    Y = Top;
}

void VesmarRestartGump::ShowSeconds(std::int32_t seconds) {
    shown_ = seconds;
    const std::u16string n = Utf::ToUtf16(std::to_string(seconds));
    elapsed_->set_Text(Vesmar::Text(u"Waiting for " + n + u" s", u"Aguardando há " + n + u" s"));
    // The text gets wider as digits are added, so it is centred again after each change.
    VesmarKit::Centre(elapsed_, 0, WindowWidth);
}

void VesmarRestartGump::Update() {
    Gump::Update();
    if (get_IsDisposed())
        return;
    // Unsigned subtraction stays right when the clock wraps: a start at 4294967000 and a reading
    // of 704 give 1000 ms.
    const std::uint32_t waited = now_() - Start;
    if (!connected_() || waited > MaxWaitMs) {
        Dispose();
        return;
    }
    const std::int32_t seconds = std::int32_t(waited / 1000);
    // Update runs far more often than the number changes, so the label is rewritten only for a new
    // whole second.
    if (seconds != shown_)
        ShowSeconds(seconds);
}
