// AssistantHost: the command host of one login: the table of every command, reading and
// direction word of the script language with its argument counts and body, running one of them
// for the interpreter, and the state that commands share while the player is logged in.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "assistant/commands/AssistantTiles.h"
#include "assistant/macros/AssistantRoutes.h"
#include "assistant/script/IScriptHost.h"

class AssistantGate;
class AssistantJournal;
class Item;
class ItemHold;
namespace Game::UI::Controls {
class Control;
}
class Profile;
class UIManager;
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
    // The fixed words of the commands ("tile", "ground", "back"...) compare by ASCII case only.
    static bool IsWord(const ScriptValue& value, std::u16string_view word);

    // Things, searches, kept names and timers (AssistantThings.cpp).
    struct KeptName {
        std::u16string Name;
        std::uint32_t Serial = 0;
    };
    struct KeptTimer {
        std::u16string Name;
        std::int64_t Start = 0;
    };
    static constexpr std::size_t MaxAliases = 64;
    static constexpr std::size_t MaxTimers = 64;
    static constexpr std::size_t MaxIgnored = 512;
    static constexpr std::int32_t MobileRange = 12;
    static constexpr std::int32_t GroundRange = 2;

    // A thing as a serial: a number, a thing word, or a kept name; else a ScriptError.
    std::uint32_t Resolve(const ScriptValue& value) const;
    static bool IsBuiltIn(std::u16string_view name);
    // A name the player may give: the name rule, and none of the assistant's own words.
    static std::u16string NewAliasName(const ScriptValue& value);
    // graphic [hue] [where] [range] from args[first]: in a container (the backpack by default) or on
    // the ground.
    Item* Find(const Args& args, std::size_t first) const;
    // Depth first in the contents (what a creature wears); `skip` and what it holds are passed over.
    Item* FindIn(std::uint32_t container, std::int32_t graphic, std::int32_t hue, std::uint32_t skip) const;
    // The nearest item on the ground; on ties the first in the world's order.
    Item* FindOnGround(std::int32_t graphic, std::int32_t hue, std::int32_t range) const;
    ScriptValue FindType(const Args& args);
    ScriptValue FindMobile(const Args& args);
    double Count(const Args& args) const;
    // The amounts at every depth; the ignore list does not count here.
    double CountIn(std::uint32_t container, std::int32_t graphic, std::int32_t hue) const;
    ScriptValue FindAlias(const ScriptValue& value) const;
    ScriptStep SetAlias(const Args& args);
    // Keeps, replaces or (serial 0) forgets a name, and writes the names into the profile.
    void StoreAlias(const std::u16string& name, std::uint32_t serial);
    // The inspector's way: none when kept, else the error's text in that language.
    std::optional<std::u16string> KeepAlias(const std::u16string& name, std::uint32_t serial,
                                            bool portuguese);
    // The stored form, read leniently: pieces that do not read are skipped.
    static std::vector<std::pair<std::u16string, std::uint32_t>> ParseAliases(std::u16string_view text);
    // Without the name limit: a stored table is taken whole.
    void LoadAliases(std::u16string_view text);
    static std::u16string SaveAliases(const std::vector<KeptName>& table);
    void SetTimer(const std::u16string& name, std::int64_t ms);
    void Ignore(std::uint32_t serial);
    // A cursor of the server's object or position kind is open.
    bool ServerTargeting() const;
    // The kept names sorted by name, each with its serial and what the world knows of it.
    std::vector<std::pair<std::u16string, std::u16string>> NamesInWords(bool portuguese) const;
    std::vector<std::pair<std::u16string, std::int64_t>> TimersNow() const;
    const KeptName* FindKeptName(std::u16string_view name) const;
    // The character's profile that keeps the names: read now, written at every change.
    void UseProfile(std::shared_ptr<Profile> profile);

    // The gate under its lock (when the gate is shared with the send path), taken for each look
    // only: a send must not run under it, or a plug-in's filter that waits on a thread which
    // sends would wait for ever.
    std::unique_lock<std::recursive_mutex> LockGate() const {
        return GateLock ? std::unique_lock(*GateLock) : std::unique_lock<std::recursive_mutex>();
    }

    World& GameWorld;
    AssistantGate& Gate;
    std::recursive_mutex* GateLock = nullptr;
    AssistantJournal& Journal;
    Reader ScriptReader;
    const ItemHold* Hold;

    // Kept names in the order they were made, and timers by ScriptText::Key of their names.
    std::vector<KeptName> Aliases;
    std::unordered_map<std::u16string, KeptTimer> Timers;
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
    std::optional<ResourceTile> ResourceAt(std::int32_t x, std::int32_t y,
                                           const AssistantResource& resource) const;
    ScriptStep IgnoreTile(const Args& args);
    ScriptValue TileDistance() const;
    // The player's language for what the commands print.
    bool Portuguese = false;

    // The actions that reach the game (AssistantActions.cpp); see the command table for each word.
    ScriptStep Speak(const Args& args, std::uint8_t kind);
    bool PrintHeld();
    ScriptStep SystemMessage(const Args& args);
    ScriptStep Toast(const Args& args);
    // The spell's number; a name not known is a ScriptError.
    std::int32_t SpellIndex(const ScriptValue& value);
    ScriptStep Cast(const Args& args);
    // The skill's position among the player's skills; one not there is a ScriptError.
    std::size_t SkillIndex(const ScriptValue& value) const;
    ScriptStep UseSkill(const Args& args);
    double SkillValue(const ScriptValue& value) const;
    ScriptStep Use(std::uint32_t serial);
    ScriptStep Target(std::uint32_t serial);
    // True for the tile form: the word "tile" and at most a distance.
    static bool IsTileWord(const Args& args, std::u16string_view command);
    ScriptStep TargetTile(const Args& args, bool relative);
    ScriptStep CancelTarget();
    ScriptStep Attack(std::uint32_t serial);
    ScriptStep WarMode(const Args& args);
    ScriptStep Move(Item* item, const ScriptValue& destination, std::int32_t amount);
    ScriptStep MoveType(const Args& args);
    ScriptStep Equip(Item* item);
    ScriptStep EquipType(const Args& args);
    ScriptStep Step(const Args& args, bool run);
    ScriptStep WalkTo(const Args& args);
    // A ScriptError when the shard's rules keep the assistant from walking.
    void MayWalk() const;
    ScriptStep ReplyGump(const Args& args);
    // The front server window, or with an id the front one of that id.
    std::shared_ptr<Game::UI::Controls::Control> FindGump(std::uint32_t id) const;
    ScriptStep ContextMenu(const Args& args);
    ScriptStep SetOption(const Args& args);
    ScriptValue Option(const Args& args) const;

    // Walking routes (AssistantRouteActions.cpp). The frame hands a recording the player's place.
    void Frame();
    static constexpr std::int32_t NoLimit = std::numeric_limits<std::int32_t>::max();
    // The map's index, -1 without a map.
    std::int32_t Facet() const;
    // The route this run took for the name (perhaps none), else the nearest start within range.
    const AssistantRoute* RouteOf(const std::u16string& name, std::int32_t range) const;
    // The routes into the profile's text, when a profile is loaded.
    void KeepRoutes();
    ScriptValue FindRoute(const Args& args);
    ScriptValue OnRoute(const Args& args);
    ScriptValue RouteDistance(const Args& args) const;
    ScriptStep RecordRoute(const Args& args);
    ScriptStep EndRoute(const Args& args);
    ScriptStep ForgetRoute(const Args& args);
    ScriptStep WalkRoute(const Args& args);
    // One double click of a closed door beside the next part of the way, at most every 1.5 s.
    void OpenDoorAhead();

    AssistantRoutes Routes;
    // By ScriptText::Key of the name; a name whose recording failed holds none.
    std::unordered_map<std::u16string, std::optional<AssistantRoute>> RunRoutes;
    std::optional<RouteRecorder> Recorder;
    std::optional<RouteWalk> Walk;

    // The windows of the client, for server windows and toasts; none in a world without them.
    std::weak_ptr<UIManager> Ui;
    // Spell names in both languages by ScriptText::Key, built at the first lookup by name.
    std::unordered_map<std::u16string, std::int32_t> SpellNumbers;

private:
    std::int64_t now_ = 0;
    // Kept names: ScriptText::Key of a name to its place in Aliases.
    std::unordered_map<std::u16string, std::size_t> aliasIndex_;
    std::shared_ptr<Profile> profile_;
    // Lives as long as the host: an open pick's callback checks it before it writes.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
