// MacroManager: the character's macros, as its children, and macros.xml.
//
// The macros are owned by the manager: one linked in with PushToBack is deleted
// with the manager, by Clear or by Delete.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "base/enums/MouseButtonType.h"
#include "game/LinkedObject.h"
#include "game/ProfileListFile.h"

class Macro;
class World;

class MacroManager : public LinkedObject {
public:
    explicit MacroManager(World& world);
    ~MacroManager() override;

    World& world;

    // Replaces the list from macros.xml; a missing file gets the default macros, saved at once.
    // A file that is not XML leaves the list as it was; one that breaks off part-way keeps the
    // macros read before the fault. Either way the fault is logged and the list is marked as
    // not read in full (get_ReadInFull) until Save writes it.
    void Load();
    // Writes the whole list (the user's own save: the editor, the options, the assistant).
    // Throws ProfileListFile::WriteError; the old file then stays as it was.
    void Save();
    // The save of the scene unloading: skipped, with a Warning, while the list was not read in
    // full, so a file this client could not read is never replaced unasked. Write failures are
    // logged.
    void AutoSave();
    bool get_ReadInFull() const { return file_.get_ReadInFull(); }

    void CreateDefaultMacros();
    std::vector<Macro*> GetAllMacros() const;

    // First macro by key and modifiers (mouse button and wheel not looked at).
    Macro* FindMacro(std::int32_t key, bool alt, bool ctrl, bool shift) const;
    Macro* FindMacro(MouseButtonType button, bool alt, bool ctrl, bool shift) const;
    // First wheel-bound macro of that direction and modifiers.
    Macro* FindMacro(bool wheelUp, bool alt, bool ctrl, bool shift) const;
    // Exact, case-sensitive name.
    Macro* FindMacro(std::u16string_view name) const;

    Macro* PushToBack(std::unique_ptr<Macro> macro);
    // Unlinks and deletes one macro of the list.
    void Delete(Macro* macro);
    // Unlinks and deletes every macro.
    void Clear();

    static constexpr const char* FileName = "macros.xml";

private:
    void Write();

    ProfileListFile file_{FileName};
};
