// Renderer::Gumps::Gump: loading interface pictures into the atlas with their masks.
#include "render/Gump.h"

#include "base/art/GumpsLoader.h"
#include "base/core/Log.h"
#include "base/files/EOFile.h"

#include <algorithm>
#include <exception>
#include <string>

namespace Renderer::Gumps {

// Decodes a gump on its first request, packs it into an atlas page and records its hit mask under
// the same id; later requests are answered from the entry table. A non-null texture marks an entry
// as loaded, and ids the atlas turned down go into a set so that they are not decoded again.
Gump::Gump(GumpsLoader& loader, Platform::GraphicsDevice& device)
    : loader_(loader), atlas_(device, PageSize, PageSize), entries_(TableSize()) {}

std::size_t Gump::TableSize() const {
    std::size_t size = loader_.get_File() != nullptr ? loader_.get_File()->get_Entries().size() : 0;
    // The product's own gumps may reach past the gump file's table.
    if (!loader_.get_OwnGumps().empty())
        size = std::max<std::size_t>(size, loader_.get_OwnGumps().rbegin()->first + 1u);
    return size;
}

const SpriteInfo& Gump::GetGump(std::uint32_t id) {
    if (id >= entries_.size())
        return SpriteInfo::Empty();
    SpriteInfo& entry = entries_[id];
    if (entry.texture != nullptr)
        return entry;
    if (refused_.contains(id))
        return SpriteInfo::Empty();

    GumpInfo gump;
    try {
        gump = loader_.GetGump(id);
    } catch (const std::exception& e) {
        Log::Error("gump " + std::to_string(id) + " cannot be read: " + e.what());
    }
    if (gump.IsEmpty())
        return entry;
    entry.texture = atlas_.AddSprite(gump.Pixels, true, gump.Width, gump.Height, entry.uv);
    if (entry.texture == nullptr) {
        // Kept apart from the entries, whose null texture alone would send the id through the
        // loader again on the next call.
        refused_.insert(id);
        return SpriteInfo::Empty();
    }
    picker_.Set(id, gump.Width, gump.Height, gump.Pixels);
    return entry;
}

void Gump::Reload() {
    loader_.LoadOurs();
    // Sized after the reload, because TableSize looks at the own gumps' highest id.
    entries_.assign(TableSize(), SpriteInfo{});
    // The picker keeps the first mask of a key, so old masks would outlive their pictures without
    // this.
    picker_.Clear();
    refused_.clear();
}

} // namespace Renderer::Gumps
