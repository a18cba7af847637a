// RecordingGameWindows: the actions' window calls as lines, over a set of open windows, with a
// settable Shift key, client size, music and window positions; installed into GameActions while it
// lives.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Utf.h"
#include "game/GameActions.h"
#include "game/IGameWindows.h"
#include "game/ItemHold.h"

namespace GameTest {

// Questions are answered from the public fields, which a test sets beforehand, and commands add a
// line to calls, which it compares afterwards. The lines carry no window kind, so a test that
// cares about it checks IsOpen or the open map.
class RecordingGameWindows : public IGameWindows {
public:
    // GameActions keeps a plain pointer to this object. Use one at a time: a second would take the
    // first one's place, and the end of either clears the pointer.
    RecordingGameWindows() { GameActions::set_Windows(this); }
    ~RecordingGameWindows() override { GameActions::set_Windows(nullptr); }

    // An open window; the value is its folded flag.
    std::map<std::pair<Kind, std::uint32_t>, bool> open;
    // In the order of the calls and not emptied here; a test clears it to look at a later stretch
    // alone.
    std::vector<std::string> calls;
    // The callback of the latest question, empty until OpenQuestion; a test calls it to play the
    // user's answer.
    std::function<void(bool)> question;
    ItemHold hold;
    bool shift = false;
    Point clientSize{1000, 800};
    std::int32_t regularMusic = 7;
    std::map<std::pair<Kind, std::uint32_t>, Point> positions;

    // For arranging a test: it adds no line to calls. Opening the same window again overwrites its
    // folded flag.
    void Open(Kind kind, std::uint32_t serial = 0, bool minimized = false) {
        open[{kind, serial}] = minimized;
    }

    bool IsOpen(Kind kind, std::uint32_t serial) const override { return open.contains({kind, serial}); }
    bool IsMinimized(Kind kind, std::uint32_t serial) const override {
        // A lookup by find adds no entry, so asking about a closed window gives false and leaves
        // it closed.
        const auto it = open.find({kind, serial});
        return it != open.end() && it->second;
    }
    void SetMinimized(Kind kind, std::uint32_t serial, bool minimized) override {
        // The assignment also creates the entry, so folding a window that isn't open makes it
        // count as open.
        open[{kind, serial}] = minimized;
        Record(minimized ? "Minimize" : "Unfold", serial);
    }
    void SetInScreen(Kind, std::uint32_t serial) override { Record("SetInScreen", serial); }
    void BringOnTop(Kind, std::uint32_t serial) override { Record("BringOnTop", serial); }
    void Dispose(Kind kind, std::uint32_t serial) override {
        // Erasing a window that isn't open does nothing, but the line is still recorded.
        open.erase({kind, serial});
        Record("Dispose", serial);
    }
    std::optional<std::uint32_t> FirstOpen(Kind kind) const override {
        // The map is sorted by kind and then serial, so this finds the lowest serial and not the
        // oldest window: opened as 9 and then 4, it returns 4.
        for (const auto& [key, folded] : open)
            if (key.first == kind)
                return key.second;
        return std::nullopt;
    }
    void DisposeAll(Kind kind) override {
        // Compares the kind alone, whatever the serial. One line is recorded however many windows
        // went, even for none.
        std::erase_if(open, [kind](const auto& entry) { return entry.first.first == kind; });
        calls.push_back("DisposeAll");
    }
    Point ScreenPosition(Kind kind, std::uint32_t serial) const override {
        const auto it = positions.find({kind, serial});
        // A window without a set position answers with a default Point and not with an error.
        return it == positions.end() ? Point{} : it->second;
    }
    void CloseAllGumps() override { calls.push_back("CloseAllGumps"); }
    void CloseAllHealthBars(std::uint32_t player) override { Record("CloseAllHealthBars", player); }
    void CloseInactiveHealthBars(std::uint32_t player) override { Record("CloseInactiveHealthBars", player); }
    void RebuildPaperDoll(std::uint32_t serial) override { Record("RebuildPaperDoll", serial); }
    void ToggleMiniMapSize() override { calls.push_back("ToggleMiniMapSize"); }
    void SetMiniMapSize(bool large) override { calls.push_back(large ? "MiniMapLarge" : "MiniMapSmall"); }
    void SetOptionsPage(std::int32_t page) override {
        calls.push_back("SetOptionsPage " + std::to_string(page));
    }
    // The text is left out of the line, so a test sees that a macro was opened but not which.
    void OpenMacro(const std::u16string&) override { calls.push_back("OpenMacro"); }
    void OpenOptions(std::int32_t x, std::int32_t y) override { Place("OpenOptions", x, y); }
    void AddStatus(std::int32_t x, std::int32_t y) override { Place("AddStatus", x, y); }
    void OpenJournal(std::int32_t x, std::int32_t y) override { Place("OpenJournal", x, y); }
    void OpenMiniMap() override { calls.push_back("OpenMiniMap"); }
    void OpenWorldMap() override { calls.push_back("OpenWorldMap"); }
    void OpenHealthBar(std::uint32_t serial, std::int32_t x, std::int32_t y) override {
        // The joined string lives until Place returns, so its c_str is valid for the call. Serial
        // 5 at 10, 20 gives "OpenHealthBar 5 10,20".
        Place(("OpenHealthBar " + std::to_string(serial)).c_str(), x, y);
    }
    void OpenBuffs(std::int32_t x, std::int32_t y) override { Place("OpenBuffs", x, y); }
    void OpenComms(World&) override { calls.push_back("OpenComms"); }
    void OpenParty(World&) override { calls.push_back("OpenParty"); }
    void TogglePetBar(World&) override { calls.push_back("TogglePetBar"); }
    void UseCounterBarSlot(const std::u16string& text) override {
        calls.push_back("UseCounterBarSlot " + Utf::ToUtf8(text));
    }
    void OpenSplitMenu(std::uint32_t serial, Point, std::int32_t x, std::int32_t y) override {
        // Unlike the other openers here, which just record, this one also marks its window as
        // open, so that later queries find it. The Point and the serial don't appear in the line.
        open[{Kind::SplitMenu, serial}] = false;
        Place("OpenSplitMenu", x, y);
    }
    void OpenQuestion(const std::u16string&, std::function<void(bool)> answer) override {
        // Stored and not run, so the action returns before any answer is given.
        question = std::move(answer);
        calls.push_back("OpenQuestion");
    }
    Point ClientSize() const override { return clientSize; }
    ItemHold& get_ItemHold() override { return hold; }
    bool ShiftHeld() const override { return shift; }
    void CancelPendingDoubleClick() override { calls.push_back("CancelPendingDoubleClick"); }
    std::int32_t RegularMusic() const override { return regularMusic; }
    void PlayMusic(std::int32_t index, bool war) override {
        // Gives "PlayMusic 7" in peace and "PlayMusic 7 war" in war.
        calls.push_back("PlayMusic " + std::to_string(index) + (war ? " war" : ""));
    }
    void PasteIntoChat(const std::u16string& text) override {
        calls.push_back("PasteIntoChat " + Utf::ToUtf8(text));
    }
    void ToggleChatVisibility() override { calls.push_back("ToggleChatVisibility"); }
    void SaveGumps(World&) override { calls.push_back("SaveGumps"); }
    void RequestQuitGame() override { calls.push_back("RequestQuitGame"); }
    void SetZoom(float value) override {
        // The value is kept here because the line has no number; a test reads zoom to check it.
        zoom = value;
        calls.push_back("SetZoom");
    }
    void ZoomIn() override { calls.push_back("ZoomIn"); }
    void ZoomOut() override { calls.push_back("ZoomOut"); }
    float zoom = 1.0f;

private:
    void Record(const char* what, std::uint32_t serial) {
        // Serial 0 is left out, so the line is "Dispose" alone for a window without a serial and
        // "Dispose 5" for serial 5.
        calls.push_back(std::string(what) + (serial ? " " + std::to_string(serial) : ""));
    }
    void Place(const char* what, std::int32_t x, std::int32_t y) {
        calls.push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y));
    }
};

} // namespace GameTest
