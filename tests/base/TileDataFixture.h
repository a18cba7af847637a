// Fixture of the tests that load tile data into a scratch game folder, with the shared tables empty around
// each.
#pragma once

#include "base/maps/TileDataLoader.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

class TileDataFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ClearTables();
        dir_ = TestSupport::ScratchDir("game");
    }
    void TearDown() override { ClearTables(); }

    static void ClearTables() {
        TileDataLoader::LandData.clear();
        TileDataLoader::StaticData.clear();
    }

    std::filesystem::path dir_;
};
