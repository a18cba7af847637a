// IgnoreManager: the players whose messages are ignored, and their list file.
#pragma once

#include <functional>
#include <set>
#include <string>

#include "game/ProfileListFile.h"

class World;
class Entity;

class IgnoreManager {
public:
    explicit IgnoreManager(World& world) : world(world) {}

    World& world;
    // Exact, case-sensitive character names; kept across the logins of the run.
    std::set<std::u16string> IgnoredNames;

    // The answer of the ignore pick.
    void AddIgnoredTarget(Entity* object);
    void RemoveIgnoredTarget(const std::u16string& name);
    // Writes ignore_list.xml into the character's folder; a failure is logged.
    void SaveIgnoreList();

    bool IsIgnored(const std::u16string& name) const { return IgnoredNames.contains(name); }

    // The name without the characters an XML 1.0 document cannot hold.
    static std::u16string XmlSafe(std::u16string_view name);

    // Filled by the ignore-list window while it is open: rebuilds its list.
    std::function<void()> ListChanged;

private:
    ProfileListFile file_{"ignore_list.xml"};
};
