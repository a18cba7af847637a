// ContainerManager: the container layouts of Data/Client/containers.txt and the placement of new
// container windows.
#include "game/managers/ContainerManager.h"

#include <exception>
#include <filesystem>
#include <limits>

#include "config/ConfigurationResolver.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "core/Log.h"
#include "core/SaturatingConvert.h"
#include "game/ClientDataTable.h"
#include "game/IContainerPlacement.h"
#include "game/Item.h"
#include "game/PlayerMobile.h"
#include "game/World.h"

namespace {

// One built-in layout. The fields stand in the column order of the text file, and the rows below
// are filled by position, so a reordered field would silently shift values. An `iconized` of 0, or
// minimizer coordinates that are both 0, mean there is none.
struct BuiltInRow {
    std::uint16_t graphic, openSound, closeSound;
    std::int32_t left, top, right, bottom;
    std::uint16_t iconized;
    std::int32_t minimizerX, minimizerY;
};

// In ascending graphic order, as the file is written.
constexpr BuiltInRow BuiltIn[] = {
    {7, 0, 0, 30, 30, 270, 170, 0, 0, 0},
    {9, 0, 0, 20, 85, 124, 196, 0, 0, 0},
    {60, 72, 88, 44, 65, 186, 159, 80, 105, 162},
    {61, 72, 88, 29, 34, 137, 128, 0, 0, 0},
    {62, 47, 46, 33, 36, 142, 148, 0, 0, 0},
    {63, 79, 88, 19, 47, 182, 123, 0, 0, 0},
    {64, 45, 44, 16, 38, 152, 125, 0, 0, 0},
    {65, 79, 88, 40, 30, 139, 123, 0, 0, 0},
    {66, 45, 44, 18, 105, 162, 178, 0, 0, 0},
    {67, 45, 44, 16, 51, 184, 124, 0, 0, 0},
    {68, 45, 44, 20, 10, 170, 100, 0, 0, 0},
    {71, 0, 0, 16, 10, 148, 138, 0, 0, 0},
    {72, 47, 46, 16, 10, 154, 94, 0, 0, 0},
    {73, 45, 44, 18, 105, 162, 178, 0, 0, 0},
    {74, 45, 44, 18, 105, 162, 178, 0, 0, 0},
    {75, 45, 44, 16, 51, 184, 124, 0, 0, 0},
    {76, 45, 44, 46, 74, 196, 184, 0, 0, 0},
    {77, 47, 46, 76, 12, 140, 68, 0, 0, 0},
    {78, 45, 44, 24, 18, 100, 152, 0, 0, 0},
    {79, 45, 44, 24, 18, 100, 152, 0, 0, 0},
    {81, 47, 46, 16, 10, 154, 94, 0, 0, 0},
    {82, 0, 0, 0, 0, 110, 62, 0, 0, 0},
    {258, 79, 88, 35, 10, 190, 95, 0, 0, 0},
    {259, 72, 88, 41, 21, 173, 104, 0, 0, 0},
    {260, 47, 46, 10, 10, 160, 105, 0, 0, 0},
    {261, 47, 46, 10, 10, 160, 105, 0, 0, 0},
    {262, 47, 46, 10, 10, 160, 105, 0, 0, 0},
    {263, 47, 46, 10, 10, 160, 105, 0, 0, 0},
    {264, 79, 88, 10, 10, 160, 105, 0, 0, 0},
    {265, 45, 44, 10, 10, 160, 105, 0, 0, 0},
    {266, 45, 44, 10, 10, 160, 105, 0, 0, 0},
    {267, 45, 44, 10, 10, 160, 105, 0, 0, 0},
    {268, 47, 46, 10, 10, 160, 105, 0, 0, 0},
    {269, 47, 46, 10, 10, 160, 105, 0, 0, 0},
    {270, 47, 46, 10, 10, 160, 105, 0, 0, 0},
    {278, 0, 0, 40, 25, 140, 110, 0, 0, 0},
    {282, 0, 0, 10, 65, 125, 160, 0, 0, 0},
    {283, 0, 0, 45, 10, 175, 95, 0, 0, 0},
    {284, 0, 0, 37, 10, 175, 105, 0, 0, 0},
    {285, 0, 0, 43, 10, 165, 110, 0, 0, 0},
    {286, 0, 0, 30, 22, 263, 106, 0, 0, 0},
    {287, 0, 0, 45, 10, 175, 95, 0, 0, 0},
    {288, 0, 0, 56, 30, 160, 107, 0, 0, 0},
    {289, 0, 0, 77, 32, 162, 107, 0, 0, 0},
    {291, 0, 0, 36, 19, 111, 157, 0, 0, 0},
    {1156, 0, 0, 0, 45, 175, 125, 0, 0, 0},
    {1422, 0, 0, 50, 150, 348, 250, 0, 0, 0},
    {1747, 0, 0, 10, 65, 125, 160, 0, 0, 0},
    {1748, 0, 0, 10, 65, 125, 160, 0, 0, 0},
    {1749, 0, 0, 10, 65, 125, 160, 0, 0, 0},
    {1750, 0, 0, 10, 65, 125, 160, 0, 0, 0},
    {1765, 0, 0, 66, 74, 306, 520, 0, 0, 0},
    {1766, 0, 0, 66, 74, 306, 520, 0, 0, 0},
    {1767, 0, 0, 50, 60, 548, 308, 0, 0, 0},
    {1768, 0, 0, 50, 60, 548, 308, 0, 0, 0},
    {1769, 0, 0, 60, 80, 318, 324, 0, 0, 0},
    {1770, 0, 0, 50, 60, 548, 308, 0, 0, 0},
    {2330, 0, 0, 0, 0, 282, 230, 0, 0, 0},
    {2350, 0, 0, 0, 0, 282, 210, 0, 0, 0},
    {9834, 0, 0, 16, 51, 184, 124, 0, 0, 0},
    {9835, 0, 0, 16, 51, 184, 124, 0, 0, 0},
    {10851, 391, 457, 60, 33, 460, 348, 0, 0, 0},
    {19724, 0, 0, 25, 65, 220, 155, 0, 0, 0},
    {30558, 72, 88, 44, 65, 186, 159, 30559, 105, 178},
    {30560, 72, 88, 44, 65, 186, 159, 30561, 105, 178},
    {30562, 72, 88, 44, 65, 186, 159, 30563, 105, 178},
    {30586, 0, 0, 32, 40, 184, 116, 0, 0, 0},
    {40153, 0, 0, 10, 10, 160, 105, 0, 0, 0},
    {40155, 0, 0, 50, 60, 548, 308, 0, 0, 0},
    {40157, 0, 0, 50, 60, 548, 308, 0, 0, 0},
    {40159, 0, 0, 50, 60, 548, 308, 0, 0, 0},
    {40163, 0, 0, 50, 60, 548, 308, 0, 0, 0},
    {40164, 0, 0, 44, 65, 186, 159, 0, 0, 0},
    {40165, 0, 0, 44, 65, 186, 159, 0, 0, 0},
    {40167, 0, 0, 44, 65, 186, 159, 0, 0, 0},
};

// Side of the square minimizer area. Neither the rows nor the file carry a size, only its left and
// top.
constexpr std::int32_t MinimizerSize = 16;
// Layer on which the player's bank box is looked for when a window is placed near its object.
constexpr std::uint8_t BankLayer = 29;

ContainerData FromRow(const BuiltInRow& row) {
    ContainerData data;
    data.Graphic = row.graphic;
    data.OpenSound = row.openSound;
    data.CloseSound = row.closeSound;
    data.Left = row.left;
    data.Top = row.top;
    data.Right = row.right;
    data.Bottom = row.bottom;
    data.IconizedGraphic = row.iconized;
    // One nonzero coordinate is enough: the row for graphic 60 gives the area 105, 162, 16, 16.
    // The loader applies the same test, so a built-in row and its text form give equal data.
    if (row.minimizerX != 0 || row.minimizerY != 0)
        data.MinimizerArea = {row.minimizerX, row.minimizerY, MinimizerSize, MinimizerSize};
    return data;
}

// A decimal number within [low, high], with an optional sign.
bool ParseNumber(std::u16string_view token, std::int64_t low, std::int64_t high, std::int64_t& value) {
    // "+5" loses its plus before parsing. "+-5" keeps it, so that it is not turned into a valid
    // -5, and a lone "+" is left as it is.
    if (token.size() > 1 && token[0] == u'+' && token[1] != u'-')
        token.remove_prefix(1);
    // `value` may have been written even when the range test fails, so callers pass a local and
    // use it only on success.
    return ClientDataTable::ParseInt(token, value) && value >= low && value <= high;
}

bool ParseU16(std::u16string_view token, std::uint16_t& out) {
    std::int64_t value = 0;
    // 65536 is refused here instead of wrapping to 0 in the cast. `out` is written only on
    // success, which lets an optional field keep its default after a bad token.
    if (!ParseNumber(token, 0, 0xFFFF, value))
        return false;
    out = static_cast<std::uint16_t>(value);
    return true;
}

bool ParseI32(std::u16string_view token, std::int32_t& out) {
    std::int64_t value = 0;
    // The limits make the cast below lossless; 2147483648 fails rather than turning negative.
    if (!ParseNumber(token, std::numeric_limits<std::int32_t>::min(),
                     std::numeric_limits<std::int32_t>::max(), value))
        return false;
    out = static_cast<std::int32_t>(value);
    return true;
}

} // namespace

// The table is filled at construction, without forcing the file to be rewritten.
ContainerManager::ContainerManager(World& world) : world(world) {
    BuildContainerFile(false);
}

// Builds the default file: a commented header, then one line per built-in row, such as "7 0 0 30
// 30 270 170 0 0 0". BuildContainerFile reads the columns back by position, so a change of order
// has to be made in both places.
std::string ContainerManager::BuiltInText() {
    std::string text =
        "# FORMAT\n"
        "# GRAPHIC OPEN_SOUND_ID CLOSE_SOUND_ID LEFT TOP RIGHT BOTTOM ICONIZED_GRAPHIC [0 if not "
        "exists] MINIMIZER_AREA_X [0 if not exists] MINIMIZER_AREA_Y [0 if not exists]\n"
        "# LEFT = X,  TOP = Y,  RIGHT = X + WIDTH,  BOTTOM = Y + HEIGHT\n"
        "\n"
        "\n";
    for (const BuiltInRow& row : BuiltIn) {
        // The values are widened to one type because an initializer list cannot mix 16-bit and
        // 32-bit fields. The tenth value is added after the loop so that the line ends without a
        // trailing space.
        for (const std::int64_t value :
             {std::int64_t{row.graphic}, std::int64_t{row.openSound}, std::int64_t{row.closeSound},
              std::int64_t{row.left}, std::int64_t{row.top}, std::int64_t{row.right},
              std::int64_t{row.bottom}, std::int64_t{row.iconized}, std::int64_t{row.minimizerX}}) {
            text += std::to_string(value);
            text += ' ';
        }
        text += std::to_string(row.minimizerY);
        text += '\n';
    }
    return text;
}

void ContainerManager::MakeDefault() {
    table_.clear();
    for (const BuiltInRow& row : BuiltIn)
        table_[row.graphic] = FromRow(row);
}

void ContainerManager::BuildContainerFile(bool force) {
    const std::string builtIn = BuiltInText();
    const auto path = ClientDataTable::Folder() / FileName;
    // Forcing writes the built-in text over the file before it is loaded. A failed write is logged
    // and does not stop the load below.
    if (force) {
        MakeDefault();
        try {
            std::filesystem::create_directories(path.parent_path());
            ConfigurationResolver::WriteFile(path, builtIn, false);
        } catch (const std::exception& e) {
            Log::Error("Could not write " + path.string() + ": " + e.what());
        }
    }
    const ClientDataTable file = ClientDataTable::Load(FileName, builtIn);
    // The table is rebuilt purely from the lines of the loaded table. A graphic that has no valid
    // line there gets the fallback layout from Get.
    table_.clear();
    for (const ClientDataTable::Line& line : file.Lines()) {
        const auto& t = line.tokens;
        ContainerData data;
        // The first seven columns are required. The size test comes first so that no missing token
        // is indexed, and `data` is local, so a line that fails halfway leaves nothing in the
        // table.
        if (t.size() < 7 || !ParseU16(t[0], data.Graphic) || !ParseU16(t[1], data.OpenSound) ||
            !ParseU16(t[2], data.CloseSound) || !ParseI32(t[3], data.Left) || !ParseI32(t[4], data.Top) ||
            !ParseI32(t[5], data.Right) || !ParseI32(t[6], data.Bottom)) {
            // The container table counts its lines from 0, comments and empty lines included.
            file.Skip(line, "error parsing container data", 0);
            continue;
        }
        // The optional values stop at the first one missing or bad; the rest stay 0.
        std::int32_t minimizerX = 0;
        std::int32_t minimizerY = 0;
        // Each size test guards the index that follows it. With nine tokens ending in "80 105",
        // the icon is 80 and the area starts at 105, 0. A bad icon graphic also stops both
        // coordinates from being read.
        if (t.size() > 7 && ParseU16(t[7], data.IconizedGraphic) && t.size() > 8 &&
            ParseI32(t[8], minimizerX) && t.size() > 9)
            ParseI32(t[9], minimizerY);
        if (minimizerX != 0 || minimizerY != 0)
            data.MinimizerArea = {minimizerX, minimizerY, MinimizerSize, MinimizerSize};
        // When a graphic appears on several lines, the last valid one wins.
        table_[data.Graphic] = data;
    }
}

// A graphic without a layout gets a default box, 142 wide and 94 high, which has the same bounds
// as the built-in row 60. It is stored as well, so later calls find it until the table is rebuilt.
ContainerData ContainerManager::Get(std::uint16_t graphic) {
    const auto found = table_.find(graphic);
    if (found != table_.end())
        return found->second;
    ContainerData fallback;
    fallback.Graphic = graphic;
    fallback.Left = 44;
    fallback.Top = 65;
    fallback.Right = 186;
    fallback.Bottom = 159;
    table_[graphic] = fallback;
    return fallback;
}

// The result is left in X and Y, which persist between calls: the cascade goes on from the
// previous window's place, and each path that finds nothing to go by keeps the old values. A saved
// position comes before every other rule and is taken without a bounds check.
void ContainerManager::CalculateContainerPosition(const IContainerPlacement& view, std::uint32_t serial,
                                                  std::uint16_t graphic) {
    if (const auto saved = view.SavedPosition(serial)) {
        X = saved->X;
        Y = saved->Y;
        return;
    }
    const auto art = view.GumpSize(graphic);
    // Without art there is no size to place by, so X and Y stay as they were.
    if (!art)
        return;
    const double scale = view.ContainerScale();
    // The scaled size is used from here on: art 200 wide at scale 1.5 is placed as 300 wide.
    const std::int32_t width = SaturatingConvert::ToInt32(art->Width * scale);
    const std::int32_t height = SaturatingConvert::ToInt32(art->Height * scale);
    const auto client = view.ClientSize();
    const Profile* profile = ProfileManager::Current.get();
    if (profile == nullptr || !profile->OverrideContainerLocation) {
        // The cascade does its own bounds checks, so this path returns before the correction at
        // the end.
        Cascade(width, height, client.Width, client.Height);
        return;
    }
    switch (profile->OverrideContainerLocationSetting) {
    case 0: // near the container's object
        SetPositionNearGameObject(view, graphic, serial, width, height);
        break;
    case 1: // top right
        // The right edge of the window lands exactly on the client's edge, so the horizontal
        // correction below does not move it.
        X = client.Width - width;
        Y = 0;
        break;
    case 2: // around the last dragged window's centre
    case 3: // the same, each container remembering its own
        // The profile's position is taken as the window's centre: centre 400 with width 200 gives
        // X 300. The two settings are alike here, because a container with a saved position has
        // already returned above.
        X = profile->OverrideContainerLocationPosition.X - (width >> 1);
        Y = profile->OverrideContainerLocationPosition.Y - (height >> 1);
        break;
    default:
        break;
    }
    // The window moves back by its own size, not to the edge.
    if (std::int64_t{X} + width > client.Width)
        X -= width;
    if (std::int64_t{Y} + height > client.Height)
        Y -= height;
}

// Looks for a spot in at most four attempts. Each attempt either accepts the current X and Y or
// moves them for the next one to test. `found` holds the number of the accepting attempt, 0 if
// none did, and decides the final adjustment.
void ContainerManager::Cascade(std::int32_t width, std::int32_t height, std::int32_t clientWidth,
                               std::int32_t clientHeight) {
    constexpr std::int64_t Step = 20;
    constexpr std::int64_t Jump = 800;
    constexpr std::int32_t Restart = 40;
    int found = 0;
    for (int attempt = 0; attempt < 4 && found == 0; ++attempt) {
        // Too far right: X restarts, and Y drops by Jump if that leaves room, else restarts too.
        // In an 800 by 600 client, a 200 by 200 window at 590, 590 gives 810 > 800, so it goes to
        // 40, 40, which the second attempt accepts.
        if (std::int64_t{X} + width + Step > clientWidth) {
            X = Restart;
            if (std::int64_t{Y} + height + Jump > clientHeight)
                Y = Restart;
            else
                Y += Jump;
        } else if (std::int64_t{Y} + height + Step > clientHeight) {
            // Too low: a new column starts 800 to the right if it fits. In a 1920 by 1080 client,
            // a 200 by 200 window at 100, 900 moves to 900, 40.
            if (std::int64_t{X} + width + Jump > clientWidth)
                X = Restart;
            else
                X += Jump;
            Y = Restart;
        } else {
            found = attempt + 1;
        }
    }
    // Reached when even the restart point does not fit, for example a window 760 wide in an 800
    // client, since 40 + 760 + 20 is 820.
    if (found == 0) {
        X = DefaultX;
        Y = DefaultY;
    } else if (found == 1) {
        // The old place still fits, so the window is offset from the previous one. The test
        // already included Step, so the shifted window stays within the right and bottom limits. A
        // spot found by a later attempt has moved already and is used as it is.
        X += Step;
        Y += Step;
    }
}

void ContainerManager::SetPositionNearGameObject(const IContainerPlacement& view, std::uint16_t /*graphic*/,
                                                 std::uint32_t serial, std::int32_t width,
                                                 std::int32_t height) {
    const auto item = world.Items.find(serial);
    // An unknown item leaves X and Y unchanged; the caller still applies its bounds correction.
    if (item == world.Items.end() || !item->second)
        return;
    const auto origin = view.WorldViewOrigin();
    // Puts the window 40 to the right of the object and centres it vertically on it. An object at
    // 300, 200 with the view origin at 10, 10 and a height of 100 gives 350, 160.
    const auto nearObject = [&](const GameObject& object) {
        X = object.ScreenPosition.X + origin.X + 40;
        Y = object.ScreenPosition.Y + origin.Y - (height >> 1);
    };

    if (world.Player) {
        // The bank box is placed by the player before its container serial is looked at. The cast
        // skips children that are not items, and destroyed items are passed over, so they do not
        // count as the first bank box.
        for (LinkedObject* child = world.Player->FirstChild; child != nullptr; child = child->Next) {
            const auto* equipped = dynamic_cast<const Item*>(child);
            if (equipped == nullptr || equipped->IsDestroyed || equipped->Layer != BankLayer)
                continue;
            if (equipped->Serial == serial) {
                nearObject(*world.Player);
                return;
            }
            break; // only the first bank box counts
        }
    }

    const std::uint32_t container = item->second->Container;
    // Serials from 0x40000000 up to 0x7FFFFFFF are items and nonzero ones below that are mobiles.
    // Zero and values from 0x80000000 name no holder, so they fall to the last branch.
    if (container != 0 && container < 0x80000000 && container >= 0x40000000) {
        // Another item holds it: beside that item's window.
        if (const auto window = view.ContainerWindowPosition(container)) {
            // A holder's window at 100, 50 puts a new window 200 wide at 200, 50, covering the
            // holder only in part if that is wider than 100. When the holder has no window, X and
            // Y stay.
            X = window->X + (width >> 1);
            Y = window->Y;
        }
    } else if (container != 0 && container < 0x40000000) {
        const auto mobile = world.Mobiles.find(container);
        // The map can lack the mobile or hold an empty pointer; in both cases the previous X and Y
        // are kept.
        if (mobile != world.Mobiles.end() && mobile->second)
            nearObject(*mobile->second);
    } else {
        // The item lies in the world itself, so its own screen position is used.
        nearObject(*item->second);
    }
}
