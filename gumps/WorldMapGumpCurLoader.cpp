// WorldMapGump::CurLoader: the icon directory, the bitmap header, colour table, pixels and mask.
#include "gumps/WorldMapGumpCurLoader.h"

#include <array>
#include <cstring>
#include <string>

#include "core/Log.h"
#include "platform/Texture2D.h"

namespace {

// Reads little-endian values; a read past the end yields 0 and does not move.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // Compares with the bytes left instead of adding to the position, so a huge count cannot wrap
    // around. The first test covers a position that Seek has put past the end.
    bool Has(std::uint64_t count) const {
        return position_ <= bytes_.size() && count <= bytes_.size() - position_;
    }
    // All or nothing: with two bytes left, a four-byte read gives 0 and consumes neither. The
    // bytes 28 01 give 0x0128. Count may be at most 4, the width of the result.
    std::uint32_t Read(unsigned count) {
        if (!Has(count))
            return 0;
        std::uint32_t value = 0;
        for (unsigned i = 0; i < count; ++i)
            value |= std::uint32_t(bytes_[position_ + i]) << (8 * i);
        position_ += count;
        return value;
    }
    std::uint8_t U8() { return static_cast<std::uint8_t>(Read(1)); }
    std::uint16_t U16() { return static_cast<std::uint16_t>(Read(2)); }
    std::uint32_t U32() { return Read(4); }
    std::int32_t I32() { return static_cast<std::int32_t>(Read(4)); }
    void Skip(std::uint64_t count) {
        if (Has(count))
            position_ += count;
    }
    // Copies `count` bytes, or writes nothing when they are not all there.
    bool Copy(void* out, std::uint64_t count) {
        if (!Has(count))
            return false;
        std::memcpy(out, bytes_.data() + position_, count);
        position_ += count;
        return true;
    }
    // Takes any position unchecked; past the end, the next reads simply yield 0.
    void Seek(std::uint64_t position) { position_ = position; }

private:
    std::span<const std::uint8_t> bytes_;
    std::uint64_t position_ = 0;
};

// Bitmap rows are stored in multiples of four bytes: a row of 5 bytes is followed by 3 more, a row
// of 8 by none.
std::uint32_t RowPadding(std::uint64_t length) {
    return length % 4 != 0 ? static_cast<std::uint32_t>(4 - length % 4) : 0;
}

} // namespace

// Picks one directory entry, then reads its header, colour table, pixels and mask strictly in file
// order, since each part starts where the one before ended. Gives no image for a form it does not
// handle.
std::optional<WorldMapGump::CurLoader::Image>
WorldMapGump::CurLoader::Decode(std::span<const std::uint8_t> file) {
    Reader in(file);
    in.U16(); // reserved
    in.U16(); // type: icons and cursors alike
    const std::uint16_t count = in.U16();
    std::uint32_t offset = 0;
    std::int32_t bestColours = -1;
    for (std::uint16_t i = 0; i < count; ++i) {
        in.U8();
        in.U8();
        const std::uint8_t colours = in.U8();
        in.U8();
        in.U16();
        in.U16();
        in.U32();
        const std::uint32_t at = in.U32();
        // The byte cannot hold 256, so 0 stands for it. On equal weights the earlier entry stays
        // chosen.
        const std::int32_t weight = colours == 0 ? 256 : colours;
        if (weight > bestColours) {
            bestColours = weight;
            offset = at;
        }
    }

    in.Seek(offset);
    const std::uint32_t headerSize = in.U32();
    const std::int32_t width = in.I32();
    const std::int32_t storedHeight = in.I32();
    in.U16(); // planes
    const std::uint16_t bits = in.U16();
    const std::uint32_t compression = in.U32();
    in.U32(); // image size
    in.I32();
    in.I32();
    const std::uint32_t coloursUsed = in.U32();
    in.U32(); // colours important
    // Only the plain 40-byte header with uncompressed pixels passes; an entry holding a PNG fails
    // here, as does an offset past the end, which reads as 0.
    if (headerSize != 40 || compression != 0)
        return std::nullopt;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 32)
        return std::nullopt;

    // The stored height counts the colour rows and the mask rows.
    const std::int32_t height = storedHeight >> 1;
    // Must come before the pixel buffer is sized from these values.
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide) {
        Log::Warn("WorldMap: icon of " + std::to_string(width) + " x " + std::to_string(height) +
                  " pixels refused");
        return std::nullopt;
    }

    std::array<std::uint32_t, 256> table{};
    if (bits != 32) {
        // Zero means a full table, 16 entries for 4 bits. A larger count than the array holds is
        // refused before the loop writes to it.
        const std::uint64_t entries = coloursUsed != 0 ? coloursUsed : (1u << bits);
        if (entries > table.size())
            return std::nullopt;
        for (std::uint64_t i = 0; i < entries; ++i)
            table[i] = in.U32();
    }

    Image image;
    image.Width = width;
    image.Height = height;
    const auto w = static_cast<std::uint64_t>(width);
    // Pixels in the working form 0xAARRGGBB.
    image.Pixels.assign(w * static_cast<std::uint64_t>(height), 0);
    // Bytes of packed pixels before padding: a width of 10 takes 2 at 1 bit, 5 at 4 bits and 10 at
    // 8 bits.
    const std::uint64_t rowLength = bits == 1 ? (w + 7) / 8 : bits == 4 ? (w + 1) / 2 : w;
    // Rows are stored bottom first, so the first one read fills the last row of the image.
    for (std::int32_t y = height - 1; y >= 0; --y) {
        std::uint32_t* row = image.Pixels.data() + static_cast<std::uint64_t>(y) * w;
        // Four bytes per pixel need no padding. A row cut short by the end of the file stays zero.
        if (bits == 32) {
            in.Copy(row, w * 4);
            continue;
        }
        const std::uint32_t perByte = 8u / bits;
        std::uint8_t current = 0;
        for (std::uint64_t i = 0; i < w; ++i) {
            if (i % perByte == 0)
                current = in.U8();
            // The leftmost pixel sits in the highest bits: at 4 bits, 0xA3 gives entry 10, then
            // after the shift entry 3.
            row[i] = table[current >> (8 - bits)];
            current = static_cast<std::uint8_t>(current << bits);
        }
        in.Skip(RowPadding(rowLength));
    }

    const std::uint64_t maskLength = (w + 7) / 8;
    for (std::int32_t y = height - 1; y >= 0; --y) {
        std::uint32_t* row = image.Pixels.data() + static_cast<std::uint64_t>(y) * w;
        std::uint8_t current = 0;
        for (std::uint64_t i = 0; i < w; ++i) {
            if (i % 8 == 0)
                current = in.U8();
            // A clear mask bit makes the pixel opaque; a set one leaves the alpha it already has.
            // Mask bytes missing at the end read as 0, thus opaque.
            if ((current & 0x80) == 0)
                row[i] |= 0xFF000000u;
            current = static_cast<std::uint8_t>(current << 1);
        }
        in.Skip(RowPadding(maskLength));
    }

    // To red, green, blue, alpha byte order; a transparent pixel is black.
    for (std::uint32_t& pixel : image.Pixels) {
        if ((pixel >> 24) == 0) {
            pixel = 0;
            continue;
        }
        // Swaps red and blue and keeps alpha and green: 0xFF112233 becomes 0xFF332211.
        pixel = (pixel & 0xFF00FF00u) | ((pixel >> 16) & 0xFFu) | ((pixel & 0xFFu) << 16);
    }
    return image;
}

// The caller owns the texture; null when Decode refuses the file.
std::unique_ptr<Platform::Texture2D>
WorldMapGump::CurLoader::CreateTextureFromICO_Cur(Platform::GraphicsDevice& device,
                                                  std::span<const std::uint8_t> file) {
    std::optional<Image> image = Decode(file);
    if (!image)
        return nullptr;
    auto texture = std::make_unique<Platform::Texture2D>(device, image->Width, image->Height);
    texture->SetData(image->Pixels);
    return texture;
}
