// RegistryDialogWindows: the context menu, profile, quest arrow and question of the running client.
#include "app/RegistryDialogWindows.h"

#include <algorithm>

#include "app/GameContext.h"
#include "app/WiringKit.h"
#include "base/data/EOFileManager.h"
#include "game/World.h"
#include "gumps/PopupMenuGump.h"
#include "gumps/ProfileGump.h"
#include "gumps/QuestArrowGump.h"
#include "gumps/QuestionGump.h"
#include "gumps/RaceChangeGump.h"
#include "login/CharacterCreationValues.h"
#include "packets/PacketWindow.h"
#include "packets/WindowRecords.h"
#include "scenes/GameScene.h"
#include "ui/UIManager.h"
#include "ui/WindowFactories.h"

using Built = std::shared_ptr<Game::UI::Controls::Control>;
using Game::UI::Gumps::RaceChangeGump;

// Registers a builder for each kind of dialog record and wires the yes/no question. A builder
// looks up the current world when it is called and returns null without one; those that need a
// specific record type also return null for another type. The menu and the profile take their
// place from the record once, while the quest arrow reads its record again at each update. The
// context is captured by reference and must outlive the builders and the hook.
void RegistryDialogWindows::AddFactories(WindowFactories& factories, GameContext& context) {
    factories.Set(WindowKind::PopupMenu, [&context](IWindowRegistry::Window& record) -> Built {
        auto* popup = dynamic_cast<PopupMenuWindow*>(&record);
        World* world = context.CurrentWorld();
        if (!popup || !world)
            return nullptr;
        EOFileManager* files = context.Files();
        auto menu = PopupMenuGump::Create(*world, popup->Menu, files ? files->get_Clilocs() : nullptr);
        // Where it would run past the right or bottom edge it opens to the left of or above the click;
        // the window manager then keeps it inside the area.
        Platform::Point at{popup->X, popup->Y};
        // Without a current window manager the menu stays at the click with its height unfitted.
        if (const auto windows = std::dynamic_pointer_cast<UIManager>(IUIManager::get_Current())) {
            const Platform::Rectangle client = windows->get_ClientBounds();
            // One taller than the room below the top bar scrolls.
            if (client.height > 0)
                menu->FitHeight(client.height - std::min(windows->get_TopStripBottom(), client.height));
            // In a client 800 wide, a menu 200 wide clicked at x = 700 would end at 900, so it
            // opens at 500. In a client 300 wide, a click at 150 also runs over, but moving left
            // would give -50, so it stays. The 64-bit sum keeps a large coordinate from
            // overflowing.
            if (std::int64_t(at.x) + menu->Width > client.width && at.x >= menu->Width)
                at.x -= menu->Width;
            // Reads the height after FitHeight, so a menu that was shortened is judged by its
            // final size.
            if (std::int64_t(at.y) + menu->Height > client.height && at.y >= menu->Height)
                at.y -= menu->Height;
        }
        menu->set_OwnPlace(at);
        return menu;
    });
    factories.Set(WindowKind::Profile, [&context](IWindowRegistry::Window& record) -> Built {
        auto* profile = dynamic_cast<ProfileWindow*>(&record);
        World* world = context.CurrentWorld();
        if (!profile || !world)
            return nullptr;
        auto window = ProfileGump::Create(*world, profile->get_LocalSerial(), profile->Header,
                                          profile->Footer, profile->Body, profile->Editable);
        window->set_OwnPlace({profile->X, profile->Y});
        return window;
    });
    // The race change the server offers; the record's serial holds the gender and the race.
    factories.Set(WindowKind::RaceChange, [&context](IWindowRegistry::Window& record) -> Built {
        World* world = context.CurrentWorld();
        if (!world)
            return nullptr;
        // The bits from 8 up tell the gender and the low byte is the race: 0x0102 is female with
        // race 2, 0x0002 is not female with race 2.
        const bool female = (record.get_LocalSerial() >> 8) != 0;
        const auto race = std::uint8_t(record.get_LocalSerial());
        EOFileManager* files = context.Files();
        const ClilocLoader* clilocs = files ? files->get_Clilocs() : nullptr;
        RaceChangeGump::Tables tables;
        const CharacterCreationValues::ComboContent hair =
            CharacterCreationValues::GetHairComboContent(female, race, clilocs);
        tables.Hair = {hair.Labels, hair.Graphics};
        // Depends on the race alone, while the hair list above depends on the gender too.
        const CharacterCreationValues::ComboContent beard =
            CharacterCreationValues::GetFacialHairComboContent(race, clilocs);
        tables.FacialHair = {beard.Labels, beard.Graphics};
        tables.SkinPalette = CharacterCreationValues::GetSkinPallet(race);
        tables.HairPalette = CharacterCreationValues::GetHairPallet(race);
        return RaceChangeGump::Create(*world, female, race, std::move(tables), clilocs);
    });
    // The arrow follows the target that a later message moves on the record.
    factories.Set(WindowKind::QuestArrow, [&context](IWindowRegistry::Window& record) -> Built {
        auto* arrow = dynamic_cast<PacketWindow*>(&record);
        World* world = context.CurrentWorld();
        if (!arrow || !world)
            return nullptr;
        // Keeps a reference to the record, not a copy, to see later target changes; the record
        // must therefore outlive the arrow.
        struct Following : QuestArrowGump {
            Following(::World& world, PacketWindow& record, CameraSource camera)
                : QuestArrowGump(world, record.get_LocalSerial(), record.TargetX, record.TargetY,
                                 std::move(camera)),
                  record_(record) {}
            void Update() override {
                // Copied before the base update, so that the same call already works with the new
                // target.
                TargetX = record_.TargetX;
                TargetY = record_.TargetY;
                QuestArrowGump::Update();
            }
            PacketWindow& record_;
        };
        // The camera is asked for at each use, because the scene can change while the arrow is
        // open; it is null while no game scene is loaded.
        return std::make_shared<Following>(*world, *arrow, [&context]() -> Camera* {
            GameScene* scene = context.CurrentGameScene();
            return scene && scene->IsLoaded() ? &scene->Camera : nullptr;
        });
    });
}

void RegistryDialogWindows::OpenQuestion(GameContext& context, UIManager& windows, const std::u16string& text,
                                         std::function<void(bool)> answer) {
    // Without a world no question opens, and the answer callback is dropped without being called.
    World* world = context.CurrentWorld();
    if (!world)
        return;
    const Platform::Rectangle client = windows.get_ClientBounds();
    windows.Add(QuestionGump::Create(*world, text, std::move(answer), client.width, client.height));
}

void RegistryDialogWindows::SetHooks(const WiringKit& kit) {
    GameWindowsLookup::Hooks& hooks = *kit.hooks;
    GameContext& context = kit.context;
    std::weak_ptr<UIManager> windows = kit.windows;
    hooks.OpenQuestion = [&context, windows](const std::u16string& text, std::function<void(bool)> answer) {
        // Once the window manager is gone the question is dropped too, so a caller cannot count on
        // getting an answer.
        if (const std::shared_ptr<UIManager> manager = windows.lock())
            OpenQuestion(context, *manager, text, std::move(answer));
    };
}
