// StatusGumpModern: the product's status layout and its refresh.
#include "gumps/StatusGumpModern.h"

#include <algorithm>
#include <limits>

#include "base/text/ResGumps.h"
#include "base/text/Vesmar.h"
#include "config/ProfileManager.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "gumps/VesmarSwatch.h"
#include "render/RenderedText.h"
#include "ui/controls/GumpPic.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarBarButton.h"
#include "ui/controls/VesmarPanel.h"

namespace Game::UI::Gumps {

using Controls::Control;
using Controls::GumpPic;
using Controls::Label;
using Controls::VesmarBarButton;
using Controls::VesmarPanel;

namespace {

constexpr std::uint8_t Font = 1;

std::u16string T(std::u16string_view english, std::u16string_view portuguese) {
    return Vesmar::Text(english, portuguese);
}

std::shared_ptr<Label> MakeLabel(const std::u16string& text, std::uint16_t hue) {
    return std::make_shared<Label>(text, true, hue, 0, Font, FontStyle::Outline);
}

struct Row {
    std::u16string Caption;
    std::u16string Tooltip;
};

std::uint16_t HueOf(std::int64_t number) {
    return number != 0 ? StatusGumpModern::ValueHue : StatusGumpModern::ZeroHue;
}

const Profile* CurrentProfile() {
    return ProfileManager::Current.get();
}

} // namespace

std::int32_t StatusGumpModern::Measure(const std::u16string& text) {
    return RenderedText::UnicodeWidth(Font, text);
}

std::u16string StatusGumpModern::ResistText(std::int32_t value, std::int32_t maximum) {
    return maximum == 0 ? Decimal(value) : Decimal(value) + u"/" + Decimal(maximum);
}

std::shared_ptr<Label> StatusGumpModern::Caption(const std::u16string& text, std::int32_t x, std::int32_t y) {
    auto caption = MakeLabel(text, CaptionHue);
    caption->X = x;
    caption->Y = y;
    caption->AcceptsMouse = false;
    Add(caption);
    return caption;
}

void StatusGumpModern::Line(std::int32_t x, std::int32_t y, std::int32_t width) {
    auto line = std::make_shared<VesmarPanel>(x, y, width, 1);
    line->AcceptsMouse = false;
    line->Inset = true;
    Add(line);
}

void StatusGumpModern::TooltipArea(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                                   const std::u16string& text) {
    auto area = std::make_shared<Control>();
    area->X = x;
    area->Y = y;
    area->Width = width;
    area->Height = height;
    area->CanMove = true;
    area->AcceptsMouse = true;
    area->WantsUpdateSize = false;
    area->SetTooltip(text, 260);
    Add(area);
}

std::int32_t StatusGumpModern::Heading(const std::u16string& text, std::int32_t x, std::int32_t y,
                                       std::int32_t width) {
    auto label = MakeLabel(text, 51);
    label->X = x;
    label->Y = y;
    label->AcceptsMouse = false;
    Add(label);
    Line(x + label->Width + 6, y + label->Height / 2, std::max(width - label->Width - 6, 0));
    return y + label->Height + 3;
}

StatusGumpModern::Cell& StatusGumpModern::AddCell(std::function<std::u16string()> text,
                                                  std::function<std::uint16_t()> hue, std::int32_t alignment,
                                                  std::int32_t anchor, std::int32_t y) {
    Cell cell;
    cell.Label = MakeLabel(u"", CaptionHue);
    cell.Label->X = anchor;
    cell.Label->Y = y;
    cell.Text = std::move(text);
    cell.Hue = std::move(hue);
    cell.Align = alignment;
    cell.Anchor = anchor;
    Add(cell.Label);
    cells_.push_back(std::move(cell));
    return cells_.back();
}

std::function<std::u16string()>
StatusGumpModern::Of(std::function<std::u16string(const PlayerMobile&)> text) const {
    return [player = player_, text = std::move(text)] { return player ? text(*player) : std::u16string(); };
}

StatusGumpModern::StatusGumpModern(::World& world, std::shared_ptr<IStatusParts> parts)
    : StatusGumpBase(world, std::move(parts)), player_(world.Player) {}

std::shared_ptr<StatusGumpModern> StatusGumpModern::Create(::World& world,
                                                           std::shared_ptr<IStatusParts> parts) {
    auto window = std::make_shared<StatusGumpModern>(world, std::move(parts));
    window->Build();
    return window;
}

void StatusGumpModern::Build() {
    AreaX = std::int32_t(NoArea);
    AreaY = std::int32_t(NoArea);
    background_ = std::make_shared<VesmarPanel>(0, 0, 0, 0);
    Add(background_);

    const Row attributes[] = {
        {T(u"Strength", u"Força"), T(u"Strength: raises your maximum hits and the weight you can carry.",
                                     u"Força: aumenta sua vida máxima e o peso que você aguenta carregar.")},
        {T(u"Dexterity", u"Destreza"),
         T(u"Dexterity: raises your maximum stamina.", u"Destreza: aumenta sua estamina máxima.")},
        {T(u"Intelligence", u"Inteligência"),
         T(u"Intelligence: raises your maximum mana.", u"Inteligência: aumenta sua mana máxima.")},
    };
    const Row vitals[] = {
        {T(u"Hits", u"Vida"),
         T(u"Hits: your life. At zero you die.", u"Vida: seus pontos de vida. Em zero, você morre.")},
        {T(u"Mana", u"Mana"), T(u"Mana: spent when you cast spells; it comes back with time.",
                                u"Mana: gasta ao lançar magias; volta com o tempo.")},
        {T(u"Stamina", u"Estamina"), T(u"Stamina: spent when you run and fight; it comes back with time.",
                                       u"Estamina: gasta ao correr e lutar; volta com o tempo.")},
    };
    const Row combat[] = {
        {T(u"Weapon damage", u"Dano da arma"),
         T(u"Weapon damage: the lowest and the highest damage of a blow, with the damage increase counted.",
           u"Dano da arma: o menor e o maior dano de um golpe, com o aumento de dano já contado.")},
        {T(u"Hit chance", u"Chance de acerto"),
         T(u"Hit chance: points added to the chance of a blow landing on a creature.",
           u"Chance de acerto: pontos somados à chance de um golpe acertar uma criatura.")},
        {T(u"Defense chance", u"Esquiva"),
         T(u"Defense chance: chance in 100 of slipping a creature's blow that would have landed. The value "
           u"and its cap.",
           u"Esquiva: chance em 100 de escapar de um golpe de criatura que acertaria. O valor e o máximo.")},
        {T(u"Damage increase", u"Aumento de dano"),
         T(u"Damage increase: percent more damage in each blow on a creature.",
           u"Aumento de dano: por cento a mais de dano em cada golpe numa criatura.")},
        {T(u"Swing speed", u"Velocidade de golpe"),
         T(u"Swing speed: percent less time between your blows on a creature.",
           u"Velocidade de golpe: por cento a menos de tempo entre os seus golpes numa criatura.")},
        {T(u"Spell damage", u"Dano mágico"),
         T(u"Spell damage: percent more damage of your spells on creatures.",
           u"Dano mágico: por cento a mais de dano das suas magias em criaturas.")},
        {T(u"Lower mana cost", u"Custo de mana"),
         T(u"Lower mana cost: percent less mana for each spell.",
           u"Custo de mana: por cento a menos de mana em cada magia.")},
        {T(u"Lower reagent cost", u"Custo de reagentes"),
         T(u"Lower reagent cost: chance in 100 that a spell you cast gives its reagents back.",
           u"Custo de reagentes: chance em 100 de uma magia lançada devolver os reagentes.")},
        {T(u"Faster casting", u"Conjuração rápida"),
         T(u"Faster casting: each point takes 0.2 s off the casting time.",
           u"Conjuração rápida: cada ponto tira 0,2 s do tempo de conjuração.")},
    };
    const Row resistances[] = {
        {T(u"Physical", u"Físico"), T(u"Physical resistance (armour rating): comes from the armour you wear.",
                                      u"Resistência física (armadura): vem da armadura que você veste.")},
        {T(u"Fire", u"Fogo"),
         T(u"Fire resistance: percent less fire damage from creatures: spells, breath and fire blows.",
           u"Resistência a fogo: por cento a menos de dano de fogo vindo de criaturas: magias, sopro e "
           u"golpes de fogo.")},
        {T(u"Cold", u"Frio"),
         T(u"Cold resistance: percent less cold damage from creatures.",
           u"Resistência a frio: por cento a menos de dano de frio vindo de criaturas.")},
        {T(u"Poison", u"Veneno"),
         T(u"Poison resistance: percent less poison damage from creatures.",
           u"Resistência a veneno: por cento a menos de dano de veneno vindo de criaturas.")},
        {T(u"Energy", u"Energia"),
         T(u"Energy resistance: percent less energy damage from creatures.",
           u"Resistência a energia: por cento a menos de dano de energia vindo de criaturas.")},
    };
    const Row bottom[] = {
        {T(u"Gold", u"Ouro"), T(u"Gold: what you carry with you.", u"Ouro: o que você leva consigo.")},
        {T(u"Followers", u"Seguidores"),
         T(u"Followers: the follower slots your pets use, and how many you have.",
           u"Seguidores: as vagas de seguidor que seus pets usam, e quantas você tem.")},
        {T(u"Weight", u"Peso"), T(u"Weight: what you carry, and the most you can carry.",
                                  u"Peso: o que você carrega e o máximo que aguenta carregar.")},
        {T(u"Luck", u"Sorte"), T(u"Luck: each 10 points make the rare and essence rolls of the creatures you "
                                 u"did the most damage to 2% likelier.",
                                 u"Sorte: a cada 10 pontos, 2% a mais de chance no sorteio de raros e de "
                                 u"essências das criaturas em que você causou o maior dano.")},
    };

    const std::int32_t L = MakeLabel(u"\u00C1gjp", 0)->Height;
    const std::int32_t R = L + 3;
    const auto widest = [](const auto& rows) {
        std::int32_t w = 0;
        for (const Row& row : rows)
            w = std::max(w, Measure(row.Caption));
        return w;
    };
    const std::int32_t A = widest(attributes);
    const std::int32_t V = widest(vitals);
    const std::int32_t C = widest(combat);
    const std::int32_t left = std::max(Measure(u"100") + A + 22, V + 102);
    const std::int32_t right = Measure(u"999-999") + C + 6;
    const std::int32_t W = left + right + 16;
    const std::int32_t rightX = left + 24;

    auto buffs = std::make_shared<VesmarBarButton>(0, u"Buffs");
    buffs->X = 8;
    buffs->Y = 8;
    buffs->SetTooltip(T(u"Open the buff list", u"Abrir a lista de efeitos"), 200);
    Add(buffs);
    auto bar = std::make_shared<VesmarBarButton>(1, T(u"Bar", u"Barra"));
    bar->X = W + 8 - bar->Width;
    bar->Y = 8;
    const Profile* profile = CurrentProfile();
    bar->SetTooltip(profile && profile->StatusGumpBarMutuallyExclusive ? ResGumps::get_Minimize()
                                                                       : ResGumps::get_StatusGumpOpenBar(),
                    200);
    Add(bar);

    const auto fixed = [](std::uint16_t hue) { return [hue] { return hue; }; };
    Cell& name = AddCell(Of([](const PlayerMobile& p) { return p.Name; }), fixed(2307), Cell::Centred,
                         W / 2 + 8, (21 - L) / 2 + 8);
    name.Label->SetTooltip(T(u"Your character", u"Seu personagem"), 200);
    Line(8, 33, W);

    // Attributes with their locks.
    std::int32_t y = Heading(T(u"Attributes", u"Atributos"), 8, 39, left);
    const std::function<std::uint16_t(const PlayerMobile&)> stats[] = {
        [](const PlayerMobile& p) { return p.Strength; },
        [](const PlayerMobile& p) { return p.Dexterity; },
        [](const PlayerMobile& p) { return p.Intelligence; },
    };
    for (std::int32_t i = 0; i < 3; ++i) {
        auto lock = std::make_shared<GumpPic>(8, y + (R - 12) / 2, GetStatLockGraphic(LockOf(i)), 0);
        lock->CanMove = true;
        lock->AcceptsMouse = true;
        lock->add_MouseUp([this, i](Control*, MouseEventArgs& e) {
            if (e.Button == MouseButtonType::Left)
                ChangeLock(i);
        });
        locks_[std::size_t(i)] = lock;
        Add(lock);
        Caption(attributes[i].Caption, 24, y + 1);
        AddCell(Of([stat = stats[i]](const PlayerMobile& p) { return Decimal(stat(p)); }), fixed(ValueHue),
                Cell::Right, left + 8, y + 1);
        TooltipArea(22, y, left - 14, R, attributes[i].Tooltip);
        y += R;
    }

    // Vitals as meters.
    std::int32_t h = Heading(T(u"Vitals", u"Vitais"), 8, y + 4, left);
    for (std::size_t i = 0; i < 3; ++i) {
        Caption(vitals[i].Caption, 8, h + 1);
        if (parts_) {
            meters_[i] = parts_->MakeMeter(V + 14, h, left - V - 6, L + 2, true);
            meters_[i]->SetTooltip(vitals[i].Tooltip, 260);
            Add(meters_[i]);
        }
        h += R + 1;
    }

    // Combat values, in the right column.
    using Number = std::function<std::int64_t(const PlayerMobile&)>;
    using Text = std::function<std::u16string(const PlayerMobile&)>;
    const auto percent = [](Number n) -> Text {
        return [n](const PlayerMobile& p) { return Decimal(n(p)) + u"%"; };
    };
    const auto plain = [](Number n) -> Text { return [n](const PlayerMobile& p) { return Decimal(n(p)); }; };
    const std::pair<Text, Number> values[] = {
        {[](const PlayerMobile& p) { return Decimal(p.DamageMin) + u"-" + Decimal(p.DamageMax); },
         [](const PlayerMobile& p) { return p.DamageMax; }},
        {plain([](const PlayerMobile& p) { return p.HitChanceIncrease; }),
         [](const PlayerMobile& p) { return p.HitChanceIncrease; }},
        {[](const PlayerMobile& p) {
             return Decimal(p.DefenseChanceIncrease) + u"/" + Decimal(p.MaxDefenseChanceIncrease);
         },
         [](const PlayerMobile& p) { return p.DefenseChanceIncrease; }},
        {percent([](const PlayerMobile& p) { return p.DamageIncrease; }),
         [](const PlayerMobile& p) { return p.DamageIncrease; }},
        {percent([](const PlayerMobile& p) { return p.SwingSpeedIncrease; }),
         [](const PlayerMobile& p) { return p.SwingSpeedIncrease; }},
        {percent([](const PlayerMobile& p) { return p.SpellDamageIncrease; }),
         [](const PlayerMobile& p) { return p.SpellDamageIncrease; }},
        {percent([](const PlayerMobile& p) { return p.LowerManaCost; }),
         [](const PlayerMobile& p) { return p.LowerManaCost; }},
        {percent([](const PlayerMobile& p) { return p.LowerReagentCost; }),
         [](const PlayerMobile& p) { return p.LowerReagentCost; }},
        {plain([](const PlayerMobile& p) { return p.FasterCasting; }),
         [](const PlayerMobile& p) { return p.FasterCasting; }},
    };
    const auto hueBy = [player = player_](Number n) {
        return [player, n]() -> std::uint16_t { return HueOf(player ? n(*player) : 0); };
    };
    const std::u16string creaturesOnly = T(u"Against creatures. Against players none of it counts.",
                                           u"Vale contra criaturas. Contra jogadores, nada disso conta.");
    std::int32_t c = Heading(T(u"Combat", u"Combate"), rightX, 39, right);
    for (std::size_t i = 0; i < std::size(values); ++i) {
        Caption(combat[i].Caption, rightX, c + 1);
        AddCell(Of(values[i].first), hueBy(values[i].second), Cell::Right, rightX + right, c + 1);
        TooltipArea(rightX, c, right, R, combat[i].Tooltip + u"\n" + creaturesOnly);
        c += R;
    }

    const std::int32_t m = std::max(h, c);
    Line(8, m + 4, W);

    // Resistances, each over its colour.
    const std::int32_t u = Heading(T(u"Resistances", u"Resistências"), 8, m + 10, W);
    using Resist = std::pair<std::int16_t, std::int16_t>;
    const std::function<Resist(const PlayerMobile&)> resists[] = {
        [](const PlayerMobile& p) { return Resist(p.PhysicalResistance, p.MaxPhysicalResistance); },
        [](const PlayerMobile& p) { return Resist(p.FireResistance, p.MaxFireResistance); },
        [](const PlayerMobile& p) { return Resist(p.ColdResistance, p.MaxColdResistance); },
        [](const PlayerMobile& p) { return Resist(p.PoisonResistance, p.MaxPoisonResistance); },
        [](const PlayerMobile& p) { return Resist(p.EnergyResistance, p.MaxEnergyResistance); },
    };
    const std::uint32_t colours[] = {0xFF74706A, 0xFF2E6AE0, 0xFFE8C46B, 0xFF5AA04F, 0xFFD05B9A};
    const std::u16string cap = T(u"The value and its cap.", u"O valor e o máximo.");
    std::int32_t q = W / 5;
    for (std::size_t i = 0; i < 5; ++i) {
        const std::int32_t x0 = q * std::int32_t(i) + 8;
        Caption(resistances[i].Caption, x0 + (q - Measure(resistances[i].Caption)) / 2, u);
        Add(std::make_shared<VesmarSwatch>(x0 + 6, u + L + 1, q - 12, 2, colours[i]));
        const auto resist = resists[i];
        AddCell(
            Of([resist](const PlayerMobile& p) {
                const Resist r = resist(p);
                return ResistText(r.first, r.second);
            }),
            [player = player_, resist]() -> std::uint16_t {
                return HueOf(player ? resist(*player).first : 0);
            },
            Cell::Centred, x0 + W / 10, u + L + 4);
        const bool capped = player_ && resist(*player_).second > 0;
        TooltipArea(x0, u, q, 2 * L + 6,
                    capped ? resistances[i].Tooltip + u"\n" + cap : resistances[i].Tooltip);
    }
    Line(8, u + 2 * L + 8, W);

    // Gold, followers, weight and luck.
    const std::function<std::u16string(const PlayerMobile&)> bottomTexts[] = {
        [parts = parts_](const PlayerMobile& p) {
            const std::int64_t gold =
                std::min<std::int64_t>(p.Gold, std::numeric_limits<std::int32_t>::max());
            return parts ? parts->Number(gold) : Decimal(gold);
        },
        [](const PlayerMobile& p) { return Decimal(p.Followers) + u"/" + Decimal(p.FollowersMax); },
        [](const PlayerMobile& p) { return Decimal(p.Weight) + u"/" + Decimal(p.WeightMax); },
        [](const PlayerMobile& p) { return Decimal(p.Luck); },
    };
    const std::function<std::uint16_t()> bottomHues[] = {
        fixed(ValueHue),
        fixed(ValueHue),
        [player = player_]() -> std::uint16_t {
            return player && player->WeightMax > 0 && player->Weight > player->WeightMax ? OverweightHue
                                                                                         : ValueHue;
        },
        [player = player_]() -> std::uint16_t { return HueOf(player ? player->Luck : 0); },
    };
    q = W / 4;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::int32_t x0 = q * std::int32_t(i) + 8;
        Caption(bottom[i].Caption, x0 + (q - Measure(bottom[i].Caption)) / 2, u + 2 * L + 14);
        AddCell(Of(bottomTexts[i]), bottomHues[i], Cell::Centred, x0 + W / 8, u + 3 * L + 15);
        TooltipArea(x0, u + 2 * L + 14, q, 2 * L + 4, bottom[i].Tooltip);
    }

    WantsUpdateSize = false;
    Width = W + 16;
    Height = u + 4 * L + 26;
    background_->Width = Width;
    background_->Height = Height;
    Refresh();
}

void StatusGumpModern::Refresh() {
    for (Cell& cell : cells_) {
        const std::u16string text = cell.Text ? cell.Text() : std::u16string();
        const std::uint16_t hue = cell.Hue ? cell.Hue() : CaptionHue;
        if (text != cell.Shown) {
            cell.Shown = text;
            cell.Label->set_Text(text);
        }
        if (hue != cell.Label->get_Hue())
            cell.Label->set_Hue(hue);
        const std::int32_t width = cell.Label->Width;
        cell.Label->X = cell.Align == Cell::Right     ? cell.Anchor - width
                        : cell.Align == Cell::Centred ? cell.Anchor - width / 2
                                                      : cell.Anchor;
    }

    if (const PlayerMobile* player = World.Player.get(); player && parts_) {
        const std::uint32_t hits = player->get_IsPoisoned()      ? PoisonedColour
                                   : (player->Flags & 0x08) != 0 ? YellowHitsColour
                                                                 : HitsColour;
        if (meters_[0])
            parts_->SetMeter(*meters_[0], player->Hits, player->HitsMax, hits);
        if (meters_[1])
            parts_->SetMeter(*meters_[1], player->Mana, player->ManaMax, ManaColour);
        if (meters_[2])
            parts_->SetMeter(*meters_[2], player->Stamina, player->StaminaMax, StaminaColour);
    }

    for (std::int32_t i = 0; i < 3; ++i) {
        const std::uint8_t lock = LockOf(i);
        if (lock == shownLocks_[std::size_t(i)] || !locks_[std::size_t(i)])
            continue;
        shownLocks_[std::size_t(i)] = lock;
        GumpPic& picture = *locks_[std::size_t(i)];
        picture.set_Graphic(GetStatLockGraphic(lock));
        picture.SetTooltip(lock == 0 ? T(u"Rising: this attribute can gain points. Click to change.",
                                         u"Subindo: este atributo pode ganhar pontos. Clique para mudar.")
                           : lock == 1
                               ? T(u"Falling: this attribute gives points up to the others. Click to change.",
                                   u"Descendo: este atributo cede pontos aos outros. Clique para mudar.")
                               : T(u"Locked: this attribute does not change. Click to change.",
                                   u"Travado: este atributo não muda. Clique para mudar."),
                           240);
    }
}

void StatusGumpModern::ChangeLock(std::int32_t index) {
    const std::uint8_t state = std::uint8_t((LockOf(index) + 1) % 3);
    SetLockState(index, state);
    if (locks_[std::size_t(index)])
        locks_[std::size_t(index)]->set_Graphic(GetStatLockGraphic(state));
    Refresh();
}

void StatusGumpModern::Update() {
    if (get_IsDisposed())
        return;
    if (RefreshDue())
        Refresh();
    StatusGumpBase::Update();
}

void StatusGumpModern::OnMouseUp(std::int32_t, std::int32_t, MouseButtonType button) {
    if (button == MouseButtonType::Left)
        TargetPlayer();
}

void StatusGumpModern::OnButtonClick(std::int32_t buttonId) {
    if (buttonId == 1)
        OpenHealthBar();
    else
        StatusGumpBase::OnButtonClick(buttonId);
}

} // namespace Game::UI::Gumps
