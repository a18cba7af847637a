// VesmarSnapshot: the sample letters and players of the communication window.
#include <array>

#include "snapshot/VesmarSnapshot.h"

// Letters are dated by their age relative to nowSeconds, so they look equally old on whatever day
// the scene runs.
std::vector<VesmarMessagesPacket::Message> VesmarSnapshot::FakeInbox(std::int64_t nowSeconds) {
    constexpr std::int64_t Minute = 60, Hour = 60 * Minute, Day = 24 * Hour;
    struct Sample {
        std::int64_t age;
        const char16_t* from;
        const char16_t* text;
    };
    // Ordered from oldest to newest. The order matters beyond the dates: the first three become
    // read, and the fourth, the longest text, is the one the messages scene opens.
    static const std::array<Sample, 6> samples{{
        {3 * Day, u"Beatriz", u"Obrigada pela ajuda com os lobos ontem!"},
        {1 * Day, u"Joaquim Ferreiro", u"Sua espada está pronta. Passe na forja quando puder."},
        {2 * Hour, u"Guarda da Vila", u"Lembrete: a taxa da casa vence no fim da semana."},
        {1 * Hour, u"Lia",
         u"Encontrei um mapa antigo no sótão da taverna, cheio de marcas que parecem apontar para uma gruta "
         u"ao norte da ilha. Quer ir comigo amanhã cedo? Levo tochas, cordas e pão; você traz a picareta e "
         u"aquele seu cachorro que fareja tudo."},
        {10 * Minute, u"Mercador Osvaldo", u"Chegaram tecidos novos do continente."},
        {1 * Minute, u"Rainha das Abelhas", u"Mel fresco na praça ao meio-dia."},
    }};
    std::vector<VesmarMessagesPacket::Message> inbox;
    for (std::uint32_t i = 0; i < samples.size(); ++i) {
        VesmarMessagesPacket::Message message;
        // Ids start at 1 and serials are multiples of 17, so the six letters have ids 1 to 6 and
        // serials 17 to 102.
        message.Id = i + 1;
        message.FromSerial = 17 * (i + 1);
        // With nowSeconds at 1000000, the three-day letter gets 1000000 - 259200 = 740800. The
        // current time must be at least the greatest age, or the conversion to unsigned would
        // wrap.
        message.Time = static_cast<std::uint32_t>(nowSeconds - samples[i].age);
        message.Read = i < 3;
        message.From = samples[i].from;
        message.Text = samples[i].text;
        inbox.push_back(std::move(message));
    }
    return inbox;
}

// The ten players cover the cases a row has to lay out: a very long name, a guild without a
// faction, a faction without a guild, neither of them, and differing notoriety and flags.
std::vector<VesmarMessagesPacket::OnlinePlayer> VesmarSnapshot::FakeOnline() {
    struct Sample {
        const char16_t* name;
        const char16_t* guild;
        const char16_t* faction;
        std::uint8_t notoriety;
        std::uint8_t flags;
    };
    static const std::array<Sample, 10> samples{{
        {u"Beatriz", u"TORRE", u"Ordem", 1, 7},
        {u"Joaquim Ferreiro", u"FORJA", u"", 1, 3},
        {u"Lia", u"", u"", 2, 1},
        {u"Sir Bartolomeu de Albuquerque e Vasconcelos", u"TORRE", u"Ordem", 1, 7},
        {u"Corvo", u"SOMBRA", u"Caos", 6, 3},
        {u"Mercador Osvaldo", u"", u"", 1, 0},
        {u"Rainha", u"MEL", u"", 3, 5},
        {u"Tião", u"", u"Caos", 4, 1},
        {u"Dona Benta", u"FORJA", u"", 1, 7},
        {u"Zé Pescador", u"", u"", 1, 2},
    }};
    std::vector<VesmarMessagesPacket::OnlinePlayer> online;
    for (std::uint32_t i = 0; i < samples.size(); ++i) {
        VesmarMessagesPacket::OnlinePlayer player;
        // The same formula as for the letters, so the first two entries, Beatriz and Joaquim
        // Ferreiro, have serials 17 and 34 in both lists. Keep them first in each to hold that
        // match.
        player.Serial = 17 * (i + 1);
        player.Notoriety = samples[i].notoriety;
        player.Flags = samples[i].flags;
        player.Name = samples[i].name;
        player.Guild = samples[i].guild;
        player.Faction = samples[i].faction;
        online.push_back(std::move(player));
    }
    return online;
}
