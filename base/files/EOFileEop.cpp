// Reading a packed container's block chain and building its numbered entry table.
#include "base/files/EOFileEop.h"

#include "base/io/Lookup3.h"
#include "base/text/StringHelper.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <stdexcept>
#include <unordered_set>

namespace {

constexpr std::uint32_t eopMagic = 0x0050594D;
constexpr std::int64_t blockHeaderSize = 12;
constexpr std::int64_t slotSize = 34;
// Room for numbers beyond the items present: loaders ask for numbers up to
// the usual table sizes even in small containers.
constexpr std::int64_t minimumTableBase = 65535;
constexpr std::int64_t tableSpare = 16384;

[[noreturn]] void BadEop() {
    throw std::runtime_error("Bad eop file");
}

std::int32_t SaturateToInt32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// The item-name pattern, cut once around its one placeholder.
struct NamePattern {
    std::string prefix;
    std::string suffix;
    int base = 10;
    bool upper = true;
    int minDigits = 0;
    bool hasPlaceholder = false;

    explicit NamePattern(const std::string& pattern) {
        const std::size_t open = pattern.find("{0");
        const std::size_t close = open == std::string::npos ? std::string::npos : pattern.find('}', open);
        if (close == std::string::npos) {
            prefix = pattern;
            return;
        }
        hasPlaceholder = true;
        prefix = pattern.substr(0, open);
        suffix = pattern.substr(close + 1);
        const std::string spec = pattern.substr(open + 2, close - open - 2);
        if (spec.size() >= 2 && spec[0] == ':') {
            const char kind = spec[1];
            if (kind == 'X' || kind == 'x') {
                base = 16;
                upper = kind == 'X';
            }
            std::from_chars(spec.data() + 2, spec.data() + spec.size(), minDigits);
            minDigits = std::clamp(minDigits, 0, 32);
        }
    }

    void Format(std::int64_t number, std::string& out) const {
        out.assign(prefix);
        if (hasPlaceholder) {
            char digits[24];
            auto [end, ec] = std::to_chars(digits, digits + sizeof digits, number, base);
            const auto count = static_cast<int>(end - digits);
            if (upper && base == 16)
                std::transform(digits, end, digits, [](char c) { return StringHelper::AsciiToUpper(c); });
            if (count < minDigits)
                out.append(static_cast<std::size_t>(minDigits - count), '0');
            out.append(digits, end);
            out.append(suffix);
        }
    }
};

} // namespace

EOFileEop::EOFileEop(const std::filesystem::path& path, std::string pattern, bool hasExtra)
    : EOFile(path), pattern_(std::move(pattern)), hasExtra_(hasExtra) {}

std::uint64_t EOFileEop::CreateHash(std::string_view name) {
    const Lookup3::Result r = Lookup3::HashLittle2(name.data(), name.size());
    if (name.empty())
        return static_cast<std::uint64_t>(r.c) << 32;
    return static_cast<std::uint64_t>(r.b) << 32 | r.c;
}

void EOFileEop::ReadBlocks(std::int64_t& totalSlots) {
    const std::int64_t length = get_Length();
    Seek(0, SeekOrigin::Begin);
    if (ReadUInt32() != eopMagic)
        BadEop();
    ReadUInt32(); // version
    ReadUInt32(); // signature
    std::int64_t block = ReadInt64();
    ReadUInt32(); // block capacity
    // The item count only sizes the dictionary, within what the file can hold.
    const std::int64_t itemCount = ReadInt32();
    hashes_.reserve(static_cast<std::size_t>(std::clamp<std::int64_t>(itemCount, 0, length / slotSize)));

    // A sound chain visits each block once and its blocks never overlap, so
    // together they claim at most the file's bytes: that bounds both the time
    // spent and the table built from a damaged file.
    std::unordered_set<std::int64_t> visited;
    std::int64_t claimed = 0;
    while (true) {
        if (block < 0 || block > length - blockHeaderSize || !visited.insert(block).second)
            BadEop();
        Seek(block, SeekOrigin::Begin);
        const std::int32_t slots = ReadInt32();
        const std::int64_t next = ReadInt64();
        const std::int64_t room = length - (block + blockHeaderSize);
        if (slots < 0 || slots > room / slotSize)
            BadEop();
        claimed += blockHeaderSize + slots * slotSize;
        if (claimed > length)
            BadEop();
        totalSlots += slots;

        for (std::int32_t s = 0; s < slots; ++s) {
            const std::int64_t offset = ReadInt64();
            const std::int32_t headerLength = ReadInt32();
            const std::int32_t storedLength = ReadInt32();
            const std::int32_t decompressedLength = ReadInt32();
            const std::uint64_t hash = ReadUInt64();
            ReadUInt32(); // unused
            const std::int16_t compression = ReadInt16();
            if (offset == 0)
                continue;

            std::int64_t dataOffset = 0;
            if (__builtin_add_overflow(offset, std::int64_t{headerLength}, &dataOffset))
                BadEop();
            EOFileIndex entry;
            entry.Offset = dataOffset;
            entry.Length = storedLength;
            entry.DecompressedLength = decompressedLength;
            entry.CompressionFlag = static_cast<std::uint16_t>(compression);
            if (hasExtra_ && compression != static_cast<std::int16_t>(CompressionType::ZlibBwt)) {
                const std::int64_t resume = get_Position();
                Seek(dataOffset, SeekOrigin::Begin);
                entry.Width = ReadInt32();
                entry.Height = ReadInt32();
                Seek(resume, SeekOrigin::Begin);
                if (__builtin_add_overflow(dataOffset, std::int64_t{8}, &entry.Offset))
                    BadEop();
                entry.Length = SaturateToInt32(std::int64_t{storedLength} - 8);
            }
            if (!hashes_.emplace(hash, entry).second)
                throw std::runtime_error("An item with the same key has already been added.");
        }

        if (next == 0)
            break;
        block = next;
    }
}

void EOFileEop::FillEntries() {
    std::int64_t totalSlots = 0;
    ReadBlocks(totalSlots);

    const std::int64_t size = std::max(totalSlots, minimumTableBase) + tableSpare;
    std::vector<EOFileIndex> table(static_cast<std::size_t>(size));
    const NamePattern pattern(pattern_);
    std::string name;
    for (std::int64_t i = 0; i < size; ++i) {
        pattern.Format(i, name);
        const auto it = hashes_.find(CreateHash(name));
        if (it != hashes_.end())
            table[static_cast<std::size_t>(i)] = it->second;
    }
    entries_ = std::move(table);
}
