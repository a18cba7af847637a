// InspectorGump: the fields of one game object (mobile, item, land tile, static, house or boat
// component) as name and value pairs sorted by name; a click on a value copies it, the Dump button
// writes all pairs to a new time-stamped file in the program folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gumps/Gump.h"

class GameObject;
class IClipboard;

namespace Game::UI::Controls {
class Label;
}

namespace Game::UI::Gumps {

class InspectorGump : public Gump {
public:
    using Properties = std::map<std::string, std::u16string>;
    static constexpr const char* DumpName = "dump_gameobject.txt";

    // The clipboard takes the copied values; the dumps go to the folder.
    static std::shared_ptr<InspectorGump> Create(::World& world, GameObject& object,
                                                 std::shared_ptr<IClipboard> clipboard,
                                                 std::filesystem::path dumpFolder);
    // Not built yet: Create builds it.
    InspectorGump(::World& world, GameObject& object, std::shared_ptr<IClipboard> clipboard,
                  std::filesystem::path dumpFolder);

    // The object's fields now, by name.
    static Properties GetGameObjectProperties(::World& world, const GameObject& object);
    // "Mobile", "Item", "Land", ...
    static std::string TypeName(const GameObject& object);

    void OnLabelClick(const Controls::Label& label);
    void OnButtonClick(std::int32_t buttonId) override;
    // The file written, empty when the dump failed.
    std::filesystem::path Dump();

    const Properties& get_Shown() const { return shown_; }
    // The value labels, in the window's order.
    const std::vector<std::shared_ptr<Controls::Label>>& get_Values() const { return values_; }

private:
    void BuildGump();
    // The object's fields now: an entity is found again by serial; a tile keeps what it showed.
    Properties Current() const;

    std::shared_ptr<IClipboard> clipboard_;
    std::filesystem::path dumpFolder_;
    std::optional<std::uint32_t> serial_;
    std::string typeName_;
    Properties shown_;
    std::vector<std::shared_ptr<Controls::Label>> values_;
};

} // namespace Game::UI::Gumps
