// VesmarCraftPacket: sub-command 0x5257 of the extension channel: a craft book with its recipes
// (kind 1), the maker's mark question (kind 2) and the progress of what the player is making (kind 3).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "features/quests/VesmarTutorialPacket.h"

class ItemNames;
class World;

class VesmarCraftPacket {
public:
    static constexpr std::uint16_t SubCommand = 0x5257;
    static constexpr std::uint8_t BookKind = 1;
    static constexpr std::uint8_t MarkKind = 2;
    static constexpr std::uint8_t ProgressKind = 3;
    // A row, More or Last of 0xFFFF on the wire.
    static constexpr std::uint16_t None16 = 0xFFFF;
    // The smallest wire size of a recipe, checked against the announced count before the rows.
    static constexpr std::size_t RowBytes = 16;

    enum BookFlags : std::uint8_t { MarkFlag = 1, RepairFlag = 2, SmeltFlag = 4 };
    enum RowFlags : std::uint8_t { ExceptionalFlag = 1, MarkableFlag = 2, InMaterialFlag = 4 };

    struct Material {
        std::u16string Name;
        std::int32_t Graphic = 0;
        std::int32_t Hue = 0;
        std::uint32_t Carried = 0;
        std::int32_t Min = 0;
        friend bool operator==(const Material&, const Material&) = default;
    };
    struct SkillNeed {
        std::int32_t Skill = 0;
        std::int32_t Need = 0;
        std::int32_t Have = 0;
        bool Met() const { return Have >= Need; }
        friend bool operator==(const SkillNeed&, const SkillNeed&) = default;
    };
    // A tool or a resource.
    struct Need {
        std::int32_t Graphic = 0; // 0: no picture
        std::u16string Name;
        std::uint32_t Needed = 0;
        std::uint32_t Have = 0;
        bool Met() const { return Have >= Needed; }
        friend bool operator==(const Need&, const Need&) = default;
    };
    struct Row {
        std::int32_t Category = 0;
        std::uint8_t Flags = 0;
        std::u16string Name;
        std::int32_t Graphic = 0;
        std::int32_t Hue = 0;
        std::int32_t Min = 0;
        std::int32_t Max = 0;
        std::int32_t Success = 0;
        std::int32_t Exceptional = 0; // 0xFFFF: none
        std::uint8_t Lock = 0;        // 0 open; 1..7 (above 7 reads as 6)
        std::u16string Why;
        std::vector<SkillNeed> Skills;
        std::vector<Need> Tools;
        std::vector<Need> Resources;
        bool CanBeExceptional() const { return (Flags & ExceptionalFlag) != 0 && Exceptional != None16; }
        bool Markable() const { return (Flags & MarkableFlag) != 0; }
        bool Open() const { return Lock == 0; }
        friend bool operator==(const Row&, const Row&) = default;
    };
    struct Busy {
        std::int32_t Row = 0;
        std::int32_t More = 0; // 0xFFFF: until the resources run out
        std::uint32_t TotalMs = 0;
        std::uint32_t LeftMs = 0;
        bool UntilOut() const { return More == None16; }
        friend bool operator==(const Busy&, const Busy&) = default;
    };
    struct Book {
        std::uint32_t Serial = 0;
        std::uint32_t Id = 0;
        std::u16string Name;
        std::int32_t Skill = -1; // 255 on the wire: no skill
        std::int32_t SkillValue = 0;
        std::uint8_t Flags = 0;
        std::uint8_t Mark = 0; // 1 never, 2 ask, other always
        std::int32_t Material = 0;
        std::int32_t Number = 0;
        std::u16string Notice;
        std::optional<VesmarCraftPacket::Busy> Busy;
        std::int32_t Last = -1; // 0xFFFF on the wire: none
        std::vector<std::int32_t> Recent;
        std::vector<std::u16string> Categories;
        std::vector<VesmarCraftPacket::Material> Materials;
        std::vector<VesmarCraftPacket::Row> Rows;
        bool CanMark() const { return (Flags & MarkFlag) != 0; }
        bool CanRepair() const { return (Flags & RepairFlag) != 0; }
        bool CanSmelt() const { return (Flags & SmeltFlag) != 0; }
        friend bool operator==(const Book&, const Book&) = default;
    };
    struct MarkQuestion {
        std::uint32_t Serial = 0;
        std::uint32_t Id = 0;
        std::int32_t Graphic = 0;
        std::int32_t Hue = 0;
        std::u16string Name;
        friend bool operator==(const MarkQuestion&, const MarkQuestion&) = default;
    };
    struct Progress {
        std::uint32_t Serial = 0;
        std::optional<VesmarCraftPacket::Busy> Busy;
        friend bool operator==(const Progress&, const Progress&) = default;
    };

    // What the texts resolve through: the localized messages and the item-name table (either may
    // be none: the plain texts stay).
    struct Texts {
        const ClilocLoader* Clilocs = nullptr;
        const ItemNames* Items = nullptr;
    };

    // Where a body goes once read.
    struct Receiver {
        std::function<Texts()> Tables;
        std::function<void(World&, const Book&)> ShowBook;
        std::function<void(World&, const MarkQuestion&)> ShowMark;
        // Answers false when no crafting window is open (the progress is then dropped).
        std::function<bool(const Progress&)> Start;
    };

    using Reader = VesmarTutorialPacket::Reader;
    using Resolver = VesmarTutorialPacket::Resolver;

    // Each refuses another kind byte, a short body, a text over 512 units, fewer than 16 bytes per
    // announced row and a failed row; bytes after the last field are ignored.
    static std::optional<Book> ParseBook(std::span<const std::uint8_t> body, const Texts& texts);
    static std::optional<Book> ParseBook(std::span<const std::uint8_t> body) { return ParseBook(body, Texts{}); }
    static std::optional<MarkQuestion> ParseMark(std::span<const std::uint8_t> body, const Texts& texts);
    static std::optional<MarkQuestion> ParseMark(std::span<const std::uint8_t> body) { return ParseMark(body, Texts{}); }
    static std::optional<Progress> ParseProgress(std::span<const std::uint8_t> body);

    static std::optional<Row> ReadRow(Reader& reader, const Resolver& plain, const Resolver& item);
    static bool ReadNeeds(Reader& reader, const Resolver& item, std::vector<Need>& needs);
    // False for a short block; true with none for row 0xFFFF (not busy).
    static bool ReadBusy(Reader& reader, std::optional<Busy>& busy);

    // Number != 0: the localized message with the text as its arguments when that is not empty;
    // number 0: the item-name table's Portuguese form when it has one; else the text.
    static std::u16string ItemName(const std::u16string& text, std::uint32_t number, const Texts& texts);
    // The same with the table's material words.
    static std::u16string MaterialName(const std::u16string& text, std::uint32_t number, const Texts& texts);

    // Kinds 1 to 3 as above; an unreadable one warns with its kind's text; others and an empty body
    // are ignored.
    static void OnPacket(World& world, std::span<const std::uint8_t> body, const Receiver& receiver);
};
