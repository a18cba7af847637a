// The scene table against its list: every row in its order, no name twice in it or in the view
// table, lookups that ignore case, the wait table and the premium skills.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "snapshot/VesmarSnapshot.h"
#include "snapshot/scenes/VesmarSnapshotScenes.h"

namespace {

// Every scene of the table, in its order.
const std::vector<std::string>& AllScenes() {
    // Built once on the first call and then shared by reference, so the tests compare against the
    // same list. Order counts as much as content: a new scene belongs at the position it has in
    // the table, and the expected total in the first test moves with it.
    static const std::vector<std::string> names{
        "news", "news-chega", "conexao-fechada", "update", "update-em-dia", "grupo", "grupo-membro", "grupo-vazio",
        "grupo-convite", "registro", "registro-estreito", "registro-recolhido", "missao-oferta", "missao-andamento",
        "missao-entrega", "missao-escolha", "diario", "diario-vazio", "respostas", "craft", "craft-bloqueado",
        "craft-busca", "craft-progresso", "craft-materiais", "craft-marca", "pericias", "pericias-fim", "rastreador",
        "rastreador-recolhido", "comms-canais", "comms-voz", "comms-voz-ligada", "comms-voz-conectada",
        "comms-voz-servidor-desligado", "comms-voz-tecla-recusada", "comms-voz-falhou", "comms-mensagens",
        "comms-online", "comunicacao-canal", "comunicacao-privado", "comunicacao-privado-novo", "comunicacao-varias",
        "comunicacao-sem-canal", "boss-luta", "boss-dois", "boss-com-barra", "boss-nome-longo",
        "opcoes-lista-rolada", "opcoes-macro-passos", "opcoes-macro-acoes", "hotbar", "hotbar-3-linhas",
        "hotbar-travada-vertical", "hotbar-20", "hotbar-menu-espaco", "hotbar-menu-barra", "gamefiles",
        "mapa-marcadores", "mapa-marcadores-todos", "minimapa-marcadores", "minimapa-marcadores-borda",
        "minimapa-marcadores-pequeno-borda", "livro-magias-indice", "livro-magias-indice-2", "server-kit",
        "server-kit-off", "server-kit-toggles-abas", "server-kit-toggles-abas-off", "server-kit-cards",
        "server-kit-cards-hover", "server-kit-cards-off", "server-kit-recolhe", "server-kit-recolhe-off",
        "server-layout", "criacao-aparencia", "criacao-profissao", "criacao-pericias", "criacao-nome",
        "criacao-recusada", "pergunta-nome", "pergunta-placa", "pergunta-longa", "assistente", "assistente-refeito",
        "assistente-erro", "assistente-comandos", "assistente-rodando", "assistente-rotinas",
        "assistente-rotina-rodando", "assistente-biblioteca", "assistente-biblioteca-pausado", "assistente-ajustes",
        "assistente-regras", "assistente-valores", "assistente-info", "assistente-info-criatura",
        "assistente-info-arvore", "assistente-recarregar", "assistente-fora-salvar", "assistente-fora-conflito",
        "assistente-fora-conflito-2", "assistente-recarregar-pergunta", "assistente-recarregar-descarta",
        "assistente-compra-venda", "assistente-macros", "assistente-macros-gravando", "assistente-macros-tipo",
        "assistente-macros-vazio", "assistente-macros-texto", "assistente-rotinas-vazio", "assistente-rotinas-dados",
        "assistente-faixa", "assistente-servidor", "loja-compra", "loja-compra-vazia", "loja-venda-vazia",
        "loja-venda", "loja-venda-tudo", "pets", "pets-vazio", "pets-compacto", "pets-minimizado", "opcoes-depuracao",
        "opcoes-zoom", "loja-skills", "loja-skills-limite", "loja-skills-erro", "loja-gold", "loja-gold-limite",
        "loja-patrono", "loja-patrono-invalido", "loja-patrono-cartao-ativo", "loja-patrono-pix-ativo",
        "loja-patrono-cancelado", "loja-patrono-aguardando", "loja-confirma", "loja-cancelar", "loja-compras",
        "loja-compras-vazio", "loja-pix", "loja-pix-pago", "loja-pix-venceu", "loja-fechada", "barra-topo-loja",
        "barra-topo", "status", "pergunta-sair", "pergunta-crime", "paperdoll", "paperdoll-guerra",
        "paperdoll-sem-titulo", "paperdoll-recolhido", "recolhidos", "paperdoll-outro", "paperdoll-outro-curto",
        "barra-vida", "notificacoes", "barra-topo-selos", "barra-topo-casa", "barra-topo-mais"};
    return names;
}

// Settings with the scene table filled in. StaticInit on its own leaves Scenes empty, so the rows
// come from Install, handed over as a callback. The callback holds the local pointer by reference,
// which is valid only while this function runs, so it has to be called inside StaticInit and not
// kept for later.
VesmarSnapshotSettings Init() {
    auto scenes = std::make_shared<VesmarSnapshotScenes>();
    return VesmarSnapshotSettings::StaticInit(
        [&scenes](VesmarSnapshotSettings& settings) { VesmarSnapshotScenes::Install(settings, scenes); });
}

// Two guarantees in one pass: the table matches the list exactly, and the names stay unique across
// scenes and views once case is ignored.
TEST(SnapshotSceneTableTest, TheTableIsTheListRowForRowWithNoNameTwice) {
    // Fixes the length of the list itself. Comparing list and table alone would still pass if the
    // same row vanished from both. ASSERT ends the test here, before a wrong list produces a long
    // mismatch further down.
    ASSERT_EQ(AllScenes().size(), 160u);
    const VesmarSnapshotSettings s = Init();
    std::vector<std::string> rows;
    // Rows are gathered in the order the table yields them, and each must carry a usable builder,
    // since a name alone would satisfy the comparison below.
    for (const auto& [name, builder] : s.Scenes.Entries()) {
        rows.push_back(name);
        EXPECT_TRUE(builder) << name;
    }
    // Vector equality checks length and position, so two swapped rows fail even though the set of
    // names is unchanged.
    EXPECT_EQ(rows, AllScenes()) << "the table is the list, row for row";
    // Holds case-folded names, because lookups ignore case and two spellings such as "Loja" and
    // "loja" would answer to the same request. The set is kept across both loops on purpose: the
    // scenes go in first, then the views are tried against them.
    std::set<std::u16string> folded;
    for (const std::string& name : rows)
        EXPECT_TRUE(folded.insert(SnapshotTable<int>::Folded(name)).second) << name;
    // insert reports false when the folded name is already present, whether a scene or an earlier
    // view put it there.
    for (const auto& [name, view] : s.Views.Entries())
        EXPECT_TRUE(folded.insert(SnapshotTable<int>::Folded(name)).second) << name << " is a scene and a view";
}

// Looks names up in a case other than the stored one, then checks that each table answers just for
// its own rows.
TEST(SnapshotSceneTableTest, LookupsIgnoreCaseAndTheOtherTablesAreTheirs) {
    const VesmarSnapshotSettings s = Init();
    EXPECT_TRUE(s.Scenes.Contains("SERVER-LAYOUT"));
    EXPECT_TRUE(s.Scenes.Contains("Server-Kit-Off"));
    // "luz-dia" is a view, so the scene table must refuse it while the view table finds it in
    // capitals.
    EXPECT_FALSE(s.Scenes.Contains("luz-dia"));
    EXPECT_TRUE(s.Views.Contains("LUZ-DIA"));
    EXPECT_TRUE(s.LayoutFile);

    // Copied into plain pairs so that one comparison covers names, values and order, and a failure
    // prints the whole table.
    std::vector<std::pair<std::string, int32_t>> waits(s.Waits.Entries().begin(), s.Waits.Entries().end());
    // Six scenes have a wait of their own; a seventh row, or one moved, fails here. Each name is
    // also a row of the scene list.
    EXPECT_EQ(waits, (std::vector<std::pair<std::string, int32_t>>{{"news-chega", 120},
                                                                  {"mapa-marcadores", 900},
                                                                  {"mapa-marcadores-todos", 900},
                                                                  {"minimapa-marcadores", 120},
                                                                  {"minimapa-marcadores-borda", 120},
                                                                  {"minimapa-marcadores-pequeno-borda", 120}}));
    // Find gives a pointer, null when the name is absent, and folds case just as Contains does.
    EXPECT_NE(s.Waits.Find("MINIMAPA-MARCADORES"), nullptr);
    EXPECT_EQ(s.Layouts.size(), 0u);
    // Compared position by position, and the sequence is not ascending: 18 stands after 37.
    // Sorting the array would break this check.
    EXPECT_EQ(VesmarSnapshot::PremiumSkills,
              (std::array<std::uint8_t, 12>{0, 7, 8, 11, 12, 13, 23, 34, 37, 18, 44, 45}));
}

} // namespace
