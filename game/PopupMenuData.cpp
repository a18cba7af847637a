// PopupMenuData: an object's context menu (the body of extended command 0x14), in both layouts.
#include "game/PopupMenuData.h"

#include "core/Log.h"
#include "base/io/StackDataReader.h"

namespace {

// Old-layout flags that announce the optional fields.
constexpr std::uint16_t SkipFirst = 0x04 | 0x80;
constexpr std::uint16_t SkipSecond = 0x40;
constexpr std::uint16_t HasColour = 0x20;
constexpr std::int32_t OldClilocBase = 3000000;

} // namespace

PopupMenuData PopupMenuData::Parse(StackDataReader& reader) {
    // A short read leaves the position where it was, so a narrower field after it would take the
    // bytes of the one that failed (the count from the serial's first byte); once the packet has
    // ended, every later field is 0.
    const auto u8 = [&]() -> std::uint8_t { return reader.IsFailed() ? 0 : reader.ReadUInt8(); };
    const auto u16 = [&]() -> std::uint16_t { return reader.IsFailed() ? 0 : reader.ReadUInt16BE(); };
    const auto u32 = [&]() -> std::uint32_t { return reader.IsFailed() ? 0 : reader.ReadUInt32BE(); };

    PopupMenuData data;
    const std::uint16_t layout = u16();
    data.Serial = u32();
    const std::uint8_t count = u8();
    data.Items.reserve(count);
    for (std::uint8_t i = 0; i < count; ++i) {
        PopupMenuItem item;
        if (layout >= 2) {
            item.Cliloc = static_cast<std::int32_t>(u32());
            item.Index = u16();
            item.Flags = u16();
        } else {
            item.Index = u16();
            item.Cliloc = OldClilocBase + u16();
            item.Flags = u16();
            if (item.Flags & SkipFirst)
                reader.Skip(2);
            if (item.Flags & SkipSecond)
                reader.Skip(2);
            if (item.Flags & HasColour)
                item.ReplacedHue = u16();
        }
        item.Hue = (item.Flags & 0x01) ? PopupMenuItem::GreyHue : PopupMenuItem::NoHue;
        data.Items.push_back(item);
    }
    if (reader.IsFailed() || reader.Position() > reader.Length())
        Log::Warn("Context menu of " + std::to_string(data.Serial) +
                  ": the packet ends early; missing fields are 0");
    return data;
}
