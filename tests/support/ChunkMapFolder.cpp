// ChunkMapFolder: writes map0.mul, staidx0.mul and statics0.mul and loads them as a one-map layout.
#include "support/ChunkMapFolder.h"

#include "base/data/EOFileManager.h"
#include "base/files/EOFilesOverrideMap.h"
#include "base/maps/MapLoader.h"
#include "support/TestPaths.h"

namespace TestSupport {

// Writes a square map and its statics into a scratch folder, then loads them through a real
// EOFileManager. The files must exist before the manager is made, and the layout must be set
// before the loader's Load and LoadMap run. MapLoader::MapsCount is static, so it is saved first
// and put back by the destructor.
ChunkMapFolder::ChunkMapFolder(const std::string& name, Options options)
    : savedMapsCount_(MapLoader::MapsCount) {
    const auto folder = ScratchDir(name);
    const std::size_t blocks = std::size_t(options.blocks) * std::size_t(options.blocks);
    const auto land =
        options.land ? options.land : [](std::size_t) { return MapDataWriter::LandBlock(3, 0); };
    // The cap keeps the default 64 land blocks from exceeding a smaller facet: 4 blocks a side
    // gives 16.
    MapDataWriter::WriteMap(folder / "map0.mul", std::min(options.landBlocks, blocks), land);
    MapDataWriter::WriteStatics(folder / "staidx0.mul", folder / "statics0.mul", blocks, options.statics);
    manager_ = std::make_unique<EOFileManager>(0x07003200, folder, EOFilesOverrideMap(""));
    MapLoader& maps = *manager_->get_Maps();
    // The layout is given in tiles, so 8 blocks a side become "64,64".
    const std::string side = std::to_string(options.blocks * 8);
    maps.set_MapsLayouts(side + "," + side);
    maps.Load();
    maps.LoadMap(0, false);
}

ChunkMapFolder::~ChunkMapFolder() {
    manager_->Dispose();
    manager_.reset();
    MapLoader::MapsCount = savedMapsCount_;
}

MapLoader& ChunkMapFolder::Maps() const {
    return *manager_->get_Maps();
}

} // namespace TestSupport
