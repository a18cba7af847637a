// Light: loading light shapes into the atlas.
#include "render/Light.h"

#include "render/AtlasEntries.h"

#include "base/art/LightsLoader.h"
#include "base/files/EOFile.h"

#include <exception>
#include <string>

Light::Light(LightsLoader& loader, Platform::GraphicsDevice& device)
    : loader_(loader), atlas_(device, PageSize, PageSize),
      entries_(loader.get_LightFile() != nullptr ? loader.get_LightFile()->get_Entries().size() : 0) {}

const SpriteInfo& Light::GetLight(std::uint32_t id) {
    return AtlasEntries::Get(
        entries_, refused_, atlas_, id, "light", [&] { return loader_.GetLight(id); },
        [](const LightInfo&) {});
}
