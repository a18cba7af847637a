// RegistryLayoutWindows: the open-windows file's kinds, reading and writing in the running program.
#include "app/RegistryLayoutWindows.h"
#include "app/RegistrySkillsWindows.h"

#include "app/GameContext.h"
#include "app/WiringKit.h"
#include "config/ProfileManager.h"
#include "game/World.h"
#include "gumps/ContainerGump.h"
#include "gumps/CounterBarGump.h"
#include "gumps/GumpType.h"
#include "ui/GumpKinds.h"
#include "ui/GumpLayoutFile.h"
#include "ui/IWindowRegistry.h"
#include "ui/UIManager.h"
#include "ui/WindowFactories.h"

namespace {

using Game::UI::Controls::Control;
using Game::UI::Gumps::ContainerGump;
using Game::UI::Gumps::CounterBarGump;

// A window opened elsewhere (restored, or made by a settings page) as the registry keeps it.
class OpenedWindow : public IWindowRegistry::Window {
public:
    OpenedWindow(WindowKind kind, std::shared_ptr<Control> window)
        : kind_(kind), window_(std::move(window)) {}

    WindowKind get_Kind() const override { return kind_; }
    // The record stands for no object in the world; it is looked up by its kind.
    std::uint32_t get_LocalSerial() const override { return 0; }
    void RequestUpdateContents() override {}
    // Sets only the flag; the carried window is not touched here.
    void Dispose() override { disposed_ = true; }
    bool get_IsDisposed() const override { return disposed_; }
    // Handed to the registry once.
    std::shared_ptr<Control> Take() { return std::move(window_); }

private:
    WindowKind kind_;
    // Empty after Take, so building from the same record a second time would give null.
    std::shared_ptr<Control> window_;
    bool disposed_ = false;
};

} // namespace

void RegistryLayoutWindows::RegisterKinds(GumpKinds& kinds) {
    GumpKinds::Kind container;
    container.Create = [](World& world) -> std::shared_ptr<Control> {
        return std::make_shared<ContainerGump>(world);
    };
    kinds.Register(std::int32_t(GumpType::Container), std::move(container));
    GumpKinds::Kind bar;
    bar.Create = [](World& world) -> std::shared_ptr<Control> { return CounterBarGump::Create(world); };
    kinds.Register(std::int32_t(GumpType::CounterBar), std::move(bar));
}

void RegistryLayoutWindows::SetFactories(WindowFactories& factories, GameContext& context) {
    factories.Set(
        WindowKind::CounterBar, [&context](IWindowRegistry::Window& record) -> std::shared_ptr<Control> {
            // A carried bar is returned unchanged and needs no world here. The place and cell size
            // below apply only to a newly made bar.
            if (auto* opened = dynamic_cast<OpenedWindow*>(&record))
                return opened->Take();
            World* world = context.CurrentWorld();
            if (!world)
                return nullptr;
            auto bar = CounterBarGump::Create(*world);
            bar->X = bar->Y = 200;
            const Profile* profile = ProfileManager::Current.get();
            // Set before BuildGump, so the first build already uses this size; without a profile
            // the default applies.
            bar->SetCellSize(profile ? profile->CounterBarCellSize : CounterBarGump::DefaultCellSize);
            bar->BuildGump();
            return bar;
        });
}

void RegistryLayoutWindows::SetHooks(const WiringKit& kit) {
    GameWindowsLookup::Hooks& hooks = *kit.hooks;
    std::weak_ptr<UIManager> windows = kit.windows;
    hooks.UseCounterBarSlot = [windows = std::move(windows)](const std::u16string& text) {
        const std::shared_ptr<UIManager> manager = windows.lock();
        // With no manager or no open counter bar the text is dropped.
        if (const auto bar = manager ? manager->GetGump<CounterBarGump>() : nullptr)
            bar->UseSlot(text);
    };
}

void RegistryLayoutWindows::Restore(World& world, UIManager& manager, IWindowRegistry& registry) {
    // Taken by reference because the loop moves each pointer it hands over out of the list.
    for (std::shared_ptr<Control>& window : GumpLayoutFile::ReadGumps(manager, world)) {
        // Must come before the hand-over below: once the pointer has been moved into a record,
        // this variable is empty.
        manager.KeepSavedPlace(window);
        if (std::dynamic_pointer_cast<CounterBarGump>(window)) {
            // At most one bar: a second in the file replaces the first.
            while (const auto open = registry.FindFirst(WindowKind::CounterBar)) {
                // The registry may still return a record that is already disposed. With one open
                // bar, the first pass disposes it and the second finds nothing or the same record;
                // without this check the latter would loop forever.
                if (open->get_IsDisposed())
                    break;
                open->Dispose();
            }
            // The bar travels inside the record and comes out through the CounterBar factory, so
            // it is not added to the manager here.
            registry.Add(std::make_shared<OpenedWindow>(WindowKind::CounterBar, std::move(window)));
            continue;
        }
        // True means the skills side has taken the window over, so adding it below as well would
        // hand it out twice.
        if (RegistrySkillsWindows::Adopt(window, registry))
            continue;
        // What neither branch above took goes straight to the manager, without a registry record
        // from this method.
        manager.Add(window, true);
    }
}

void RegistryLayoutWindows::Save(World& world, UIManager& manager) {
    // Writes the windows the manager holds at this moment, so any closed earlier are not there to
    // be saved.
    GumpLayoutFile::SaveGumps(manager, world);
}
