// Shared fixture of the profile list files: a scratch character folder, a world whose services
// answer with a game folder and its skills, and the log of the test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/World.h"
#include "support/LogCapture.h"
#include "support/RecordingWorldServices.h"
#include "support/SendCapture.h"

class EOFileManager;
class SkillsLoader;

namespace ProfileListTest {

class Services : public TestSupport::RecordingWorldServices {
public:
    const SkillsLoader* skills = nullptr;
    std::filesystem::path gameFolder;

    const SkillsLoader* SkillsData() const override { return skills; }
    std::filesystem::path GameFilePath(std::string_view name) const override;
};

class Fixture : public ::testing::Test {
protected:
    Fixture();
    ~Fixture() override;

    // The skills of a game folder with the first `count` standard skills.
    void UseSkills(std::size_t count);

    std::filesystem::path File(const std::string& name) const { return folder / name; }
    static std::string Read(const std::filesystem::path& path);
    static void Write(const std::filesystem::path& path, const std::string& text);
    // The declaration and the root element around `body`, as a user's file would hold them.
    static std::string Document(const std::string& root, const std::string& body);

    std::filesystem::path scratch;
    std::filesystem::path folder;
    Services services;
    TestSupport::SendCapture sent;
    std::unique_ptr<World> world;
    std::unique_ptr<EOFileManager> files;
    TestSupport::LogCapture log;
};

} // namespace ProfileListTest
