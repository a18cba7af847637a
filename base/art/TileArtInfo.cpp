// One parsed tileart.eop record: its tile number and its appearance tables by type.
#include "base/art/TileArtInfo.h"

#include "core/Log.h"
#include "base/io/LittleEndian.h"

#include <cstdint>
#include <string>

namespace {

// Little-endian reads that give 0 and stay put when too few bytes remain.
class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> data) : data_(data) {}

    std::uint64_t Read(std::size_t width) {
        if (data_.size() - pos_ < width)
            return 0;
        const std::uint64_t value = LittleEndian::Read(data_, pos_, width);
        pos_ += width;
        return value;
    }
    std::uint8_t U8() { return static_cast<std::uint8_t>(Read(1)); }
    std::uint16_t U16() { return static_cast<std::uint16_t>(Read(2)); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(Read(4)); }
    void Skip32(std::size_t n) {
        for (std::size_t i = 0; i < n; ++i)
            Read(4);
    }
    std::size_t Position() const { return pos_; }

private:
    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
};

} // namespace

TileArtInfo::TileArtInfo(std::span<const std::uint8_t> record) {
    Cursor in(record);
    const std::uint16_t version = in.U16();
    if (version != 4) {
        Log::Info("tileart.eop v" + std::to_string(version) + " is not supported.");
        return;
    }
    in.U32();
    TileId = in.U32();
    in.U8();
    in.U8();
    in.Skip32(5);
    in.U32();
    in.U8();
    in.Skip32(2);
    in.Skip32(3);
    in.Read(8);
    in.Read(8);
    in.Skip32(13);
    // Counted loops stop as soon as a round reads nothing more, so a hostile
    // count costs nothing.
    for (int list = 0; list < 2; ++list) {
        const std::uint8_t count = in.U8();
        for (std::size_t i = 0, at = SIZE_MAX; i < count && at != in.Position(); ++i) {
            at = in.Position();
            in.U8();
            in.U32();
        }
    }
    const std::uint32_t pairs = in.U32();
    for (std::size_t i = 0, at = SIZE_MAX; i < pairs && at != in.Position(); ++i) {
        at = in.Position();
        in.Skip32(2);
    }

    const std::uint32_t groups = in.U32();
    for (std::size_t g = 0, at = SIZE_MAX; g < groups && at != in.Position(); ++g) {
        at = in.Position();
        const std::uint8_t type = in.U8();
        if (type == 1) {
            in.U8();
            in.U32();
            continue;
        }
        const std::uint32_t k = in.U32();
        auto& table = Appearances[type];
        for (std::size_t i = 0, at = SIZE_MAX; i < k && at != in.Position(); ++i) {
            at = in.Position();
            const std::uint32_t a = in.U32();
            const std::uint32_t b = in.U32();
            table.try_emplace(a % 1000, b + a / 1000);
        }
    }
    // The rest of the record holds nothing this client uses; it is read no further.
}

bool TileArtInfo::TryGetAppearance(std::uint32_t key, std::uint32_t& appearance) const {
    appearance = 0;
    if (Appearances.size() < 2)
        return false;
    const auto types = Appearances.find(0);
    if (types == Appearances.end())
        return false;
    const auto found = types->second.find(key);
    if (found == types->second.end())
        return false;
    appearance = found->second;
    return true;
}
