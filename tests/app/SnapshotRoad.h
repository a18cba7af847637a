// A road with the snapshot harness on: it takes the login screen over and saves its pictures into the
// road's folder; the variables go back after the test.
#pragma once

#include <cstdlib>
#include <string>

#include "app/ShardRoad.h"
#include "config/CRVEnviroment.h"
#include "config/Settings.h"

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
};

} // namespace AppTest
