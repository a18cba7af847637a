// GumpClilocs: the game's localized texts through the world's data files.
#include "gumps/GumpClilocs.h"

#include "base/clilocs/ClilocLoader.h"
#include "base/data/EOFileManager.h"
#include "game/World.h"

// Looks the loader up on each call and keeps no pointer, so a text requested too early gets the
// fallback while the same request after loading gets the real one.
const ClilocLoader* GumpClilocs::Of(const World& world) {
    const EOFileManager* files = world.Services().FileManager();
    return files ? files->get_Clilocs() : nullptr;
}

std::u16string GumpClilocs::Get(const World& world, std::int32_t number) {
    const ClilocLoader* clilocs = Of(world);
    return clilocs ? clilocs->GetString(number) : ClilocLoader::MissingText(number);
}
