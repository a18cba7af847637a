// VesmarTutorialPacket: reading and resolving the localized text.
#include "features/quests/VesmarTutorialPacket.h"

#include "base/clilocs/ClilocLoader.h"
#include "features/channel/VesmarRecordText.h"

std::string VesmarTutorialPacket::Text::ToString() const {
    return VesmarRecordText("Text").Field("Cliloc", std::uint64_t(Cliloc)).Field("Value", Value).str();
}

bool VesmarTutorialPacket::Reader::ReadText(Text& text) {
    std::uint32_t cliloc = 0;
    std::uint16_t count = 0;
    std::span<const std::uint8_t> bytes;
    if (!ReadUInt32(cliloc) || !ReadUInt16(count) || count > MaxTextUnits || !Bytes(std::int32_t(count) * 2, bytes))
        return false;
    text.Cliloc = cliloc;
    text.Value.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        text.Value[i] = char16_t((bytes[2 * i] << 8) | bytes[2 * i + 1]);
    return true;
}

std::u16string VesmarTutorialPacket::Resolve(const std::u16string& value, std::uint32_t cliloc,
                                             const ClilocLoader* table) {
    if (cliloc != 0 && table) {
        std::u16string text = table->Translate(std::int32_t(cliloc), value, false);
        if (!text.empty())
            return text;
    }
    return value;
}

VesmarTutorialPacket::Resolver VesmarTutorialPacket::ResolverOf(std::function<const ClilocLoader*()> table) {
    return [table = std::move(table)](const std::u16string& value, std::uint32_t cliloc) {
        return Resolve(value, cliloc, table ? table() : nullptr);
    };
}
