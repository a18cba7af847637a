// DeathTick: the packets of a death in view, in the layouts of the sample client version.
#include "support/DeathTick.h"

#include "support/PacketBuilder.h"

namespace TestSupport {

namespace {

// The 0x25 record (with the grid index of the versions from 6.0.1.8 on).
PacketBuilder& Record(PacketBuilder& p, std::uint32_t serial, std::uint16_t graphic,
                      std::uint32_t container) {
    // Contents and IntoContainer share this layout, so an item listed in a batch and one put in
    // alone differ only in serial, graphic and container. The amount is fixed at 1 and the
    // position at 30, 40.
    return p.U32(serial).U16(graphic).U8(0).U16(1).U16(30).U16(40).U8(0).U32(container).U16(0);
}

} // namespace

DeathTick::Bytes
DeathTick::Mobile(std::uint32_t serial, std::uint16_t body, std::uint16_t x, std::uint16_t y, std::int8_t z,
                  const std::vector<std::pair<std::uint32_t, std::pair<std::uint16_t, std::uint8_t>>>& worn) {
    // The same packet shows the living mobile and the ghost; only the body, the place and the worn
    // list tell them apart.
    PacketBuilder p = PacketBuilder::Variable(0x78);
    p.U32(serial).U16(body).U16(x).U16(y).I8(z).U8(2).U16(0).U8(0).U8(1);
    for (const auto& [item, what] : worn)
        p.U32(item).U16(what.first).U8(what.second).U16(0);
    // A zero serial ends the worn list. With nothing worn, as for the first ghost in Tick, it
    // follows the fixed part at once.
    return p.U32(0).Build();
}

// The top bit of the serial announces the amount and the top bit of x announces the facing byte.
// The default corpse 0x40001F00 goes out as 0xC0001F00, and an x of 0 as 0x8000.
DeathTick::Bytes DeathTick::Corpse(std::uint32_t serial, std::uint16_t body, std::uint16_t x, std::uint16_t y,
                                   std::int8_t z) {
    // The amount (the body it was) and the facing follow.
    return PacketBuilder::Variable(0x1A)
        .U32(serial | 0x80000000)
        .U16(CorpseGraphic)
        .U16(body)
        .U16(std::uint16_t(x | 0x8000))
        .U16(y)
        .U8(2)
        .I8(z)
        .Build();
}

DeathTick::Bytes DeathTick::Contents(std::uint32_t container,
                                     const std::vector<std::pair<std::uint32_t, std::uint16_t>>& items) {
    // The container is repeated in every record; the packet's own head holds just the number of
    // items.
    PacketBuilder p = PacketBuilder::Variable(0x3C);
    p.U16(std::uint16_t(items.size()));
    for (const auto& [serial, graphic] : items)
        Record(p, serial, graphic, container);
    return p.Build();
}

DeathTick::Bytes DeathTick::IntoContainer(std::uint32_t serial, std::uint16_t graphic,
                                          std::uint32_t container) {
    PacketBuilder p = PacketBuilder::Fixed(0x25);
    return Record(p, serial, graphic, container).Build();
}

DeathTick::Bytes
DeathTick::CorpseEquipment(std::uint32_t corpse,
                           const std::vector<std::pair<std::uint8_t, std::uint32_t>>& items) {
    // Layers are written one higher, which leaves 0 free to end the list: shirt layer 5 goes out
    // as 6. A layer of 255 would wrap to 0 and read as the end.
    PacketBuilder p = PacketBuilder::Variable(0x89);
    p.U32(corpse);
    for (const auto& [layer, serial] : items)
        p.U8(std::uint8_t(layer + 1)).U32(serial);
    return p.U8(0).Build();
}

DeathTick::Bytes DeathTick::Death(std::uint32_t serial, std::uint32_t corpse) {
    // The id byte and three 32-bit fields come to the 13 bytes that PadTo names.
    return PacketBuilder::Fixed(0xAF).U32(serial).U32(corpse).U32(0).PadTo(13).Build();
}

DeathTick::Bytes DeathTick::Delete(std::uint32_t serial) {
    return PacketBuilder::Fixed(0x1D).U32(serial).Build();
}

DeathTick::Bytes DeathTick::Ground(std::uint32_t serial, std::uint16_t graphic, std::uint16_t x,
                                   std::uint16_t y) {
    // Unlike Corpse, this sets no flag bits, so neither amount nor facing is written. Keep x below
    // 0x8000, or its top bit would announce a facing.
    return PacketBuilder::Variable(0x1A).U32(serial).U16(graphic).U16(x).U16(y).I8(0).Build();
}

DeathTick::Bytes DeathTick::Equip(std::uint32_t serial, std::uint16_t graphic, std::uint8_t layer,
                                  std::uint32_t wearer) {
    // The layer goes out as given here, without the added one of CorpseEquipment.
    return PacketBuilder::Fixed(0x2E).U32(serial).U16(graphic).U8(0).U8(layer).U32(wearer).U16(0).Build();
}

DeathTick::Bytes DeathTick::Alive() const {
    return Mobile(mobile, body, x, y, z,
                  {{shirt, {shirtGraphic, shirtLayer}},
                   {robe, {robeGraphic, robeLayer}},
                   {worn, {wornGraphic, wornLayer}}});
}

// The order is the point of the sequence and has to stay in step with TickKinds. The corpse comes
// before the packets that name it as container, and the worn item is deleted before the same
// serial is equipped on the ghost.
std::vector<DeathTick::Bytes> DeathTick::Tick() const {
    return {
        Corpse(corpse, body, x, y, z),
        Contents(corpse, {{shirt, shirtGraphic}}),
        CorpseEquipment(corpse, {{shirtLayer, shirt}}),
        Death(mobile, corpse),
        Mobile(mobile, ghostBody, ghostX, ghostY, z, {}),
        Delete(robe),
        IntoContainer(loot, lootGraphic, corpse),
        Delete(worn),
        Equip(worn, wornGraphic, wornLayer, mobile),
        Mobile(mobile, ghostBody, ghostX, ghostY, z, {{worn, {wornGraphic, wornLayer}}}),
    };
}

std::vector<DeathTick::Bytes> DeathTick::TickAndNeighbours() const {
    // The dead mobile's serial with the top bit set: 0x00000A01 becomes 0x80000A01.
    const std::uint32_t dead = mobile | 0x80000000;
    std::vector<Bytes> packets = Tick();
    // These build on each other: Alive brings the serial back before its second death, and the
    // corpse is deleted before contents and equipment name it again.
    const std::vector<Bytes> more = {
        Alive(),
        Death(mobile, corpse + 1),
        Equip(loot + 1, wornGraphic, wornLayer, dead),
        Equip(robe, robeGraphic, robeLayer, mobile),
        Ground(shirt, shirtGraphic, std::uint16_t(x + 1), y),
        Delete(corpse),
        Contents(corpse, {{loot, lootGraphic}}),
        CorpseEquipment(corpse, {{shirtLayer, shirt}}),
        Mobile(mobile, ghostBody, ghostX, ghostY, z, {{worn, {wornGraphic, wornLayer}}}),
        Delete(mobile),
    };
    // Appending keeps the tick in front, so its packets still line up with TickKinds by index.
    packets.insert(packets.end(), more.begin(), more.end());
    return packets;
}

DeathTick::Bytes DeathTick::Stream() const {
    Bytes all;
    // Packets are joined without separators, so a reader has to find each boundary from the
    // packets themselves.
    for (const Bytes& packet : Tick())
        all.insert(all.end(), packet.begin(), packet.end());
    return all;
}

} // namespace TestSupport
