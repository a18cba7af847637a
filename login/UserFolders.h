// The user's home folder and local application-data folder, as the system names them.
#pragma once

#include <filesystem>

class UserFolders {
public:
    // HOME, else the account's entry; empty when neither names one.
    static std::filesystem::path Home();
    // ~/Library/Application Support on macOS; elsewhere XDG_DATA_HOME when it
    // is absolute, else ~/.local/share. Not checked for existence.
    static std::filesystem::path LocalApplicationData();
};
