// Every control of the running client drawn from the sample game folder: over the local test shard,
// in Portuguese and in English, the program opens every window of the top bar, the status bar, the
// skills, every tab of the communication window, every page of the settings window and the shard's
// own windows (the spellbook, both vendor windows, the trade, the menus, the board and a message,
// the dye picker, the context menu and the profile), and no control removes itself or draws less for
// a missing picture; the paperdoll shows the backpack inside its panel. Each press and each message
// of the shard leaves its window open and drawn, and every window, tab and page, looked over as it
// first opens, shows its texts and controls whole and apart, at the smallest client size and a large
// one.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/ControlsDrawn.h"
#include "app/DialogPackets.h"
#include "app/OptionsRoad.h"
#include "app/WorldViewRoad.h"
#include "base/text/Vesmar.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "features/comms/VesmarCommsGump.h"
#include "features/comms/VesmarCommsTab.h"
#include "features/shop/VesmarShopGump.h"
#include "features/skills/VesmarSkillsGump.h"
#include "game/GameActions.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "gumps/BulletinBoardGump.h"
#include "gumps/BulletinBoardItem.h"
#include "gumps/BulletinBoardObject.h"
#include "gumps/ColorPickerGump.h"
#include "gumps/GrayMenuGump.h"
#include "gumps/MenuGump.h"
#include "gumps/PaperDollGump.h"
#include "gumps/PopupMenuGump.h"
#include "gumps/ProfileGump.h"
#include "gumps/ShopGump.h"
#include "gumps/SpellbookGump.h"
#include "gumps/StatusGumpBase.h"
#include "gumps/TopBarGump.h"
#include "gumps/TradingGump.h"
#include "gumps/controls/PaperDollInteractable.h"
#include "platform/RenderTarget2D.h"
#include "render/RenderTargets.h"
#include "support/ControlLayout.h"
#include "support/LogCapture.h"
#include "ui/InterfaceArt.h"
#include "ui/controls/Button.h"
#include "ui/controls/NiceButton.h"
#include "ui/controls/ScissorControl.h"
#include "ui/controls/VesmarRadioButton.h"

namespace {

using Game::UI::Controls::Control;
using namespace Game::UI::Gumps;
using TestSupport::TestLoginShard;
using Equipment = Game::UI::Controls::PaperDollInteractable::GumpPicEquipment;

// The interface language and the client's size.
struct DrawnScreen {
    // Goes into the settings and into the test's name, where gtest accepts only letters, digits
    // and underscores.
    const char* language;
    std::int32_t width, height;
};
// As the test's name shows it ("PTB 640x480"): the same in every build, so that its measured cost
// finds it again.
void PrintTo(const DrawnScreen& screen, std::ostream* out) {
    *out << screen.language << ' ' << screen.width << 'x' << screen.height;
}

// The tests queue steps on `road`, and Client::Run then calls them as the game runs; a step that
// returns false is called again, one that returns true gives way to the next. What the steps find
// is gathered in the members below and reported after the run, so one run names many faults
// instead of stopping at the first.
class ControlsDrawnRoadTest : public AppTest::WorldViewRoadTest,
                              public ::testing::WithParamInterface<DrawnScreen> {
protected:
    ControlsDrawnRoadTest() : WorldViewRoadTest("controls-drawn-road", Session()) {}

    // Static because it makes the argument of the base constructor, before this object's own
    // members exist. The spellbook goes in twice, as a worn piece and as a container with
    // contents, and both come from the same sample so that they describe one book.
    static TestLoginShard::Options Session() {
        TestLoginShard::Character character = TestLoginShard::Dressed("Ardan", false);
        character.equipment.push_back(TestLoginShard::SpellbookOf(TestLoginShard::SampleSpellbook()));
        // The character is moved from here, so its equipment has to be complete before this line.
        TestLoginShard::Options options = AccountWithBackpack(std::move(character));
        options.containers.push_back(TestLoginShard::SampleSpellbook());
        options.playerStatus = true;
        options.paperdolls = true;
        options.skillLists = true;
        options.vendor = TestLoginShard::SampleVendor();
        return options;
    }
    void SetUp() override {
        // Runs first, so that nothing it sets can replace the language and size chosen below.
        WorldViewRoadTest::SetUp();
        Settings::Current->Language = GetParam().language;
        Vesmar::ApplyLanguage(Settings::Current->Language);
        // Not maximized, so that WindowSize decides the client's size.
        Settings::Current->IsWindowMaximized = false;
        Settings::Current->WindowSize = Point2{GetParam().width, GetParam().height};
    }
    // Puts the run's parameter before the window, as in "PTB 640x480, the skills", so that a fault
    // tells which of the runs it came from.
    static std::string Where(const std::string& window) {
        return std::string(GetParam().language) + " " + std::to_string(GetParam().width) + "x" +
               std::to_string(GetParam().height) + ", " + window;
    }
    // The window's texts and controls, inside the window and apart from each other.
    void Inspect(const Control& window, const std::string& name,
                 const std::vector<const Control*>& underBar = {}) {
        // Faults are kept for ReportLayout and don't fail here, so the steps after a bad window
        // still run. The controls in underBar are those allowed to reach under a scroll bar.
        for (std::string& fault : TestSupport::ControlLayout::WindowFaults(window, Where(name), underBar))
            layout.push_back(std::move(fault));
    }
    // Whether a tenth of the window's box, where it lies on the client, is drawn.
    static bool DrawnOnScreen(GameController& game, const Control& window) {
        // Without a target nothing has been drawn yet, and a waiting step simply asks again.
        const Platform::RenderTarget2D* target = game.get_RenderTargets().InterfaceTarget();
        if (!target)
            return false;
        // The box is cut to the target: a window at X -20 with a width of 100 is read from 0 to
        // 80.
        const std::int32_t left = std::max(window.X, 0), top = std::max(window.Y, 0);
        const std::int32_t right = std::min(window.X + window.Width, target->Width());
        const std::int32_t bottom = std::min(window.Y + window.Height, target->Height());
        // A window wholly off the client would give a rectangle of zero or negative size.
        if (right <= left || bottom <= top)
            return false;
        const auto pixels = TargetPixels(target, {left, top, right - left, bottom - top});
        const auto opaque =
            std::count_if(pixels.begin(), pixels.end(), [](std::uint32_t p) { return (p >> 24) != 0; });
        // The top byte is the alpha, and a pixel counts when it isn't 0. Of 46000 pixels read,
        // 4600 are enough. The share is of the part on the client, not of the whole window, and an
        // empty read is refused because 0 >= 0 would pass.
        return !pixels.empty() && opaque * 10 >= std::ptrdiff_t(pixels.size());
    }
    // The pointers serve as identities only: they are compared with later windows and not
    // followed, since the set doesn't keep the windows alive.
    static std::set<const Control*> OpenWindows() {
        std::set<const Control*> open;
        for (const auto& window : Windows()->get_Gumps())
            if (!window->get_IsDisposed())
                open.insert(window.get());
        return open;
    }
    // The manager's list can still hold a disposed window, so that case is turned into null and
    // callers need a single test.
    static std::shared_ptr<OptionsGump> Options() {
        const auto window = Windows()->GetGump<OptionsGump>();
        return window && !window->get_IsDisposed() ? window : nullptr;
    }
    static std::shared_ptr<VesmarCommsGump> Comms() {
        const auto window = Windows()->GetGump<VesmarCommsGump>();
        return window && !window->get_IsDisposed() ? window : nullptr;
    }
    // Walks on past disposed paperdolls, so a live one further along the list is still found.
    static std::shared_ptr<PaperDollGump> Paperdoll() {
        for (const auto& window : Windows()->get_Gumps())
            if (auto paperdoll = std::dynamic_pointer_cast<PaperDollGump>(window);
                paperdoll && !paperdoll->get_IsDisposed())
                return paperdoll;
        return nullptr;
    }
    // The pack's picture points that lie inside the figure's panel, in the window's pixels.
    static std::vector<Platform::Point> PackInPanel(const PaperDollGump& paperdoll) {
        std::vector<Platform::Point> points;
        for (const auto& clip : paperdoll.FindControls<Game::UI::Controls::ScissorControl>()) {
            // The parent's position plus the control's own puts the panel and the pieces into one
            // coordinate system, the one in which the interface target is later read.
            const Platform::Rectangle panel{clip->get_ParentX() + clip->X, clip->get_ParentY() + clip->Y,
                                            clip->Width, clip->Height};
            for (const auto& figure : clip->FindControls<Game::UI::Controls::PaperDollInteractable>())
                for (const auto& piece : figure->FindControls<Equipment>()) {
                    // The other worn pieces are passed over; only the pack's layer counts.
                    if (piece->Layer != 21)
                        continue;
                    const std::int32_t left = piece->get_ParentX() + piece->X;
                    const std::int32_t top = piece->get_ParentY() + piece->Y;
                    // The loops cover just the overlap of piece and panel: a piece from x 50, 60
                    // wide, in a panel that begins at 70 is walked from 70 to 109. The hit test
                    // wants points relative to the picture, hence the subtraction of left and top.
                    for (std::int32_t y = std::max(top, panel.y);
                         y < std::min(top + piece->Height, panel.y + panel.height); ++y)
                        for (std::int32_t x = std::max(left, panel.x);
                             x < std::min(left + piece->Width, panel.x + panel.width); ++x)
                            if (InterfaceArt::PickGump(piece->get_Graphic(), x - left, y - top))
                                points.push_back({x, y});
                }
        }
        return points;
    }

    // Once the wanted frames are drawn, the windows on screen are looked over.
    bool After(int wanted) {
        // True on the wanted call: After(5) answers false four times and then true. Callers put it
        // last behind &&, so the frames are counted only while the conditions before it hold.
        if (++frames < wanted)
            return false;
        frames = 0;
        AppTest::FindIncompleteControls(*Windows(), incomplete);
        return true;
    }
    // Once a few frames have passed and one of the windows is drawn on the client, the windows on
    // screen are looked over; until it is drawn the step waits (by the road's clock).
    bool Drawn(GameController& game, const std::vector<const Control*>& windows) {
        // The first four calls only count. The pixels are first looked at on the fifth, and then
        // on each later call, as the counter stays at 4 until the window shows.
        if (frames < DrawnFrames) {
            ++frames;
            return false;
        }
        // One drawn window is enough. For an empty list none_of is true, so a step whose window
        // hasn't opened yet goes on waiting.
        if (std::none_of(windows.begin(), windows.end(),
                         [&game](const Control* window) { return DrawnOnScreen(game, *window); }))
            return false;
        frames = 0;
        AppTest::FindIncompleteControls(*Windows(), incomplete);
        return true;
    }
    static constexpr int DrawnFrames = 4;
    // A step that asks for a window and, once it has been drawn, looks it over and closes it unless
    // it is kept.
    // The shard's classic windows are drawn from art pieces that overlap by design: only the product's
    // own are looked over.
    enum class Look { Over, Skip };
    // T is the type the window is looked up by. The name is the step's name and also the key in
    // drawnWindows, so the list checked at the end of a test has to spell it the same way.
    template <typename T>
    void Opens(const std::string& name, std::function<void(GameController&)> ask, bool keep = false,
               Look look = Look::Skip) {
        // The step runs long after Opens has returned, so its arguments are captured by copy.
        // `asked` belongs to this one step and keeps its value between calls, which is why the
        // lambda is mutable.
        road.Then(name, [this, name, ask, keep, look, asked = false](GameController& game) mutable {
            if (!asked) {
                // Asked once only, since a repeat on the next frame would send the request again.
                // The answer can take several frames, so the step returns and looks for the window
                // from the next call on.
                ask(game);
                asked = true;
                return false;
            }
            const auto window = Windows()->GetGump<T>();
            if (!window || window->get_IsDisposed())
                return false;
            // Brought to the front before its pixels are counted, so that another window's drawing
            // isn't taken for its own.
            Windows()->MakeTopMostGump(window.get());
            if (!Drawn(game, {window.get()}))
                return false;
            // Written only once the window was found, so a missing entry means that it never
            // opened and false that it wasn't drawn.
            drawnWindows[name] = DrawnOnScreen(game, *window);
            // A window opens below the top bar, never under it.
            if (const auto bar = Windows()->GetGump<TopBarGump>();
                bar && bar->IsVisible && !bar->get_IsDisposed()) {
                // Edges that only touch don't count: a bar of height 30 at Y 0 and a window at Y
                // 30 lie apart. The sums are made in 64 bits so that extreme positions can't
                // overflow.
                const bool overlaps = std::int64_t(window->X) < std::int64_t(bar->X) + bar->Width &&
                                      bar->X < std::int64_t(window->X) + window->Width &&
                                      std::int64_t(window->Y) < std::int64_t(bar->Y) + bar->Height &&
                                      bar->Y < std::int64_t(window->Y) + window->Height;
                if (overlaps)
                    layout.push_back(name + " opens under the top bar, at (" + std::to_string(window->X) +
                                     ", " + std::to_string(window->Y) + ")");
            }
            if (look == Look::Over)
                Inspect(*window, name);
            // Closing it matters where two steps share a type: the buy and the sell window are
            // both a ShopGump, and the second step would otherwise find the first one's window.
            if (!keep)
                window->Dispose();
            return true;
        });
    }
    static void Say(GameController& game, std::u16string_view text) {
        GameActions::Say(*GameWorld(game), text);
    }
    // For a test whose log holds no missing picture made on purpose, apart from the one item left
    // out here. The log writes that item's id in decimal, so 0x0AAA is searched for as 2730.
    void Reported(const TestSupport::LogCapture& log) {
        // The item menu's art-less item stays without art on purpose (the menu leaves it out).
        const std::string artless = "itemid: " + std::to_string(0x0AAA);
        for (const TestSupport::LogCapture::Line& line : log.Lines())
            if (AppTest::ReportsMissingPicture(line.text) && line.text.find(artless) == std::string::npos)
                ADD_FAILURE() << line.text;
        for (const std::string& control : incomplete)
            ADD_FAILURE() << control;
    }

    // The faults are joined into one message, so a single failure lists them all.
    void ReportLayout() {
        std::string faults;
        for (const std::string& fault : layout)
            faults += fault + "\n";
        EXPECT_TRUE(layout.empty()) << faults;
    }

    // Shared by After and Drawn and set back to 0 when either succeeds, so that the next step
    // counts from the start. A step may use only one of them, once per call.
    int frames = 0;
    // A set, because the windows on screen are searched again at many steps and the same control
    // would otherwise be named each time.
    std::set<std::string> incomplete;
    // Each window asked for, and whether it was found open and drawn.
    std::map<std::string, bool> drawnWindows;
    // Filled by Inspect and by the top bar check in Opens, in the order in which the windows were
    // looked over.
    std::vector<std::string> layout;
};

// The steps capture the locals by reference and fill them while Client::Run is at work; the checks
// that read them stand after it. The locals therefore have to live in the test's body and not in a
// block that ends before the run.
TEST_P(ControlsDrawnRoadTest, EveryWindowTabAndSettingsPageKeepsEveryControlAndThePaperdollShowsTheBackpack) {
    TestSupport::LogCapture log;
    World* world = nullptr;
    road.Then("in the world", [&](GameController& game) {
        // Null until the game scene has its world, so the 30 frames begin only then.
        world = GameWorld(game);
        return world && After(30);
    });
    // The bar's windows: the mini map, the paperdoll, the backpack, the journal, the communication,
    // the world map, the news, the hotbar, the assistant, the pets and the store.
    const std::vector<std::int32_t> barKinds{0, 1, 2, 3, 4, 6, 10, 12, 13, 15, 16};
    for (const std::int32_t kind : barKinds) {
        road.Then(
            "the bar's button " + std::to_string(kind) + " opens its window",
            [&, kind, clicked = false, before = std::set<const Control*>()](GameController& game) mutable {
                if (!clicked) {
                    // Taken afresh at each attempt to click. When neither the button nor the bar
                    // is there yet, `clicked` stays false and the next call starts over with a new
                    // list.
                    before = OpenWindows();
                    // A button the bar folded away behind "More" is pressed as that menu presses it.
                    if (const auto button = TopBarButton(kind))
                        clicked = ClickOn(game, *button);
                    else if (const auto bar = Windows()->GetGump<TopBarGump>()) {
                        bar->OnButtonClick(kind);
                        clicked = true;
                    }
                    return false;
                }
                // The press's windows are those that were not open before it; the menu it came
                // through is not one.
                std::vector<const Control*> opened;
                // Gathered again on each call, because a window that waits for the shard appears
                // some frames after the press. Until then the list is empty and Drawn keeps the
                // step waiting.
                for (const auto& window : Windows()->get_Gumps())
                    if (!window->get_IsDisposed() && !before.contains(window.get()) &&
                        !std::dynamic_pointer_cast<TopBarMoreMenu>(window))
                        opened.push_back(window.get());
                if (!Drawn(game, opened))
                    return false;
                for (const Control* window : opened) {
                    const Control& shown = *window;
                    const std::string name = "the bar's button " + std::to_string(kind);
                    // One press can open several windows under the same name. The entry becomes
                    // true when any of them is drawn, and a later undrawn one doesn't take that
                    // back.
                    drawnWindows[name] = DrawnOnScreen(game, shown) || drawnWindows[name];
                    // typeid looks through the reference to the object's real class, so the fault
                    // names the window's own type and not Control.
                    Inspect(shown, name + " (" + typeid(shown).name() + ")");
                }
                return true;
            });
    }
    // Both windows have to be open at the same time before the frames are counted, and the
    // requests are made once only.
    road.Then("the status bar and the skills", [&, asked = false](GameController& game) mutable {
        if (!asked) {
            GameActions::OpenStatusBar(*world);
            GameActions::OpenSkills(*world);
            asked = true;
        }
        const auto status = StatusGumpBase::GetStatusGump(*Windows());
        const auto skills = Windows()->GetGump<VesmarSkillsGump>();
        if (!status || !skills || !After(15))
            return false;
        drawnWindows["the status bar"] = DrawnOnScreen(game, *status);
        drawnWindows["the skills"] = DrawnOnScreen(game, *skills);
        Inspect(*status, "the status bar");
        Inspect(*skills, "the skills");
        return true;
    });
    bool choices = false;
    // Relies on the tab values being consecutive, and on each being the index of its button in
    // get_Tabs.
    for (std::int32_t tab = VesmarCommsGump::Channels; tab <= VesmarCommsGump::Online; ++tab) {
        road.Then("the communication tab " + std::to_string(tab),
                  [&, tab, clicked = false](GameController& game) mutable {
                      const auto comms = Comms();
                      if (!comms)
                          return false;
                      Windows()->MakeTopMostGump(comms.get());
                      if (!clicked) {
                          // Takes the click's own result, so a click that didn't reach the button
                          // is tried again on the next call.
                          clicked = ClickOn(game, *comms->get_Tabs()[std::size_t(tab)]);
                          return false;
                      }
                      // The frames are counted only after the switch; earlier ones would show the
                      // tab before it.
                      if (comms->Tab != tab || !Drawn(game, {comms.get()}))
                          return false;
                      Inspect(*comms, "the communication tab " + std::to_string(tab));
                      if (tab == VesmarCommsGump::Voice) {
                          // The pointers are tested before their state is asked, since either
                          // choice may not have been built.
                          const auto& voice = comms->get_VoiceView();
                          choices = voice.PushToTalk && voice.OpenMic &&
                                    !voice.PushToTalk->get_IsDisposed() && !voice.OpenMic->get_IsDisposed();
                      }
                      return true;
                  });
    }
    road.Then("the settings window opens", [&](GameController&) {
        // The communication window has been looked over on its tabs and is closed, so that it
        // isn't among the windows on screen while the settings are drawn.
        if (const auto comms = Comms())
            comms->Dispose();
        GameActions::OpenSettings(*world, OptionsGump::General);
        if (!Options())
            return false;
        Options()->Y = 40;
        return true;
    });
    for (std::int32_t page = OptionsGump::General; page <= OptionsGump::Experimental; ++page) {
        road.Then("the settings page " + std::to_string(page),
                  [this, page, clicked = false](GameController& game) mutable {
                      const auto window = Options();
                      if (!clicked) {
                          // A page's button is the one with action 0 and the page's number as its
                          // parameter. If none is found or the click fails, the search is repeated
                          // on the next call.
                          for (const auto& button : window->FindControls<Game::UI::Controls::NiceButton>())
                              if (button->Action == 0 && button->Parameter == page)
                                  clicked = ClickOn(game, *button);
                          return false;
                      }
                      // ActivePage confirms that the click took effect before the five frames are
                      // counted.
                      if (window->ActivePage != page || !After(5))
                          return false;
                      // The button that saves the defaults reaches under the page's scroll bar by design.
                      Inspect(*window, "the settings page " + std::to_string(page),
                              {window->Option<Control>("SetAsNewDefault").get()});
                      return true;
                  });
    }
    std::vector<Platform::Point> pack;
    std::vector<std::uint32_t> drawn;
    road.Then("the paperdoll in front, its backpack drawn", [&](GameController& game) {
        // The settings window is still open from the steps before and could cover the paperdoll,
        // which the bar's button opened and nobody closed.
        if (const auto options = Options())
            options->Dispose();
        const auto paperdoll = Paperdoll();
        if (!paperdoll)
            return false;
        paperdoll->X = 300;
        paperdoll->Y = 120;
        Windows()->MakeTopMostGump(paperdoll.get());
        if (!Drawn(game, {paperdoll.get()}))
            return false;
        // Worked out only after Drawn, when the paperdoll has been drawn at its new position;
        // points taken earlier would not match the target's pixels.
        pack = PackInPanel(*paperdoll);
        for (const Platform::Point point : pack) {
            const auto pixel =
                TargetPixels(game.get_RenderTargets().InterfaceTarget(), {point.x, point.y, 1, 1});
            if (!pixel.empty())
                drawn.push_back(pixel.front());
        }
        return true;
    });
    std::vector<std::string> reports;
    bool droppedSeen = false;
    // The order matters: the reports are copied out of the log first, because the Button made next
    // logs such a line itself and would count as a fault.
    road.Then("a control without its picture is reported", [&](GameController&) {
        for (const TestSupport::LogCapture::Line& line : log.Lines())
            if (AppTest::ReportsMissingPicture(line.text))
                reports.push_back(line.text);
        // Gump 0xFFF0 doesn't exist, and the log names it in decimal as 65520. This proves that
        // the words searched for are really written, without which an empty list of reports would
        // mean nothing.
        Game::UI::Controls::Button lacking(0, 0xFFF0, 0xFFF0);
        droppedSeen =
            lacking.get_IsDisposed() && log.Contains("a Button removed itself: gump 65520 is missing");
        return true;
    });

    Client::Run(nullptr);
    // Stops the test here if a step failed, as the values checked below are filled by steps that
    // might not have run.
    ASSERT_EQ(road.Failed, "");
    EXPECT_TRUE(droppedSeen) << "the log names a control that removes itself";
    for (const std::string& report : reports)
        ADD_FAILURE() << report;
    for (const std::string& control : incomplete)
        ADD_FAILURE() << control;
    EXPECT_TRUE(choices) << "the voice tab's mode has its two choices";
    EXPECT_GE(pack.size(), 200u) << "the backpack lies inside the figure's panel";
    const auto brown = std::count_if(drawn.begin(), drawn.end(), [](std::uint32_t p) {
        // Red is the lowest byte. The value 0xFF3C6496 gives r 150, g 100 and b 60, which counts
        // as brown: the three fall in order and 150 - 60 = 90 is above 70.
        const int r = int(p & 0xFF), g = int(p >> 8 & 0xFF), b = int(p >> 16 & 0xFF);
        return r > g && g > b && r - b > 70;
    });
    // Strictly more than three quarters: of 400 pixels at least 301 have to be brown, which leaves
    // room for outlines and shading.
    EXPECT_GT(brown, std::ptrdiff_t(drawn.size() * 3 / 4)) << "the pack's own colour is drawn there";
    for (const std::int32_t kind : barKinds) {
        // Looked up with find and not with [], which would add a false entry and hide the
        // difference between a window that never opened and one that wasn't drawn.
        const auto seen = drawnWindows.find("the bar's button " + std::to_string(kind));
        EXPECT_TRUE(seen != drawnWindows.end()) << "the bar's button " << kind << " opened no window";
        EXPECT_TRUE(seen != drawnWindows.end() && seen->second)
            << "the bar's button " << kind << "'s window is drawn";
    }
    for (const char* window : {"the status bar", "the skills"})
        EXPECT_TRUE(drawnWindows[window]) << window << " is drawn";
    ReportLayout();
    EXPECT_TRUE(shard.Faults().empty());
}

// Each step asks the shard for one window, by a spoken command, a double click or a packet sent
// from the shard's side, and has it drawn before the next begins. Windows are closed on the way
// unless a later step needs them, so the order of the steps is part of the test.
TEST_P(ControlsDrawnRoadTest, EveryWindowTheShardSendsKeepsEveryControl) {
    TestSupport::LogCapture log;
    const TestLoginShard::Vendor vendor = TestLoginShard::SampleVendor();
    const std::uint32_t book = TestLoginShard::SampleSpellbook().serial;
    road.Then("in the world beside the vendor, the book in hand", [&](GameController& game) {
        // The vendor and the book have to be known to the client before the steps that use them,
        // so the 30 frames are counted from that moment.
        const World* world = GameWorld(game);
        return world && world->FindMobile(vendor.serial) && world->FindItem(book) && After(30);
    });
    Opens<SpellbookGump>(
        "the spellbook", [book](GameController& game) { GameActions::DoubleClick(*GameWorld(game), book); },
        false, Look::Over);
    Opens<VesmarShopGump>(
        "the product shop", [](GameController& game) { Say(game, TestLoginShard::BuyCommand); }, false,
        Look::Over);
    // The switch stays on in the profile from here, so this step has to follow the product shop,
    // which answers the same command while the switch is off. The sell step after it relies on the
    // switch as well.
    Opens<ShopGump>("the vendor's buy window", [](GameController& game) {
        ProfileManager::Current->VesmarClassicShop = true;
        Say(game, TestLoginShard::BuyCommand);
    });
    Opens<ShopGump>("the vendor's sell window",
                    [](GameController& game) { Say(game, TestLoginShard::SellCommand); });
    Opens<TradingGump>("the trade", [](GameController& game) { Say(game, TestLoginShard::TradeCommand); });
    Opens<MenuGump>("the item menu", [](GameController& game) { Say(game, TestLoginShard::MenuCommand); });
    Opens<GrayMenuGump>("the text menu",
                        [](GameController& game) { Say(game, TestLoginShard::TextMenuCommand); });
    // Kept open because the next step double-clicks the first line of this very board.
    Opens<BulletinBoardGump>(
        "the bulletin board", [](GameController& game) { Say(game, TestLoginShard::BoardCommand); }, true);
    Opens<BulletinBoardItem>("a board message", [](GameController&) {
        const auto board = Windows()->GetGump<BulletinBoardGump>();
        if (board && !board->Lines().empty())
            board->Lines()[0]->InvokeMouseDoubleClick({0, 0}, MouseButtonType::Left);
    });
    Opens<ColorPickerGump>("the dye picker",
                           [](GameController& game) { Say(game, TestLoginShard::DyeCommand); });
    Opens<PopupMenuGump>("the context menu",
                         [this](GameController&) { shard.SendToGame(0, AppTest::ContextMenuPacket()); });
    // The packet carries the player's serial, which exists only while the game runs, so it is
    // built inside the step.
    Opens<ProfileGump>("the profile", [this](GameController& game) {
        shard.SendToGame(0, AppTest::ProfilePacket(GameWorld(game)->Player->Serial));
    });

    Client::Run(nullptr);
    ASSERT_EQ(road.Failed, "");
    for (const char* window :
         {"the spellbook", "the product shop", "the vendor's buy window", "the vendor's sell window",
          "the trade", "the item menu", "the text menu", "the bulletin board", "a board message",
          "the dye picker", "the context menu", "the profile"}) {
        // The names repeat those given to Opens; a missing entry and a false one fail with
        // different words.
        const auto seen = drawnWindows.find(window);
        EXPECT_TRUE(seen != drawnWindows.end()) << window << " was not found open";
        EXPECT_TRUE(seen != drawnWindows.end() && seen->second) << window << " was not drawn";
    }
    ReportLayout();
    // Nothing in this test provokes a missing picture on purpose, so the whole log can be searched
    // after the run.
    Reported(log);
    EXPECT_TRUE(shard.Faults().empty());
}

// Two languages at two sizes make four runs of each of the two tests, eight in all.
INSTANTIATE_TEST_SUITE_P(LanguagesAndSizes, ControlsDrawnRoadTest,
                         ::testing::Values(DrawnScreen{"PTB", 640, 480}, DrawnScreen{"ENU", 640, 480},
                                           DrawnScreen{"PTB", 1280, 1024}, DrawnScreen{"ENU", 1280, 1024}),
                         [](const ::testing::TestParamInfo<DrawnScreen>& info) {
                             // Gives names such as PTB_640x480. The underscore stands where
                             // PrintTo writes a space, which gtest doesn't accept in a test's
                             // name.
                             return std::string(info.param.language) + "_" +
                                    std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
