// StatusGumpOld: the standard status layout.
#include "gumps/StatusGumpOld.h"

#include <optional>
#include <string>

#include "base/art/GumpsLoader.h"
#include "base/clilocs/ClilocLoader.h"
#include "base/data/EOFileManager.h"
#include "base/text/ResGeneral.h"
#include "base/text/ResGumps.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "game/WorldServices.h"
#include "gumps/GumpClilocs.h"
#include "ui/controls/Button.h"
#include "ui/controls/GumpPic.h"
#include "ui/controls/HitBox.h"
#include "ui/controls/Label.h"

namespace Game::UI::Gumps {

using Controls::Button;
using Controls::GumpPic;
using Controls::HitBox;
using Controls::Label;

namespace {

// Both a missing loader and an empty result from GetString end in the fallback, so callers get a
// string to show without testing for either.
std::u16string ClilocOr(const ::World& world, std::int32_t number, const std::u16string& fallback) {
    const ClilocLoader* clilocs = GumpClilocs::Of(world);
    if (!clilocs)
        return fallback;
    return clilocs->GetString(number, fallback).value_or(fallback);
}

// A missing file manager or gump loader counts as not packed, and Build then takes the lock column
// at x 40.
bool PackedArt(const ::World& world) {
    const EOFileManager* files = world.Services().FileManager();
    const GumpsLoader* gumps = files ? files->get_Gumps() : nullptr;
    return gumps && gumps->get_PackedGumps();
}

} // namespace

StatusGumpOld::StatusGumpOld(::World& world, std::shared_ptr<IStatusParts> parts)
    : StatusGumpBase(world, std::move(parts)) {}

std::shared_ptr<StatusGumpOld> StatusGumpOld::Create(::World& world, std::shared_ptr<IStatusParts> parts) {
    // Build runs on the finished shared object, outside the constructor. Its closing Fill puts the
    // player's values into the labels before the caller gets the window.
    auto window = std::make_shared<StatusGumpOld>(world, std::move(parts));
    window->Build();
    return window;
}

void StatusGumpOld::Build() {
    Add(std::make_shared<GumpPic>(0, 0, 2050, 0));
    // Each label starts empty and is stored under the index Fill uses for its text. The index
    // passed here and the order of the texts array in Fill must change together.
    const auto label = [this](std::size_t index, std::int32_t x, std::int32_t y) {
        auto text = std::make_shared<Label>(u"", false, 902, 0, 1);
        text->X = x;
        text->Y = y;
        labels_[index] = text;
        Add(text);
    };
    label(0, 86, 42);
    if (World.Services().ClientVersion() >= BuffButtonVersion) {
        auto buffs = std::make_shared<Button>(0, 30008, 30009, 30009);
        buffs->X = 20;
        buffs->Y = 42;
        buffs->ButtonAction = Button::Activate;
        Add(buffs);
    }
    const std::int32_t lockX = PackedArt(World) ? 28 : 40;
    for (std::int32_t s = 0; s < 3; ++s) {
        // Rows are 12 pixels apart: s = 0, 1, 2 gives y = 62, 74, 86, and the value label on the
        // same row takes index 1 + s.
        const std::int32_t y = 62 + 12 * s;
        auto lock = std::make_shared<GumpPic>(lockX, y, GetStatLockGraphic(LockState(s)), 0);
        // s is captured by value because the handler runs after the loop has ended. The picture is
        // reached through locks_; capturing its shared pointer here would make it own itself.
        lock->add_MouseUp([this, s](Controls::Control*, MouseEventArgs& e) {
            if (e.Button != MouseButtonType::Left)
                return;
            // The state steps 0, 1, 2 and back to 0: from 2, (2 + 1) % 3 is 0. The picture changes
            // here at once, since Fill refreshes labels only.
            const std::uint8_t state = std::uint8_t((LockState(s) + 1) % 3);
            SetLockState(s, state);
            locks_[std::size_t(s)]->set_Graphic(GetStatLockGraphic(state));
        });
        locks_[std::size_t(s)] = lock;
        Add(lock);
        label(std::size_t(1 + s), 86, y);
    }
    label(10, 86, 98);
    label(9, 86, 110);
    label(4, 171, 62);
    label(6, 171, 74);
    label(5, 171, 86);
    label(8, 171, 98);
    label(7, 171, 110);

    // Each area starts one pixel above its label and is 12 high, so rows meet without overlapping:
    // 61 to 73, then 73 to 85.
    struct Area {
        std::int32_t x, y, width, cliloc;
        std::u16string fallback;
    };
    const Area areas[] = {
        {86, 61, 34, 3000077, ResGumps::get_Strength()},
        {86, 73, 34, 3000078, ResGumps::get_Dex()},
        {86, 85, 34, 3000079, ResGumps::get_Intelligence()},
        {86, 97, 34, 3000076, ResGumps::get_Sex()},
        {86, 109, 34, 1062760, ResGumps::get_Armor()},
        {171, 61, 66, 3000080, ResGeneral::get_Hits()},
        {171, 73, 66, 1061151, ResGeneral::get_Mana()},
        {171, 85, 66, 1061150, ResGumps::get_Stamina()},
        {171, 97, 66, 1061156, ResGumps::get_Gold()},
        {171, 109, 66, 1061154, ResGeneral::get_Weight()},
    };
    for (const Area& area : areas) {
        auto box = std::make_shared<HitBox>(area.x, area.y, area.width, 12,
                                            ClilocOr(World, area.cliloc, area.fallback), 0.0f);
        box->CanMove = true;
        Add(box);
    }
    AreaX = 244;
    AreaY = 112;
    Fill();
}

std::u16string StatusGumpOld::Pair(std::int64_t a, std::int64_t b) {
    return Decimal(a) + u"/" + Decimal(b);
}

void StatusGumpOld::Fill() {
    // Without a player the labels keep the text they had.
    const PlayerMobile* player = World.Player.get();
    if (!player)
        return;
    // The position in this array is the label index, not the order on screen.
    const std::u16string texts[11] = {
        player->Name,
        Decimal(player->Strength),
        Decimal(player->Dexterity),
        Decimal(player->Intelligence),
        Pair(player->Hits, player->HitsMax),
        Pair(player->Stamina, player->StaminaMax),
        Pair(player->Mana, player->ManaMax),
        Pair(player->Weight, player->WeightMax),
        Decimal(player->Gold),
        Decimal(std::int16_t(player->PhysicalResistance)),
        player->IsFemale ? ResGumps::get_Female() : ResGumps::get_Male(),
    };
    // Only labels whose text differs are written, so a refresh with unchanged stats sets nothing.
    for (std::size_t i = 0; i < labels_.size(); ++i)
        if (labels_[i] && labels_[i]->get_Text() != texts[i])
            labels_[i]->set_Text(texts[i]);
}

void StatusGumpOld::Update() {
    if (get_IsDisposed())
        return;
    // RefreshDue limits how often the player is read; the base update still runs on each call for
    // a window that is not disposed.
    if (RefreshDue())
        Fill();
    StatusGumpBase::Update();
}

} // namespace Game::UI::Gumps
