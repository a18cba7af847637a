// Shared fixture of the profile list files: a scratch character folder, a world whose services
// answer with a game folder and its skills, and the log of the test.
#include "ProfileListFixture.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "config/ProfileManager.h"
#include "base/clilocs/SkillsLoader.h"
#include "base/data/EOFileManager.h"
#include "base/files/EOFilesOverrideMap.h"
#include "support/TestPaths.h"
#include "support/TextDataWriter.h"

namespace ProfileListTest {

std::filesystem::path Services::GameFilePath(std::string_view name) const {
    // Without a game folder the answer is an empty path; joining would give a relative name,
    // looked up in the working directory.
    return gameFolder.empty() ? std::filesystem::path() : gameFolder / name;
}

Fixture::Fixture() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite and test name make the folder, so that two tests don't share files.
    scratch = TestSupport::ScratchDir(std::string(info->test_suite_name()) + "-" + info->name());
    folder = scratch / "Profiles" / "account" / "Shard" / "Hero";
    std::filesystem::create_directories(folder);
    ProfileManager::CharacterFolder = folder;
    services.gameFolder = scratch / "game";
    std::filesystem::create_directories(services.gameFolder);
    world = std::make_unique<World>(services, sent.Client());
}

Fixture::~Fixture() {
    // The world goes first, while the character folder is still set; the static folder is then
    // cleared for the next test.
    world.reset();
    ProfileManager::CharacterFolder.clear();
}

void Fixture::UseSkills(std::size_t count) {
    // At most 58 skills come from the standard list and the rest are made up: 60 gives "Extra 58"
    // and "Extra 59" at the end.
    auto skills = TestSupport::TextDataWriter::StandardSkills(std::min<std::size_t>(count, 58));
    while (skills.size() < count)
        skills.push_back({"Extra " + std::to_string(skills.size())});
    TestSupport::TextDataWriter::WriteSkills(services.gameFolder, skills);
    files = std::make_unique<EOFileManager>(0x07003200, services.gameFolder, EOFilesOverrideMap(""));
    files->get_Skills()->Load();
    // A plain pointer got through files, so it has to be set again whenever files is replaced.
    services.skills = files->get_Skills();
}

std::string Fixture::Read(const std::filesystem::path& path) {
    // Binary mode keeps line ends as they are; a file that can't be opened reads as an empty
    // string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Fixture::Write(const std::filesystem::path& path, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next read.
    std::ofstream(path, std::ios::binary) << text;
}

std::string Fixture::Document(const std::string& root, const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n<" + root + ">" + body + "</" +
           root + ">\n";
}

} // namespace ProfileListTest
