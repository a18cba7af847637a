// VesmarSnapshot: the snapshot and benchmark harness: with VESMAR_SNAPSHOT naming a folder it drives
// the client through named scenes (the login screen, world views of a fake in-game world), saves each
// settled frame as a PNG image, films and times world views, and ends the run.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "features/channel/VesmarMessagesPacket.h"
#include "features/mail/VesmarMembersPacket.h"
#include "features/maps/VesmarMapMarkers.h"
#include "features/store/VesmarStorePacket.h"
#include "features/voice/VesmarVoice.h"
#include "snapshot/ISnapshot.h"
#include "snapshot/ISnapshotHost.h"
#include "snapshot/VesmarSnapshotSettings.h"
#include "snapshot/VesmarSnapshotTiming.h"
#include "snapshot/VesmarSnapshotWorldView.h"
#include "ui/Control.h"

class Mobile;
class AssistantVendorList;
class VesmarAssistantGump;
struct VesmarSnapshotScenes;

class VesmarSnapshot final : public ISnapshot {
public:
    using WorldView = VesmarSnapshotWorldView;
    using Tile = VesmarSnapshotSettings::Tile;

    // Serials the server never uses in this mode.
    static constexpr uint32_t PlayerSerial = 1;
    static constexpr uint32_t FirstSwimmer = 0xF00000;
    static constexpr uint32_t LastSwimmer = 0xF0001F;
    static constexpr uint32_t OtherSerial = 0xF20000;
    static constexpr uint32_t BoatSerial = 0x40F00000;
    static constexpr uint32_t FirstLamp = 0x40F10000;
    static constexpr uint32_t TorchSerial = 0x40F20000;
    static constexpr uint32_t FirstWorldItem = 0x40F40000;
    static constexpr uint32_t FirstMount = 0x40F50000;
    static constexpr int32_t WindowWait = 20;
    static constexpr int32_t ViewWait = 240;
    static constexpr int32_t UnchangedWait = 2;

    // The settings come from StaticInit; the host is the running game's.
    VesmarSnapshot(VesmarSnapshotSettings settings, std::shared_ptr<ISnapshotHost> host);

    // The frame hooks.
    void LoadShaderOverride() override;
    void Update() override;
    void BeforeDraw(Platform::GraphicsDevice& device) override;
    void AfterDraw(Platform::GraphicsDevice& device) override;
    bool get_BenchmarkRunning() override;
    bool get_DrawsEveryFrame() override;
    // Whether the frame about to be drawn is one that nobody sees.
    bool SkipsPixels() const;
    // Running its scenes, with no timing and no full frames asked for.
    bool ColoursOnlySavedFrames() const;

    void Resize();
    // The entries [first, end) of the queue that this worker of the slice shoots. Entries stay
    // together with what their picture depends on (a world view that continues the one before it
    // needs that view's frames), and the workers' shares of the frames are about even. Everything
    // before first is opened and closed without a picture, so that the worker starts from what the
    // earlier scenes leave behind (their windows, the fake world, the last view).
    std::pair<size_t, size_t> SliceOf(const std::deque<std::string>& queue) const;
    // Two integers separated by ","; anything else gives the fallback.
    static Tile ParseTile(const std::optional<std::string>& text, Tile fallback);
    // Count and step; (0, 0) when the text is not two integers.
    static std::pair<int32_t, int32_t> ParseFilm(const std::optional<std::string>& text);

    // The first descendant of the control that is a T, depth first: each child in order, the child
    // itself before what lies inside it; none when nothing matches.
    template <typename T>
    static std::shared_ptr<T> FindControl(const Game::UI::Controls::Control& control) {
        for (const std::shared_ptr<Game::UI::Controls::Control>& child : control.get_Children()) {
            if (auto match = std::dynamic_pointer_cast<T>(child))
                return match;
            if (auto inner = FindControl<T>(*child))
                return inner;
        }
        return nullptr;
    }

    // The fake world and its views.
    void FakeInGame(World& world);
    void OpenWorld(const WorldView& view);
    bool IsLightView(int32_t x, int32_t y) const;
    void Swimmers(World& world, const WorldView& view);
    void Sailing(World& world, const WorldView& view);
    void Lamps(World& world, const WorldView& view);
    void OtherCharacter(World& world, const WorldView& view);
    void WorldItems(World& world);
    void Torch(World& world, const WorldView& view);

    // The store's sample skills that cost the premium price, in this order.
    static constexpr std::array<std::uint8_t, 12> PremiumSkills{0, 7, 8, 11, 12, 13, 23, 34, 37, 18, 44, 45};

    // Store scenes: a sample store state (times from the given wall clock in Unix milliseconds), and
    // the PNG of a sample Pix picture, the same on every run.
    static VesmarStorePacket::State StoreState(std::int32_t bought, std::int32_t subState, std::int32_t way,
                                               std::int32_t reais, bool showName, bool withPurchases,
                                               std::int32_t goldMonthLeft, std::int64_t nowMs = UnixNowMs());
    static std::vector<std::uint8_t> StoreQr();
    // A store scene by its key: the tab the window opens on, the state it shows (for the Pix keys the
    // state under the checkout), and the window opened with the key's actions.
    static std::int32_t StoreTab(std::string_view key);
    static VesmarStorePacket::State StoreSceneState(std::string_view key, std::int64_t nowMs);
    static std::shared_ptr<Game::UI::Gumps::Gump> StoreSnapshot(VesmarSnapshotScenes& scenes, World& world,
                                                                 const std::string& key,
                                                                 std::int64_t nowMs = UnixNowMs());
    static std::int64_t UnixNowMs() {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }

    // Server windows from layout files: the layout and its texts, in the raw form (a first line
    // starting with "{", texts after a "=====" line) or the command form (one command a line).
    struct LayoutText {
        std::u16string Layout;
        std::vector<std::u16string> Texts;
    };
    static LayoutText ReadLayout(std::string_view file);
    // The window of the layout file (VESMAR_SNAPSHOT_LAYOUT without a path), with the kit forced on;
    // its overflow is reported. Throws when the file does not read.
    static std::shared_ptr<Game::UI::Gumps::Gump> LayoutFromFile(VesmarSnapshotScenes& scenes, World& world,
                                                                  const std::optional<std::string>& path);
    // The built-in sample server windows, with the kit on or off.
    static std::shared_ptr<Game::UI::Gumps::Gump> FakeServerGump(VesmarSnapshotScenes& scenes, World& world, bool kitOn);
    static std::shared_ptr<Game::UI::Gumps::Gump> FakeTogglesAndWideTabs(VesmarSnapshotScenes& scenes, World& world,
                                                                          bool kitOn);
    static std::shared_ptr<Game::UI::Gumps::Gump> FakeCardRows(VesmarSnapshotScenes& scenes, World& world, bool kitOn,
                                                                bool hover);
    // Both bars; returns the folded one.
    static std::shared_ptr<Game::UI::Gumps::Gump> FakeFoldBars(VesmarSnapshotScenes& scenes, World& world, bool kitOn,
                                                                std::int32_t x, std::int32_t y);
    // The server's text prompt through the server-window path; cliloc 0 asks the question text.
    static std::shared_ptr<Game::UI::Gumps::Gump> AskWindow(VesmarSnapshotScenes& scenes, World& world,
                                                             const std::u16string& question, std::uint32_t cliloc,
                                                             const std::u16string& answer, std::int32_t maxLength);

    // The communication window's sample lists: six letters, the three oldest read, at times before
    // now (seconds since 1970), and ten players online.
    static std::vector<VesmarMessagesPacket::Message> FakeInbox(std::int64_t nowSeconds = UnixNowMs() / 1000);
    static std::vector<VesmarMessagesPacket::OnlinePlayer> FakeOnline();

    // One step of character creation with every option offered: 0 appearance, 1 profession, 2 skills,
    // 3 the name rule, any other the refusal of a sample name.
    static std::shared_ptr<Game::UI::Gumps::Gump> CreationStep(VesmarSnapshotScenes& scenes, World& world,
                                                                std::int32_t step);

    // Window scenes with sample data; each returns the window the scene is about.
    static std::shared_ptr<Game::UI::Gumps::Gump> JournalSnapshot(VesmarSnapshotScenes& scenes, World& world,
                                                                   std::int32_t width, bool folded);
    // The boss bars after the setup fills the boss state at the frame time it is given.
    static std::shared_ptr<Game::UI::Gumps::Gump> BossGump(VesmarSnapshotScenes& scenes, World& world,
                                                            const std::function<void(std::uint32_t)>& setup);
    // Health bars of the player and six sample mobiles in their notorieties and states, one of them
    // gone from the world; returns the player's bar.
    static std::shared_ptr<Game::UI::Gumps::Gump> HealthBarsSnapshot(VesmarSnapshotScenes& scenes, World& world);
    // The pet bar at 60,60 under a top bar, with five sample pets or none.
    static std::shared_ptr<Game::UI::Gumps::Gump> PetBarSnapshot(VesmarSnapshotScenes& scenes, World& world,
                                                                  bool withPets, bool compact, bool folded);
    static std::shared_ptr<Game::UI::Gumps::Gump> PartySnapshot(VesmarSnapshotScenes& scenes, World& world,
                                                                 bool playerLeads);
    // The quest window of a quest scene (VesmarQuestMock::For), opened where it opens by default.
    static std::shared_ptr<Game::UI::Gumps::Gump> QuestSnapshot(VesmarSnapshotScenes& scenes, World& world,
                                                                 std::string_view key);
    // The crafting window of a craft scene (VesmarCraftMock::For), a shield the one favourite, its
    // view set by the scene.
    static std::shared_ptr<Game::UI::Gumps::Gump> CraftSnapshot(VesmarSnapshotScenes& scenes, World& world,
                                                                 std::string_view key);
    // The product skills window over seeded sample values (the generator seeded with 7), group 0
    // folded, or groups 0 to 3.
    static std::shared_ptr<Game::UI::Gumps::Gump> SkillsSnapshot(VesmarSnapshotScenes& scenes, World& world,
                                                                  bool allFolded);
    // One skill's sample in tenths, drawing from the generator for the skills that are not a
    // multiple of 7; Start is the value noted at login, in whole points.
    struct SampleSkill {
        std::int32_t Value = 0;
        std::int32_t Base = 0;
        std::int32_t Cap = 0;
        std::uint8_t Lock = 0;
        float Start = 0;
    };
    static SampleSkill SkillSample(std::int32_t index, std::mt19937& generator);
    // 0 to 1000, the same on every standard library.
    static std::int32_t SeededValue(std::mt19937& generator);
    // The vendor window for vendor 0x1234: buying with the shard's gold figures (777, the bank
    // paying) and three sample offers, the first at the most the gold buys; or selling a cap and
    // six bandanas whose property lists sit in the world's store, the like ones in one line.
    static constexpr std::uint32_t ShopVendor = 0x1234;
    static std::shared_ptr<Game::UI::Gumps::Gump> ShopSnapshot(VesmarSnapshotScenes& scenes, World& world, bool buy,
                                                                bool withItems);
    static std::shared_ptr<Game::UI::Gumps::Gump> SellSnapshot(VesmarSnapshotScenes& scenes, World& world,
                                                                bool sellAll);
    // The quest and craft windows' reply buttons pressed, each window closed after its press; then
    // the news window, which it returns.
    static std::shared_ptr<Game::UI::Gumps::Gump> Replies(VesmarSnapshotScenes& scenes, World& world);
    // The tutorial panel showing the sample tracker step, folded or not.
    static std::shared_ptr<Game::UI::Gumps::Gump> TrackerSnapshot(VesmarSnapshotScenes& scenes, World& world,
                                                                   bool folded);
    // The paperdoll of the player (in war mode or not) or of another character, with the title the
    // paperdoll packet brings and ten worn items, opened and dressed through the packet handlers.
    static constexpr std::uint32_t OtherPaperdollSerial = 0xF20001;
    static std::shared_ptr<Game::UI::Gumps::Gump> PaperdollSnapshot(VesmarSnapshotScenes& scenes, World& world,
                                                                     bool own, const std::u16string& title,
                                                                     bool warMode);
    // The journal's six sample lines; the kind is the journal's filter (0 client, 1 system, 2 object,
    // 3 guild), the type the message's.
    struct JournalLine {
        std::u16string Text;
        std::uint16_t Hue;
        std::u16string Name;
        std::int32_t Kind;
        std::uint8_t Type;
    };
    static const std::vector<JournalLine>& SampleJournal();

    // The hotbar scenes: one sample bar at 40,40 shown alone and never saved, its slots' states
    // staged; the slots in use (10 or 12 when slots is 0 or less) and the lines, both clamped.
    struct HotbarShape {
        std::int32_t Slots = 0;
        std::int32_t Lines = 0;
        bool operator==(const HotbarShape&) const = default;
    };
    static HotbarShape HotbarShapeOf(bool tenSlots, std::int32_t columns, std::int32_t slots);
    static std::shared_ptr<Game::UI::Gumps::Gump> HotbarSnapshot(VesmarSnapshotScenes& scenes, World& world,
                                                                  bool tenSlots, std::int32_t columns, bool vertical,
                                                                  bool locked, std::int32_t slots);
    // The player's book with all 64 spells, open at 60,40 on the page.
    static constexpr std::uint32_t SampleBook = 0x40005B00;
    static std::shared_ptr<Game::UI::Gumps::Gump> SpellbookSnapshot(VesmarSnapshotScenes& scenes, World& world,
                                                                     std::int32_t page);

    // The world map and the mini map over the fake world. The 16 sample markers lie on a 4 x 4 grid
    // from x - dx, y - dy to x + dx, y + dy; the four sample members spread around x, y on a facet.
    static std::vector<VesmarMapMarkers::Marker> FakeMarkers(std::int32_t x, std::int32_t y, std::int32_t dx,
                                                             std::int32_t dy);
    static std::vector<VesmarMembersPacket::Member> FakeMemberList(std::int32_t x, std::int32_t y,
                                                                   std::int32_t facet, std::int32_t spread);
    // The members around the player on the current facet (255 without a map).
    static void FakeMembers(VesmarSnapshotScenes& scenes, World& world, std::int32_t spread);
    static std::shared_ptr<Game::UI::Gumps::Gump> MiniMapSnapshot(VesmarSnapshotScenes& scenes, World& world,
                                                                   std::int32_t spread, bool large);
    // The world map at 520,120 with every marker layer but the hidden one (0: none hidden).
    static std::shared_ptr<Game::UI::Gumps::Gump> OpenFakeMap(VesmarSnapshotScenes& scenes, World& world,
                                                               std::int32_t hiddenLayer);

    // Overflow reports: elements past the window's panel and HTML text that does not fit.
    static void ReportOverflow(const Game::UI::Controls::Control* window);
    static void ReportText(const Game::UI::Controls::Control& control);
    // The glyph widths of the HTML font, for layout authors.
    static void LogHtmlWidths();
    // The width log's characters: printable ASCII, then the Portuguese accented letters.
    static std::u16string WidthCharacters();

    // Voice scenes: the harness's engine (snapshot/scenes/SnapshotVoiceEngine.h) and three people
    // nearby, the first speaking and the last with a long name.
    class SnapshotVoiceEngine;
    static std::vector<VesmarVoice::Nearby> FakeNearby();
    // The communication window over sample chat: 0 a channel with its talk, 1 with a private
    // conversation in view, 2 with new private messages, 3 with many, 4 the channels only.
    static std::shared_ptr<Game::UI::Gumps::Gump> CommsChatSnapshot(VesmarSnapshotScenes& scenes, World& world,
                                                                     std::int32_t variant);
    // The Voice tab in a state, with the harness's engine or the one that does nothing.
    static std::shared_ptr<Game::UI::Gumps::Gump> VoiceSnapshot(VesmarSnapshotScenes& scenes, World& world,
                                                                 bool sampleEngine, std::int32_t state, bool serverOff,
                                                                 bool keyRefused,
                                                                 const std::vector<VesmarVoice::Nearby>& nearby);

    // Assistant scenes: the sample script names, script, routines, macro set and buy and sell lists
    // (their item names in the interface language), the window on the macros tab (mode 0 with the
    // key binding, 1 with a recording, 2 with no macros), a script changed outside the game with the
    // scene's presses, the buy and sell tab, and the check of an agent row by the mouse.
    static std::vector<std::u16string> AssistantScripts();
    static const std::u16string& AssistantSampleScript();
    static const std::string& AssistantSampleRoutines();
    static std::map<std::u16string, std::u16string> AssistantSampleMacros();
    static std::pair<AssistantVendorList, AssistantVendorList> AssistantSampleVendorLists(bool portuguese);
    static std::shared_ptr<Game::UI::Gumps::Gump> MacrosSnapshot(VesmarSnapshotScenes& scenes, World& world,
                                                                  const std::optional<std::u16string>& name,
                                                                  std::int32_t step, std::int32_t mode);
    static std::shared_ptr<Game::UI::Gumps::Gump>
    OutsideSnapshot(VesmarSnapshotScenes& scenes, World& world, bool edited,
                    const std::function<void(VesmarAssistantGump&)>& press);
    static std::shared_ptr<Game::UI::Gumps::Gump> VendorsSnapshot(VesmarSnapshotScenes& scenes, World& world);
    static void PressAgentRow(Game::UI::Gumps::Gump& window);
    // A control's class name without its namespaces.
    static std::string ControlTypeName(const Game::UI::Controls::Control& control);

    // The settings window: its list turned to the light detail field and scrolled by 120, the field
    // then pressed; the macro page with the sample macro's seven steps in its editor, and with the
    // last step's actions opened and scrolled to their end.
    static std::shared_ptr<Game::UI::Gumps::Gump> ScrolledOptionsList(VesmarSnapshotScenes& scenes, World& world);
    static std::shared_ptr<Game::UI::Gumps::Gump> MacroEditorSnapshot(VesmarSnapshotScenes& scenes, World& world,
                                                                       bool openActions);
    // Clicks the status window's stat locks through its hit test, Strength once and Dexterity
    // twice, and logs the player's locks.
    static void ClickStatLocks(World& world, Game::UI::Gumps::Gump& statusWindow);

    // Frame timing.
    bool Timing(Platform::GraphicsDevice& device);
    void BenchTurn(bool turn);
    void ServedStrike(int32_t frame);

    // What the world effects counted in the frame; the current game scene's by default.
    std::function<SnapshotFrameCounters()> CountersSource;

    const VesmarSnapshotSettings& get_Settings() const { return settings_; }
    const std::deque<std::string>* get_Queue() const { return queue_ ? &*queue_ : nullptr; }
    const std::optional<std::string>& get_Current() const { return current_; }
    int32_t get_FrameCount() const { return frameCount_; }
    bool get_Ready() const { return ready_; }
    bool get_FakeWorldOpened() const { return fakeWorldOpened_; }
    bool get_ViewUnchanged() const { return viewUnchanged_; }
    int32_t get_ServedStrikes() const { return servedStrikes_; }

private:
    bool SceneAccepted() const;
    void StartRun();
    void OpenNext();
    bool CurrentIsView() const;
    void Save(Platform::GraphicsDevice& device);
    void Close();
    void AdvanceClocks(int64_t ms);
    void ApplySwitches();
    void MovePlayer(World& world, int32_t x, int32_t y, int8_t z);
    int8_t LandZ(World& world, int32_t x, int32_t y) const;
    SnapshotFrameCounters Counters();
    std::filesystem::path Folder() const;

    VesmarSnapshotSettings settings_;
    std::shared_ptr<ISnapshotHost> host_;
    VesmarSnapshotTiming timing_;
    std::optional<std::deque<std::string>> queue_;
    std::optional<std::string> current_;
    std::shared_ptr<Game::UI::Gumps::Gump> window_;
    int32_t frameCount_ = 0;
    int64_t openTimeMs_ = 0;
    bool ready_ = false;
    bool fakeWorldOpened_ = false;
    bool viewUnchanged_ = false;
    int32_t filmIndex_ = 0;
    // Entries at the front of the queue that are opened only for what they leave behind; the current
    // scene is one of them.
    size_t passThrough_ = 0;
    bool passing_ = false;
    bool sliceStartLogged_ = true;
    int32_t servedStrikes_ = 0;
    int64_t shadeNsSeen_ = 0;
    int32_t shadeSpritesSeen_ = 0;
    bool finished_ = false;
};
