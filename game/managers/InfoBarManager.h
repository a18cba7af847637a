// InfoBarManager: the entries of the character's info bar and infobar.xml.
#pragma once

#include <vector>

#include "game/InfoBarItem.h"
#include "game/ProfileListFile.h"

class World;

class InfoBarManager {
public:
    explicit InfoBarManager(World& world) : world(world) {}

    World& world;
    std::vector<InfoBarItem> Items;

    // Replaces the list from infobar.xml; a missing file gets the default bar, saved at once.
    // A file that is not XML leaves the list as it was; one that breaks off part-way keeps the
    // entries read before the fault. Either way the fault is logged and the list is marked as
    // not read in full until Save writes it.
    void Load();
    // The user's own save. Throws ProfileListFile::WriteError; the old file then stays.
    void Save();
    // The save of the scene unloading: skipped, with a Warning, while the list was not read in full.
    void AutoSave();
    bool get_ReadInFull() const { return file_.get_ReadInFull(); }

    void CreateDefault();

    static constexpr const char* FileName = "infobar.xml";

private:
    void Write();

    ProfileListFile file_{FileName};
};
