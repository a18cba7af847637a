// VesmarStoreGump: the four sections of the store window: Skills, Gold, Patron and Purchases.
#include <algorithm>

#include "base/text/CultureOrder.h"
#include "base/text/Vesmar.h"
#include "base/text/VesmarNames.h"
#include "core/Utf.h"
#include "features/store/VesmarStore.h"
#include "features/store/VesmarStoreGump.h"
#include "features/store/VesmarStoreSkillRow.h"
#include "features/widgets/VesmarShopField.h"
#include "features/widgets/VesmarShopStyle.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "ui/controls/Label.h"
#include "ui/controls/StbTextBox.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarCheckbox.h"
#include "ui/controls/VesmarPanel.h"
#include "ui/controls/VesmarRadio.h"
#include "ui/controls/VesmarScrollBar.h"

using Game::UI::Controls::Control;
using Game::UI::Controls::Label;
using Game::UI::Controls::ScrollArea;
using Game::UI::Controls::VesmarButton;
using Game::UI::Controls::VesmarCheckbox;
using Game::UI::Controls::VesmarPanel;
using Game::UI::Controls::VesmarRadio;
using Game::UI::Controls::VesmarScrollBar;
using State = VesmarStorePacket::State;

namespace {

// Lays out the store's four sections from a State. Each Build method takes the y it starts at and
// returns the y where its content ends, stacking controls by their measured height because wrapped
// text varies with the language. Picked, Packs, PayByCard and AmountText hold the player's choices
// outside the controls, so a section built again starts from them. Skill toggles and typed amounts
// update the existing controls through RefreshCart and OnAmountTyped, while the radio buttons
// store their choice and call Rebuild.
std::u16string Number(std::int64_t n) {
    return Utf::ToUtf16(std::to_string(n));
}

// Reads Y and Height as they are at the call, so a control must be placed and sized before
// anything is stacked under it.
std::int32_t Bottom(const Control& control) {
    return control.Y + control.Height;
}

} // namespace

// Falls back to the number, such as #25, when there is no player, the index is past the player's
// skills or the slot is null. Callers therefore get a text to show for whatever index the store
// sends.
std::u16string VesmarStoreGump::SkillName(std::uint8_t index) const {
    if (const PlayerMobile* player = World.Player.get(); player && index < player->Skills.size() && player->Skills[index])
        return VesmarNames::Translate(VesmarNames::Skills(), player->Skills[index]->Name);
    return u"#" + Number(index);
}

// BuildPurchases measures statuses 1 to 6; of these only 5 has no case and takes the plain hue, as
// does any value outside that range.
std::uint16_t VesmarStoreGump::StatusHue(std::uint8_t status) {
    switch (status) {
    case 1:
    case 6: return HeadingHue;
    case 2: return GoodHue;
    case 3:
    case 4: return ErrorHue;
    default: return PlainHue;
    }
}

// Reads the store's current state at each call, not the one the section was built from. Without a
// state, or with Bought at or above Max, the answer is 0 and never negative.
std::int32_t VesmarStoreGump::LeftToBuy() const {
    const auto& state = Store().Current;
    return state && state->Bought < state->Max ? state->Max - state->Bought : 0;
}

// ---- Skills ----

std::int32_t VesmarStoreGump::BuildSkills(std::int32_t y, const State& state) {
    // Compared before subtracting, so 7 bought of 5 gives 0. It comes from the state being drawn,
    // so the sentence, the rows and the locks of this build agree.
    const std::int32_t left = state.Bought < state.Max ? state.Max - state.Bought : 0;
    struct Named {
        const VesmarStorePacket::Buyable* skill;
        std::u16string name;
    };
    // The entries point into state.Buyable, so they are good only during this call; the rows are
    // given the skill number and finished texts instead.
    std::vector<Named> sorted;
    for (const VesmarStorePacket::Buyable& skill : state.Buyable)
        sorted.push_back({&skill, SkillName(skill.Skill)});
    const CultureOrder order(Vesmar::get_InterfaceCulture());
    // Names are compared by the interface language's order. The sort is stable, so equal names
    // stay in the order the state lists them.
    std::stable_sort(sorted.begin(), sorted.end(), [&](const Named& a, const Named& b) { return order(a.name, b.name); });
    // Drops picks that are no longer on offer. A pick without a row would still count in
    // Picked.size(), taking up one of the skills left with no row to untick it.
    std::erase_if(Picked, [&](std::uint8_t index) {
        return std::none_of(sorted.begin(), sorted.end(), [&](const Named& n) { return n.skill->Skill == index; });
    });

    const std::u16string bought = Number(state.Bought), max = Number(state.Max), rest = Number(left);
    auto intro = AddText(Say(u"Each skill you buy goes to 100.0 at once and stays with this character for good. You have bought " +
                                 bought + u" of " + max + u"; " + rest + u" left.",
                             u"Cada skill comprada sobe para 100.0 na hora e fica com este personagem para sempre. Você comprou " +
                                 bought + u" de " + max + u"; restam " + rest + u"."),
                         PlainHue, 18, y, 604);
    auto note = AddText(Say(u"Price by what is left to 100: a skill that is already high costs less.",
                            u"Preço pelo que falta até 100: quem já tem a skill alta paga menos."),
                        PlainHue, 18, Bottom(*intro) + 4, 604, true);
    std::int32_t line = Bottom(*note) + 14;
    // The reason is chosen by left first: a character at the limit reads that message even if the
    // list is empty too. Nothing to pick or pay with is built in either case.
    if (sorted.empty() || left == 0) {
        auto message = AddCentred(left == 0 ? Say(u"This character has bought every skill the store allows.",
                                                  u"Este personagem já comprou todas as skills que a loja permite.")
                                            : Say(u"This character has no skill left to buy.",
                                                  u"Este personagem não tem skill sobrando para comprar."),
                                  FigureHue, 18, 604, line + 16, 604);
        return Bottom(*message) + 16;
    }
    const bool pt = Pt();
    std::int32_t widestPrice = 0;
    for (const Named& n : sorted) {
        auto row = VesmarStoreSkillRow::Create(n.skill->Skill, n.name, VesmarStore::Tenths(n.skill->Tenths, pt),
                                               VesmarStore::Money(n.skill->PriceCents, pt));
        // Carries the choice over from an earlier build, since these rows are new objects.
        row->Picked = Picked.contains(n.skill->Skill);
        row->Toggled = [this](VesmarStoreSkillRow& r) { OnToggled(r); };
        widestPrice = std::max(widestPrice, row->PriceLabel->Width);
        Rows.push_back(std::move(row));
    }
    const std::u16string priceHeading = Say(u"Price", u"Preço");
    // The heading counts as well, so the column is never narrower than the word above it.
    const std::int32_t w = std::max(widestPrice, VesmarShopStyle::Width(priceHeading));
    auto skillHeading = AddText(u"Skill", HeadingHue, 46, line, 0);
    auto price = AddText(priceHeading, HeadingHue, 0, line, 0);
    Right(*price, 594);
    auto now = AddText(Say(u"Now", u"Atual"), HeadingHue, 0, line, 0);
    Right(*now, 566 - w);
    const std::int32_t listTop = Bottom(*skillHeading) + 4;
    // Nine rows of 24 fill the 216 limit. Three rows give an area of 72, and from the tenth on the
    // list scrolls.
    const std::int32_t height = std::min<std::int32_t>(std::int32_t(Rows.size()) * 24, 216);
    auto area = ScrollArea::Create(18, listTop, 604, height, std::make_shared<VesmarScrollBar>(0, 0, height), -1);
    area->CanMove = false;
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        Rows[i]->Y = std::int32_t(i) * 24;
        // Row positions count from the area's left edge at 18, so 576 and 548 - w fall under the
        // headings at 594 and 566 - w. With w at 60, the widest price starts at 516 and the
        // current values end at 488, a gap of 28.
        Rows[i]->Layout(586, 548 - w, 576);
        area->Add(Rows[i]);
    }
    AddBody(area);
    auto label = AddText(Say(u"E-mail for the receipt", u"E-mail para o recibo"), PlainHue, 18, 0, 0);
    // The label's width decides where the field starts, so its own height is settled afterwards,
    // centred on the field. Uncapped, the field would end at 26 + 596 = 622, the right edge of the
    // body; the cap of 320 applies while the label is under 276 wide.
    auto field = EmailField(26 + label->Width, listTop + height + 14, std::min(596 - label->Width, 320));
    label->Y = field->Y + (field->Height - label->Height) / 2;
    const std::int32_t buttons = BuildStatusLine(Bottom(*field) + 8, 18, 604);
    CartLabel = AddText(u"", FigureHue, 18, buttons, 0);
    PaySkillsButton = Button(PaySkillsId, Say(u"Pay with Pix", u"Pagar com Pix"), 0, buttons, true, false);
    Right(*PaySkillsButton, 622);
    // Comes last because it writes into CartLabel, centres it on PaySkillsButton and sets whether
    // that button is enabled.
    RefreshCart(left);
    return buttons + 24;
}

// Works out the whole cart from Picked and Rows instead of adjusting a running total, so repeating
// the call changes nothing. BuildSkills calls it once its controls exist, and OnToggled after each
// change. The label and the button may be null and are then skipped.
void VesmarStoreGump::RefreshCart(std::int32_t left) {
    const auto& state = Store().Current;
    std::int64_t sum = 0;
    const std::int32_t picked = std::int32_t(Picked.size());
    for (const std::shared_ptr<VesmarStoreSkillRow>& row : Rows) {
        // Every row gets the same flag, picked ones too, but a row dims only when locked and not
        // picked. With 2 left, the second pick locks the rows, and unticking one unlocks them all.
        row->set_Locked(picked >= left);
        if (!row->Picked || !state)
            continue;
        // A row is given its price only as formatted text, so the cents are looked up by skill
        // number. A skill that the current state no longer lists adds nothing to the sum.
        const auto found = std::find_if(state->Buyable.begin(), state->Buyable.end(),
                                        [&](const VesmarStorePacket::Buyable& b) { return b.Skill == row->Skill; });
        if (found != state->Buyable.end())
            sum += found->PriceCents;
    }
    if (CartLabel) {
        const std::u16string count = picked == 1 ? u"1 skill" : Number(picked) + u" skills";
        CartLabel->set_Text(u"Total: " + VesmarStore::Money(sum, Pt()) + u" (" + count + u")");
        if (PaySkillsButton)
            CartLabel->Y = PaySkillsButton->Y + (24 - CartLabel->Height) / 2;
    }
    if (PaySkillsButton)
        PaySkillsButton->IsEnabled = picked > 0 && !Store().Busy();
}

// The row has already flipped its own Picked by the time it calls this. The set is brought into
// line first, because RefreshCart counts the set and not the rows.
void VesmarStoreGump::OnToggled(VesmarStoreSkillRow& row) {
    if (row.Picked)
        Picked.insert(row.Skill);
    else
        Picked.erase(row.Skill);
    RefreshCart(LeftToBuy());
}

// ---- Gold ----

std::int32_t VesmarStoreGump::BuildGold(std::int32_t y, const State& state) {
    const bool pt = Pt();
    // Whole packs that fit in the month's allowance, at most 4: with 250,000 gp left and packs of
    // 100,000 it is 2. Less than one pack left gives 0, which leads to the limit message below.
    const std::int32_t packsMax = std::int32_t(std::min<std::uint32_t>(state.GoldMonthLeft / state.PackGp, 4));
    // An earlier choice of 4 drops to 2 when only 2 fit. The inner max keeps the upper bound at 1
    // or more, as std::clamp requires bounds in order, and Packs stays a usable choice when no
    // pack fits.
    Packs = std::clamp(Packs, 1, std::max(packsMax, 1));

    auto box = AddBody(std::make_shared<VesmarPanel>(18, y, 290, 0));
    box->Inset = true;
    box->AcceptsMouse = false;
    auto balanceHeading = AddText(Say(u"Your store gold", u"Seu gold da loja"), HeadingHue, 26, y + 8, 274);
    auto balance = AddText(VesmarStore::Whole(state.GoldBalance, pt) + u" gp", FigureHue, 26, Bottom(*balanceHeading) + 2, 274);
    auto leftHeading = AddText(Say(u"Left to buy this month", u"Resta para comprar neste mês"), HeadingHue, 26,
                               Bottom(*balance) + 8, 274);
    auto monthLeft = AddText(VesmarStore::Whole(state.GoldMonthLeft, pt) + u" gp", FigureHue, 26, Bottom(*leftHeading) + 2, 274);
    // The panel was created with height 0 because its size depends on how the labels wrap. The 8
    // added here matches the padding above the first heading.
    box->Height = Bottom(*monthLeft) + 8 - y;
    auto rules = AddText(Say(u"Store gold stays on your account and pays only NPC prices: vendors, house deeds, the stable and fees. It never becomes coins and can't go to another player.",
                             u"O gold da loja fica na sua conta e paga só preços de NPC: vendedores, escrituras, estábulo e taxas. Não vira moedas e não passa para outro jogador."),
                         PlainHue, 18, Bottom(*box) + 14, 290);

    auto buy = AddText(Say(u"Buy gold", u"Comprar gold"), HeadingHue, 332, y, 0);
    std::int32_t line = Bottom(*buy);
    if (packsMax > 0) {
        for (std::int32_t i = 1; i <= packsMax; ++i) {
            const std::u16string count = i == 1 ? Say(u"1 pack", u"1 pacote") : Number(i) + Say(u" packs", u" pacotes");
            // The casts make the multiplication run in 64 bits, so the products are not held to
            // the width of the state's fields.
            auto radio = AddBody(std::make_shared<VesmarRadio>(count + u": " + VesmarStore::Money(std::int64_t(state.PackCents) * i, pt) +
                                                               u", " + VesmarStore::Whole(std::int64_t(state.PackGp) * i, pt) + u" gp"));
            radio->X = 332;
            radio->Y = line + 6;
            // Set before the handler joins, so marking the stored choice cannot start another
            // Rebuild.
            radio->IsSelected = i == Packs;
            radio->add_Selected([this, i](Control*, std::monostate&) {
                Packs = i;
                // The new radios take their mark from Packs, which leaves exactly one selected,
                // and the total below is written from the same value.
                Rebuild();
            });
            line = Bottom(*radio);
        }
        auto total = AddText(u"Total: " + VesmarStore::Money(std::int64_t(state.PackCents) * Packs, pt) + Say(u" for ", u" por ") +
                                 VesmarStore::Whole(std::int64_t(state.PackGp) * Packs, pt) + u" gp",
                             FigureHue, 332, line + 8, 290);
        auto label = AddText(Say(u"E-mail for the receipt", u"E-mail para o recibo"), PlainHue, 332, Bottom(*total) + 14, 0);
        auto field = EmailField(332, Bottom(*label) + 4, 290);
        line = Bottom(*field) + 8;
    } else {
        auto limit = AddText(Say(u"You reached this month's limit of 1,000,000 gp. It opens again next month.",
                                 u"Você atingiu o limite de 1.000.000 gp deste mês. Ele abre de novo no mês que vem."),
                             ErrorHue, 332, line + 6, 290);
        line = Bottom(*limit) + 8;
    }
    line = BuildStatusLine(line, 332, 290);
    PayGoldButton = Button(PayGoldId, Say(u"Pay with Pix", u"Pagar com Pix"), 0, line, true, false);
    Right(*PayGoldButton, 622);
    // The button exists even when the limit is reached, and is then simply disabled.
    PayGoldButton->IsEnabled = packsMax > 0 && !Store().Busy();
    // The two columns grow independently, so the section ends at the lower of the button row and
    // the rules text.
    return std::max(line + 24, Bottom(*rules));
}

// ---- Patron ----

std::pair<std::u16string, std::u16string> VesmarStoreGump::Standing(const State& state, bool pt) {
    // Chooses by the pt argument and not through Say, so the text follows the language the caller
    // passes in.
    const auto say = [pt](std::u16string_view english, std::u16string_view portuguese) {
        return std::u16string(pt ? portuguese : english);
    };
    // Reais are whole units while Money takes cents: 25 is passed as 2500.
    const std::u16string amount = VesmarStore::Money(std::int64_t(state.Reais) * 100, pt);
    const std::u16string date = VesmarStore::Date(state.PaidUntilMs, pt);
    switch (state.SubState) {
    case 1:
        return {say(u"Waiting for your card", u"Aguardando o seu cartão"),
                say(u"Finish the payment on Mercado Pago's page, in your browser. This window updates by itself.",
                    u"Termine o pagamento na página do Mercado Pago, no navegador. Esta janela se atualiza sozinha.")};
    case 2:
        return {say(u"Patron, thank you!", u"Patrono, obrigado!"),
                state.Way == 1 ? amount + say(u" a month on your card. Covered until ", u" por mês no cartão. Coberto até ") + date + u"."
                               : amount + say(u" a month by Pix. Paid until ", u" por mês no Pix. Pago até ") + date + u"."};
    case 3:
        return {say(u"Support cancelled", u"Apoio cancelado"),
                say(u"You are still a Patron until ", u"Você continua Patrono até ") + date + u"."};
    case 4:
        return {say(u"Support ended", u"Apoio encerrado"),
                say(u"It ended on ", u"Acabou em ") + date + say(u". You can come back whenever you like.", u". Você pode voltar quando quiser.")};
    default:
        return {say(u"Not a Patron yet", u"Ainda não é Patrono"),
                say(u"Pick an amount and a way to pay. The benefits go to every character on the account.",
                    u"Escolha um valor e a forma de pagar. Os benefícios valem em todos os personagens da conta.")};
    }
}

std::int32_t VesmarStoreGump::BuildPatron(std::int32_t y, const State& state) {
    const bool pt = Pt();
    const auto [cardAllowed, pixAllowed] = VesmarStore::Ways(state.SubState, state.Way);
    const auto [title, detail] = Standing(state, pt);

    auto box = AddBody(std::make_shared<VesmarPanel>(18, y, 290, 0));
    box->Inset = true;
    box->AcceptsMouse = false;
    auto titleLabel = AddText(title, FigureHue, 26, y + 8, 274);
    auto detailLabel = AddText(detail, PlainHue, 26, Bottom(*titleLabel) + 4, 274);
    box->Height = Bottom(*detailLabel) + 8 - y;
    std::int32_t left = Bottom(*box);
    // Offered while a card payment is pending as well as during running support, whichever way it
    // is paid. Cancelled and ended support get no button.
    if (state.SubState == 1 || state.SubState == 2) {
        auto cancel = Button(CancelSupportId, Say(u"Cancel support", u"Cancelar apoio"), 0, left + 8, false, true);
        Right(*cancel, 308);
        left = Bottom(*cancel);
    }
    auto gets = AddText(Say(u"What a Patron gets", u"O que o Patrono recebe"), HeadingHue, 18, left + 14, 0);
    static constexpr std::pair<std::u16string_view, std::u16string_view> Benefits[] = {
        {u"Patron title on the paperdoll, under your name", u"Título «Patrono» no paperdoll, embaixo do nome"},
        {u"The Patron's cloak, in a hue sold nowhere else", u"A capa do Patrono, numa cor que não se vende em lugar nenhum"},
        {u"The Patron's mount, in the same hue", u"A montaria do Patrono, na mesma cor"},
        {u"Protected house: your account's house does not fall by decay while you support",
         u"Casa protegida: a casa da conta não cai por abandono enquanto você apoia"},
        {u"Patron role on Discord", u"Cargo Patrono no Discord"},
        {u"A mark beside your name on the website's rankings", u"Uma marca ao lado do seu nome no ranking do site"},
    };
    std::int32_t line = Bottom(*gets) + 6;
    for (const auto& [english, portuguese] : Benefits) {
        AddText(u"•", HeadingHue, 20, line, 0);
        auto text = AddText(Say(english, portuguese), PlainHue, 34, line, 274);
        line = Bottom(*text) + 4;
    }
    // The last benefit left a gap of 4 after it; taking that back and adding 6 puts this note 6
    // below the list.
    auto apply = AddText(Say(u"They apply to every character on the account and end when the support ends.",
                             u"Valem para todos os personagens da conta e acabam quando o apoio acaba."),
                         PlainHue, 18, line - 4 + 6, 290, true);
    left = Bottom(*apply);

    std::int32_t right = y;
    // With neither way open there is no amount, e-mail field or pay button to build, only the
    // explanation.
    if (!cardAllowed && !pixAllowed) {
        auto note = AddText(Say(u"A card subscription is charged every month by itself. To change it, cancel it first.",
                                u"O apoio no cartão é cobrado todo mês sozinho. Para mudar, cancele antes."),
                            PlainHue, 332, y, 290, true);
        right = Bottom(*note);
    } else {
        // Covers running and cancelled support, both still paid up to a date. The same flag words
        // the heading and the Pix button, so the two agree.
        const bool renew = state.SubState == 2 || state.SubState == 3;
        auto heading = AddText(renew ? Say(u"Renew with Pix", u"Renovar com Pix") : Say(u"Support the shard", u"Apoiar o servidor"),
                               HeadingHue, 332, y, 0);
        auto currency = AddText(u"R$", PlainHue, 332, 0, 0);
        auto amount = VesmarShopField::Create(96, 22, u"25", 4, true);
        amount->X = 338 + currency->Width;
        amount->Y = Bottom(*heading) + 6;
        // The stored text goes in before the handler joins, so a rebuild doesn't report it as
        // typing. The call to OnAmountTyped near the end of this branch checks it once everything
        // exists.
        amount->Box().set_Text(AmountText);
        amount->UpdateHint();
        // The field stores this handler, so capturing it by shared_ptr would make it own itself
        // and never be freed.
        amount->add_TextChanged([this, weak = std::weak_ptr<VesmarShopField>(amount)](Control*, std::monostate&) {
            if (const auto self = weak.lock())
                OnAmountTyped(self->get_Text());
        });
        AddBody(amount);
        currency->Y = amount->Y + (amount->Height - currency->Height) / 2;
        const std::u16string range = Say(u"a month, from R$ 25 to R$ 5,000", u"por mês, de R$ 25 a R$ 5.000");
        // Hint and error carry the same words at the same spot in different hues. OnAmountTyped
        // shows exactly one of them, so the layout below can rely on the hint alone.
        AmountHint = AddText(range, PlainHue, 332, Bottom(*amount) + 4, 290, true);
        AmountError = AddText(range, ErrorHue, 332, Bottom(*amount) + 4, 290);
        std::int32_t email = 0;
        if (cardAllowed && pixAllowed) {
            auto card = AddBody(std::make_shared<VesmarRadio>(Say(u"Card (charged every month)", u"Cartão (cobrado todo mês)")));
            card->X = 332;
            card->Y = Bottom(*AmountHint) + 8;
            // Both radios are marked from PayByCard, one directly and one negated, so a rebuild
            // always leaves exactly one selected.
            card->IsSelected = PayByCard;
            card->add_Selected([this](Control*, std::monostate&) {
                PayByCard = true;
                Rebuild();
            });
            auto pix = AddBody(std::make_shared<VesmarRadio>(Say(u"Pix (30 days a payment)", u"Pix (30 dias por pagamento)")));
            pix->X = 332;
            pix->Y = Bottom(*card) + 6;
            pix->IsSelected = !PayByCard;
            pix->add_Selected([this](Control*, std::monostate&) {
                PayByCard = false;
                Rebuild();
            });
            email = Bottom(*pix) + 14;
        } else {
            // This branch has no radios, so a card choice from an earlier build is dropped here. A
            // later build that offers both ways then starts on Pix.
            PayByCard = false;
            auto note = AddText(Say(u"Paid by Pix, 30 days a payment.", u"Pago por Pix, 30 dias por pagamento."), PlainHue, 332,
                                Bottom(*AmountHint) + 8, 290, true);
            email = Bottom(*note) + 14;
        }
        auto label = AddText(Say(u"E-mail for the receipt", u"E-mail para o recibo"), PlainHue, 332, email, 0);
        auto field = EmailField(332, Bottom(*label) + 4, 290);
        const std::int32_t buttons = BuildStatusLine(Bottom(*field) + 8, 332, 290);
        // The card and Pix buttons share one line and one right edge; OnAmountTyped makes exactly
        // one of them visible.
        CardButton = Button(CardId, Say(u"Support by card", u"Apoiar com cartão"), 0, buttons, true, false);
        Right(*CardButton, 622);
        PixButton = Button(PixId, renew ? Say(u"Renew with Pix", u"Renovar com Pix") : Say(u"Support with Pix", u"Apoiar com Pix"),
                           0, buttons, true, false);
        Right(*PixButton, 622);
        // Has to follow the creation of the hint, the error and both buttons, as it sets their
        // visibility and whether the buttons are enabled.
        OnAmountTyped(AmountText);
        right = buttons + 24;
    }

    // The full-width footer starts under the longer column: with ends at 400 and 360, the divider
    // is at 414 and the checkbox at 424.
    const std::int32_t f = std::max(left, right);
    auto divider = AddBody(std::make_shared<VesmarPanel>(18, f + 14, 604, 1));
    divider->Highlight = true;
    divider->AcceptsMouse = false;
    auto show = std::make_shared<VesmarCheckbox>(Say(u"Show my name on the supporters board", u"Mostrar meu nome no quadro de apoiadores"),
                                                 PlainHue);
    show->X = 18;
    show->Y = f + 24;
    // Set before the handler joins: building sends nothing.
    show->set_IsChecked(state.ShowName);
    show->add_ValueChanged([this, weak = std::weak_ptr<VesmarCheckbox>(show)](Control*, std::monostate&) {
        if (const auto self = weak.lock())
            SendFrame(VesmarStorePacket::Switch(self->get_IsChecked()));
    });
    AddBody(show);
    // The 28 is the checkbox's own offset of 24 plus a gap of 4.
    auto privacy = AddText(Say(u"The name shown is your character's, never your own, and amounts are never shown.",
                               u"O nome mostrado é o do personagem, nunca o seu, e os valores nunca aparecem."),
                           PlainHue, 18, f + show->Height + 28, 604, true);
    return Bottom(*privacy);
}

// Runs on each edit and once per build. The text is stored even when it is not a valid amount, so
// a rebuild gives back what was typed. An empty field shows the hint, not the error, so an
// untouched box isn't marked as wrong.
void VesmarStoreGump::OnAmountTyped(const std::u16string& text) {
    // BuildPatron passes AmountText itself, which makes this a self-assignment; the string type
    // allows that.
    AmountText = text;
    const std::optional<std::int64_t> amount = ParseAmount(text);
    const bool valid = amount && VesmarStore::ValidAmount(*amount);
    if (AmountHint)
        AmountHint->IsVisible = valid || text.empty();
    if (AmountError)
        AmountError->IsVisible = !text.empty() && !valid;
    const auto& state = Store().Current;
    // Without a state both ways count as open, so PayByCard alone decides which button shows.
    const auto [cardAllowed, pixAllowed] =
        state ? VesmarStore::Ways(state->SubState, state->Way) : std::pair{true, true};
    const bool ready = valid && !Store().Busy();
    if (CardButton) {
        CardButton->IsVisible = cardAllowed && PayByCard;
        CardButton->IsEnabled = ready && cardAllowed;
    }
    if (PixButton) {
        PixButton->IsVisible = !(cardAllowed && PayByCard);
        PixButton->IsEnabled = ready && pixAllowed;
    }
}

// ---- Purchases ----

std::int32_t VesmarStoreGump::BuildPurchases(std::int32_t y, const State& state) {
    const bool pt = Pt();
    if (state.Purchases.empty()) {
        auto none = AddCentred(Say(u"You have not bought anything yet.", u"Você ainda não comprou nada."), FigureHue, 18, 604,
                               y + 20, 604);
        return Bottom(*none) + 20;
    }
    // The widest date, price and status are measured over the whole list first, because each row's
    // columns are placed from these three widths.
    std::int32_t s = 0, p = 0, t = 0;
    for (const VesmarStorePacket::Purchase& purchase : state.Purchases) {
        s = std::max(s, VesmarShopStyle::Width(VesmarStore::Stamp(purchase.CreatedMs, pt)));
        p = std::max(p, VesmarShopStyle::Width(VesmarStore::Money(purchase.PriceCents, pt)));
    }
    // Measures all six status texts, not just those present, so the columns don't move when a
    // purchase goes from one status to another.
    for (std::uint8_t status = 1; status <= 6; ++status)
        t = std::max(t, VesmarShopStyle::Width(VesmarStore::StatusText(status, pt)));

    // Parts are collected first because the scroll area is created with its height, known only
    // once every description has wrapped.
    std::vector<std::shared_ptr<Control>> parts;
    std::int32_t top = 0;
    for (const VesmarStorePacket::Purchase& purchase : state.Purchases) {
        std::u16string description;
        switch (purchase.Kind) {
        case 1: {
            description = u"Skills: ";
            for (std::size_t i = 0; i < purchase.Skills.size(); ++i)
                description += (i ? u", " : u"") + SkillName(purchase.Skills[i]);
            break;
        }
        case 4: description = u"Gold: " + VesmarStore::Whole(VesmarStore::GoldOf(purchase, &state), pt) + u" gp"; break;
        case 2: description = Say(u"Monthly support (Pix)", u"Apoio mensal (Pix)"); break;
        default: description = Say(u"Monthly support (card)", u"Apoio mensal (cartão)"); break;
        }
        auto stamp = MakeText(VesmarStore::Stamp(purchase.CreatedMs, pt), PlainHue, 0, true);
        stamp->X = 8;
        // The description gets what the other columns leave. With s = 110, p = 60 and t = 90 it is
        // 258 wide from x 134, ending at 392; the widest price then runs from 408 to 468 and the
        // widest status from 488 to 578.
        auto text = MakeText(description, PlainHue, 518 - t - p - s);
        text->X = s + 24;
        auto price = MakeText(VesmarStore::Money(purchase.PriceCents, pt), HeadingHue, 0);
        Right(*price, 558 - t);
        auto status = MakeText(VesmarStore::StatusText(purchase.Status, pt), StatusHue(purchase.Status), 0);
        Right(*status, 578);
        for (const auto& label : {stamp, text, price, status}) {
            label->Y = top + 5;
            parts.push_back(label);
        }
        // A wrapped description of height 40 makes a row of 50, while a single line lower than 18
        // still gets 28.
        const std::int32_t rowHeight = std::max(text->Height, 18) + 10;
        // Sits on the last pixel line inside the row, so it adds nothing to the height.
        auto divider = std::make_shared<VesmarPanel>(0, top + rowHeight - 1, 586, 1);
        divider->Highlight = true;
        divider->AcceptsMouse = false;
        divider->CanMove = false;
        parts.push_back(divider);
        top += rowHeight;
    }
    // A short list takes only the height it needs; above 276 the area stops growing and scrolls.
    const std::int32_t height = std::min(top, 276);
    auto area = ScrollArea::Create(18, y, 604, height, std::make_shared<VesmarScrollBar>(0, 0, height), -1);
    area->CanMove = false;
    for (const auto& part : parts)
        area->Add(part);
    AddBody(area);
    return y + height;
}
