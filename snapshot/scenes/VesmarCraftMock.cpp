// VesmarCraftMock: the sample blacksmith's recipes, materials and maker's mark.
#include "snapshot/scenes/VesmarCraftMock.h"

namespace {

using CraftPacket = VesmarCraftPacket;

// Book and Mark share the sender and the window id, so a mark question carries the same pair as
// the book.
constexpr std::uint32_t Sender = 0x7FFFFFE0;
constexpr std::uint32_t CraftWindowId = 0x5257;
constexpr std::int32_t Blacksmithy = 7;
constexpr std::int32_t Hammer = 5091;
constexpr std::int32_t Ingot = 7154;
// Used by the recipes and by the iron row of the materials, so that both show the same stock.
constexpr std::uint32_t Carried = 480;

// One recipe: its name, picture, band and chances; a lock with its reason, the ingots it takes and
// what the player carries of them.
struct Recipe {
    const char16_t* name;
    std::int32_t graphic;
    // 3 in the rows without a lock, 0 in the locked ones.
    std::uint8_t flags;
    std::int32_t min, max, success, exceptional;
    // 0 for an open recipe. The locked rows use 1 to 6, once each, and have both chances at 0.
    std::uint8_t lock;
    // Null in the open rows and also in the row with lock 6, which is locked without a stated
    // reason.
    const char16_t* why;
    std::uint32_t ingots;
    // Falls short in one row: the Peitoral de placas takes 25 ingots and the player has 18,
    // although the row has no lock.
    std::uint32_t carried;
    bool tongs; // a second tool
};

// In group order: shields, helmets, plate, chain, blades, axes, maces.
const Recipe Recipes[32] = {
    {u"Broquel", 7027, 3, 0, 250, 1000, 420, 0, nullptr, 10, Carried, false},
    {u"Escudo de bronze", 7026, 3, 0, 300, 985, 380, 0, nullptr, 12, Carried, false},
    {u"Escudo de metal", 7030, 3, 200, 450, 910, 260, 0, nullptr, 14, Carried, false},
    {u"Escudo heráldico", 7028, 3, 300, 550, 840, 190, 0, nullptr, 18, Carried, false},
    {u"Escudo em pipa", 7032, 3, 450, 700, 690, 120, 0, nullptr, 16, Carried, false},
    {u"Escudo de torre da guarda real de Vesmar", 7034, 3, 550, 800, 520, 60, 0, nullptr, 20, Carried, false},
    {u"Capacete", 5130, 3, 100, 350, 960, 330, 0, nullptr, 15, Carried, false},
    {u"Bacinete", 5132, 3, 200, 450, 900, 250, 0, nullptr, 15, Carried, false},
    {u"Elmo fechado", 5128, 3, 350, 600, 780, 170, 0, nullptr, 15, Carried, false},
    {u"Elmo de placas", 5138, 3, 600, 850, 450, 40, 0, nullptr, 15, Carried, false},
    {u"Elmo alado", 5134, 0, 900, 1000, 0, 0, 1, u"Você ainda não aprendeu esta receita.", 20, Carried, false},
    {u"Peitoral de placas", 5141, 3, 750, 1000, 310, 20, 0, nullptr, 25, 18, false},
    {u"Braçais de placas", 5143, 3, 660, 910, 480, 50, 0, nullptr, 18, Carried, false},
    {u"Perneiras de placas", 5146, 3, 700, 950, 400, 35, 0, nullptr, 20, Carried, false},
    {u"Gorjal de placas", 5139, 3, 560, 810, 600, 80, 0, nullptr, 10, Carried, false},
    {u"Cota de malha", 5055, 3, 350, 600, 820, 200, 0, nullptr, 20, Carried, false},
    {u"Calças de malha", 5054, 3, 400, 650, 760, 170, 0, nullptr, 18, Carried, false},
    {u"Coifa de malha", 5051, 3, 150, 400, 950, 300, 0, nullptr, 10, Carried, false},
    {u"Cota de anéis", 5100, 0, 950, 1000, 0, 0, 2, u"É preciso um martelo de mestre ferreiro.", 16, Carried, true},
    {u"Espada longa", 3937, 3, 280, 530, 890, 240, 0, nullptr, 12, Carried, false},
    {u"Adaga", 3921, 3, 0, 250, 1000, 450, 0, nullptr, 3, Carried, false},
    {u"Espada larga", 3934, 3, 350, 600, 820, 200, 0, nullptr, 10, Carried, false},
    {u"Cutelo", 3779, 3, 0, 250, 1000, 400, 0, nullptr, 3, Carried, false},
    {u"Katana", 5118, 3, 440, 690, 700, 130, 0, nullptr, 8, Carried, false},
    {u"Cimitarra", 5046, 3, 310, 560, 860, 210, 0, nullptr, 8, Carried, false},
    {u"Espada rúnica dos antigos", 9934, 0, 1000, 1200, 0, 0, 3, u"Só no forno da Forja Antiga.", 15, Carried, false},
    {u"Machado de batalha", 3911, 3, 300, 550, 850, 200, 0, nullptr, 14, Carried, false},
    {u"Machado duplo", 3915, 0, 800, 1000, 0, 0, 4, u"Exige a ferraria no nível mestre.", 12, Carried, false},
    {u"Machadinha", 3907, 3, 100, 350, 970, 320, 0, nullptr, 8, Carried, false},
    {u"Maça", 3932, 3, 140, 390, 950, 300, 0, nullptr, 6, Carried, false},
    {u"Martelo de guerra", 5177, 0, 850, 1050, 0, 0, 5, u"Receita do evento de inverno.", 16, Carried, false},
    {u"Maça de guerra", 5126, 0, 900, 1100, 0, 0, 6, nullptr, 14, Carried, false},
};

// The group is an index into the Categories that Book fills, so it counts from 0.
CraftPacket::Row RowOf(const Recipe& recipe, std::int32_t group) {
    CraftPacket::Row row;
    row.Category = group;
    row.Flags = recipe.flags;
    row.Name = recipe.name;
    row.Graphic = recipe.graphic;
    row.Min = recipe.min;
    row.Max = recipe.max;
    row.Success = recipe.success;
    row.Exceptional = recipe.exceptional;
    row.Lock = recipe.lock;
    // A missing reason becomes empty text here, so that no null pointer reaches the row.
    row.Why = recipe.why ? recipe.why : u"";
    // The 850 repeats the SkillValue set in Book; change both together, or the rows and the book
    // disagree.
    row.Skills = {{Blacksmithy, recipe.min, 850}};
    row.Tools = {{Hammer, u"Martelo de ferreiro", 1, 1}};
    if (recipe.tongs)
        row.Tools.push_back({4028, u"Tenaz", 1, 0});
    row.Resources = {{Ingot, u"Lingotes de ferro", recipe.ingots, recipe.carried}};
    return row;
}

} // namespace

// Makes a new book at each call, which lets For alter its copy for one scene without touching the
// others.
VesmarCraftPacket::Book VesmarCraftMock::Book() {
    CraftPacket::Book book;
    book.Serial = Sender;
    book.Id = CraftWindowId;
    book.Name = u"Ferraria";
    book.Skill = Blacksmithy;
    book.SkillValue = 850;
    book.Flags = CraftPacket::MarkFlag | CraftPacket::RepairFlag | CraftPacket::SmeltFlag;
    book.Mark = 2;
    book.Number = 1;
    // Row positions in Recipes counted from 0: 19 is the Espada longa, which the notice of the
    // craft scene also names, and 20 and 2 are the Adaga and the Escudo de metal. Inserting or
    // moving recipes shifts them.
    book.Last = 19;
    book.Recent = {19, 20, 2};
    book.Categories = {u"Escudos", u"Elmos", u"Armaduras de placas", u"Cotas de malha", u"Lâminas", u"Machados",
                       u"Maças e martelos"};
    book.Materials = {
        {u"Ferro", Ingot, 0, Carried, 0},          {u"Ferro opaco", Ingot, 0x973, 120, 650},
        {u"Ferro sombrio", Ingot, 0x966, 45, 700}, {u"Cobre", Ingot, 0x96D, 0, 750},
        {u"Bronze", Ingot, 0x972, 12, 800},
    };
    // Recipes stores no group, so it is found by counting down GroupSizes. The sizes must
    // therefore add up to at least the 32 recipes, or the index runs past their end.
    std::int32_t group = 0, left = GroupSizes[0];
    for (const Recipe& recipe : Recipes) {
        // With a first size of 6, rows 0 to 5 get group 0 and row 6 opens group 1. A while instead
        // of an if also steps over groups of size 0.
        while (left == 0)
            left = GroupSizes[++group];
        book.Rows.push_back(RowOf(recipe, group));
        --left;
    }
    return book;
}

// Three scenes take the book unchanged, three others add a notice or a running craft, and an
// unknown name gives nullopt.
std::optional<VesmarCraftPacket::Book> VesmarCraftMock::For(std::string_view scene) {
    if (scene == "craft-busca" || scene == "craft-materiais" || scene == "craft-marca")
        return Book();
    CraftPacket::Book book = Book();
    if (scene == "craft")
        book.Notice = u"Você fez uma espada longa e a colocou na mochila.";
    else if (scene == "craft-bloqueado")
        book.Notice = u"Faltam lingotes de ferro para fazer isto.";
    else if (scene == "craft-progresso")
        book.Busy = CraftPacket::Busy{20, 4, 3000, 1800};
    else
        return std::nullopt;
    return book;
}

VesmarCraftPacket::MarkQuestion VesmarCraftMock::Mark() {
    // The picture and the name repeat the Espada larga row of Recipes and have to be kept in step
    // with it by hand.
    return {Sender, CraftWindowId, 3934, 0, u"Espada larga"};
}
