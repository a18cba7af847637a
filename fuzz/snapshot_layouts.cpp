// Fuzz target: layout files of the snapshot harness in both forms, read as a file is and built into
// a window by the server window builder: no crash, hang or leak, nothing read past the file, at
// most one text per line, and no failure leaves the builder.
#include <algorithm>
#include <memory>
#include <string_view>

#include "game/NullWorldServices.h"
#include "game/World.h"
#include "gumps/Gump.h"
#include "network/NetClient.h"
#include "packets/PacketHandlers.h"
#include "snapshot/VesmarSnapshot.h"
#include "support/AllArt.h"
#include "support/FuzzCheck.h"
#include "support/FuzzFolder.h"
#include "support/FuzzLog.h"
#include "ui/InterfaceArt.h"
#include "ui/UIManager.h"

namespace {

std::size_t Lines(std::string_view text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n') +
                                    std::count(text.begin(), text.end(), '\r')) +
           1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::UseOwnProgramFolder();
    static Fuzz::AllArt art;
    static NullWorldServices services;
    static NetClient net;
    // Long layouts only repeat what short ones find.
    const std::string_view file(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 16384));

    const VesmarSnapshot::LayoutText layout = VesmarSnapshot::ReadLayout(file);
    Fuzz::Require(layout.Texts.size() <= Lines(file), "one text per line at most");

    Fuzz::FuzzLog log;
    InterfaceArt::Set(&art);
    const auto ui = std::make_shared<UIManager>();
    IUIManager::set_Current(ui);
    {
        World world(services, net);
        world.CreatePlayer(0x100);
        PacketHandlers handlers;
        const auto window =
            handlers.ServerGumps().CreateGump(world, 0x7FFFFFF0, 0x7FFFFFF1, 60, 40, layout.Layout, layout.Texts);
        VesmarSnapshot::ReportOverflow(window.get());
        Fuzz::Require(log.Errors() == 0, "no failure leaves the builder");
        ui->Clear();
        ui->Update();
    }
    IUIManager::set_Current({});
    InterfaceArt::Set(nullptr);
    return 0;
}
