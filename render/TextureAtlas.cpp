// TextureAtlas: page creation and skyline packing through stb's rectangle packer.
#include "render/TextureAtlas.h"

#include "core/Log.h"
#include "platform/GraphicsDevice.h"
#include "platform/Texture2D.h"

#include <stb_rect_pack.h>

#include <stdexcept>
#include <string>

namespace {

// Every page is 32-bit colour.
constexpr const char* SurfaceFormatName = "Color";

} // namespace

// Places images in equally sized pages and uploads their pixels. AddSprite asks the packer for a
// cell; without room, CreateNewTexture2D appends a page and replaces the packer, so packer_ always
// describes the last entry of pages_. The pages own the textures, and the pointers handed out hold
// only until Dispose or destruction.
struct TextureAtlas::Packer {
    Packer(std::int32_t width, std::int32_t height) : nodes(static_cast<std::size_t>(width)) {
        // The context keeps pointers into nodes, so the vector must not be resized nor the Packer
        // moved. One node per pixel of width lets stb pack without rounding widths up.
        stbrp_init_target(&context, width, height, nodes.data(), static_cast<int>(nodes.size()));
    }

    // The top-left corner of a free cell of the size, or false when the page has no room.
    bool Pack(std::int32_t width, std::int32_t height, std::int32_t& x, std::int32_t& y) {
        stbrp_rect rect{};
        rect.w = width;
        rect.h = height;
        if (stbrp_pack_rects(&context, &rect, 1) == 0 || rect.was_packed == 0)
            return false;
        x = rect.x;
        y = rect.y;
        return true;
    }

    stbrp_context context{};
    std::vector<stbrp_node> nodes;
};

TextureAtlas::TextureAtlas(Platform::GraphicsDevice& device, std::int32_t width, std::int32_t height)
    : device_(device), width_(width), height_(height) {
    // Three is the smallest side that leaves one pixel inside the border.
    if (width < 3 || height < 3)
        throw std::invalid_argument("TextureAtlas: page size out of range");
}

TextureAtlas::~TextureAtlas() {
    Dispose();
}

Platform::Texture2D* TextureAtlas::AddSprite(std::span<const std::uint32_t> pixels, bool hasPixels,
                                             std::int32_t width, std::int32_t height,
                                             Platform::Rectangle& rect) {
    rect = {};
    if (width <= 0 || height <= 0 || width > width_ - 2 || height > height_ - 2) {
        Log::Error("Texture atlas: an image of " + std::to_string(width) + "x" + std::to_string(height) +
                   " does not fit a page of " + std::to_string(width_) + "x" + std::to_string(height_));
        return nullptr;
    }
    // Checked before packing, so a throw uses up no cell.
    if (hasPixels && pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        throw std::invalid_argument("TextureAtlas: fewer pixels than the image's size");

    std::int32_t x = 0;
    std::int32_t y = 0;
    if (!packer_ || !packer_->Pack(width + 2, height + 2, x, y)) {
        CreateNewTexture2D();
        // An empty page always holds a cell of at most its own size.
        if (!packer_->Pack(width + 2, height + 2, x, y))
            throw std::logic_error("TextureAtlas: a fitting image did not fit a new page");
    }
    // A 10x20 image packed at (0, 0) takes a 12x22 cell and gets the rectangle {1, 1, 10, 20}. A
    // neighbour's cell at x = 12 starts its image at 13, leaving columns 11 and 12 between them.
    rect = {x + 1, y + 1, width, height};
    Platform::Texture2D* page = pages_.back().get();
    if (hasPixels)
        page->SetData(rect, pixels.first(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)));
    return page;
}

void TextureAtlas::CreateNewTexture2D() {
    Log::Trace("creating texture: " + std::to_string(width_) + "x" + std::to_string(height_) + " " +
               SurfaceFormatName);
    pages_.push_back(std::make_unique<Platform::Texture2D>(device_, width_, height_));
    packer_ = std::make_unique<Packer>(width_, height_);
}

void TextureAtlas::Dispose() {
    for (const auto& page : pages_) {
        if (!page->IsDisposed())
            page->Dispose();
    }
    // Without a packer the next AddSprite makes a new page first, so it never reads the back of an
    // empty list.
    packer_.reset();
    pages_.clear();
}
