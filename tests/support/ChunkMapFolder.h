// ChunkMapFolder: a small game folder holding only map 0 and its statics, read through a real map loader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/MapDataWriter.h"

class EOFileManager;
class MapLoader;

namespace TestSupport {

class ChunkMapFolder {
public:
    struct Options {
        // The facet is blocks x blocks, 8 x 8 tiles each.
        std::int32_t blocks = 8;
        // Blocks the map file holds; the ones beyond have no land.
        std::size_t landBlocks = 64;
        // Land of block b (every cell graphic 3 at height 0 when empty).
        std::function<MapDataWriter::Bytes(std::size_t)> land;
        std::vector<MapDataWriter::StaticsOfBlock> statics;
    };

    ChunkMapFolder(const std::string& name, Options options);
    ~ChunkMapFolder();
    ChunkMapFolder(const ChunkMapFolder&) = delete;
    ChunkMapFolder& operator=(const ChunkMapFolder&) = delete;

    MapLoader& Maps() const;

private:
    std::unique_ptr<EOFileManager> manager_;
    std::int32_t savedMapsCount_ = 0;
};

} // namespace TestSupport
