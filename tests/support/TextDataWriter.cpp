// Writing Cliloc files (plain and block-sorted), speech.mul, the skill files and the string dictionary.
#include "support/TextDataWriter.h"

#include <algorithm>
#include <array>
#include <map>
#include <numeric>

namespace TestSupport {

using W = GameDataWriter;

namespace {

// The second stage's input for `text`: 256 counts, then per symbol (in the
// decoder's order: falling count, lower value first) its first place in the
// symbol list and one insertion place for every use but its last.
W::Bytes BlockSortInner(const W::Bytes& text) {
    std::array<std::int32_t, 256> count{};
    for (std::uint8_t b : text)
        ++count[b];
    std::vector<std::uint8_t> order;
    for (int s = 0; s < 256; ++s)
        if (count[static_cast<std::size_t>(s)] > 0)
            order.push_back(static_cast<std::uint8_t>(s));
    // order starts out ascending and the sort is stable, so symbols with equal counts stay lowest
    // value first.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint8_t a, std::uint8_t b) { return count[a] > count[b]; });

    // The list is kept in order of next use; a symbol leaves it after its last use.
    std::vector<std::size_t> nextUse(text.size(), text.size());
    std::array<std::size_t, 256> upcoming;
    upcoming.fill(text.size());
    // Walking backwards, upcoming holds the nearest later use of each symbol, with text.size()
    // meaning none. When the loop ends it holds first uses instead, which is what pending starts
    // from. For the text a, b, a, nextUse becomes 2, 3, 3.
    for (std::size_t i = text.size(); i-- > 0;) {
        nextUse[i] = upcoming[text[i]];
        upcoming[text[i]] = i;
    }
    std::vector<std::uint8_t> list;
    std::array<std::uint8_t, 256> firstPlace{};
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (std::find(list.begin(), list.end(), text[i]) == list.end()) {
            firstPlace[text[i]] = static_cast<std::uint8_t>(list.size());
            list.push_back(text[i]);
        }
    }
    std::array<std::vector<std::uint8_t>, 256> places;
    std::array<std::size_t, 256> pending = upcoming; // next use of each listed symbol
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::uint8_t v = text[i];
        // The list is in order of next use, so its front is text[i] and can be taken off without a
        // search.
        list.erase(list.begin());
        if (nextUse[i] == text.size())
            continue; // the last use: the symbol leaves the list
        pending[v] = nextUse[i];
        std::size_t q = 0;
        // In a, b, a the first a is due again at 2 and b at 1, so a goes back in at place 1. The
        // bytes after the counts are then 0, 1 for a and 1 for b, one per character of text.
        while (q < list.size() && pending[list[q]] < pending[v])
            ++q;
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(q), v);
        places[v].push_back(static_cast<std::uint8_t>(q));
    }

    W::ByteWriter out;
    for (std::int32_t c : count)
        out.I32(c);
    for (std::uint8_t s : order) {
        out.U8(firstPlace[s]);
        for (std::uint8_t q : places[s])
            out.U8(q);
    }
    return out.Take();
}

// Replaces each value by its current place in a list of all 256 byte values, then moves that value
// to the front, so a repeat becomes 0. The values 5, 5, 0 give 5, 0, 1: the first 5 pushes 0 back
// to place 1.
W::Bytes MoveToFront(const W::Bytes& values) {
    std::array<std::uint8_t, 256> list;
    std::iota(list.begin(), list.end(), 0);
    W::Bytes out;
    for (std::uint8_t v : values) {
        const auto k = static_cast<std::size_t>(std::find(list.begin(), list.end(), v) - list.begin());
        out.push_back(static_cast<std::uint8_t>(k));
        std::rotate(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(k),
                    list.begin() + static_cast<std::ptrdiff_t>(k) + 1);
    }
    return out;
}

const char* const SkillNames[] = {
    "Alchemy",
    "Anatomy",
    "Animal Lore",
    "Item Identification",
    "Arms Lore",
    "Parrying",
    "Begging",
    "Blacksmithy",
    "Bowcraft/Fletching",
    "Peacemaking",
    "Camping",
    "Carpentry",
    "Cartography",
    "Cooking",
    "Detecting Hidden",
    "Discordance",
    "Evaluating Intelligence",
    "Healing",
    "Fishing",
    "Forensic Evaluation",
    "Herding",
    "Hiding",
    "Provocation",
    "Inscription",
    "Lockpicking",
    "Magery",
    "Resisting Spells",
    "Tactics",
    "Snooping",
    "Musicianship",
    "Poisoning",
    "Archery",
    "Spirit Speak",
    "Stealing",
    "Tailoring",
    "Animal Taming",
    "Taste Identification",
    "Tinkering",
    "Tracking",
    "Veterinary",
    "Swordsmanship",
    "Mace Fighting",
    "Fencing",
    "Wrestling",
    "Lumberjacking",
    "Mining",
    "Meditation",
    "Stealth",
    "Remove Trap",
    "Necromancy",
    "Focus",
    "Chivalry",
    "Bushido",
    "Ninjitsu",
    "Spellweaving",
    "Mysticism",
    "Imbuing",
    "Throwing",
};

} // namespace

// Entries keep the order given and duplicates stay. The length field is a 16-bit byte count, so a
// text can have at most 65535 bytes.
W::Bytes TextDataWriter::ClilocFile(const std::vector<Cliloc>& entries) {
    W::ByteWriter out;
    out.U32(2).U16(1);
    for (const Cliloc& e : entries)
        out.I32(e.number).U8(e.flag).U16(static_cast<std::uint16_t>(e.text.size())).Raw(e.text);
    return out.Take();
}

// Applies the stages in the reverse of the order a reader undoes them: the plain file is
// block-sorted, then the whole result, counts included, is moved to front. The header and the
// trailing byte stay outside both stages.
W::Bytes TextDataWriter::PackedClilocFile(const std::vector<Cliloc>& entries) {
    W::Bytes inner = BlockSortInner(ClilocFile(entries));
    W::Bytes data{0x00, 0x00, 0x00, 0x8E};
    const W::Bytes indices = MoveToFront(inner);
    data.insert(data.end(), indices.begin(), indices.end());
    data.push_back(0x5A); // read, never decoded
    return data;
}

W::Bytes TextDataWriter::SpeechFile(const std::vector<Speech>& entries) {
    W::ByteWriter out;
    for (const Speech& e : entries) {
        // Both the id and the length are written high byte first: id 0x0102 becomes 01 02, and a
        // three-byte text has length 00 03.
        out.U8(static_cast<std::uint8_t>(e.id >> 8)).U8(static_cast<std::uint8_t>(e.id));
        out.U8(static_cast<std::uint8_t>(e.text.size() >> 8)).U8(static_cast<std::uint8_t>(e.text.size()));
        out.Raw(e.text);
    }
    return out.Take();
}

void TextDataWriter::WriteSkills(const std::filesystem::path& folder, const std::vector<Skill>& skills) {
    std::vector<W::MulItem> items;
    for (const Skill& s : skills) {
        if (s.missing) {
            // A missing skill still takes up an item, so the skills after it keep their index.
            items.push_back({.data = {}, .extra = 0, .missing = true});
            continue;
        }
        W::ByteWriter record;
        record.U8(s.hasAction ? 1 : 0).Raw(s.name).Fill(s.padding);
        items.push_back({.data = record.Take()});
    }
    W::WriteMul(folder / "skills.mul", folder / "Skills.idx", items);
}

std::vector<TextDataWriter::Skill> TextDataWriter::StandardSkills(std::size_t count) {
    std::vector<Skill> skills;
    // Asking for more than the table holds gives the whole table. The flag is true at 0, 3, 6 and
    // so on.
    for (std::size_t i = 0; i < count && i < std::size(SkillNames); ++i)
        skills.push_back({SkillNames[i], i != 2 && i % 3 == 0, false, 1});
    return skills;
}

void TextDataWriter::WriteStringDictionary(const std::filesystem::path& path,
                                           const std::vector<std::string>& texts, std::int64_t count) {
    W::ByteWriter data;
    // A negative count writes the real number of texts; any other is written as given and may
    // disagree with them. With three texts, -1 writes 3 and 5 writes 5.
    data.U64(0)
        .U32(static_cast<std::uint32_t>(count < 0 ? static_cast<std::int64_t>(texts.size()) : count))
        .U32(0);
    for (const std::string& t : texts)
        data.U16(static_cast<std::uint16_t>(t.size())).Raw(t);
    W::EopBuilder().AddZlib("build/stringdictionary/string_dictionary.bin", data.Get()).Write(path);
}

void TextDataWriter::WriteMinimal(const std::filesystem::path& folder) {
    WriteSkills(folder, StandardSkills(58));
}

} // namespace TestSupport
