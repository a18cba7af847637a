// InspectorGump: the object inspector window.
#include "gumps/InspectorGump.h"

#include <array>

#include "base/enums/Layer.h"
#include "base/text/InvariantNumber.h"
#include "base/text/ResGumps.h"
#include "config/CRVEnviroment.h"
#include "core/IClipboard.h"
#include "core/Log.h"
#include "core/LogFile.h"
#include "core/Utf.h"
#include "game/Item.h"
#include "game/Land.h"
#include "game/Mobile.h"
#include "game/Multi.h"
#include "game/PlayerMobile.h"
#include "game/Static.h"
#include "game/World.h"
#include "gumps/controls/BorderControl.h"
#include "ui/controls/ColorBox.h"
#include "ui/controls/GumpPicTiled.h"
#include "ui/controls/Label.h"
#include "ui/controls/NiceButton.h"
#include "ui/controls/ScrollArea.h"

namespace Game::UI::Gumps {

namespace {

constexpr const char* Rule = "###################################################";
constexpr std::uint16_t ValueHue = 1153;
constexpr std::uint16_t NameHue = 33;

std::u16string Dec(std::int64_t value) {
    return InvariantNumber::FormatSigned(value, 64);
}

// A digits value of 4 selects the four-digit format, and other values select the eight-digit one.
std::u16string Hex(std::uint32_t value, int digits) {
    return u"0x" + InvariantNumber::FormatUnsigned(value, digits == 4 ? u"X4" : u"X8");
}

std::u16string Bool(bool value) {
    return value ? u"True" : u"False";
}

std::u16string Ratio(std::int64_t value, std::int64_t maximum) {
    return Dec(value) + u"/" + Dec(maximum);
}

std::u16string Vector(const Platform::Vector3& v) {
    return u"<" + InvariantNumber::FormatFloat(v.x) + u", " + InvariantNumber::FormatFloat(v.y) + u", " +
           InvariantNumber::FormatFloat(v.z) + u">";
}

// The names of the set bits, ", " between them; "None" without any.
template <std::size_t N>
std::u16string FlagNames(std::uint32_t flags, const std::array<const char16_t*, N>& names) {
    // Bit i belongs to names[i], so the order of the array is the meaning of the bits. With
    // EntityFlags, 0x0A has bits 1 and 3 set and gives "Female, YellowBar". Set bits past the end
    // of the array are left out of the text.
    std::u16string text;
    for (std::size_t i = 0; i < N; ++i) {
        if ((flags & (1u << i)) == 0)
            continue;
        if (!text.empty())
            text += u", ";
        text += names[i];
    }
    return text.empty() ? u"None" : text;
}

// The position in each of these arrays is the numeric value or bit number it stands for, so an
// entry can't be moved or removed without renaming the ones after it.
constexpr std::array<const char16_t*, 8> EntityFlags = {
    u"Frozen", u"Female", u"Poisoned", u"YellowBar", u"IgnoreMobiles", u"Movable", u"WarMode", u"Hidden"};
constexpr std::array<const char16_t*, 8> NotorietyNames = {
    u"Unknown", u"Innocent", u"Ally", u"Gray", u"Criminal", u"Enemy", u"Murderer", u"Invulnerable"};
constexpr std::array<const char16_t*, 8> DirectionNames = {u"North", u"Right", u"East", u"Down",
                                                           u"South", u"Left",  u"West", u"Up"};
constexpr std::array<const char16_t*, 4> RaceNames = {u"None", u"Human", u"Elf", u"Gargoyle"};
constexpr std::array<const char16_t*, 5> SpeedNames = {u"Normal", u"FastUnmount", u"SlowUnmount",
                                                       u"FastUnmountAndCantRun", u"AlwaysWalk"};
constexpr std::array<const char16_t*, 8> StateNames = {
    u"Temporary", u"Preview", u"Transparent", u"Foundation", u"Invalid", u"Roof", u"Floor", u"Generic"};

template <std::size_t N>
std::u16string Named(std::int64_t value, const std::array<const char16_t*, N>& names) {
    // A value outside the table, negative ones included, is shown as its number instead of reading
    // past the array: with RaceNames, 2 gives "Elf" and 7 gives "7".
    return value >= 0 && std::size_t(value) < N ? std::u16string(names[std::size_t(value)]) : Dec(value);
}

} // namespace

// PlayerMobile is tested before Mobile because the cast to a base class also succeeds for a
// derived object, and the player would otherwise be reported as a plain "Mobile". A type that none
// of the casts match is reported as "GameObject".
std::string InspectorGump::TypeName(const GameObject& object) {
    if (dynamic_cast<const PlayerMobile*>(&object))
        return "PlayerMobile";
    if (dynamic_cast<const Mobile*>(&object))
        return "Mobile";
    if (dynamic_cast<const Item*>(&object))
        return "Item";
    if (dynamic_cast<const Land*>(&object))
        return "Land";
    if (dynamic_cast<const Static*>(&object))
        return "Static";
    if (dynamic_cast<const Multi*>(&object))
        return "Multi";
    return "GameObject";
}

InspectorGump::Properties InspectorGump::GetGameObjectProperties(::World& world, const GameObject& object) {
    // The map sorts by key, so the order of the assignments below has no effect on the window or
    // the dump. A key assigned twice for the same object would keep just the later value.
    Properties p;
    p["Graphics"] = Hex(object.Graphic, 4);
    p["Hue"] = Hex(object.Hue, 4);
    p["Position"] = u"X=" + Dec(object.X) + u", Y=" + Dec(object.Y) + u", Z=" + Dec(object.Z);
    p["PriorityZ"] = Dec(object.PriorityZ);
    // The distance is measured to the player, so it is given as 0 while there is none.
    p["Distance"] = world.Player ? Dec(object.get_Distance()) : u"0";
    p["AllowedToDraw"] = Bool(object.AllowedToDraw);
    p["AlphaHue"] = Dec(object.AlphaHue);
    // This block stands apart from the chain below, so mobiles and items both get the entity
    // fields and then their own.
    if (const auto* entity = dynamic_cast<const Entity*>(&object)) {
        p["Serial"] = Hex(entity->Serial, 8);
        p["Flags"] = FlagNames(entity->Flags, EntityFlags);
        p["HP"] = Ratio(entity->Hits, entity->HitsMax);
    }
    if (const auto* mobile = dynamic_cast<const Mobile*>(&object)) {
        p["Notoriety"] = Named(mobile->Notoriety, NotorietyNames);
        p["Title"] = mobile->Title;
        p["Name"] = mobile->Name;
        p["Mana"] = Ratio(mobile->Mana, mobile->ManaMax);
        p["Stamina"] = Ratio(mobile->Stamina, mobile->StaminaMax);
        p["SpeedMode"] = Named(mobile->SpeedMode, SpeedNames);
        p["Race"] = Named(mobile->Race, RaceNames);
        p["IsRenamable"] = Bool(mobile->IsRenamable);
        // The mask keeps the low three bits, which number the eight directions, and drops higher
        // bits: 0x82 becomes 2, "East". Without it such a value would miss the table and be shown
        // as a number.
        p["Direction"] = Named(mobile->Direction & 7, DirectionNames);
        p["IsDead"] = Bool(mobile->get_IsDead());
        p["IsDrivingABoat"] = Bool(mobile->get_IsDrivingBoat());
        p["IsMounted"] = Bool(mobile->get_IsMounted());
    } else if (const auto* item = dynamic_cast<const Item*>(&object)) {
        // Coins are recognised by graphic alone, both ends of the range included.
        p["IsCoins"] = Bool(item->Graphic >= 0x0EEA && item->Graphic <= 0x0EF2);
        p["Amount"] = Dec(item->Amount);
        // The container is written in decimal while Serial is in hexadecimal, so convert one
        // before comparing them: 1073741825 here is 0x40000001 there.
        p["Container"] = Dec(item->Container);
        p["Layer"] = std::u16string(LayerName(::Layer(item->Layer)));
        p["Price"] = Dec(item->Price);
        p["Direction"] = Named(item->Direction & 7, DirectionNames);
        p["IsMulti"] = Bool(item->IsMulti);
        p["MultiGraphic"] = Hex(item->MultiGraphic, 4);
    } else if (const auto* land = dynamic_cast<const Land*>(&object)) {
        // The sense is reversed: a land tile counts as flat when it is not stretched.
        p["IsFlat"] = Bool(!land->IsStretched);
        p["NormalLeft"] = Vector(land->NormalLeft);
        p["NormalRight"] = Vector(land->NormalRight);
        p["NormalTop"] = Vector(land->NormalTop);
        p["NormalBottom"] = Vector(land->NormalBottom);
        p["MinZ"] = Dec(land->MinZ);
        p["AvgZ"] = Dec(land->AvgZ);
        p["YOffsets"] = u"Top: " + Dec(land->YOffsets.Top) + u", Right: " + Dec(land->YOffsets.Right) +
                        u", Left: " + Dec(land->YOffsets.Left) + u", Bottom: " + Dec(land->YOffsets.Bottom);
    } else if (const auto* multi = dynamic_cast<const Multi*>(&object)) {
        // The state is treated as a set of bits, so several names can appear: 0x41 gives
        // "Temporary, Floor".
        p["State"] = FlagNames(multi->State, StateNames);
        p["IsMovable"] = Bool(multi->IsMovable);
    } else if (const auto* stat = dynamic_cast<const Static*>(&object)) {
        p["IsVegetation"] = Bool(stat->IsVegetation);
    }
    return p;
}

// The fields are copied into shown_ at construction and the reference to the object is not kept,
// so the window does not depend on the object's lifetime. An entity leaves its serial behind, by
// which Current can look it up again; for other objects serial_ stays empty.
InspectorGump::InspectorGump(::World& world, GameObject& object, std::shared_ptr<IClipboard> clipboard,
                             std::filesystem::path dumpFolder)
    : Gump(world, 0, 0), clipboard_(std::move(clipboard)), dumpFolder_(std::move(dumpFolder)),
      typeName_(TypeName(object)), shown_(GetGameObjectProperties(world, object)) {
    if (const auto* entity = dynamic_cast<const Entity*>(&object))
        serial_ = entity->Serial;
    X = 200;
    Y = 100;
    CanMove = true;
    CanCloseWithRightClick = true;
    AcceptsMouse = false;
    Width = 500;
    Height = 400;
}

std::shared_ptr<InspectorGump> InspectorGump::Create(::World& world, GameObject& object,
                                                     std::shared_ptr<IClipboard> clipboard,
                                                     std::filesystem::path dumpFolder) {
    auto window = std::make_shared<InspectorGump>(world, object, std::move(clipboard), std::move(dumpFolder));
    // The controls are added after the window is held by a shared_ptr, not in the constructor, so
    // a window built directly has its properties but no contents.
    window->BuildGump();
    return window;
}

void InspectorGump::BuildGump() {
    // The four-pixel border leaves 500 - 2 * 4 = 492 by 392 for the tiles below, which start at 4,
    // 4.
    Add(std::make_shared<Controls::BorderControl>(0, 0, 500, 400, 4));
    // Two layers at half opacity lie on top of each other. With ordinary alpha blending they cover
    // 1 - 0.5 * 0.5 = 75 percent of what is behind the window.
    for (int layer = 0; layer < 2; ++layer) {
        auto tiles = std::make_shared<Controls::GumpPicTiled>(0x0A40);
        tiles->X = 4;
        tiles->Y = 4;
        tiles->Width = 492;
        tiles->Height = 392;
        tiles->Alpha = 0.5f;
        Add(tiles);
    }
    auto title = std::make_shared<Controls::Label>(ResGumps::get_ObjectInformation(), true, ValueHue, 0, 3);
    title->X = 20;
    title->Y = 10;
    Add(title);
    auto line = std::make_shared<Controls::ColorBox>(450, 1, 0xFFFF);
    line->X = 20;
    line->Y = 30;
    Add(line);
    auto dump = std::make_shared<Controls::NiceButton>(385, 5, 100, 25, 1, ResGumps::get_Dump(), 0,
                                                       TEXT_ALIGN_TYPE::Center, 0xFFFF, true, 0xFF);
    dump->Parameter = 0;
    Add(dump);
    auto area = Controls::ScrollArea::Create(20, 35, 460, 355, true);
    auto box = std::make_shared<Control>();
    box->AcceptsMouse = false;
    std::int32_t y = 5;
    // Rows are stacked by a running y, because a long value can wrap within its 235 pixels and
    // make its row taller than others.
    for (const auto& [name, value] : shown_) {
        auto caption = std::make_shared<Controls::Label>(Utf::ToUtf16(name) + u":", true, NameHue, 0, 1,
                                                         FontStyle::Outline);
        caption->X = 5;
        caption->Y = y;
        auto text = std::make_shared<Controls::Label>(value, true, ValueHue, 235, 1, FontStyle::Outline);
        text->X = 205;
        text->Y = y;
        text->AcceptsMouse = true;
        // The handler captures a plain this. A shared_ptr to the window would form a cycle, since
        // the window holds the label and the label holds the handler, and neither would be freed.
        text->add_MouseUp([this](Control* sender, MouseEventArgs& e) {
            if (auto* label = dynamic_cast<Controls::Label*>(sender);
                label && e.Button == MouseButtonType::Left)
                OnLabelClick(*label);
        });
        // A value with no height, as an empty title or name may have, takes the caption's height
        // so that rows don't overlap. With y = 5 and a height of 18, the rule is at 25 and the
        // next row starts at 27.
        const std::int32_t h = text->Height > 0 ? text->Height : caption->Height;
        auto rule = std::make_shared<Controls::ColorBox>(435, 1, 0x0386);
        rule->X = 5;
        rule->Y = y + h + 2;
        box->Add(caption);
        box->Add(text);
        values_.push_back(text);
        box->Add(rule);
        y += h + 4;
    }
    box->Width = 440;
    // After the loop y is the bottom of the last row, so the box in the scroll area is as tall as
    // its contents.
    box->Height = y;
    area->Add(box);
    Add(area);
}

void InspectorGump::OnLabelClick(const Controls::Label& label) {
    // The clipboard is optional: without one a click on a value does nothing. The label's text is
    // UTF-16 and is converted to UTF-8 first.
    if (clipboard_)
        clipboard_->SetText(Utf::ToUtf8(label.get_Text()));
}

void InspectorGump::OnButtonClick(std::int32_t buttonId) {
    if (buttonId == 0)
        Dump();
}

// An entity that is still in the world is read afresh, so a dump can hold newer values than the
// window, whose labels and shown_ are left as they were. An entity that has gone, and a tile
// without a serial, fall back to the values taken at construction.
InspectorGump::Properties InspectorGump::Current() const {
    if (serial_)
        if (const Entity* entity = World.Get(*serial_))
            return GetGameObjectProperties(World, *entity);
    return shown_;
}

// Failures are reported by an empty path and a log line, not by an exception, so a failed write
// does not reach the button handler. The type name is the one taken at construction, while the
// fields come from Current.
std::filesystem::path InspectorGump::Dump() {
    try {
        LogFile file(dumpFolder_, DumpName);
        file.Write(Rule);
        file.Write("CRV version: " + CRVEnviroment::Version());
        file.Write("OBJECT TYPE: " + typeName_);
        for (const auto& [name, value] : Current())
            file.Write(name + " = " + Utf::ToUtf8(value));
        file.Write(Rule);
        file.Write("");
        // The path is copied before the file is disposed, and the disposal comes before the
        // return, so the caller gets the path of a finished dump.
        std::filesystem::path path = file.Path();
        file.Dispose();
        return path;
    } catch (const std::exception& e) {
        Log::Error(std::string("Inspector: the dump could not be written: ") + e.what());
        return {};
    }
}

} // namespace Game::UI::Gumps
