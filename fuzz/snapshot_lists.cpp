// Fuzz target: the snapshot harness's texts from outside: the world items file, the lists of the
// swimmers, the boat and the lamps, the tile, film and size pairs, and the shader program file.
//
// The contract: no crash, hang or leak and nothing read past the text; a bad entry or line is the
// lists' clear error (VesmarSnapshotLists::Error) and never anything else; a list gives at most one
// object per entry and a file at most one item per line.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "snapshot/VesmarSnapshot.h"
#include "snapshot/VesmarSnapshotLists.h"
#include "snapshot/VesmarSnapshotShader.h"
#include "snapshot/VesmarSnapshotText.h"
#include "support/FuzzCheck.h"
#include "support/FuzzLog.h"

namespace {

using Lists = VesmarSnapshotLists;

size_t Count(std::string_view text, char separator) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), separator)) + 1;
}

template <typename Parse>
void ListOrError(Parse parse) {
    try {
        parse();
    } catch (const Lists::Error&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::FuzzLog log;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ListOrError([&] {
        const auto items = Lists::WorldItems(text);
        Fuzz::Require(items.size() <= Count(text, '\n'), "one world item per line at most");
    });
    if (!VesmarSnapshotText::Trim(text).empty()) {
        ListOrError([&] {
            Fuzz::Require(Lists::Swimmers(text).size() <= Count(text, ';'), "one swimmer per entry at most");
        });
        ListOrError([&] {
            Fuzz::Require(Lists::Lamps(text).size() <= Count(text, ';'), "one lamp per entry at most");
        });
        ListOrError([&] { Lists::ParseBoat(text); });
    }
    const std::string owned(text);
    const VesmarSnapshot::Tile tile = VesmarSnapshot::ParseTile(owned, {1400, 1600});
    if (!VesmarSnapshotText::Pair(text, ','))
        Fuzz::Require(tile == VesmarSnapshot::Tile{1400, 1600}, "a tile that does not read is the default");
    const auto film = VesmarSnapshot::ParseFilm(owned);
    Fuzz::Require(VesmarSnapshotText::Pair(text, ',').has_value() || film == std::pair{0, 0},
                  "a film that does not read is off");
    try {
        const Platform::EffectSource source = VesmarSnapshotShader::Parse(text);
        Fuzz::Require(!source.techniques.empty(), "a parsed shader file has a technique");
    } catch (const std::runtime_error&) {
    }
    return 0;
}
