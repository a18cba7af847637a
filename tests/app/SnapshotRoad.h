// A road with the snapshot harness on: it takes the login screen over and saves its pictures into the
// road's folder; the variables go back after the test.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/ClientProductPacketServices.h"
#include "app/GameContext.h"
#include "app/ShardRoad.h"
#include "config/CRVEnviroment.h"
#include "config/Settings.h"
#include "features/VesmarFeatures.h"
#include "packets/PacketHandlers.h"
#include "ui/UIManager.h"

namespace AppTest {

class SnapshotRoadTest : public ShardRoadTest {
protected:
    using ShardRoadTest::ShardRoadTest;

    void SetUp() override {
        ShardRoadTest::SetUp();
        Settings::Current->AutoLogin = false;
        CRVEnviroment::SkipLogin = false;
        ::setenv("VESMAR_SNAPSHOT", (folder / "out").string().c_str(), 1);
        ::setenv("VESMAR_SNAPSHOT_SIZE", "800x600", 1);
    }
    void TearDown() override {
        for (const char* name : {"VESMAR_SNAPSHOT", "VESMAR_SNAPSHOT_SIZE", "VESMAR_SNAPSHOT_GUMPS"})
            ::unsetenv(name);
        ShardRoadTest::TearDown();
    }

    // The road ends only once the harness saved the run's last picture.
    void Saved(const std::string& image) {
        road.Then("the last picture saved", [path = folder / "out" / image](GameController&) {
            return std::filesystem::exists(path);
        });
    }
    static VesmarFeatures& Features(GameController& game) {
        return dynamic_cast<ClientProductPacketServices&>(game.Context().Handlers().ProductServices()).Features();
    }
    // The open window of the type; none once it is disposed.
    template <typename T>
    static std::shared_ptr<T> Open() {
        const std::shared_ptr<UIManager> windows = Windows();
        return windows ? windows->GetGump<T>() : nullptr;
    }
};

} // namespace AppTest
