// Fixture of the loader tests over a scratch game folder: six maps, and the manager disposed at the end.
#pragma once

#include "base/data/EOFileManager.h"
#include "base/maps/MapLoader.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

class GameFolderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        MapLoader::MapsCount = 6;
        dir_ = TestSupport::ScratchDir("game");
    }
    void TearDown() override {
        if (manager_)
            manager_->Dispose();
        MapLoader::MapsCount = 6;
    }

    std::filesystem::path dir_;
    std::unique_ptr<EOFileManager> manager_;
};
