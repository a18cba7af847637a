// ServerSelectionGump: the shard list with each shard's ping and packet loss.
#include "login/ServerSelectionGump.h"

#include "base/clilocs/ClilocLoader.h"
#include "base/text/ResGumps.h"
#include "base/text/Vesmar.h"
#include "config/CRVEnviroment.h"
#include "config/FrameClock.h"
#include "core/Utf.h"
#include "login/LoginScene.h"
#include "login/ServerListEntry.h"
#include "ui/KeyCodes.h"
#include "ui/controls/ColorBox.h"
#include "ui/controls/Label.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

using Game::UI::Controls::VesmarPalette;

namespace Game::UI::Gumps {

namespace {

// Shows the shards as rows and turns a click, a button or the Enter key into a choice of shard.
// Build lays out the headings, the lower panel and a scroll area with one row for each server of
// the scene. Each row pings through its ServerListEntry from Update and copies the entry's numbers
// into its labels, so answers never touch the controls directly. A clicked row sends its shard
// number to the window as a button id, and OnButtonClick passes the choice on to the LoginScene.
constexpr std::uint16_t RowHue = VesmarPalette::Text;
constexpr std::uint16_t RowLitHue = 51;
constexpr std::uint32_t TitleVersion = 0x05000060; // 5.0.0.96

// The fallback covers both a null loader and a number it has no text for.
std::u16string ClilocOr(const ClilocLoader* clilocs, std::int32_t number, const std::u16string& fallback) {
    if (clilocs)
        if (std::optional<std::u16string> text = clilocs->GetString(number, std::nullopt))
            return Vesmar::Text(*text, fallback);
    return fallback;
}

} // namespace

std::shared_ptr<ServerSelectionGump::ServerEntryGump>
ServerSelectionGump::ServerEntryGump::Create(std::shared_ptr<ServerListEntry> entry, std::int32_t pingX,
                                             std::int32_t lossX) {
    std::shared_ptr<ServerEntryGump> self(new ServerEntryGump(std::move(entry)));
    self->Build(pingX, lossX);
    return self;
}

void ServerSelectionGump::ServerEntryGump::Build(std::int32_t pingX, std::int32_t lossX) {
    Index = Entry->Index;
    Width = 370;
    Height = 25;
    WantsUpdateSize = false;
    AcceptsMouse = true;
    Name = std::make_shared<Controls::Label>(u" " + Entry->Name, true, RowHue, 0, 1);
    Name->X = 16;
    // A name longer than its column is cut, so it never runs into the latency column.
    const std::int32_t nameRoom = pingX - Name->X - 8;
    // Each round drops one more character from the kept text and measures it again with the dots,
    // because letter widths differ. It stops at the leading space at the latest, so kept is never
    // emptied.
    for (std::u16string kept = u" " + Entry->Name; Name->Width > nameRoom && kept.size() > 1;) {
        kept.pop_back();
        Name->set_Text(kept + u"...");
    }
    Ping = std::make_shared<Controls::Label>(u"-", true, RowHue, 0, 1);
    Ping->X = pingX;
    Loss = std::make_shared<Controls::Label>(u"-", true, RowHue, 0, 1);
    Loss->X = lossX;
    for (const auto& label : {Name, Ping, Loss}) {
        // The labels let the mouse through, so the row itself gets the hover and the click
        // wherever it is hit.
        label->AcceptsMouse = false;
        Add(label);
    }
}

std::u16string ServerSelectionGump::ServerEntryGump::PingText(std::int32_t status, std::int32_t roundTrip) {
    switch (status) {
    case PingReply::Success:
        // A fresh entry has status Success and round trip -1, so it shows a dash until the first
        // answer.
        return roundTrip < 0 ? u"-" : Utf::ToUtf16(std::to_string(roundTrip));
    case PingReply::TimedOut:
        return u"time out";
    case PingReply::DestinationNetUnreachable:
    case PingReply::DestinationHostUnreachable:
    case PingReply::DestinationProtocolUnreachable:
    case PingReply::DestinationPortUnreachable:
    case PingReply::DestinationUnreachable:
        return u"unreach.";
    default:
        return u"unk. [" + Utf::ToUtf16(std::to_string(status)) + u"]";
    }
}

void ServerSelectionGump::ServerEntryGump::Update() {
    Control::Update();
    if (CRVEnviroment::NoPing || !Entry)
        return;
    // The signed difference keeps the test right when a 32-bit clock wraps: with NextPing
    // 0xFFFFFFFB and Now 5 it is 10, so the ping is due.
    if (std::int32_t(FrameClock::Now - NextPing) >= 0) {
        Entry->DoPing();
        // The time moves on even when DoPing sent nothing because a ping is still in flight; the
        // next try then waits a full interval.
        NextPing = FrameClock::Now + PingEveryMs;
    }
    Ping->set_Text(PingText(Entry->LastStatus, Entry->LastRoundTrip));
    Loss->set_Text(Utf::ToUtf16(std::to_string(Entry->PacketLoss)) + u"%");
}

void ServerSelectionGump::ServerEntryGump::OnMouseUp(std::int32_t, std::int32_t, MouseButtonType button) {
    if (button != MouseButtonType::Left)
        return;
    // The row does not know the scene; the offset keeps shard numbers apart from the window's own
    // buttons. Shard 3 travels as ShardButtonBase + 3.
    if (const std::shared_ptr<Control> window = get_RootParent())
        window->OnButtonClick(ShardButtonBase + Index);
}

void ServerSelectionGump::ServerEntryGump::OnMouseEnter(std::int32_t, std::int32_t) {
    for (const auto& label : {Name, Ping, Loss})
        label->set_Hue(RowLitHue);
}

void ServerSelectionGump::ServerEntryGump::OnMouseExit(std::int32_t, std::int32_t) {
    for (const auto& label : {Name, Ping, Loss})
        label->set_Hue(RowHue);
}

std::shared_ptr<ServerSelectionGump> ServerSelectionGump::Create(::World& world, LoginScene& scene) {
    std::shared_ptr<ServerSelectionGump> self(new ServerSelectionGump(world, scene));
    self->Build();
    return self;
}

ServerSelectionGump::ServerSelectionGump(::World& world, LoginScene& scene) : Gump(world), scene_(scene) {}

// Positions here are in window coordinates, except those of the rows and their columns, which
// count from the scroll area's corner.
void ServerSelectionGump::Build() {
    LoginScene& scene = scene_;
    LoginScene::SetUpFullWindow(*this);
    const ClilocLoader* clilocs = scene.Clilocs();

    Add(std::make_shared<Controls::VesmarPanel>(130, 90, 379, 271));
    std::int32_t pingX = 250;
    std::int32_t lossX = 320;
    // The list starts below the column headings and their rule when they are shown.
    std::int32_t listTop = 112;
    if (scene.ClientVersion() > TitleVersion) {
        auto title = std::make_shared<Controls::Label>(
            ClilocOr(clilocs, 1044579, ResGumps::get_SelectWhichShardToPlayOn()), true,
            VesmarPalette::Heading, 379, 1, FontStyle::None, TEXT_ALIGN_TYPE::Center);
        title->X = 130;
        title->Y = 60;
        Add(title);
        if (!CRVEnviroment::NoPing) {
            auto loss = std::make_shared<Controls::Label>(
                ClilocOr(clilocs, 1044578, ResGumps::get_PacketLoss()), true, RowHue, 0, 1);
            // The headings are placed from the right, since their translated widths vary: loss
            // ends at 493, and latency ends 16 pixels before it.
            loss->X = 493 - loss->Width;
            loss->Y = 102;
            auto latency = std::make_shared<Controls::Label>(
                ClilocOr(clilocs, 1044577, ResGumps::get_Latency()), true, RowHue, 0, 1);
            latency->X = loss->X - 16 - latency->Width;
            latency->Y = 102;
            auto shard = std::make_shared<Controls::Label>(u"Shard", true, RowHue, 0, 1);
            shard->X = 154;
            shard->Y = 102;
            for (const auto& label : {loss, latency, shard})
                Add(label);
            auto line = std::make_shared<Controls::ColorBox>(351, 1, VesmarPalette::Text);
            line->X = 144;
            line->Y = 122;
            Add(line);
            // Gives 122 + 1 + 3 = 126. With pings off there are no column headings and the list
            // stays at 112.
            listTop = line->Y + line->Height + 3;
            // The scroll area starts at x 130, so taking that off turns a heading's window
            // position into a row position: a loss heading at 430 puts the numbers at 300.
            pingX = latency->X - 130;
            lossX = loss->X - 130;
        }
    } else {
        const std::pair<std::u16string, std::int32_t> headings[] = {
            {u"Shard", 155}, {u"Latency", 400}, {u"Loss", 470}};
        for (const auto& [text, x] : headings) {
            auto label = std::make_shared<Controls::Label>(text, false, 1153, 0, 9);
            label->X = x;
            label->Y = 70;
            Add(label);
        }
    }

    Add(std::make_shared<Controls::VesmarPanel>(130, 372, 379, 52));
    auto enter = std::make_shared<Controls::VesmarButton>(1, Vesmar::Text(u"Enter", u"Entrar"), true, false);
    enter->X = 495 - enter->Width;
    // Centres the button in the 52 pixel panel that starts at 372: a height of 28 gives 372 + 12 =
    // 384.
    enter->Y = 372 + (52 - enter->Height) / 2;
    auto back = std::make_shared<Controls::VesmarButton>(0, Vesmar::Text(u"Back", u"Voltar"), false, false);
    back->X = enter->X - 8 - back->Width;
    back->Y = enter->Y;
    Add(enter);
    Add(back);
    // Indexing an empty list would be undefined, so the saved shard is looked up only when there
    // is one.
    if (!scene.Servers.empty()) {
        const auto& saved = scene.Servers[std::size_t(scene.GetServerIndexFromSettings())];
        auto name = std::make_shared<Controls::Label>(saved->Name, true, RowHue, 0, 1);
        name->X = 146;
        name->Y = 372 + (52 - name->Height) / 2;
        Add(name);
    }

    const std::shared_ptr<Controls::ScrollArea> area =
        Controls::ScrollArea::Create(130, listTop, 393, 361 - listTop, true);
    std::int32_t y = 0;
    for (const std::shared_ptr<ServerListEntry>& entry : scene.Servers) {
        auto row = ServerEntryGump::Create(entry, pingX, lossX);
        row->Y = y;
        // Rows are stacked by their own height of 25: 0, 25, 50 and so on.
        y += row->Height;
        if (CRVEnviroment::NoPing) {
            // The labels are hidden rather than left out, because the hover handlers of the row
            // use all three.
            row->Ping->IsVisible = false;
            row->Loss->IsVisible = false;
        }
        area->Add(row);
        Rows.push_back(row);
    }
    Add(area);
}

// Shared by the Enter button and the keyboard. The settings give a position in Servers, but
// SelectServer is passed that shard's Index from the packet, and the two can differ.
void ServerSelectionGump::SelectSaved() {
    if (scene_.Servers.empty())
        return;
    const auto& saved = scene_.Servers[std::size_t(scene_.GetServerIndexFromSettings())];
    scene_.SelectServer(std::uint8_t(saved->Index));
}

void ServerSelectionGump::OnButtonClick(std::int32_t buttonId) {
    // Ids from ShardButtonBase up come from the rows, and taking the base off gives the shard's
    // number back. Below it, 0 is Back and 1 is Enter, as set in Build.
    if (buttonId >= ShardButtonBase)
        scene_.SelectServer(std::uint8_t(buttonId - ShardButtonBase));
    else if (buttonId == 0)
        scene_.StepBack();
    else if (buttonId == 1 || buttonId == 5)
        SelectSaved();
}

void ServerSelectionGump::OnKeyDown(std::int32_t key, std::uint16_t mod) {
    if (key == KeyCodes::Return || key == KeyCodes::KeypadEnter) {
        SelectSaved();
        // Returning here keeps the handled key from reaching the base class as well.
        return;
    }
    Gump::OnKeyDown(key, mod);
}

} // namespace Game::UI::Gumps
