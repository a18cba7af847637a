// HealthBarGump: the health bar of one mobile.
#include "gumps/HealthBarGump.h"

#include <cmath>

#include "base/fonts/FontsLoader.h"
#include "base/text/InvariantNumber.h"
#include "base/text/ResGumps.h"
#include "base/text/Vesmar.h"
#include "config/ProfileManager.h"
#include "game/GameActions.h"
#include "game/Item.h"
#include "game/Mobile.h"
#include "game/PlayerMobile.h"
#include "game/SelectedObject.h"
#include "game/World.h"
#include "game/managers/CorpseManager.h"
#include "game/managers/PartyManager.h"
#include "game/managers/TargetManager.h"
#include "render/RenderedText.h"
#include "ui/Mouse.h"
#include "ui/UIManager.h"
#include "ui/controls/Label.h"
#include "ui/controls/StbTextBox.h"
#include "ui/controls/VesmarBarButton.h"

namespace Game::UI::Gumps {

namespace {

// Keeps a small bar in step with one entity, found again by serial on each pass. Create asks the
// server for its status and calls BuildGump, which chooses the layout: all three meters for the
// player and party members, hits alone for others, and a text box for the name when it can be
// renamed. Update handles leaving, returning, death and name changes, then calls Refresh, which
// compares current values with the last shown ones and redraws only the differences. A change of
// renamability sets ContentsStale, so the next Gump::Update rebuilds the controls through
// UpdateContents.
constexpr std::uint8_t NameFont = 1;
constexpr std::int32_t NameX = 10;
constexpr std::int32_t NameY = 5;
constexpr std::int32_t MeterX = 10;
constexpr std::int32_t MeterWidth = 125;
constexpr std::int32_t TooltipWidth = 200;
constexpr std::int32_t NameTooltipWidth = 260;
constexpr std::uint8_t WoundedFlag = 0x08;
constexpr std::uint8_t GreyNotoriety = 3;

bool InParty(const ::World& world, std::uint32_t serial) {
    return world.PartyManager && world.PartyManager->Contains(serial);
}

std::u16string StatText(std::int64_t value) {
    return InvariantNumber::FormatSigned(value, 32);
}

// The label brings its own trailing space: "Mana " with 45 and 100 gives "Mana 45/100".
std::u16string Ratio(std::u16string_view label, std::int32_t value, std::int32_t maximum) {
    return std::u16string(label) + StatText(value) + u"/" + StatText(maximum);
}

// An item without a layer carried by the player stands for nothing a bar can show.
Entity* BarEntity(const ::World& world, std::uint32_t serial) {
    Entity* entity = world.Get(serial);
    // Mobiles fail the cast and pass through. Update treats the null for such an item like an
    // entity that has gone.
    if (const auto* item = dynamic_cast<const Item*>(entity);
        item && item->Layer == 0 && world.Player && item->Container == world.Player->Serial)
        return nullptr;
    return entity;
}

} // namespace

std::shared_ptr<HealthBarGump> HealthBarGump::Create(::World& world, std::uint32_t serial,
                                                     std::shared_ptr<IHealthBarParts> parts) {
    auto bar = std::make_shared<HealthBarGump>(world, serial, std::move(parts));
    Entity* entity = world.Get(serial);
    // The result is a disposed bar, not null, so callers have to test for that.
    if (!entity || entity->IsDestroyed) {
        bar->Dispose();
        return bar;
    }
    GameActions::RequestMobileStatus(world, serial, true);
    bar->Name = entity->Name;
    const auto* mobile = dynamic_cast<const Mobile*>(entity);
    // Taken before the first Update, which closes bars on the step from alive to dead; a bar
    // opened on someone already dead is therefore not closed at once.
    bar->IsDead = mobile && mobile->get_IsDead();
    bar->BuildGump();
    return bar;
}

std::int32_t HealthBarGump::LineHeight() {
    FontsLoader* fonts = RenderedText::GetServices().Fonts;
    if (!fonts || !fonts->UnicodeFontExists(NameFont))
        return 0;
    // The sample joins an accented capital with letters that reach below the line, so the height
    // covers both extremes. Without the font the height is 0 and the layout closes up.
    return fonts->GetHeightUnicode(NameFont, u"\u00C1gjp", 0, TEXT_ALIGN_TYPE::Left, FontStyle::None);
}

bool HealthBarGump::IsRenamableNow(const Entity* entity) const {
    const auto* mobile = dynamic_cast<const Mobile*>(entity);
    // The player and party members are excluded even when flagged renamable. A null entity fails
    // the cast and gives false.
    return mobile && mobile->IsRenamable && !(World.Player && mobile == World.Player.get()) &&
           !InParty(World, mobile->Serial);
}

std::int32_t HealthBarGump::get_NameWidth() const {
    // A party bar has its first button at x 103 and the name starts at 10, which leaves 93; other
    // bars use the full meter width.
    return InParty(World, LocalSerial) ? 93 : 125;
}

std::uint16_t HealthBarGump::NameHue(const Entity* entity) const {
    // The order is the priority: being away hides the rename hue, and the rename hue hides
    // notoriety.
    if (OutOfRange)
        return AwayHue;
    if (CanRename)
        return RenameHue;
    // World.Player is used without a test on the next line, so IsPlayerBar may be true only while
    // there is a player.
    if (IsPlayerBar())
        return NotorietyHue(World.Player->Notoriety);
    const auto* mobile = dynamic_cast<const Mobile*>(entity);
    return NotorietyHue(mobile ? mobile->Notoriety : GreyNotoriety);
}

void HealthBarGump::SetName(const std::u16string& name, std::int32_t width) {
    // Only one of label_ and textBox_ exists at a time. The label may show a shortened name and
    // carries the full one in its tooltip; the text box receives the full name and cuts it by its
    // own style.
    if (label_) {
        label_->set_Text(Parts() ? Parts()->Fit(name, width) : name);
        label_->SetTooltip(name, NameTooltipWidth);
    } else if (textBox_) {
        textBox_->SetText(name);
    }
}

void HealthBarGump::ResetShown() {
    // With -1 as "nothing shown yet", the next Refresh finds a difference and draws every meter
    // again.
    hitsShown_ = hitsMaxShown_ = poisonShown_ = woundShown_ = -1;
    manaShown_ = manaMaxShown_ = staminaShown_ = staminaMaxShown_ = -1;
}

void HealthBarGump::UpdateContents() {
    Clear();
    // Clear removes the children, but these members would still hold them. BuildGump does not make
    // every control each time, so an old label_ left here would go on receiving names meant for a
    // new textBox_.
    plate_.reset();
    label_.reset();
    textBox_.reset();
    hits_.reset();
    mana_.reset();
    stamina_.reset();
    heal_.reset();
    cure_.reset();
    ResetShown();
    BuildGump();
}

void HealthBarGump::BuildGump() {
    Entity* entity = World.Get(LocalSerial);
    const bool party = InParty(World, LocalSerial);
    const bool self = IsPlayerBar();
    ShowsAllMeters = party || self;
    // Has to be set before the name control is made, because both the choice of control and
    // NameHue depend on it.
    CanRename = IsRenamableNow(entity);
    if (party && self)
        Name = ResGumps::get_Self();
    const std::int32_t line = LineHeight();
    Width = BarWidth;
    // With a line height of 18 the full bar is 53 high and the short one 39; either way 5 pixels
    // remain under the lowest meter.
    Height = ShowsAllMeters ? line + 35 : 21 + line;
    WarMode = self && World.Player->get_InWarMode();
    const std::shared_ptr<IHealthBarParts>& parts = Parts();
    // Without parts the bar keeps its size but has no controls; Refresh tests for the same case.
    if (!parts)
        return;

    plate_ = parts->MakePlate(Width, Height);
    plateColour_ = Grey;
    plateWar_ = WarMode;
    parts->SetPlate(*plate_, plateColour_, plateWar_);
    Add(plate_);

    if (CanRename) {
        textBox_ = std::make_shared<Controls::StbTextBox>(
            NameFont, 32, get_NameWidth(), true, FontStyle::Outline | FontStyle::CutAtWidth, NameHue(entity));
        textBox_->X = NameX;
        textBox_->Y = NameY;
        textBox_->Width = get_NameWidth();
        textBox_->Height = line;
        // Starts read-only; mouse clicks go to TextBoxOnMouseUp, and Update switches editing off
        // again when the entity goes away.
        textBox_->IsEditable = false;
        textBox_->CanMove = true;
        textBox_->SetText(Name);
        textBox_->add_MouseUp([this](Control*, MouseEventArgs& e) { TextBoxOnMouseUp(e.Button); });
        Add(textBox_);
    } else {
        label_ =
            std::make_shared<Controls::Label>(u"", true, NameHue(entity), 0, NameFont, FontStyle::Outline);
        label_->X = NameX;
        label_->Y = NameY;
        label_->AcceptsMouse = false;
        Add(label_);
        // The label is made empty and filled here, so the name goes through the same shortening
        // and tooltip as later changes.
        SetName(Name, get_NameWidth());
    }

    // At a line height of 18 the meters cover y 26 to 34, 36 to 41 and 43 to 48.
    hits_ = parts->MakeMeter(MeterX, line + 8, MeterWidth, 8);
    Add(hits_);
    if (ShowsAllMeters) {
        mana_ = parts->MakeMeter(MeterX, line + 18, MeterWidth, 5);
        stamina_ = parts->MakeMeter(MeterX, line + 25, MeterWidth, 5);
        Add(mana_);
        Add(stamina_);
    }
    if (party) {
        // The ids 0 and 1 are what OnButtonClick tells the spells apart by.
        heal_ = std::make_shared<Controls::VesmarBarButton>(0, u"+");
        cure_ = std::make_shared<Controls::VesmarBarButton>(1, u"C");
        heal_->SetTooltip(Vesmar::Text(u"Greater Heal on this member", u"Cura maior neste membro"),
                          TooltipWidth);
        cure_->SetTooltip(Vesmar::Text(u"Cure on this member", u"Curar veneno neste membro"), TooltipWidth);
        for (const auto& button : {heal_, cure_}) {
            button->Width = 15;
            button->Height = 15;
            button->Y = 4;
            Add(button);
        }
        // Two buttons of 15 with a gap of 2 end at x 135, level with the right end of the meters.
        heal_->X = 103;
        cure_->X = 120;
    }
    Refresh();
}

void HealthBarGump::Refresh() {
    const std::shared_ptr<IHealthBarParts>& parts = Parts();
    // hits_ is null until BuildGump has had parts to work with, and the plate is made together
    // with it.
    if (!parts || !hits_)
        return;
    Entity* entity = World.Get(LocalSerial);
    // OutOfRange counts as well as the entity itself, because Update also sets it for an item that
    // BarEntity rejects while the world still has it.
    const bool active = entity && !entity->IsDestroyed && !OutOfRange;
    const auto* mobile = dynamic_cast<const Mobile*>(entity);

    const std::uint16_t hue = NameHue(entity);
    if (label_ && label_->get_Hue() != hue)
        label_->set_Hue(hue);
    if (textBox_ && textBox_->get_Hue() != hue)
        textBox_->set_Hue(hue);

    // Grey covers an absent entity, anything that is not a mobile, and the player's own bar;
    // others take the colour of their notoriety.
    const std::uint32_t colour =
        !active || !mobile || IsPlayerBar() ? Grey : parts->NotorietyColour(mobile->Notoriety);
    if (colour != plateColour_ || WarMode != plateWar_) {
        plateColour_ = colour;
        plateWar_ = WarMode;
        parts->SetPlate(*plate_, plateColour_, plateWar_);
    }

    // Buttons and meters that this layout lacks are null, hence the tests in these loops.
    for (const auto& button : {heal_, cure_})
        if (button)
            button->IsVisible = active;
    for (const auto& meter : {hits_, mana_, stamina_})
        if (meter)
            parts->SetMeterInactive(*meter, !active);

    if (!active) {
        for (const auto& meter : {hits_, mana_, stamina_})
            if (meter)
                parts->SetMeterFraction(*meter, 0.0f);
        // The next time the mobile is there, everything is drawn again.
        ResetShown();
        return;
    }

    const std::int32_t hits = entity->Hits;
    const std::int32_t maximum = entity->HitsMax;
    const std::int32_t poisoned = mobile && mobile->get_IsPoisoned() ? 1 : 0;
    const std::int32_t wounded = (entity->Flags & WoundedFlag) != 0 ? 1 : 0;
    // Poison and wounds are compared along with the numbers, since either changes the meter colour
    // and tooltip while the hits stay the same.
    if (hits != hitsShown_ || maximum != hitsMaxShown_ || poisoned != poisonShown_ ||
        wounded != woundShown_) {
        hitsShown_ = hits;
        hitsMaxShown_ = maximum;
        poisonShown_ = poisoned;
        woundShown_ = wounded;
        // Poison wins over a wound when both are set, here and in the tooltip. This call must
        // precede the text, which reads the fraction back from the meter.
        parts->SetMeter(*hits_, hits, maximum, poisoned ? Poisoned : wounded ? Wounded : Healthy);
        std::u16string text;
        // With no maximum known the tooltip has only the word. The full layout gives numbers such
        // as 45/100; the short one gives a percentage, so a fraction of 0.5 reads 50%.
        if (maximum == 0)
            text = Vesmar::Text(u"Hits", u"Vida");
        else if (ShowsAllMeters)
            text = Ratio(Vesmar::Text(u"Hits ", u"Vida "), hits, maximum);
        else
            text = Vesmar::Text(u"Hits ", u"Vida ") +
                   InvariantNumber::FormatDouble(double(parts->MeterFraction(*hits_)) * 100.0, u"0") + u"%";
        if (poisoned)
            text += u"\n" + Vesmar::Text(u"Poisoned", u"Envenenado");
        else if (wounded)
            text += u"\n" + Vesmar::Text(u"Mortally wounded", u"Ferido mortalmente");
        hits_->SetTooltip(text, TooltipWidth);
    }
    if (mana_ && stamina_ && mobile) {
        // Mana and stamina are compared apart, so a change in one leaves the other meter and its
        // tooltip alone.
        if (mobile->Mana != manaShown_ || mobile->ManaMax != manaMaxShown_) {
            manaShown_ = mobile->Mana;
            manaMaxShown_ = mobile->ManaMax;
            parts->SetMeter(*mana_, manaShown_, manaMaxShown_, ManaColour);
            mana_->SetTooltip(Ratio(u"Mana ", manaShown_, manaMaxShown_), TooltipWidth);
        }
        if (mobile->Stamina != staminaShown_ || mobile->StaminaMax != staminaMaxShown_) {
            staminaShown_ = mobile->Stamina;
            staminaMaxShown_ = mobile->StaminaMax;
            parts->SetMeter(*stamina_, staminaShown_, staminaMaxShown_, StaminaColour);
            stamina_->SetTooltip(
                Ratio(Vesmar::Text(u"Stamina ", u"Estamina "), staminaShown_, staminaMaxShown_),
                TooltipWidth);
        }
    }
}

void HealthBarGump::Update() {
    Gump::Update();
    // The base update can rebuild the controls or lead to disposal, so nothing below may run
    // before this test.
    if (get_IsDisposed())
        return;
    const bool party = InParty(World, LocalSerial);
    const bool self = IsPlayerBar();
    Entity* entity = BarEntity(World, LocalSerial);
    if (!entity || entity->IsDestroyed) {
        // Bars of the player and of party members are not closed for absence; they go on to the
        // out-of-range state.
        if (!self && !party) {
            const Profile* profile = ProfileManager::Current.get();
            const std::int32_t rule = profile ? profile->CloseHealthBarType : 0;
            // A corpse is looked up under the mobile's serial with the top bit set: 0x00001234
            // becomes 0x80001234.
            const bool corpse =
                World.CorpseManager && World.CorpseManager->Exists(0, LocalSerial | 0x80000000);
            // Rule 1 closes for any absence. Rule 2 needs a corpse and spares renamable mobiles
            // and own pets; CanRename still has its earlier value here, as this branch does not
            // recompute it.
            const bool closes = rule == 1 || (rule == 2 && !CanRename &&
                                              !IsOwnPet(World, LocalSerial, Parts().get()) && corpse);
            // When the call returns false the bar stays and is shown as out of range.
            if (closes && CheckIfAnchoredElseDispose())
                return;
        }
        IsDead = false;
        // Runs only on the step out of range, so the close request is sent once and not on each
        // update. The last attacked target is left out of it.
        if (!OutOfRange) {
            OutOfRange = true;
            if (!World.TargetManager || World.TargetManager->LastAttack != LocalSerial)
                GameActions::SendCloseStatus(World, LocalSerial, false);
            if (textBox_)
                textBox_->IsEditable = false;
        }
    } else {
        const auto* mobile = dynamic_cast<const Mobile*>(entity);
        const bool dead = mobile && mobile->get_IsDead();
        // Only the change to dead closes the bar. The return skips Refresh, which has nothing left
        // to draw.
        if (!IsDead && dead && !CanRename && ClosesOnDeath(World, LocalSerial, Parts().get())) {
            Dispose();
            return;
        }
        if (!dead)
            IsDead = false;
        // Only marks the bar: the rebuild waits for the next Gump::Update, so the rest of this
        // pass still works on the present controls.
        if (IsRenamableNow(entity) != CanRename)
            ContentsStale = true;
        // An empty name is ignored, which keeps the last known one on the bar.
        if (!entity->Name.empty() && entity->Name != Name && !(self && party)) {
            Name = entity->Name;
            SetName(Name, get_NameWidth());
        }
        if (OutOfRange) {
            // Status is requested again only when no maximum is known; otherwise the values at
            // hand are shown.
            if (entity->HitsMax == 0)
                GameActions::RequestMobileStatus(World, LocalSerial, false);
            OutOfRange = false;
        }
        const std::shared_ptr<UIManager> manager = Manager();
        const std::shared_ptr<Control> over = manager ? manager->MouseOverControl.Get() : nullptr;
        // The bar itself is tested as well as the root parent, so its bare surface counts like its
        // child controls.
        if (over && (over.get() == this || over->get_RootParent().get() == this)) {
            SelectedObject::Of(World).MouseOverHealthBar = entity;
            SelectedObject::Of(World).MouseOverObject = entity;
        }
    }
    // Only the field changes here; Refresh sees that it differs from plateWar_ and repaints the
    // plate.
    if (self && World.Player->get_InWarMode() != WarMode)
        WarMode = World.Player->get_InWarMode();
    Refresh();
}

void HealthBarGump::OnButtonClick(std::int32_t buttonId) {
    // Other ids are dropped and Gump::OnButtonClick is not called, as it would send a server reply
    // and close the bar.
    if (buttonId != 0 && buttonId != 1)
        return;
    GameActions::CastSpell(World, buttonId == 0 ? GreaterHeal : Cure);
    // Stores this bar's serial as the pending target with a deadline of now plus HealTargetDelay,
    // widened to 64 bits before the addition.
    if (World.PartyManager)
        World.PartyManager->SetPendingHealTarget(LocalSerial, std::uint64_t(World.Now()) + HealTargetDelay);
    // Clears the click state so that two quick presses on a button are not taken for a double
    // click.
    Mouse::Current().CancelDoubleClick = true;
    Mouse::Current().LastLeftButtonClickTime = 0;
}

} // namespace Game::UI::Gumps
