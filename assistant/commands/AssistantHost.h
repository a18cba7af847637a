// AssistantHost: the command host of one login: the table of every command, reading and
// direction word of the script language with its argument counts and body, running one of them
// for the interpreter, and the state that commands share while the player is logged in.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "assistant/commands/AssistantTiles.h"
#include "assistant/script/IScriptHost.h"

class AssistantGate;
class AssistantJournal;
class ItemHold;
class World;

class AssistantHost : public IScriptHost {
public:
    using Args = std::vector<ScriptValue>;
    using Command = ScriptStep (*)(AssistantHost&, const Args&);
    using Reading = ScriptValue (*)(AssistantHost&, const Args&);
    using Reader = std::function<std::optional<std::u16string>(const std::u16string& name)>;

    static constexpr std::int64_t Never = std::numeric_limits<std::int64_t>::min();

    struct CommandRow {
        std::u16string Name;
        Command Body;
        ScriptSignature Signature;
    };
    struct ReadingRow {
        std::u16string Name;
        Reading Body;
        ScriptSignature Signature;
    };
    struct DirectionRow {
        std::u16string Word;
        std::uint8_t Direction;
    };
    // The table, built once and never changed; lookups by ScriptText::Key of the name.
    struct Table {
        std::vector<CommandRow> Commands;
        std::vector<ReadingRow> Readings;
        std::vector<DirectionRow> Directions;
        std::unordered_map<std::u16string, std::size_t> CommandIndex;
        std::unordered_map<std::u16string, std::size_t> ReadingIndex;
        std::unordered_map<std::u16string, std::uint8_t> DirectionIndex;
    };
    static const Table& StaticInit();

    // `hold` is the game cursor's item hold; none reads as nothing held.
    AssistantHost(World& world, AssistantGate& gate, AssistantJournal& journal, Reader scriptReader,
                  const ItemHold* hold = nullptr);

    // The frame clock, set once a frame before the run is stepped.
    void set_Now(std::int64_t now) { now_ = now; }
    std::int64_t get_Now() const { return now_; }

    // The table's argument counts of a name, case ignored; none when it has no such name.
    static std::optional<ScriptSignature> FindCommand(std::u16string_view name);
    static std::optional<ScriptSignature> FindReading(std::u16string_view name);
    std::optional<ScriptSignature> CommandSignature(std::u16string_view name) const override {
        return FindCommand(name);
    }
    std::optional<ScriptSignature> ReadingSignature(std::u16string_view name) const override {
        return FindReading(name);
    }
    // Without a player every command retries and every reading is 0.
    ScriptStep Execute(const std::u16string& name, const Args& args) override;
    ScriptValue Read(const std::u16string& name, const Args& args) override;
    std::optional<std::u16string> ReadScript(const std::u16string& name) override;
    static std::optional<std::uint8_t> Direction(std::u16string_view word);

    // The end of one run's state; `cancel` when the player is shown the stop.
    void Stopped(bool cancel);

    // Argument conversions shared by the bodies.
    static std::int32_t Whole(const ScriptValue& value);
    static std::u16string Name(const ScriptValue& value);
    static std::u16string Shown(const ScriptValue& value);
    // A thing as a serial: a number, "self", "found", or a kept name.
    std::uint32_t Resolve(const ScriptValue& value) const;

    World& GameWorld;
    AssistantGate& Gate;
    AssistantJournal& Journal;
    Reader ScriptReader;
    const ItemHold* Hold;

    // Kept names and timers, names compared ignoring case (keys made with ScriptText::Key).
    std::map<std::u16string, std::uint32_t> Aliases;
    std::map<std::u16string, std::int64_t> Timers;
    std::set<std::uint32_t> Ignored;
    std::deque<std::uint32_t> IgnoredOrder;
    std::optional<std::u16string> PendingAlias;
    bool AliasAnswered = false;
    std::uint32_t AliasAnswer = 0;
    std::optional<std::map<std::u16string, std::u16string>> Choices;
    std::function<void(const std::u16string& question, const std::u16string& answer)> ChoiceChanged;
    std::uint32_t Found = 0;
    std::uint32_t RouteEnd = 0;
    bool WalkingTo = false;
    bool RouteStepping = false;
    std::int64_t LastPrint = Never;
    std::int64_t LastWalkFailure = Never;
    std::int64_t StepStart = -1;
    std::int64_t LastDoor = Never;

    // Harvest places: the shard's resource of an id (none: no such resource) and the places.
    using Resources = std::function<std::shared_ptr<const AssistantResource>(std::u16string_view id)>;
    Resources ResourceByName;
    AssistantTiles Tiles;
    // The reading findtile resource [range], and the resource's place on a loaded map tile.
    ScriptValue FindTile(const Args& args);
    std::optional<ResourceTile> ResourceAt(std::int32_t x, std::int32_t y, const AssistantResource& resource) const;
    ScriptStep IgnoreTile(const Args& args);
    ScriptValue TileDistance() const;

private:
    std::int64_t now_ = 0;
};
