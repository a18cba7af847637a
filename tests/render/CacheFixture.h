// CacheFixture: a headless device, a scratch game folder and loaders of it for the texture cache tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "base/data/EOFileManager.h"
#include "platform/GraphicsFixture.h"
#include "platform/Texture2D.h"
#include "render/SpriteInfo.h"
#include "support/SampleGameFolder.h"
#include "support/TestPaths.h"

class CacheFixture : public GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        dir_ = TestSupport::ScratchDir("caches");
    }
    void TearDown() override {
        if (manager_)
            manager_->Dispose();
        manager_.reset();
        GraphicsFixture::TearDown();
    }

    // Loads one loader of the folder (the manager is made on first use).
    template <typename T>
    T& Load(EOFileManager::Slot slot, std::int32_t version = TestSupport::SampleGameFolder::ClientVersion) {
        if (!manager_)
            manager_ = std::make_unique<EOFileManager>(version, dir_, EOFilesOverrideMap(""));
        auto& loader = dynamic_cast<T&>(*manager_->GetLoader(slot));
        loader.Load();
        return loader;
    }

    // The pixels of a sprite, read back from its page.
    static std::vector<std::uint32_t> PagePixels(const SpriteInfo& sprite) {
        std::vector<std::uint32_t> pixels(std::size_t(sprite.uv.width) * std::size_t(sprite.uv.height));
        sprite.texture->GetData(sprite.uv, pixels);
        return pixels;
    }

    std::filesystem::path dir_;
    std::unique_ptr<EOFileManager> manager_;
};
