// ItemHold: filling and clearing the hold, and piling by graphic or by singular name.
#include "game/ItemHold.h"

#include <stdexcept>

#include "core/Unicode.h"
#include "base/maps/TileDataLoader.h"
#include "base/text/StringHelper.h"
#include "game/Item.h"

// Copies what it needs, so the hold keeps no pointer to the item. Amount is the part lifted and
// StackAmount the whole pile. DropSent and SeenInWorld are not touched here; Clear resets them.
void ItemHold::Set(const Item& item, std::uint16_t amount, std::optional<Point> grabOffset) {
    IsHeld = true;
    Serial = item.Serial;
    Graphic = item.Graphic;
    // A single coin shows one coin; a whole pile keeps its pile picture.
    DisplayedGraphic = item.get_IsCoin() && amount == 1 ? item.Graphic : item.get_DisplayedGraphic();
    X = item.X;
    Y = item.Y;
    Z = item.Z;
    Container = item.Container;
    // Agrees with Item::OnGround: 0 and 0xFFFFFFFF count as ground, 0x40000001 as a holder.
    FromGround = Container == 0 || (Container & 0x80000000) != 0;
    Hue = item.Hue;
    Amount = amount;
    StackAmount = item.Amount;
    const StaticTiles& data = item.get_ItemData();
    IsStackable = data.get_IsStackable();
    IsPartialHue = data.get_IsPartialHue();
    IsTranslucent = HasFlag(data.Flags, TileFlag::Translucent);
    IsWearable = data.get_IsWearable();
    Layer = item.Layer;
    Flags = item.Flags;
    GrabOffset = grabOffset.value_or(Point{});
    IsParked = false;
    ParkedPosition = {};
    KeepParked = false;
    UsesGumpArt = false;
}

// FromGround becomes false although Container is 0, which Set would read as ground.
void ItemHold::Clear() {
    Serial = 0;
    X = Y = 0xFFFF;
    Z = 0;
    Container = 0;
    Graphic = DisplayedGraphic = 0xFFFF;
    Hue = 0xFFFF;
    FromGround = false;
    Amount = 0;
    IsTranslucent = IsStackable = IsPartialHue = IsWearable = false;
    Layer = Flags = 0;
    GrabOffset = {};
    DropSent = false;
    IsHeld = IsParked = false;
    ParkedPosition = {};
    KeepParked = false;
    SeenInWorld = false;
    UsesGumpArt = false;
}

const StaticTiles& ItemHold::get_ItemData() const {
    const auto& tiles = TileDataLoader::StaticData;
    // Throws where Item::get_ItemData returns an empty record; the 0xFFFF left by Clear also
    // throws unless the table reaches that far.
    if (Graphic >= tiles.size())
        throw std::out_of_range("The held graphic " + std::to_string(Graphic) + " is outside the tile data");
    return tiles[Graphic];
}

bool ItemHold::PilesOnto(const Item* item) const {
    if (!item || !IsStackable)
        return false;
    const StaticTiles& other = item->get_ItemData();
    if (!other.get_IsStackable())
        return false;
    // An equal graphic settles it before the held tile data is looked up, so only differing
    // graphics go on to the names. Hue and amounts play no part.
    if (item->Graphic == Graphic)
        return true;
    const std::u16string a = Singular(get_ItemData().Name);
    // Without this, two tiles with blank names would count as the same kind.
    if (a.empty())
        return false;
    return Unicode::ToUpper(a) == Unicode::ToUpper(Singular(other.Name));
}

// Reduces a tile name to a lower-case key for comparison: "Bolt%s%" becomes "bolts", then "bolt".
// A blank name gives an empty key.
std::u16string ItemHold::Singular(std::u16string_view name) {
    if (StringHelper::TrimWhiteSpace(name).empty())
        return {};
    std::u16string unmarked;
    unmarked.reserve(name.size());
    for (char16_t c : name)
        if (c != u'%')
            unmarked.push_back(c);
    std::u16string result = Unicode::ToLower(StringHelper::TrimWhiteSpace(unmarked));
    // "es" is tried first because such words also end in "s": "torches" becomes "torch". The
    // length limits leave at least two characters.
    if (result.size() > 3 && result.ends_with(u"es"))
        result.resize(result.size() - 2);
    else if (result.size() > 2 && result.ends_with(u"s"))
        result.pop_back();
    return result;
}
