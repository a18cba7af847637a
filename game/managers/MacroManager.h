// MacroManager: the character's macros, as its children, and macros.xml.
//
// The macros are owned by the manager: one linked in with PushToBack is deleted
// with the manager, by Clear or by Delete.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "base/enums/MouseButtonType.h"
#include "game/LinkedObject.h"
#include "game/ProfileListFile.h"

class Macro;
class MacroObject;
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

    // The run. A trigger sets CurrentStep to the macro's first step and TargetWaitDeadline to 0,
    // then calls Update; the game scene calls Update every frame.
    MacroObject* CurrentStep = nullptr;
    // FrameClock milliseconds before which no step runs; kept across runs.
    std::int64_t WaitUntil = 0;
    // The end of a wait for a target cursor; 0 = none.
    std::int64_t TargetWaitDeadline = 0;
    // The second hand item a disarm still puts away; 0 = none.
    std::uint32_t PendingUnequipSerial = 0;
    // An old-style bandage step used a bandage and waits for the cursor.
    bool AwaitingBandageTarget = false;

    // The skill of each UseSkill sub-code from 33 on (255 = none).
    const std::array<std::uint8_t, 24> SkillTable;
    // The cast-spell sub-codes of each school, from 62 on.
    const std::array<std::int32_t, 7> SpellSchoolSizes;

    // Runs steps until one waits or the macro ends.
    void Update();
    // 2 without a run, 1 while a delay lasts, else the current step's result.
    std::int32_t Process();
    // 0 when the step is done, 1 when it runs again in a later frame.
    std::int32_t Process(MacroObject& step);
    std::int32_t Disarm(std::int32_t subCode);
    void PutAway(std::uint32_t item, std::uint32_t backpack);
    void SetLastTarget(std::uint32_t serial);
    void SetViewRange(std::int32_t value);
    // The spell a cast sub-code casts; -1 for none.
    static std::int32_t SpellIdOf(std::int32_t subCode);

private:
    void Write();

    ProfileListFile file_{FileName};
};
