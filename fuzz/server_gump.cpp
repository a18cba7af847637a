// Fuzz target: the server window layout language, and whole 0xB0 and 0xDD packets through their
// handlers: no exception leaves a handler, a window is built or nothing is, and 0xDD warns at most
// once for its sizes.
#include "core/Utf.h"
#include "game/NullWorldServices.h"
#include "game/World.h"
#include "gumps/Gump.h"
#include "network/NetClient.h"
#include "packets/PacketHandlers.h"
#include "support/AllArt.h"
#include "support/FuzzCheck.h"
#include "support/FuzzFolder.h"
#include "support/FuzzInput.h"
#include "support/FuzzLog.h"
#include "ui/InterfaceArt.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <memory>

namespace {

std::vector<std::u16string> Lines(const std::string& text) {
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    while (start <= text.size() && lines.size() < 64) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(Utf::ToUtf16(std::string_view(text).substr(start, end - start)));
        start = end + 1;
    }
    return lines;
}

} // namespace

// Parts: the choice (0 a layout with its text lines, 1 a 0xDD body, 2 a 0xB0 body), the layout or
// body, the text lines (one a line).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::UseOwnProgramFolder();
    static Fuzz::AllArt art;
    static NullWorldServices services;
    static NetClient net;
    const Fuzz::FuzzInput input(data, size);
    const std::uint8_t choice = input.Byte(0) % 3;

    Fuzz::FuzzLog log;
    InterfaceArt::Set(&art);
    const auto ui = std::make_shared<UIManager>();
    IUIManager::set_Current(ui);
    {
        World world(services, net);
        world.CreatePlayer(0x100);
        PacketHandlers handlers;
        if (choice == 0) {
            const std::u16string layout = Utf::ToUtf16(input.Text(1));
            const auto window = handlers.ServerGumps().CreateGump(world, 1, 2, 0, 0, layout, Lines(input.Text(2)));
            if (window) {
                Fuzz::Require(!ui->get_Gumps().empty() && ui->get_Gumps().front() == window,
                              "a built window is registered in front");
                Fuzz::Require(window->get_Children().size() <= layout.size(),
                              "at most one control per command");
            }
        } else {
            std::vector<std::uint8_t> packet{choice == 1 ? std::uint8_t(0xDD) : std::uint8_t(0xB0), 0, 0};
            const auto& body = input.Part(1);
            packet.insert(packet.end(), body.begin(),
                          body.begin() + std::min<std::size_t>(body.size(), 0xFFF0));
            packet[1] = std::uint8_t(packet.size() >> 8);
            packet[2] = std::uint8_t(packet.size());
            handlers.AnalyzePacket(world, packet, 3);
            Fuzz::Require(ui->get_Gumps().size() <= 1, "one packet opens at most one window");
            Fuzz::Require(log.Starting("Packet 0xDD") <= 1, "a dropped packet warns once");
        }
        Fuzz::Require(log.Errors() == 0, "no failure leaves a handler");
        ui->Clear();
        ui->Update();
    }
    IUIManager::set_Current({});
    InterfaceArt::Set(nullptr);
    return 0;
}
