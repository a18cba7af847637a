// The boot services of a plain start-up for the tests that go through Bootstrap::Boot: a clean
// program folder, no managed set-up, English, no settings file, message boxes kept, no browser.
#pragma once

#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/AppTestSupport.h"
#include "app/Bootstrap.h"
#include "app/Client.h"
#include "app/LoginRoad.h"
#include "support/TestPaths.h"

namespace AppTest {

class BootFixture : public ::testing::Test {
protected:
    // Call first from the test's SetUp.
    void SetUpBoot(const std::string& name) {
        folder = TestSupport::ScratchDir(name);
        ResetGlobals(folder);
        QuietBootServices(setup, [this](const std::string& text) { shown.push_back(text); });
        previousTerminate = std::set_terminate(nullptr);
        std::set_terminate(previousTerminate);
    }
    void TearDown() override {
        std::set_terminate(previousTerminate);
        Bootstrap::BootServices() = {};
        Client::Hooks() = {};
        ResetGlobals();
    }

    std::filesystem::path folder;
    UnmanagedSetup setup;
    std::terminate_handler previousTerminate = nullptr;
    // The message boxes the start-up showed.
    std::vector<std::string> shown;
};

} // namespace AppTest
