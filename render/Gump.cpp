// Renderer::Gumps::Gump: loading interface pictures into the atlas with their masks.
#include "render/Gump.h"

#include "render/AtlasEntries.h"

#include "base/art/GumpsLoader.h"
#include "base/files/EOFile.h"

#include <algorithm>
#include <exception>
#include <string>

namespace Renderer::Gumps {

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
    return AtlasEntries::Get(
        entries_, refused_, atlas_, id, "gump", [&] { return loader_.GetGump(id); },
        [&](const GumpInfo& gump) { picker_.Set(id, gump.Width, gump.Height, gump.Pixels); });
}

void Gump::Reload() {
    loader_.LoadOurs();
    entries_.assign(TableSize(), SpriteInfo{});
    picker_.Clear();
    refused_.clear();
}

} // namespace Renderer::Gumps
