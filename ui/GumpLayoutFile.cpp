// GumpLayoutFile: gumps.xml of the character folder: the open windows and their anchored groups,
// written when the character leaves the world and recreated when it enters again.
#include "ui/GumpLayoutFile.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <list>

#include "core/Log.h"
#include "game/Item.h"
#include "game/ProfileListFile.h"
#include "game/SerialHelper.h"
#include "game/World.h"
#include "game/managers/SkillsGroupManager.h"
#include "ui/ISavableGump.h"
#include "ui/UIManager.h"

namespace {

using Control = Game::UI::Controls::Control;

// Returns null unless the item is known to the world, not destroyed and marked opened. The world's
// item map keeps ownership, so the pointer is only good while that entry stays.
const Item* OpenedItem(const World& world, std::uint32_t serial) {
    const auto it = world.Items.find(serial);
    if (it == world.Items.end() || !it->second || it->second->IsDestroyed || !it->second->Opened)
        return nullptr;
    return it->second.get();
}

// Drains the pending windows into the root element. Run picks the next window and finds the
// outermost container above it, and WriteTree then walks down from there, writing the windows it
// meets. A window leaves the list before it is written, so none is written twice.
class Writer {
public:
    Writer(const World& world, std::list<std::shared_ptr<Control>> pending, pugi::xml_node root)
        : world_(world), pending_(std::move(pending)), root_(root) {}

    // Writes parents before contents whatever order the windows arrive in. If bag 20 lies in
    // opened backpack 10 and the bag's window comes first, the climb ends at 10, and the walk
    // writes 10 and then 20.
    void Run() {
        while (!pending_.empty()) {
            // A copy, not a reference: the list node is removed below while the window is still
            // needed.
            const std::shared_ptr<Control> window = pending_.front();
            const Item* item = window->LocalSerial != 0 ? OpenedItem(world_, window->LocalSerial) : nullptr;
            if (!item) {
                pending_.pop_front();
                Write(*window);
                continue;
            }
            // The outermost container, so that parents come before their contents.
            const Item* top = item;
            // Climbs while the container serial is an item's. The step count is bounded by the
            // number of items, so containers that name each other in a circle cannot hold the
            // loop.
            for (std::size_t steps = 0; steps <= world_.Items.size() && SerialHelper::IsItem(top->Container);
                 ++steps) {
                const auto parent = world_.Items.find(top->Container);
                // A container the world does not know ends the climb, and the last known item
                // serves as the root.
                if (parent == world_.Items.end() || !parent->second)
                    break;
                top = parent->second.get();
            }
            // One more than the number of items: a tree without loops visits each item at most
            // once and so never runs out.
            std::size_t budget = world_.Items.size() + 1;
            WriteTree(top->Serial, budget);
            // Takes the window out whether or not the walk reached it, so every pass shortens the
            // list and Run ends.
            pending_.remove(window);
        }
    }

private:
    void Write(const Control& window) {
        // The cast is not checked here: the list must hold only savable windows, which SaveGumps
        // ensures with the same cast when it fills it.
        const ISavableGump* savable = dynamic_cast<const ISavableGump*>(&window);
        pugi::xml_node element = root_.append_child("gump");
        savable->Save(element);
    }

    // The budget ends a contents chain that loops.
    void WriteTree(std::uint32_t serial, std::size_t& budget) {
        // The budget is shared by reference over the whole recursion, so it counts visits in total
        // and not depth. Items without a window use it up too.
        if (budget == 0)
            return;
        --budget;
        // An item that is not opened ends its branch; its contents are not visited.
        const Item* item = OpenedItem(world_, serial);
        if (!item)
            return;
        // Takes one window per visit; a second one with the same serial stays pending for a later
        // pass of Run.
        const auto it =
            std::find_if(pending_.begin(), pending_.end(),
                         [&](const std::shared_ptr<Control>& w) { return w->LocalSerial == serial; });
        if (it != pending_.end()) {
            const std::shared_ptr<Control> window = *it;
            pending_.erase(it);
            Write(*window);
        }
        for (const LinkedObject* node = item->FirstChild; node && budget > 0; node = node->Next) {
            if (const Item* child = dynamic_cast<const Item*>(node))
                WriteTree(child->Serial, budget);
        }
    }

    const World& world_;
    std::list<std::shared_ptr<Control>> pending_;
    pugi::xml_node root_;
};

struct Common {
    std::int32_t type = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint32_t serial = 0;
};

// The bounds passed for each attribute are those of its field's type, so a value within them
// survives the cast unchanged.
Common ReadCommon(const pugi::xml_node& element) {
    Common common;
    common.type = std::int32_t(ProfileListFile::ReadInteger(element, "type", INT32_MIN, INT32_MAX));
    common.x = std::int32_t(ProfileListFile::ReadInteger(element, "x", INT32_MIN, INT32_MAX));
    common.y = std::int32_t(ProfileListFile::ReadInteger(element, "y", INT32_MIN, INT32_MAX));
    common.serial = std::uint32_t(ProfileListFile::ReadInteger(element, "serial", 0, UINT32_MAX));
    return common;
}

// The window restored from the element at its saved place; none when it closed itself.
std::shared_ptr<Control> Restore(const GumpKinds::Kind& kind, World& world, const Common& common,
                                 const pugi::xml_node& element) {
    // An empty Create gives a null window, the cast of null is null too, and both cases end in the
    // throw below, which costs the caller only this element.
    std::shared_ptr<Control> window = kind.Create ? kind.Create(world) : nullptr;
    ISavableGump* savable = dynamic_cast<ISavableGump*>(window.get());
    if (!savable)
        throw std::runtime_error("kind " + std::to_string(common.type) + " makes no window");
    // Set before Restore, so the window's own reading already sees its serial.
    window->LocalSerial = common.serial;
    savable->Restore(element);
    // Set after Restore, so the saved position is the last one applied here.
    window->set_OwnPlace({common.x, common.y});
    return window;
}

} // namespace

void GumpLayoutFile::SaveGumps(UIManager& manager, World& world) {
    const ProfileListFile file(FileName);
    try {
        // The document is completed in memory and written only at the end, so an exception while
        // it is being built never reaches the file.
        pugi::xml_document document;
        pugi::xml_node root = ProfileListFile::Begin(document, "gumps");
        manager.get_AnchorManager().Save(root);
        std::list<std::shared_ptr<Control>> pending;
        for (const std::shared_ptr<Control>& window : manager.get_Gumps()) {
            const ISavableGump* savable = dynamic_cast<const ISavableGump*>(window.get());
            // Windows in an anchored group are left out because the anchor manager's Save has
            // already put the groups into the root.
            if (window->get_IsDisposed() || !savable || std::int32_t(savable->get_GumpType()) == 0 ||
                manager.get_AnchorManager().Get(window.get()))
                continue;
            pending.push_back(window);
        }
        Writer(world, std::move(pending), root).Run();
        file.Write(document);
    } catch (const std::exception& e) {
        Log::Error(std::string(FileName) + ": " + e.what());
    }
    // Outside the try block, so the skill groups are saved even when the layout failed.
    if (world.SkillsGroupManager)
        world.SkillsGroupManager->AutoSave();
}

std::vector<std::shared_ptr<Control>> GumpLayoutFile::ReadGumps(UIManager& manager, World& world,
                                                                const GumpKinds& kinds) {
    // Loaded before the early returns, so the skill groups come back even without a layout file.
    if (world.SkillsGroupManager)
        world.SkillsGroupManager->Load();
    std::vector<std::shared_ptr<Control>> result;
    const ProfileListFile file(FileName);
    if (!file.Exists())
        return result;
    pugi::xml_document document;
    std::string error;
    if (!file.Read(document, error)) {
        Log::Error(std::string(FileName) + ": " + error);
        file.KeepAs(".bad");
        return result;
    }
    const pugi::xml_node root = document.child("gumps");
    if (!root)
        return result;

    // Takes direct children only, so windows nested in a group element wait for the second pass.
    // The try block is per element: a bad one is logged and the rest still load.
    for (const pugi::xml_node element : root.children("gump")) {
        try {
            const Common common = ReadCommon(element);
            const GumpKinds::Kind* kind = kinds.Find(common.type);
            if (!kind)
                continue;
            if (kind->RememberPosition) {
                kind->RememberPosition({common.x, common.y});
                continue;
            }
            std::shared_ptr<Control> window = Restore(*kind, world, common, element);
            // Recorded before the disposed check, so the position is kept even for a window that
            // closed itself while restoring. Serial 0 names no object and gets no entry.
            if (window->LocalSerial != 0)
                manager.SavedPositions[window->LocalSerial] = {common.x, common.y};
            if (!window->get_IsDisposed())
                result.push_back(std::move(window));
        } catch (const std::exception& e) {
            Log::Error(std::string(FileName) + ": " + e.what());
        }
    }

    AnchorManager& anchors = manager.get_AnchorManager();
    for (const pugi::xml_node groupElement : root.children("anchored_group_gump")) {
        std::shared_ptr<AnchorManager::AnchorGroup> group;
        try {
            const std::int32_t width = std::int32_t(
                ProfileListFile::ReadInteger(groupElement, "matrix_w", 1, AnchorManager::MaxMatrixSize));
            const std::int32_t height = std::int32_t(
                ProfileListFile::ReadInteger(groupElement, "matrix_h", 1, AnchorManager::MaxMatrixSize));
            group = std::make_shared<AnchorManager::AnchorGroup>();
            // The matrix needs its size before any member is read, as the cell ranges below come
            // from the group's width and height.
            group->ResizeMatrix(width, height, 0, 0);
        } catch (const std::exception& e) {
            Log::Error(std::string(FileName) + ": " + e.what() + "; the group is skipped");
            continue;
        }
        for (const pugi::xml_node element : groupElement.children("gump")) {
            try {
                const Common common = ReadCommon(element);
                const std::int32_t cx = std::int32_t(
                    ProfileListFile::ReadInteger(element, "matrix_x", 0, group->get_Width() - 1));
                const std::int32_t cy = std::int32_t(
                    ProfileListFile::ReadInteger(element, "matrix_y", 0, group->get_Height() - 1));
                const GumpKinds::Kind* kind = kinds.Find(common.type);
                if (!kind || !kind->Groupable || kind->RememberPosition)
                    continue;
                std::shared_ptr<Control> window = Restore(*kind, world, common, element);
                if (window->get_IsDisposed())
                    continue;
                const IAnchorable* anchorable = AnchorManager::Anchorable(window.get());
                // At least one cell each way, so the loops below always test the window's own
                // cell.
                const std::int32_t w = anchorable ? std::max(1, anchorable->get_WidthMultiplier()) : 1;
                const std::int32_t h = anchorable ? std::max(1, anchorable->get_HeightMultiplier()) : 1;
                if (!anchorable || anchors.Get(window.get()) || !group->IsEmptyDirection(cx, cy)) {
                    // The further copies of a window that covers several cells end here.
                    window->Dispose();
                    continue;
                }
                // In a group 3 cells wide, a window of width 2 fits at column 1 (1 + 2 = 3) but
                // not at column 2 (2 + 2 = 4). The sum is taken in 64 bits so that a huge
                // multiplier cannot overflow.
                if (std::int64_t(cx) + w > group->get_Width() || std::int64_t(cy) + h > group->get_Height()) {
                    // Disposed before the throw, because the handler below cannot reach the
                    // window.
                    window->Dispose();
                    throw std::runtime_error("a \"gump\" of kind " + std::to_string(common.type) +
                                             " passes the edge of its group");
                }
                bool free = true;
                // Tests the whole rectangle before anything is placed: a 2 by 1 window at (1, 0)
                // needs (1, 0) and (2, 0). One taken cell drops the window, and the group stays as
                // it was.
                for (std::int32_t i = 0; free && i < w; ++i) {
                    for (std::int32_t j = 0; free && j < h; ++j)
                        free = group->IsEmptyDirection(cx + i, cy + j);
                }
                if (!free) {
                    window->Dispose();
                    continue;
                }
                result.push_back(window);
                // Ties the window to the group in the manager, while the next call fills the
                // group's cells, which the emptiness tests for later elements rely on.
                anchors.Set(window, group);
                group->AddControlToMatrix(cx, cy, window);
            } catch (const std::exception& e) {
                Log::Error(std::string(FileName) + ": " + e.what());
            }
        }
    }
    return result;
}
