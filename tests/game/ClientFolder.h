// ClientFolder: a scratch program folder for one test, whose Data/Client holds the editable tables.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "config/CRVEnviroment.h"
#include "game/ClientDataTable.h"
#include "support/TestPaths.h"

namespace WorldTest {

// Redirects the process-wide program folder for as long as the object lives. Two overlapping
// instances would disturb each other, since either destructor clears the redirect for both.
class ClientFolder {
public:
    explicit ClientFolder(const std::string& name) : root(TestSupport::ScratchDir(name)) {
        CRVEnviroment::SetProgramFolderForTests(root);
    }
    ~ClientFolder() { CRVEnviroment::SetProgramFolderForTests({}); }
    // A copy's destructor would clear the program folder while the first object still relies on
    // it.
    ClientFolder(const ClientFolder&) = delete;
    ClientFolder& operator=(const ClientFolder&) = delete;

    std::filesystem::path File(const std::string& name) const { return ClientDataTable::Folder() / name; }
    void Write(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories(ClientDataTable::Folder());
        std::ofstream(File(name), std::ios::binary) << text;
    }
    // A missing file reads as an empty string, just like an empty one; Exists tells them apart.
    std::string Read(const std::string& name) const {
        std::ifstream in(File(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(File(name)); }

    std::filesystem::path root;
};

} // namespace WorldTest
