// VesmarSnapshot: the paperdolls and the folded windows side by side.
#include <array>
#include <stdexcept>

#include "base/io/StackDataWriter.h"
#include "features/quests/VesmarTutorialGump.h"
#include "game/Mobile.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "gumps/PaperDollGump.h"
#include "snapshot/VesmarSnapshot.h"
#include "snapshot/scenes/VesmarSnapshotScenes.h"
#include "ui/UIManager.h"

namespace {

using GumpPtr = VesmarSnapshotScenes::GumpPtr;
using Game::UI::Gumps::PaperDollGump;

// Opens a character's paperdoll with sample equipment and titles, and registers the variants as
// scenes. PaperdollSnapshot readies the world, fills in the player or a second mobile, sends one
// equipment packet per Wardrobe entry and then the paperdoll packet through Receive, and looks the
// window up by the wearer's serial. Folded minimizes that window, and SideBySide lines it up with
// the tracker and the server bar. The mobiles outlive a single scene, so their names, graphics and
// hits are written again on each call.
struct Worn {
    std::uint16_t Graphic;
    std::uint16_t Hue;
    std::uint8_t Layer;
};
// Helmet to cloak: every slot beside the figure but a few is taken.
constexpr std::array<Worn, 10> Wardrobe{{{5130, 0, 6},
                                         {5141, 0, 17},
                                         {5137, 0, 4},
                                         {5140, 0, 7},
                                         {5136, 0, 19},
                                         {5899, 0, 3},
                                         {5397, 68, 20},
                                         {4234, 0, 8},
                                         {3937, 0, 1},
                                         {4229, 0, 10}}};
// Distance from the wearer's serial to its first item. A wearer with serial 1 gets the ten items
// 4097 to 4106; two wearers keep their items apart as long as their serials differ by at least
// ten. A later scene with the same wearer names the same items again.
constexpr std::uint32_t WornSerials = 4096;

// 59 characters against the packet's 60-byte title field, so there is room for one more at most.
const std::u16string LongTitle = u"Snapshot, Grão-Mestre Ferreiro e Guardião do Farol do Norte";
const std::u16string WarTitle = u"Snapshot, Capitão da Guarda e Caçador de Lobos da Serra";

// An unset callback throws here, so a scene fails with a clear message instead of calling an empty
// function.
void Receive(VesmarSnapshotScenes& scenes, World& world, const StackDataWriter& packet) {
    if (!scenes.ServerPacket)
        throw std::runtime_error("no packet handlers");
    scenes.ServerPacket(world, packet.get_BufferWritten());
}

// The equipment packet (0x2E): the item on its layer of the wearer.
void Wear(VesmarSnapshotScenes& scenes, World& world, std::uint32_t wearer, std::uint32_t serial, const Worn& worn) {
    // 1 + 4 + 2 + 1 + 1 + 4 + 2 = 15 bytes. The fields have no tags, so the order and widths of
    // the writes below are the format itself.
    StackDataWriter packet(15);
    packet.WriteUInt8(0x2E);
    packet.WriteUInt32BE(serial);
    packet.WriteUInt16BE(worn.Graphic);
    packet.WriteInt8(0);
    packet.WriteUInt8(worn.Layer);
    packet.WriteUInt32BE(wearer);
    packet.WriteUInt16BE(worn.Hue);
    Receive(scenes, world, packet);
}

// The paperdoll packet (0x88): the title in its 60-byte field; the player may lift items off its own.
void OpenPaperdoll(VesmarSnapshotScenes& scenes, World& world, std::uint32_t serial, const std::u16string& title,
                   bool own) {
    // 1 + 4 + 60 + 1 = 66 bytes. The title fills its 60 whatever its length, which keeps the last
    // byte at offset 65.
    StackDataWriter packet(66);
    packet.WriteUInt8(0x88);
    packet.WriteUInt32BE(serial);
    packet.WriteASCII(title, 60);
    packet.WriteUInt8(own ? 0x02 : 0x00);
    Receive(scenes, world, packet);
}

// Narrows the result so that Folded can reach the folding methods; a gump of another type becomes
// null, which Folded turns into an exception.
std::shared_ptr<PaperDollGump> Paperdoll(VesmarSnapshotScenes& scenes, World& world, bool own,
                                         const std::u16string& title, bool warMode) {
    return std::dynamic_pointer_cast<PaperDollGump>(
        VesmarSnapshot::PaperdollSnapshot(scenes, world, own, title, warMode));
}

// The own paperdoll folded to its tab and updated once.
std::shared_ptr<PaperDollGump> Folded(VesmarSnapshotScenes& scenes, World& world) {
    const std::shared_ptr<PaperDollGump> paperdoll = Paperdoll(scenes, world, true, LongTitle, false);
    if (!paperdoll)
        throw std::runtime_error("the paperdoll did not open");
    // The flag is set first, so that BuildGump lays out the contents for the folded state.
    if (!paperdoll->get_IsMinimized()) {
        paperdoll->set_IsMinimized(true);
        paperdoll->BuildGump();
    }
    paperdoll->Update();
    return paperdoll;
}

// The folded paperdoll, tracker and server bar in a row, 20 pixels apart.
GumpPtr SideBySide(VesmarSnapshotScenes& scenes, World& world) {
    const std::shared_ptr<PaperDollGump> paperdoll = Folded(scenes, world);
    paperdoll->X = 100, paperdoll->Y = 100;
    const GumpPtr tracker = VesmarSnapshot::TrackerSnapshot(scenes, world, true);
    if (!tracker)
        throw std::runtime_error("the tracker did not open");
    tracker->Update();
    // With a folded paperdoll 50 wide, the tracker starts at 100 + 50 + 20 = 170. The server bar
    // is placed from the tracker in turn, so these statements must keep their left-to-right order.
    tracker->X = paperdoll->X + paperdoll->Width + 20, tracker->Y = 100;
    VesmarSnapshot::FakeFoldBars(scenes, world, true, tracker->X + tracker->Width + 20, 100);
    return paperdoll;
}

} // namespace

// warMode counts only when own is true; the other mobile's flags are not touched. InGame throws
// when there is no player, which is why the player is dereferenced without a check.
GumpPtr VesmarSnapshot::PaperdollSnapshot(VesmarSnapshotScenes& scenes, World& world, bool own,
                                          const std::u16string& title, bool warMode) {
    scenes.InGame(world);
    PlayerMobile& player = *world.Player;
    player.Name = u"Snapshot";
    player.Graphic = 400;
    player.Hits = 100, player.HitsMax = 100;
    Mobile* mobile = &player;
    if (own) {
        // The war button reads the flag that the mobile updates carry.
        player.IsWarMode = warMode;
        // Cleared as well as set: the same player serves the scenes after the war one. The
        // complement is computed as an int, hence the cast back to a byte.
        if (warMode)
            player.Flags |= Mobile::WarModeFlag;
        else
            player.Flags &= static_cast<std::uint8_t>(~Mobile::WarModeFlag);
    } else {
        mobile = &world.GetOrCreateMobile(OtherPaperdollSerial);
        mobile->Name = u"Beatriz da Torre";
        mobile->Graphic = 400;
        mobile->Hits = 100, mobile->HitsMax = 100;
        // Beside the player, so that the range sweep keeps it.
        mobile->X = player.X, mobile->Y = player.Y;
    }
    const std::uint32_t serial = mobile->Serial;
    // The items are put on before the paperdoll packet, so the wearer is already dressed when its
    // window opens.
    for (std::uint32_t i = 0; i < Wardrobe.size(); ++i)
        Wear(scenes, world, serial, serial + WornSerials + i, Wardrobe[i]);
    OpenPaperdoll(scenes, world, serial, title, own);

    const auto paperdoll = scenes.WindowManager().GetGump<PaperDollGump>(serial);
    if (!paperdoll)
        throw std::runtime_error("the paperdoll did not open");
    // One left open folded by the player opens unfolded, as the game's own paperdoll action does.
    if (paperdoll->get_IsMinimized()) {
        paperdoll->set_IsMinimized(false);
        paperdoll->BuildGump();
    }
    paperdoll->X = 660, paperdoll->Y = 30;
    paperdoll->Update();
    return paperdoll;
}

void VesmarSnapshotScenes::PaperdollRows(const AddRow& add) {
    using S = VesmarSnapshot;
    using Scenes = VesmarSnapshotScenes;
    add("paperdoll", [](Scenes& s, World& w) { return S::PaperdollSnapshot(s, w, true, LongTitle, false); });
    add("paperdoll-guerra", [](Scenes& s, World& w) { return S::PaperdollSnapshot(s, w, true, WarTitle, true); });
    add("paperdoll-sem-titulo",
        [](Scenes& s, World& w) { return S::PaperdollSnapshot(s, w, true, u"Snapshot", false); });
    add("paperdoll-recolhido", [](Scenes& s, World& w) -> GumpPtr { return Folded(s, w); });
    add("recolhidos", SideBySide);
    add("paperdoll-outro", [](Scenes& s, World& w) { return S::PaperdollSnapshot(s, w, false, LongTitle, false); });
    // Three letters here and 59 characters in the row above show a short and a nearly full title
    // on the same window.
    add("paperdoll-outro-curto", [](Scenes& s, World& w) { return S::PaperdollSnapshot(s, w, false, u"Lia", false); });
}
