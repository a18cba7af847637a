// Reading a packed container's block chain and building its numbered entry table.
#include "base/files/EOFileEop.h"

#include "base/io/Lookup3.h"
#include "base/text/StringHelper.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <sys/mman.h>
#include <type_traits>
#include <unordered_set>

namespace {

constexpr std::uint32_t eopMagic = 0x0050594D;
constexpr std::int64_t blockHeaderSize = 12;
constexpr std::int64_t slotSize = 34;
// Room for numbers beyond the items present: loaders ask for numbers up to
// the usual table sizes even in small containers.
constexpr std::int64_t minimumTableBase = 65535;
constexpr std::int64_t tableSpare = 16384;
// How far ahead of its use an index slot starts loading.
constexpr std::int32_t PrefetchAhead = 16;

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

    // Writes the name of `number` into `out` (whose capacity it keeps).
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

// The fields of one item as a slot gives them. Entries are written from
// these field by field: copying a whole entry that was just written field by
// field makes the processor wait for its stores.
struct Item {
    std::int64_t offset = 0;
    std::int32_t length = 0;
    std::int32_t decompressedLength = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t compression = 0;

    void To(EOFileIndex& entry) const {
        entry.Offset = offset;
        entry.Length = length;
        entry.DecompressedLength = decompressedLength;
        entry.Width = width;
        entry.Height = height;
        entry.CompressionFlag = compression;
    }
};

// lookup3's mix and final steps (as in base/io/Lookup3), for hashing
// numbered names from a saved state.
constexpr std::uint32_t Rotate(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

inline void Mix(std::uint32_t& a, std::uint32_t& b, std::uint32_t& c) {
    a -= c, a ^= Rotate(c, 4), c += b;
    b -= a, b ^= Rotate(a, 6), a += c;
    c -= b, c ^= Rotate(b, 8), b += a;
    a -= c, a ^= Rotate(c, 16), c += b;
    b -= a, b ^= Rotate(a, 19), a += c;
    c -= b, c ^= Rotate(b, 4), b += a;
}

inline void Final(std::uint32_t& a, std::uint32_t& b, std::uint32_t& c) {
    c ^= b, c -= Rotate(b, 14);
    a ^= c, a -= Rotate(c, 11);
    b ^= a, b -= Rotate(a, 25);
    c ^= b, c -= Rotate(b, 16);
    a ^= c, a -= Rotate(c, 4);
    b ^= a, b -= Rotate(a, 14);
    c ^= b, c -= Rotate(b, 24);
}

inline std::uint32_t Word(const std::uint8_t* k) {
    return std::uint32_t{k[0]} | std::uint32_t{k[1]} << 8 | std::uint32_t{k[2]} << 16 |
           std::uint32_t{k[3]} << 24;
}

// The name hashes (as CreateHash gives them) of 0, 1, 2, ... in turn. The
// name is counted up in place, and as names of one length share everything
// before the number, lookup3 runs over the 12-byte blocks before it once
// and resumes from there for each name.
class NumberedHashes {
public:
    explicit NumberedHashes(const NamePattern& pattern) : pattern_(pattern) { Rebuild(); }

    std::uint64_t Next() {
        if (used_ == ready_)
            Refill();
        return readyHashes_[used_++];
    }

private:
    // Four lanes of 32 bits, for four names at once.
    using Lanes = std::uint32_t __attribute__((vector_size(16)));
    static constexpr std::size_t Four = 4;

    static Lanes Rotate(Lanes x, int k) { return (x << k) | (x >> (32 - k)); }

    void Refill() {
        used_ = 0;
        ready_ = 1;
        if (!pattern_.hasPlaceholder) {
            // One name for every number.
            if (number_++ == 0)
                readyHashes_[0] = Hash();
            return;
        }
        // The next four names differ only in their last digit when it can
        // go up by three without a carry.
        const std::uint8_t digit = bytes_[length_ - pattern_.suffix.size() - 1];
        if (digit <= '6' || (digit >= 'A' && digit <= 'C') || (digit >= 'a' && digit <= 'c')) {
            HashFour(readyHashes_);
            ready_ = Four;
        } else {
            readyHashes_[0] = Hash();
        }
        for (std::size_t i = 0; i < ready_; ++i) {
            ++number_;
            CountUp();
        }
    }

    // The name of number_ laid out afresh, with the state before its number.
    void Rebuild() {
        std::string name;
        pattern_.Format(number_, name);
        length_ = name.size();
        bytes_.assign(length_ + 12, 0); // the words past the end read zeros
        std::memcpy(bytes_.data(), name.data(), length_);
        a_ = b_ = c_ = 0xDEADBEEFu + static_cast<std::uint32_t>(length_);
        // Only blocks that lie wholly before the number and are not the last.
        const std::size_t fixedBlocks = length_ == 0 ? 0 : std::min(pattern_.prefix.size(), length_ - 1) / 12;
        for (resume_ = 0; resume_ < fixedBlocks; ++resume_) {
            const std::uint8_t* k = bytes_.data() + 12 * resume_;
            a_ += Word(k), b_ += Word(k + 4), c_ += Word(k + 8);
            Mix(a_, b_, c_);
        }
    }

    std::uint64_t Hash() const {
        if (length_ == 0)
            return static_cast<std::uint64_t>(c_) << 32;
        std::uint32_t a = a_, b = b_, c = c_;
        const std::uint8_t* k = bytes_.data() + 12 * resume_;
        std::size_t left = length_ - 12 * resume_;
        for (; left > 12; left -= 12, k += 12) {
            a += Word(k), b += Word(k + 4), c += Word(k + 8);
            Mix(a, b, c);
        }
        a += Word(k), b += Word(k + 4), c += Word(k + 8);
        Final(a, b, c);
        return static_cast<std::uint64_t>(b) << 32 | c;
    }

    // Hash() of the current name and of the three whose last digit is 1, 2
    // and 3 higher, lane by lane.
    void HashFour(std::uint64_t* hashes) const {
        const std::size_t last = length_ - pattern_.suffix.size() - 1;
        const Lanes steps = Lanes{0, 1, 2, 3} << static_cast<int>(8 * (last % 4));
        const auto word = [&](std::size_t at) {
            const Lanes same = Lanes{} + Word(bytes_.data() + at);
            return at / 4 == last / 4 ? same + steps : same;
        };
        Lanes a = Lanes{} + a_, b = Lanes{} + b_, c = Lanes{} + c_;
        std::size_t at = 12 * resume_;
        for (std::size_t left = length_ - at; left > 12; left -= 12, at += 12) {
            a += word(at), b += word(at + 4), c += word(at + 8);
            a -= c, a ^= Rotate(c, 4), c += b;
            b -= a, b ^= Rotate(a, 6), a += c;
            c -= b, c ^= Rotate(b, 8), b += a;
            a -= c, a ^= Rotate(c, 16), c += b;
            b -= a, b ^= Rotate(a, 19), a += c;
            c -= b, c ^= Rotate(b, 4), b += a;
        }
        a += word(at), b += word(at + 4), c += word(at + 8);
        c ^= b, c -= Rotate(b, 14);
        a ^= c, a -= Rotate(c, 11);
        b ^= a, b -= Rotate(a, 25);
        c ^= b, c -= Rotate(b, 16);
        a ^= c, a -= Rotate(c, 4);
        b ^= a, b -= Rotate(a, 14);
        c ^= b, c -= Rotate(b, 24);
        for (std::size_t l = 0; l < Four; ++l)
            hashes[l] = static_cast<std::uint64_t>(b[l]) << 32 | c[l];
    }

    void CountUp() {
        const char top = pattern_.base == 16 ? (pattern_.upper ? 'F' : 'f') : '9';
        const std::size_t first = pattern_.prefix.size();
        for (std::size_t at = length_ - pattern_.suffix.size(); at > first;) {
            auto& digit = bytes_[--at];
            if (digit != top) {
                digit = digit == '9' ? static_cast<std::uint8_t>(pattern_.upper ? 'A' : 'a')
                                     : static_cast<std::uint8_t>(digit + 1);
                return;
            }
            digit = '0';
        }
        Rebuild(); // one digit more
    }

    const NamePattern& pattern_;
    std::vector<std::uint8_t> bytes_;
    std::size_t length_ = 0;
    std::size_t resume_ = 0;
    std::uint32_t a_ = 0, b_ = 0, c_ = 0;
    std::int64_t number_ = 0;
    std::uint64_t readyHashes_[Four] = {};
    std::size_t ready_ = 0;
    std::size_t used_ = 0;
};

// Little-endian numbers of a slot, read from the mapped bytes.
template <typename T>
T Little(const std::uint8_t* at) {
    std::make_unsigned_t<T> value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        value |= static_cast<std::make_unsigned_t<T>>(static_cast<std::make_unsigned_t<T>>(at[i]) << (8 * i));
    return static_cast<T>(value);
}

std::size_t SlotOf(std::uint64_t hash, std::size_t mask) {
    // b and c of lookup3 are not independent of each other (c ^ b clusters
    // badly); a multiplicative spread of the whole value does not care.
    return static_cast<std::size_t>((hash * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}

} // namespace

// The numbered table, built while the container is read: containers mostly
// hold their items in number order, so each item read is tried against the
// names of the next few numbers. Numbers it passes over, and those past the
// last item so taken, are looked up in the dictionary when reading is done.
// Each number is hashed once either way.
class EOFileEop::NumberedTable {
public:
    explicit NumberedTable(const std::string& pattern) : pattern_(pattern), names_(pattern_) {
        for (std::uint64_t& hash : ahead_)
            hash = names_.Next();
    }

    // Room for the table of a container of `items` items.
    void Expect(std::int64_t items) {
        table_.reserve(static_cast<std::size_t>(std::max(items, minimumTableBase) + tableSpare));
    }

    // An item in file order, already in the dictionary.
    void Offer(std::uint64_t hash, const Item& item) {
        for (std::size_t g = 0; g < Window; ++g) {
            if (Ahead(g) != hash)
                continue;
            for (std::size_t t = 0; t < g; ++t) {
                holes_.push_back({table_.size(), Ahead(t)});
                table_.emplace_back();
            }
            item.To(table_.emplace_back());
            // The hashes taken make room for the next numbers'.
            for (std::size_t t = 0; t <= g; ++t)
                ahead_[(first_ + t) % Window] = names_.Next();
            first_ = (first_ + g + 1) % Window;
            return;
        }
    }

    // Every number below `size` in place.
    std::vector<EOFileIndex> Finish(std::size_t size, const HashTable& hashes) {
        // With no items no number can name one.
        if (hashes.empty()) {
            table_.resize(size);
            return std::move(table_);
        }
        for (const auto& [number, hash] : holes_) {
            const auto found = hashes.find(hash);
            if (found != hashes.end())
                table_[number] = found->second;
        }
        // Past the items taken in order: in batches, loading the index slots
        // of a batch before looking it up.
        std::uint64_t batch[Batch];
        std::size_t waiting = Window; // ahead_ still holds these numbers' hashes
        while (table_.size() < size) {
            const std::size_t n = std::min(Batch, size - table_.size());
            for (std::size_t k = 0; k < n; ++k) {
                batch[k] = waiting > 0 ? Ahead(Window - waiting--) : names_.Next();
                hashes.Prefetch(batch[k]);
            }
            for (std::size_t k = 0; k < n; ++k) {
                const auto found = hashes.find(batch[k]);
                if (found != hashes.end())
                    table_.push_back(found->second);
                else
                    table_.emplace_back();
            }
        }
        table_.resize(size);
        return std::move(table_);
    }

private:
    static constexpr std::size_t Window = 4;
    static constexpr std::size_t Batch = 16;

    // The hash of number table_.size() + i.
    std::uint64_t Ahead(std::size_t i) const { return ahead_[(first_ + i) % Window]; }

    NamePattern pattern_;
    NumberedHashes names_;
    // The next numbers' hashes, in a ring that starts at first_.
    std::uint64_t ahead_[Window];
    std::size_t first_ = 0;
    std::vector<EOFileIndex> table_;
    std::vector<std::pair<std::size_t, std::uint64_t>> holes_;
};

EOFileEop::EOFileEop(const std::filesystem::path& path, std::string pattern, bool hasExtra)
    : EOFile(path), pattern_(std::move(pattern)), hasExtra_(hasExtra) {}

std::uint64_t EOFileEop::CreateHash(std::string_view name) {
    const Lookup3::Result r = Lookup3::HashLittle2(name.data(), name.size());
    if (name.empty())
        return static_cast<std::uint64_t>(r.c) << 32;
    return static_cast<std::uint64_t>(r.b) << 32 | r.c;
}

EOFileEop::HashTable::const_iterator EOFileEop::HashTable::find(std::uint64_t hash) const {
    if (slots_.empty())
        return end();
    const std::size_t mask = slots_.size() - 1;
    const auto tag = static_cast<std::uint32_t>(hash);
    for (std::size_t at = SlotOf(hash, mask);; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.item == 0)
            return end();
        if (slot.tag == tag && items_[slot.item - 1].first == hash)
            return items_.data() + (slot.item - 1);
    }
}

void EOFileEop::HashTable::Prefetch(std::uint64_t hash) const {
    if (!slots_.empty())
        __builtin_prefetch(&slots_[SlotOf(hash, slots_.size() - 1)]);
}

EOFileIndex* EOFileEop::HashTable::Insert(std::uint64_t hash) {
    if (4 * (items_.size() + 1) > 3 * slots_.size())
        Rehash(std::max<std::size_t>(64, 2 * slots_.size()));
    const std::size_t mask = slots_.size() - 1;
    const auto tag = static_cast<std::uint32_t>(hash);
    std::size_t at = SlotOf(hash, mask);
    for (; slots_[at].item != 0; at = (at + 1) & mask) {
        if (slots_[at].tag == tag && items_[slots_[at].item - 1].first == hash)
            return nullptr;
    }
    items_.emplace_back(hash, EOFileIndex{});
    slots_[at] = {tag, static_cast<std::uint32_t>(items_.size())};
    return &items_.back().second;
}

void EOFileEop::HashTable::Reserve(std::size_t count) {
    items_.reserve(count);
    std::size_t slots = 64;
    while (3 * slots < 4 * count)
        slots *= 2;
    if (slots > slots_.size())
        Rehash(slots);
}

void EOFileEop::HashTable::Rehash(std::size_t slots) {
    slots_.assign(slots, Slot{0, 0});
    const std::size_t mask = slots - 1;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        std::size_t at = SlotOf(items_[i].first, mask);
        while (slots_[at].item != 0)
            at = (at + 1) & mask;
        slots_[at] = {static_cast<std::uint32_t>(items_[i].first), static_cast<std::uint32_t>(i + 1)};
    }
}

void EOFileEop::ReadBlocks(std::int64_t& totalSlots, NumberedTable& numbered) {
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
    const std::int64_t expected = std::clamp<std::int64_t>(itemCount, 0, length / slotSize);
    hashes_.Reserve(static_cast<std::size_t>(expected));
    numbered.Expect(expected);

    // A sound chain visits each block once and its blocks never overlap, so
    // together they claim at most the file's bytes: that bounds both the time
    // spent and the table built from a damaged file.
    const std::uint8_t* const bytes = View().data();
    std::unordered_set<std::int64_t> visited;
    std::int64_t claimed = 0;
    while (true) {
        if (block < 0 || block > length - blockHeaderSize || !visited.insert(block).second)
            BadEop();
        const std::uint8_t* header = bytes + block;
        const std::int32_t slots = Little<std::int32_t>(header);
        const std::int64_t next = Little<std::int64_t>(header + 4);
        const std::int64_t room = length - (block + blockHeaderSize);
        if (slots < 0 || slots > room / slotSize)
            BadEop();
        claimed += blockHeaderSize + slots * slotSize;
        if (claimed > length)
            BadEop();
        totalSlots += slots;
        // Where a reader of the slots one by one would stand after them.
        Seek(block + blockHeaderSize + slots * slotSize, SeekOrigin::Begin);

        const std::uint8_t* slot = header + blockHeaderSize;
        for (std::int32_t s = 0; s < slots; ++s, slot += slotSize) {
            if (s + PrefetchAhead < slots)
                hashes_.Prefetch(Little<std::uint64_t>(slot + PrefetchAhead * slotSize + 20));
            const std::int64_t offset = Little<std::int64_t>(slot);
            if (offset == 0)
                continue;
            const std::int32_t headerLength = Little<std::int32_t>(slot + 8);
            const std::int32_t storedLength = Little<std::int32_t>(slot + 12);
            const std::int32_t decompressedLength = Little<std::int32_t>(slot + 16);
            const std::uint64_t hash = Little<std::uint64_t>(slot + 20);
            const std::int16_t compression = Little<std::int16_t>(slot + 32);

            std::int64_t dataOffset = 0;
            if (__builtin_add_overflow(offset, std::int64_t{headerLength}, &dataOffset))
                BadEop();
            Item item;
            item.offset = dataOffset;
            item.length = storedLength;
            item.decompressedLength = decompressedLength;
            item.compression = static_cast<std::uint16_t>(compression);
            if (hasExtra_ && compression != static_cast<std::int16_t>(CompressionType::ZlibBwt)) {
                // The two numbers at the data's start, with the reader's
                // failures for a place before the start or past the end.
                if (dataOffset < 0)
                    throw SeekError();
                if (dataOffset > length - 8)
                    throw EndOfDataError();
                item.width = Little<std::int32_t>(bytes + dataOffset);
                item.height = Little<std::int32_t>(bytes + dataOffset + 4);
                if (__builtin_add_overflow(dataOffset, std::int64_t{8}, &item.offset))
                    BadEop();
                item.length = SaturateToInt32(std::int64_t{storedLength} - 8);
            }
            EOFileIndex* const entry = hashes_.Insert(hash);
            if (entry == nullptr)
                throw std::runtime_error("An item with the same key has already been added.");
            item.To(*entry);
            numbered.Offer(hash, item);
        }

        if (next == 0)
            break;
        block = next;
    }
}

void EOFileEop::FillEntries() {
    NumberedTable numbered(pattern_);
    std::int64_t totalSlots = 0;
    ReadBlocks(totalSlots, numbered);
    const std::int64_t size = std::max(totalSlots, minimumTableBase) + tableSpare;
    entries_ = numbered.Finish(static_cast<std::size_t>(size), hashes_);

    // Reading touched the block chain and, in a container with size headers,
    // the start of every item, which maps in nearly the whole file. Nothing
    // needs those pages now; they stay in the page cache and map back in when
    // an item is read.
    const std::span<const std::uint8_t> mapped = View();
    if (!mapped.empty())
        ::madvise(const_cast<std::uint8_t*>(mapped.data()), mapped.size(), MADV_DONTNEED);
}
