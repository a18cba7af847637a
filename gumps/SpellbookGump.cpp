// SpellbookGump: the window of one spellbook: its kind and art, page turning, folding, casting,
// floating spell buttons, the fast macros of its icons and gumps.xml.
#include "gumps/SpellbookGump.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "base/text/Format.h"
#include "base/text/ResGumps.h"
#include "base/text/VesmarNames.h"
#include "config/FrameClock.h"
#include "config/ProfileManager.h"
#include "core/Log.h"
#include "game/GameActions.h"
#include "game/HueVector.h"
#include "game/Item.h"
#include "game/Macro.h"
#include "game/SerialHelper.h"
#include "game/SpellBookDefinition.h"
#include "game/SpellDefinition.h"
#include "game/SpellsBushido.h"
#include "game/SpellsChivalry.h"
#include "game/SpellsMagery.h"
#include "game/SpellsMastery.h"
#include "game/SpellsMysticism.h"
#include "game/SpellsNecromancy.h"
#include "game/SpellsNinjitsu.h"
#include "game/SpellsSpellweaving.h"
#include "game/UseItemQueue.h"
#include "game/World.h"
#include "game/managers/MacroManager.h"
#include "gumps/UseSpellButtonGump.h"
#include "render/EldmoorBatcher2D.h"
#include "ui/InterfaceArt.h"
#include "ui/Keyboard.h"
#include "ui/Mouse.h"
#include "ui/UIManager.h"
#include "ui/controls/HitBox.h"
#include "ui/controls/HoveredLabel.h"

namespace Game::UI::Gumps {

namespace {

// Bushido and ninjitsu books need the client feature of the samurai expansion.
constexpr std::uint32_t SamuraiFeature = 0x80;
constexpr std::int32_t ButtonOffset = 22;

const SpellsTable::SpellMap& SchoolSpells(SpellBookType kind) {
    return SpellsTable::School(kind);
}

// Asks for Ctrl and Alt held together and the profile's option; without a profile the answer is
// no. The keys are read afresh at each call, so the marks on the icons come and go with them.
bool FastAssignOn() {
    const Profile* profile = ProfileManager::Current.get();
    return Input::Keyboard::Current().Ctrl && Input::Keyboard::Current().Alt && profile &&
           profile->FastSpellsAssign;
}

} // namespace

// ---- The spell icon ----

SpellbookGump::HueGumpPic::HueGumpPic(SpellbookGump& owner, std::int32_t x, std::int32_t y,
                                      std::uint16_t graphic, std::uint16_t spellId, std::u16string spellName)
    : GumpPic(x, y, graphic, 0), SpellId(spellId), SpellName(std::move(spellName)), owner_(owner) {
    FromServerLayout = false;
}

bool SpellbookGump::HueGumpPic::get_ShowEdit() const {
    return FastAssignOn();
}

void SpellbookGump::HueGumpPic::Update() {
    GumpPic::Update();
    // Worked out anew on each update, so the icon's colour follows the active spells and a hue set
    // from elsewhere doesn't last.
    Hue = owner_.World.ActiveSpells.contains(SpellId) ? ActiveIconHue : 0;
}

bool SpellbookGump::HueGumpPic::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y,
                                                 float& depth) {
    // Kept before the base call, which receives depth by reference, so that the mark is queued at
    // the icon's own starting depth.
    const float at = depth;
    if (!GumpPic::AddToRenderLists(lists, x, y, depth))
        return false;
    if (!get_ShowEdit())
        return true;
    ITextureCaches& textures = owner_.World.Services().Textures();
    const ITextureCaches::Sprite mark = textures.GetGump(EditMarkArt);
    if (!mark.Texture)
        return true;
    const std::shared_ptr<UIManager> manager = Manager();
    const std::shared_ptr<Control> over = manager ? manager->MouseOverControl.Get() : nullptr;
    bool hovered = false;
    // Climbs from the control under the pointer through its parents, so a child lying on the icon
    // counts as hovering the icon too.
    for (std::shared_ptr<Control> node = over; node && !hovered; node = node->get_Parent())
        hovered = node.get() == this;
    const Platform::Vector3 hue = HueVector::Get(hovered ? 34 : 68, false, 1.0f);
    // Puts the mark in the upper right corner: an icon at x 100, 44 wide, with a mark 12 wide gets
    // it at 132. The sum is made in 64 bits before it becomes a float.
    UseSpellButtonGump::QueueEditMark(lists, textures, EditMarkArt,
                                      float(std::int64_t(x) + Width - mark.Source.width), float(y), hue, at);
    return true;
}

void SpellbookGump::HueGumpPic::OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) {
    ::World& world = owner_.World;
    // In assign mode the release belongs to the macro editor and the base doesn't see it. Without
    // a macro manager it is treated as an ordinary release.
    if (button == MouseButtonType::Left && get_ShowEdit() && world.MacroManager) {
        // The macro model's own sub-type, so that the macro casts this very spell.
        const std::int32_t subType = SpellBookDefinition::GetCastSubType(SpellId);
        // A macro is added if the spell has a usable sub-type and none bears its name yet, so a
        // second click opens the existing macro instead of adding a duplicate. The editor is
        // opened by name in either case.
        if (subType > 0 && !world.MacroManager->FindMacro(std::u16string_view(SpellName)))
            world.MacroManager->PushToBack(
                Macro::CreateFastMacro(SpellName, MacroType::CastSpell, static_cast<MacroSubType>(subType)));
        GameActions::OpenMacroGump(world, SpellName);
        return;
    }
    GumpPic::OnMouseUp(x, y, button);
}

// ---- The window ----

SpellbookGump::SpellbookGump(::World& world, std::shared_ptr<const IBookLabels> labels, SoundPlayer sounds)
    : Gump(world, 0, 0), labels_(std::move(labels)), sounds_(std::move(sounds)) {
    // The window itself takes no mouse input; the picture, the contents box, the fold area and the
    // corners added in BuildGump do that work.
    AcceptsKeyboard = false;
    AcceptsMouse = false;
    CanMove = true;
    CanCloseWithRightClick = true;
}

void SpellbookGump::Play(std::int32_t sound) const {
    if (sounds_)
        sounds_(sound);
}

// Derives the school from the item's graphic. BuildGump and UpdateContents both call it before
// anything that depends on kind_, such as the art or the spell table.
void SpellbookGump::AssignGraphic(const Item& item) {
    const bool samurai = (static_cast<std::uint32_t>(World.ClientFeatures.get_Flags()) & SamuraiFeature) != 0;
    switch (item.Graphic) {
    case 0x2253:
        kind_ = SpellBookType::Necromancy;
        break;
    case 0x2252:
        kind_ = SpellBookType::Chivalry;
        break;
    case 0x238C:
        // Without the feature bit kind_ keeps the value it had; it doesn't fall through to the
        // default.
        if (samurai)
            kind_ = SpellBookType::Bushido;
        break;
    case 0x23A0:
        if (samurai)
            kind_ = SpellBookType::Ninjitsu;
        break;
    case 0x2D50:
        kind_ = SpellBookType::Spellweaving;
        break;
    case 0x2D9D:
        kind_ = SpellBookType::Mysticism;
        break;
    case 0x225A:
    case 0x225B:
        kind_ = SpellBookType::Mastery;
        break;
    // A graphic not listed above is taken for a magery book.
    default:
        kind_ = SpellBookType::Magery;
        break;
    }
}

SpellbookGump::BookInfo SpellbookGump::GetBookInfo(SpellBookType kind) {
    BookInfo info;
    switch (kind) {
    case SpellBookType::Magery:
        // The leading zeros are the three counts, which are filled in after the switch from the
        // school's spell table; the cases supply just the art.
        info = {0, 0, 0, 2220, 2234, 2240};
        break;
    case SpellBookType::Necromancy:
        info = {0, 0, 0, 11008, 11011, 20480};
        break;
    case SpellBookType::Chivalry:
        info = {0, 0, 0, 11009, 11012, 20736};
        break;
    case SpellBookType::Bushido:
        info = {0, 0, 0, 11015, 11017, 21504};
        break;
    case SpellBookType::Ninjitsu:
        info = {0, 0, 0, 11014, 11016, 21248};
        break;
    case SpellBookType::Spellweaving:
        info = {0, 0, 0, 11055, 11053, 23000};
        break;
    case SpellBookType::Mysticism:
        info = {0, 0, 0, 11058, 11056, 24000};
        break;
    case SpellBookType::Mastery:
        info = {0, 0, 0, 2220, 2234, 2373};
        break;
    }
    info.SpellCount = std::int32_t(SchoolSpells(kind).size());
    // At most 8 spells go on one half of the index: 10 spells give 5, and 64 give 8 rather than
    // 32.
    info.SpellsPerIndexHalf = std::min(info.SpellCount / 2, 8);
    // Single precision, as the page count has always been computed.
    info.IndexPages = std::int32_t(std::ceil(float(info.SpellCount) * 0.125f));
    // An open book shows pages in pairs, so the count is rounded up to even. 17 spells give 17 *
    // 0.125 = 2.125, then 3, then 4 pages; 64 give exactly 8.
    if (info.IndexPages % 2 != 0)
        ++info.IndexPages;
    return info;
}

// Sets up the frame of the window: picture, contents box, fold area and corners. The pages are
// made by CreateBook, which UpdateContents calls. If the item is no longer known the window closes
// at once and its members stay null, which is why other methods test them.
void SpellbookGump::BuildGump() {
    const Item* item = World.FindItem(LocalSerial);
    if (!item) {
        Dispose();
        return;
    }
    AssignGraphic(*item);
    const BookInfo info = GetBookInfo(kind_);

    // Added first, so that the contents, the fold area and the corners lie over it.
    picture_ = std::make_shared<Controls::GumpPic>(0, 0, info.BookArt, 0);
    picture_->FromServerLayout = false;
    // Unfolds a folded book. With the book open the double click isn't marked as handled here.
    picture_->MouseDoubleClick.Add([this](Control*, MouseDoubleClickEventArgs& args) {
        if (args.Button == MouseButtonType::Left && isMinimized_) {
            set_IsMinimized(false);
            args.Result = true;
        }
    });
    Add(picture_);

    // The pages' box covers the open book, whichever spread shows; without the art it grows to
    // its children.
    contents_ = std::make_shared<Control>();
    contents_->CanMove = true;
    contents_->AcceptsMouse = true;
    contents_->WantsUpdateSize = picture_->get_IsDisposed();
    contents_->Width = picture_->Width;
    contents_->Height = picture_->Height;
    Add(contents_);

    foldArea_ = std::make_shared<Controls::HitBox>(0, 98, 27, 23, u"", 0.25f);
    foldArea_->MouseUp.Add([this](Control*, MouseEventArgs& args) {
        if (args.Button == MouseButtonType::Left && !isMinimized_)
            set_IsMinimized(true);
    });
    Add(foldArea_);

    // Makes one page corner. The serial doubles as direction: 0 turns back and 1 turns forward,
    // and the handlers capture it instead of reading it from the control.
    const auto corner = [this](std::int32_t x, std::uint16_t art, std::uint32_t serial, std::int32_t page) {
        auto pic = std::make_shared<Controls::GumpPic>(x, 8, art, 0);
        pic->FromServerLayout = false;
        pic->LocalSerial = serial;
        pic->Page = page;
        pic->MouseUp.Add([this, serial](Control*, MouseEventArgs& args) {
            // A release that ends a drag of the book must not turn the page too, so any offset
            // since the press cancels the turn.
            const Platform::Point moved = Mouse::Current().get_LDragOffset();
            if (args.Button != MouseButtonType::Left || moved.x != 0 || moved.y != 0 || !contents_)
                return;
            SetActivePage(serial == 0 ? contents_->ActivePage - 1 : contents_->ActivePage + 1);
        });
        pic->MouseDoubleClick.Add([this, serial](Control*, MouseDoubleClickEventArgs& args) {
            if (args.Button != MouseButtonType::Left)
                return;
            // A double click jumps to the first or the last page rather than one step on.
            SetActivePage(serial == 0 ? 1 : lastPage_);
            args.Result = true;
        });
        Add(pic);
        return pic;
    };
    // The book opens on page 1, where there is nothing to go back to, so the left corner starts
    // hidden.
    leftCorner_ = corner(LeftCornerX, LeftCornerArt, 0, NeverShown);
    rightCorner_ = corner(RightCornerX, RightCornerArt, 1, 1);

    ContentsStale = true;
    Play(BookSound);
}

// Refreshes the pages after a change. The school is read again first because CreateBook relies on
// kind_, and the item's graphic may differ from the one seen before.
void SpellbookGump::UpdateContents() {
    const Item* item = World.FindItem(LocalSerial);
    if (!item) {
        Dispose();
        return;
    }
    AssignGraphic(*item);
    CreateBook();
}

// Turns to a page and keeps it between 1 and lastPage_: with 8 pages, a request for 0 gives 1 and
// one for 12 gives 8. Asking for the page already shown returns early, without a sound.
void SpellbookGump::SetActivePage(std::int32_t page) {
    if (!contents_ || page == contents_->ActivePage)
        return;
    contents_->ActivePage = page <= 0 ? 1 : std::min(page, lastPage_);
    // NeverShown hides a corner that leads nowhere, and 0 brings it back. In a book of one page
    // both corners are hidden.
    if (leftCorner_)
        leftCorner_->Page = contents_->ActivePage == 1 ? NeverShown : 0;
    if (rightCorner_)
        rightCorner_->Page = contents_->ActivePage == lastPage_ ? NeverShown : 0;
    Play(BookSound);
}

void SpellbookGump::set_IsMinimized(bool value) {
    if (value == isMinimized_)
        return;
    const BookInfo info = GetBookInfo(kind_);
    const std::uint16_t art = value ? info.FoldedArt : info.BookArt;
    // Checked before anything changes, so that isMinimized_, the picture and the visible children
    // can't disagree after a failed switch.
    if (!picture_ || picture_->get_IsDisposed() || !InterfaceArt::Exists(art)) {
        // Without the art the book keeps its state rather than vanish.
        Log::Warn("Spellbook: no art " + std::to_string(art) + " to fold or unfold the book");
        return;
    }
    isMinimized_ = value;
    picture_->set_Graphic(art);
    // Folded, the picture alone remains visible. Unfolding makes the other children visible again,
    // while the corners still obey the Page that SetActivePage gave them.
    for (const std::shared_ptr<Control>& child : get_Children())
        child->IsVisible = !value || child == picture_;
    WantsUpdateSize = true;
    // Read after set_Graphic, so that the window takes the size of the new picture.
    Width = picture_ ? picture_->Width : 0;
    Height = picture_ ? picture_->Height : 0;
}

// Icons carry their spell in the serial as an index with 100 or 1000 added, and this takes the
// offset off again. 104 becomes index 4 and 1005 becomes index 5; the tables count from 1, so
// these are spells 5 and 6.
const SpellDefinition* SpellbookGump::GetSpellDefinition(std::int32_t iconSerial) const {
    std::int32_t index = iconSerial;
    if (index > 1000)
        index -= 1000;
    else if (index >= 100)
        index -= 100;
    return GetSpellDefinitionByNumber(index + 1);
}

// Returns a pointer into the school's table, or null if it has no such number. The table owns the
// entry, so callers must not delete it.
const SpellDefinition* SpellbookGump::GetSpellDefinitionByNumber(std::int32_t number) const {
    const SpellsTable::SpellMap& spells = SchoolSpells(kind_);
    const auto found = spells.find(number);
    return found == spells.end() ? nullptr : &found->second;
}

// The index counts from 0 and the table from 1, hence the + 1. An index without a spell returns
// empty texts instead of failing.
SpellbookGump::SpellNames SpellbookGump::GetSpellNames(std::int32_t index) const {
    SpellNames names;
    const SpellDefinition* spell = GetSpellDefinitionByNumber(index + 1);
    if (!spell)
        return names;
    names.Name = VesmarNames::Cliloc(VesmarNames::SpellCliloc(spell->Id), spell->Name);
    switch (kind_) {
    case SpellBookType::Magery: {
        const auto& initials = SpellsMagery::get_SpecialReagentsChars();
        // The magery words come from a separate list, whose length needn't match the spell table;
        // past its end Words stays empty.
        if (index >= 0 && std::size_t(index) < initials.size())
            names.Words = initials[std::size_t(index)];
        names.Reagents = spell->CreateReagentListString(u"\n");
        break;
    }
    case SpellBookType::Necromancy:
    case SpellBookType::Mysticism:
    case SpellBookType::Mastery:
        names.Words = spell->PowerWords;
        names.Reagents = spell->CreateReagentListString(u"\n");
        break;
    // Chivalry, Bushido, Ninjitsu and Spellweaving show their words but no reagents, so Reagents
    // stays empty.
    default:
        names.Words = spell->PowerWords;
        break;
    }
    return names;
}

std::pair<std::int32_t, std::u16string> SpellbookGump::GetSpellRequires(std::int32_t index) const {
    const SpellDefinition* spell = GetSpellDefinitionByNumber(index + 1);
    if (!spell)
        return {162, u""};
    // For a mastery the TithingCost field holds the upkeep. One with an upkeep gets the text with
    // three values and 148 as the first member; every other case, a missing spell included, gets
    // 162.
    if (kind_ == SpellBookType::Mastery && spell->TithingCost > 0)
        return {148, Format::Composite(ResGumps::get_Upkeep0Mana1MinSkill2(), spell->TithingCost,
                                       spell->ManaCost, spell->MinSkill)};
    return {162, Format::Composite(ResGumps::get_ManaCost0MinSkill1(), spell->ManaCost, spell->MinSkill)};
}

std::int32_t SpellbookGump::GetSpellToolTip() const {
    switch (kind_) {
    case SpellBookType::Magery:
        return 1061290;
    case SpellBookType::Necromancy:
        return 1061390;
    case SpellBookType::Chivalry:
        return 1061490;
    case SpellBookType::Bushido:
        return 1063263;
    case SpellBookType::Ninjitsu:
        return 1063279;
    case SpellBookType::Spellweaving:
        return 1072042;
    case SpellBookType::Mysticism:
        return 1095193;
    // Mastery has no number of its own and gets 0.
    default:
        return 0;
    }
}

std::shared_ptr<UseSpellButtonGump> SpellbookGump::GetSpellFloatingButton(std::int32_t spellId) const {
    const std::shared_ptr<UIManager> manager = Manager();
    if (!manager)
        return nullptr;
    const auto& gumps = manager->get_Gumps();
    // Searches from the back of the list and passes over disposed buttons, which can still be
    // listed after they were closed.
    for (auto it = gumps.rbegin(); it != gumps.rend(); ++it) {
        auto button = std::dynamic_pointer_cast<UseSpellButtonGump>(*it);
        if (button && !button->get_IsDisposed() && button->Spell.Id == spellId)
            return button;
    }
    return nullptr;
}

// ---- Persistence ----

void SpellbookGump::Save(pugi::xml_node& element) const {
    Gump::Save(element);
    WriteBool(element, "isminimized", isMinimized_);
}

// The restored object never becomes a window itself. It asks for the book to be used again and
// then closes, whether or not a queue was there to take the request.
void SpellbookGump::Restore(const pugi::xml_node&) {
    // The server opens the book again on a use; the reader keeps the position for the serial.
    if (UseItemQueue* queue = World.Services().UseQueue()) {
        if (SerialHelper::IsItem(LocalSerial))
            queue->Add(LocalSerial);
        else
            Log::Warn("gumps.xml: the spellbook " + std::to_string(LocalSerial) +
                      " is no item; it is not reopened");
    }
    // This also stores the record's place under its serial, and makes no sound since picture_ was
    // never created.
    Dispose();
}

// ---- Frames and input ----

void SpellbookGump::Update() {
    Gump::Update();
    // The book closes by itself once its item is gone. The base update may already have disposed
    // the window, so the state is tested before and after.
    if (!get_IsDisposed() && !World.FindItem(LocalSerial))
        Dispose();
    if (get_IsDisposed())
        return;
    // A page held in pendingPage_ is turned once PageDelay has passed since the last left click,
    // so another click starts the wait again; -1 means none is waiting. The 64-bit difference
    // stays negative if the click is newer than the frame time: 1000 - 1010 is -10 and the page
    // waits, where unsigned numbers would wrap and turn it at once.
    if (pendingPage_ >= 0 &&
        std::int64_t(FrameClock::Now) - std::int64_t(Mouse::Current().LastLeftButtonClickTime) >=
            std::int64_t(PageDelay)) {
        SetActivePage(pendingPage_);
        pendingPage_ = -1;
    }
}

// Finds the control under the pointer if it belongs to this window. The window itself is left out,
// since the drag handlers would otherwise send the drag back to the window they run for.
std::shared_ptr<Controls::Control> SpellbookGump::OwnMouseOverControl() const {
    const std::shared_ptr<UIManager> manager = Manager();
    const std::shared_ptr<Control> over = manager ? manager->MouseOverControl.Get() : nullptr;
    if (!over || over.get() == this || over->get_RootParent().get() != this)
        return nullptr;
    return over;
}

// Passes a drag of the window on to the child under the pointer.
void SpellbookGump::OnDragBegin(std::int32_t, std::int32_t) {
    if (const std::shared_ptr<Control> over = OwnMouseOverControl())
        over->InvokeDragBegin(Mouse::Current().Position);
}

void SpellbookGump::OnDragEnd(std::int32_t x, std::int32_t y) {
    if (const std::shared_ptr<Control> over = OwnMouseOverControl())
        over->InvokeDragEnd(Mouse::Current().Position);
    Gump::OnDragEnd(x, y);
}

// Ids 0 to 3 open pages 1 to 4; other ids are ignored.
void SpellbookGump::OnButtonClick(std::int32_t buttonId) {
    if (buttonId >= 0 && buttonId <= 3)
        SetActivePage(buttonId + 1);
}

void SpellbookGump::Dispose() {
    // A second call stops here, so the sound isn't repeated and the saved place isn't written
    // again.
    if (get_IsDisposed())
        return;
    // A book that was never built (the restored record) closes quietly.
    if (picture_)
        Play(BookSound);
    // Remembers the place before the base tears the window down. Serial 0 is left out, as it
    // identifies no book.
    if (const std::shared_ptr<UIManager> manager = Manager(); manager && LocalSerial != 0)
        manager->SavedPositions[LocalSerial] = get_OwnPlace();
    Gump::Dispose();
}

void SpellbookGump::OnIconDoubleClick(Controls::Control& icon) {
    if (const SpellDefinition* spell = GetSpellDefinition(std::int32_t(icon.LocalSerial)))
        GameActions::CastSpell(World, spell->Id);
}

void SpellbookGump::OnIconDragBegin(Controls::Control& icon) {
    const std::shared_ptr<UIManager> manager = Manager();
    // Acts if this book is the control being dragged and the pointer is on this very icon;
    // otherwise the drag has nothing to do with the spell.
    if (!manager || !manager->DraggingControl.Is(this) || manager->MouseOverControl.Get().get() != &icon)
        return;
    const SpellDefinition* spell = GetSpellDefinition(std::int32_t(icon.LocalSerial));
    if (!spell)
        return;
    // Keeps one floating button for a spell: dragging the icon again replaces the old button
    // instead of adding a second.
    if (const std::shared_ptr<UseSpellButtonGump> old = GetSpellFloatingButton(spell->Id))
        old->Dispose();
    auto button = std::make_shared<UseSpellButtonGump>(World);
    button->Spell = *spell;
    button->BuildGump();
    // Placed from the point where the press began, not where the pointer is now: a press at 300,
    // 200 puts the corner at 278, 178.
    button->X = Mouse::Current().LClickPosition.x - ButtonOffset;
    button->Y = Mouse::Current().LClickPosition.y - ButtonOffset;
    manager->Add(button);
    // Hands the drag from the book to the new button, which has to be in the manager's list first.
    manager->AttemptDragControl(button, true);
}

} // namespace Game::UI::Gumps
