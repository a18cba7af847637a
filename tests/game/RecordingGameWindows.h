// RecordingGameWindows: the actions' window calls as lines, over a set of open windows, with a
// settable Shift key, client size and music; installed into GameActions while it lives.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/GameActions.h"
#include "game/IGameWindows.h"
#include "game/ItemHold.h"

namespace GameTest {

class RecordingGameWindows : public IGameWindows {
public:
    RecordingGameWindows() { GameActions::set_Windows(this); }
    ~RecordingGameWindows() override { GameActions::set_Windows(nullptr); }

    // An open window; the value is its folded flag.
    std::map<std::pair<Kind, std::uint32_t>, bool> open;
    std::vector<std::string> calls;
    std::function<void(bool)> question;
    ItemHold hold;
    bool shift = false;
    Point clientSize{1000, 800};
    std::int32_t regularMusic = 7;

    void Open(Kind kind, std::uint32_t serial = 0, bool minimized = false) {
        open[{kind, serial}] = minimized;
    }

    bool IsOpen(Kind kind, std::uint32_t serial) const override { return open.contains({kind, serial}); }
    bool IsMinimized(Kind kind, std::uint32_t serial) const override {
        const auto it = open.find({kind, serial});
        return it != open.end() && it->second;
    }
    void SetMinimized(Kind kind, std::uint32_t serial, bool minimized) override {
        open[{kind, serial}] = minimized;
        Record(minimized ? "Minimize" : "Unfold", serial);
    }
    void SetInScreen(Kind, std::uint32_t serial) override { Record("SetInScreen", serial); }
    void BringOnTop(Kind, std::uint32_t serial) override { Record("BringOnTop", serial); }
    void Dispose(Kind kind, std::uint32_t serial) override {
        open.erase({kind, serial});
        Record("Dispose", serial);
    }
    void RebuildPaperDoll(std::uint32_t serial) override { Record("RebuildPaperDoll", serial); }
    void ToggleMiniMapSize() override { calls.push_back("ToggleMiniMapSize"); }
    void SetOptionsPage(std::int32_t page) override {
        calls.push_back("SetOptionsPage " + std::to_string(page));
    }
    void OpenMacro(const std::u16string&) override { calls.push_back("OpenMacro"); }
    void OpenOptions(std::int32_t x, std::int32_t y) override { Place("OpenOptions", x, y); }
    void AddStatus(std::int32_t x, std::int32_t y) override { Place("AddStatus", x, y); }
    void OpenJournal(std::int32_t x, std::int32_t y) override { Place("OpenJournal", x, y); }
    void OpenMiniMap() override { calls.push_back("OpenMiniMap"); }
    void OpenWorldMap() override { calls.push_back("OpenWorldMap"); }
    void OpenSplitMenu(std::uint32_t serial, Point, std::int32_t x, std::int32_t y) override {
        open[{Kind::SplitMenu, serial}] = false;
        Place("OpenSplitMenu", x, y);
    }
    void OpenQuestion(const std::u16string&, std::function<void(bool)> answer) override {
        question = std::move(answer);
        calls.push_back("OpenQuestion");
    }
    Point ClientSize() const override { return clientSize; }
    ItemHold& get_ItemHold() override { return hold; }
    bool ShiftHeld() const override { return shift; }
    void CancelPendingDoubleClick() override { calls.push_back("CancelPendingDoubleClick"); }
    std::int32_t RegularMusic() const override { return regularMusic; }
    void PlayMusic(std::int32_t index, bool war) override {
        calls.push_back("PlayMusic " + std::to_string(index) + (war ? " war" : ""));
    }

private:
    void Record(const char* what, std::uint32_t serial) {
        calls.push_back(std::string(what) + (serial ? " " + std::to_string(serial) : ""));
    }
    void Place(const char* what, std::int32_t x, std::int32_t y) {
        calls.push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y));
    }
};

} // namespace GameTest
