// AssistantLibrary: the ready-made scripts' cards and their builders.
#include "assistant/script/AssistantLibrary.h"

#include <algorithm>

#include "core/Utf.h"

namespace {

using Graphics = std::vector<std::uint16_t>;

// These lists are filled during static initialisation, so Kinds and the builders must not be
// called from another file's static initialisers. Their order is also the order in which a
// generated script goes through the kinds.
const Graphics Reagents = {0x0F7A, 0x0F7B, 0x0F84, 0x0F85, 0x0F86, 0x0F88, 0x0F8C, 0x0F8D};
const Graphics Gems = {0x0F0F, 0x0F10, 0x0F11, 0x0F13, 0x0F15, 0x0F16, 0x0F18, 0x0F19, 0x0F21, 0x0F25, 0x0F26};
const Graphics Ores = {0x19B7, 0x19B8, 0x19B9, 0x19BA, 0x1BEF, 0x1BF2};
const Graphics Wood = {0x1BDD, 0x1BE0, 0x1BD7, 0x1BDA};
const Graphics Hides = {0x1078, 0x1079, 0x1081, 0x1082};

// The answer text keeps identifiers only, so the spell whose name has a space is stored under
// an id of its own and named here.
constexpr std::u16string_view GreaterHealId = u"GreaterHeal";

// A script written line by line at an indentation level of four spaces.
class Lines {
public:
    explicit Lines(bool portuguese) : portuguese_(portuguese) {}
    // Each call adds one complete line and returns the object, which lets the builders chain
    // calls. Level 2 puts 8 spaces before the text.
    Lines& operator()(int level, std::u16string_view line) {
        text_.append(std::size_t(level) * 4, u' ');
        text_.append(line);
        text_ += u'\n';
        return *this;
    }
    // The English or the Portuguese line.
    Lines& operator()(int level, std::u16string_view english, std::u16string_view portuguese) {
        return (*this)(level, portuguese_ ? portuguese : english);
    }
    // For blocks made by another Lines: they already carry their indentation and line ends, so
    // nothing is added. Such a block therefore has to start at the beginning of a line.
    Lines& Append(std::u16string_view text) {
        text_.append(text);
        return *this;
    }
    // Callable only on an rvalue, hence std::move(l).Text() in the builders. The text is moved
    // out, so the object should not be used after that.
    std::u16string Text() && { return std::move(text_); }

private:
    bool portuguese_;
    std::u16string text_;
};

// The option must be present, as the iterator is dereferenced unchecked. A builder may ask only
// for options its own entry declares in Build, spelled exactly the same. The reference points into
// `answers` and lives as long as that entry does.
const std::u16string& A(const AssistantChoices& answers, std::u16string_view option) {
    return answers.find(option)->second;
}

// The id must be one of the library's, since the null of an unknown id is not tested. It may be
// called from the builders, which run once the entries exist, but not from Build: that would
// re-enter Entries while its static is still being initialised.
const AssistantRoutine& RoutineOf(std::u16string_view id) {
    return AssistantLibrary::Entry(id)->Routine;
}

std::u16string Comment(std::u16string_view id, bool pt) {
    return u"# " + RoutineOf(id).Name.Of(pt);
}

// Nothing inside the text is escaped, so it must not contain a double quote itself.
std::u16string Quoted(std::u16string_view text) {
    return u"\"" + std::u16string(text) + u"\"";
}

// The generated loop ends when the character dies or when no bandage is found. The search comes
// first in the healing branch because useobject works on the `found` it sets.
std::u16string Bandages(const AssistantChoices& a, bool pt) {
    Lines l(pt);
    // With life 70 and poison "yes" the line becomes "if hitspercent < 70 or poisoned"; with "no"
    // the second half is left out.
    std::u16string test = u"if hitspercent < " + A(a, u"life");
    if (A(a, u"poison") == u"yes")
        test += u" or poisoned";
    l(0, Comment(u"lib-bandages", pt))(0, u"while not dead")(1, test)(2, u"if not findtype 0x0E21");
    l(3, u"toast \"The bandages ran out.\"", u"toast \"As ataduras acabaram.\"")(3, u"stop")(2, u"endif");
    // The chosen wait applies only after a target was given. If no cursor comes within 2000 ms the
    // script pauses 1000 and tries again, and the outer else pauses 300 so that the loop does not
    // spin while no healing is needed.
    l(2, u"useobject found")(2, u"waitfortarget 2000")(2, u"if timedout")(3, u"pause 1000")(2, u"else");
    l(3, u"target self")(3, u"pause " + A(a, u"wait"))(2, u"endif")(1, u"else")(2, u"pause 300")(1, u"endif");
    l(0, u"endwhile");
    return std::move(l).Text();
}

std::u16string Potions(const AssistantChoices& a, bool pt) {
    // Without the cure the condition is a literal 0, which gives "if 0 and findtype 0x0F07". The
    // false branch has to stay, because the elseif lines after it need an if to hang on.
    const std::u16string cure = A(a, u"cure") == u"yes" ? u"poisoned" : u"0";
    Lines l(pt);
    l(0, Comment(u"lib-potions", pt))(0, u"while not dead");
    // The order is the priority: cure, then healing, then refresh, with at most one potion per
    // pass. The findtype is part of each test, so a missing potion lets the script fall through to
    // the next test instead of stopping. The choice "0" makes a test such as "hitspercent < 0",
    // which no percentage meets.
    const std::u16string tests[] = {u"if " + cure + u" and findtype 0x0F07",
                                    u"elseif hitspercent < " + A(a, u"life") + u" and findtype 0x0F0C",
                                    u"elseif stampercent < " + A(a, u"refresh") + u" and findtype 0x0F0B"};
    for (const std::u16string& test : tests)
        l(1, test)(2, u"useobject found")(2, u"pause 1500");
    // Reached when no potion is needed or none is at hand; the short pause keeps the loop from
    // running without rest.
    l(1, u"else")(2, u"pause 250")(1, u"endif")(0, u"endwhile");
    return std::move(l).Text();
}

std::u16string Magery(const AssistantChoices& a, bool pt) {
    const std::u16string& spell = A(a, u"spell");
    // The mana that must be there before casting, by spell id. The last value serves every id not
    // named before it, so a spell added to the entry in Build needs its own case here unless 11 is
    // right for it.
    const std::u16string_view mana = spell == u"Weaken" ? u"4" : spell == u"Cure" ? u"6" : spell == u"Bless" ? u"9" : u"11";
    // Turns the stored id back into the name the cast command gets: GreaterHeal is written as
    // "Greater Heal", the other ids already are the spell's name.
    const std::u16string name = spell == GreaterHealId ? u"Greater Heal" : spell;
    Lines l(pt);
    l(0, Comment(u"lib-magery", pt))(0, u"while not dead")(1, u"if mana >= " + std::u16string(mana));
    // If no cursor appears within 4000 ms, target self is skipped, but the pause of 1000 still
    // applies before the next attempt.
    l(2, u"cast " + Quoted(name))(2, u"waitfortarget 4000")(2, u"if not timedout")(3, u"target self");
    l(2, u"endif")(2, u"pause 1000")(1, u"else")(2, u"useskill \"Meditation\"");
    // Meditation goes on until the mana is full, not just until the next cast is affordable. The
    // 60000 limits the wait, after which the loop tests the mana again.
    l(2, u"waituntil mana >= maxmana 60000")(1, u"endif")(0, u"endwhile");
    return std::move(l).Text();
}

std::u16string Skill(const AssistantChoices& a, bool pt) {
    Lines l(pt);
    // This script has a heading of its own instead of the entry's name, because the useskill line
    // below shows only a number.
    l(0, u"# Train a skill (the number is the skill's in the game's list)",
      u"# Treinar uma perícia (o número é o da perícia na lista do jogo)");
    // The wait for a cursor also covers skills that ask for no target: they run into the 1500 ms
    // timeout and go on. With a wait of 6000 such a pass takes about 7.5 seconds.
    l(0, u"while not dead")(1, u"useskill " + A(a, u"skill"))(1, u"waitfortarget 1500")(1, u"if not timedout");
    l(2, u"target self")(1, u"endif")(1, u"pause " + A(a, u"wait"))(0, u"endwhile");
    return std::move(l).Text();
}

std::u16string Collect(const AssistantChoices& a, bool pt) {
    Lines l(pt);
    l(0, Comment(u"lib-collect", pt));
    // The alias is dropped first, so every run asks for a new container. No option name is passed,
    // because this entry has no container answer to write back.
    l.Append(AssistantLibrary::AskContainer(
        u"lib-source", true, std::nullopt,
        pt ? u"Escolha o corpo ou baú, aberto e ao seu lado." : u"Target the corpse or chest, open and beside you.",
        pt ? u"Nada foi escolhido." : u"Nothing was chosen."));
    // MoveAll puts each item it handled on the ignore list. Clearing before it keeps entries left
    // by an earlier script from hiding items, and clearing after it leaves none behind for the
    // next one.
    l(0, u"clearignore").Append(AssistantLibrary::MoveAll(AssistantLibrary::Kinds(A(a, u"what")), u"\"lib-source\"", u"backpack"));
    l(0, u"clearignore");
    return std::move(l).Text();
}

// Store and Restock share the alias "lib-container", so a container shown to one is also used by
// the other while the answer is "keep". With "ask" the alias is dropped and, after the new target,
// the script sets the option back to "keep", so that the next run does not ask again. Even with
// "keep" the script prompts if the alias cannot be found.
std::u16string AskStoreContainer(const AssistantChoices& a, bool pt, std::u16string_view english,
                                 std::u16string_view portuguese) {
    return AssistantLibrary::AskContainer(u"lib-container", A(a, u"container") == u"ask", u"container",
                                          pt ? portuguese : english,
                                          pt ? u"Nenhum recipiente foi escolhido, ou ele não está à vista."
                                             : u"No container was chosen, or it is not in sight.");
}

std::u16string Store(const AssistantChoices& a, bool pt) {
    Lines l(pt);
    l(0, Comment(u"lib-store", pt));
    l.Append(AskStoreContainer(a, pt, u"Target the container to store in.", u"Escolha o recipiente onde guardar."));
    // The reverse of Collect: the source is the bare word backpack and the destination is the
    // alias, which has to be passed with its quotes.
    l(0, u"clearignore").Append(AssistantLibrary::MoveAll(AssistantLibrary::Kinds(A(a, u"what")), u"backpack", u"\"lib-container\""));
    l(0, u"clearignore");
    return std::move(l).Text();
}

std::u16string Restock(const AssistantChoices& a, bool pt) {
    const std::u16string& amount = A(a, u"amount");
    Lines l(pt);
    l(0, Comment(u"lib-restock", pt));
    l.Append(AskStoreContainer(a, pt, u"Target the container with the reagents.", u"Escolha o recipiente com os reagentes."));
    // The script gets one separate block per reagent and no loop, so it ends after a single pass
    // over the list.
    for (const std::uint16_t g : Reagents) {
        const std::u16string hex = AssistantLibrary::Hex(g);
        // For an amount of 50 the first line reads: if counttype 0x0F7A < 50 and findtype 0x0F7A
        // any "lib-container". A reagent already at the amount, or absent from the container, is
        // passed over without a pause. The findtype must come last before the move, since moveitem
        // uses the `found` it sets.
        l(0, u"if counttype " + hex + u" < " + amount + u" and findtype " + hex + u" any \"lib-container\"");
        l(1, u"moveitem found backpack " + amount)(1, u"pause 600")(0, u"endif");
    }
    return std::move(l).Text();
}

std::u16string Craft(const AssistantChoices& a, bool pt) {
    // The answer changes only the button sent at the end: "one" sends 21, any other answer sends
    // 91. Repeating is left to the crafting window, as the script itself has no loop.
    const std::u16string button = A(a, u"count") == u"one" ? u"21" : u"91";
    Lines l(pt);
    // The script relies on lastobject being the tool. Without that alias it explains what to do
    // and stops before using anything.
    l(0, Comment(u"lib-craft", pt))(0, u"if not findalias lastobject");
    l(1, u"sysmsg \"Use the tool by hand once first.\"", u"sysmsg \"Use a ferramenta à mão uma vez antes.\"");
    l(1, u"stop")(0, u"endif")(0, u"useobject lastobject")(0, u"waitforgump 0x52434600 4000")(0, u"if timedout");
    l(1, u"sysmsg \"The crafting window did not open.\"", u"sysmsg \"A janela de criação não abriu.\"");
    // The id here has to equal the one in waitforgump above, so that the reply goes to the window
    // whose opening was waited for.
    l(1, u"stop")(0, u"endif")(0, u"replygump " + button + u" 0x52434600");
    return std::move(l).Text();
}

// Without a Portuguese text the English one serves both languages, which suits labels such as
// "70%" or "6 s".
AssistantChoice C(std::u16string id, std::u16string english, std::u16string portuguese = {}) {
    return {std::move(id), RoutineText(english, portuguese.empty() ? english : portuguese)};
}

AssistantOption O(std::u16string id, std::u16string english, std::u16string portuguese,
                  std::vector<AssistantChoice> choices) {
    return {std::move(id), RoutineText(std::move(english), std::move(portuguese)), std::move(choices)};
}

// The argument order differs from the order of the fields: the options come before the name and
// the description in AssistantRoutine, and its second field stays empty. The builder is only
// stored here; it runs when Script is called.
AssistantLibraryEntry E(std::u16string id, RoutineText name, RoutineText about, std::vector<AssistantOption> options,
                        AssistantLibraryEntry::Builder build) {
    return {AssistantRoutine{std::move(id), {}, std::move(options), std::move(name), std::move(about)}, build};
}

// Ties each entry to its builder. Option ids must match what the builder asks for through A, and
// many choice ids are pasted into the script as they are, so changing an id changes the script
// while changing a label does not.
std::vector<AssistantLibraryEntry> Build() {
    // An option without id or labels, used only as a holder: yesNo copies its two choices into
    // every yes or no question.
    const AssistantOption yesNoLabels = O(u"", u"", u"", {C(u"yes", u"Yes", u"Sim"), C(u"no", u"No", u"Não")});
    const auto yesNo = [&](std::u16string id, std::u16string english, std::u16string portuguese) {
        return O(std::move(id), std::move(english), std::move(portuguese), yesNoLabels.Choices);
    };
    // Shared by the store and restock entries. Both ids are fixed elsewhere: AskStoreContainer
    // compares with "ask", and AskContainer writes "keep" into the script.
    const AssistantOption container = O(u"container", u"Container", u"Recipiente",
                                        {C(u"keep", u"The one I showed", u"O que já mostrei"),
                                         C(u"ask", u"Show another", u"Mostrar outro")});
    std::vector<AssistantLibraryEntry> entries;
    // The ids of life and wait go straight into the text: "70" ends up in the hitspercent test and
    // "6000" in the pause after a bandage, in milliseconds.
    entries.push_back(E(
        u"lib-bandages", {u"Bandage healing", u"Cura com ataduras"},
        {u"Bandages yourself whenever your life is low, and stops when the bandages run out. Leave it running while "
         u"you fight or work.",
         u"Usa ataduras em você sempre que a vida estiver baixa, e para quando as ataduras acabarem. Deixe rodando "
         u"enquanto luta ou trabalha."},
        {O(u"life", u"Heal when life is below", u"Curar com a vida abaixo de",
           {C(u"70", u"70%"), C(u"90", u"90%"), C(u"50", u"50%"), C(u"30", u"30%")}),
         yesNo(u"poison", u"Also when poisoned", u"Também quando envenenado"),
         O(u"wait", u"Time between bandages", u"Tempo entre ataduras",
           {C(u"6000", u"6 s"), C(u"4000", u"4 s"), C(u"10000", u"10 s")})},
        Bandages));
    // The id "0" is how Never is expressed for healing and refresh, since no percentage lies below
    // it. The cure has a yes or no question instead, because its test is not a number.
    entries.push_back(E(
        u"lib-potions", {u"Emergency potions", u"Poções de emergência"},
        {u"Drinks a potion from your backpack when you need it: healing with low life, cure when poisoned, refresh "
         u"with low stamina. It waits quietly when a potion is missing.",
         u"Bebe uma poção da mochila quando você precisa: cura com a vida baixa, antídoto quando envenenado, vigor "
         u"com a stamina baixa. Espera quieto quando falta uma poção."},
        {O(u"life", u"Healing potion with life below", u"Poção de cura com a vida abaixo de",
           {C(u"50", u"50%"), C(u"70", u"70%"), C(u"30", u"30%"), C(u"0", u"Never", u"Nunca")}),
         yesNo(u"cure", u"Cure potion when poisoned", u"Antídoto quando envenenado"),
         O(u"refresh", u"Refresh potion with stamina below", u"Poção de vigor com a stamina abaixo de",
           {C(u"0", u"Never", u"Nunca"), C(u"25", u"25%"), C(u"50", u"50%")})},
        Potions));
    // Each spell id does two jobs in Magery: it selects the mana needed and, except for
    // GreaterHeal, is the spell's name in the cast line.
    entries.push_back(E(
        u"lib-magery", {u"Train a spell", u"Treinar uma magia"},
        {u"Casts the chosen spell on yourself over and over, and meditates when the mana runs low. Carry the "
         u"reagents. It stops when the character dies.",
         u"Lança a magia escolhida em você sem parar, e medita quando a mana fica baixa. Leve os reagentes. Para "
         u"quando o personagem morre."},
        {O(u"spell", u"Spell", u"Magia",
           {C(u"Weaken", u"Weaken (1st circle)", u"Enfraquecer (1º círculo)"),
            C(u"Cure", u"Cure (2nd circle)", u"Curar veneno (2º círculo)"),
            C(u"Bless", u"Bless (3rd circle)", u"Bênção (3º círculo)"),
            C(std::u16string(GreaterHealId), u"Greater Heal (4th circle)", u"Cura maior (4º círculo)")})},
        Magery));
    // Here the choice ids are the skill numbers themselves: picking Hiding writes "useskill 21".
    entries.push_back(E(
        u"lib-skill", {u"Train a skill", u"Treinar uma perícia"},
        {u"Uses the chosen skill over and over, on yourself when it asks for a target. The server decides how often "
         u"a skill may be used and how much it teaches: a shorter time here does not make it rise faster.",
         u"Usa a perícia escolhida sem parar, em você quando ela pede um alvo. O servidor decide de quanto em quanto "
         u"tempo uma perícia pode ser usada e quanto ela ensina: um tempo menor aqui não faz subir mais rápido."},
        {O(u"skill", u"Skill", u"Perícia",
           {C(u"21", u"Hiding", u"Esconder-se"), C(u"46", u"Meditation", u"Meditação"),
            C(u"32", u"Spirit Speak", u"Falar com espíritos"), C(u"1", u"Anatomy", u"Anatomia"),
            C(u"16", u"Evaluating Intelligence", u"Avaliar inteligência"),
            C(u"14", u"Detecting Hidden", u"Detectar escondidos")}),
         O(u"wait", u"Time between uses", u"Tempo entre os usos",
           {C(u"6000", u"6 s"), C(u"3000", u"3 s"), C(u"11000", u"11 s")})},
        Skill));
    // The ids under "what" are looked up by Kinds. One it does not know would not fail but select
    // its whole fallback list, so a new choice needs a case there too.
    entries.push_back(E(
        u"lib-collect", {u"Collect from a container", u"Recolher de recipiente"},
        {u"Asks you to target an open corpse or chest beside you and moves what you chose from it to your backpack, "
         u"one stack at a time, then ends.",
         u"Pede para você escolher um corpo ou baú aberto ao seu lado e passa dele para a sua mochila o que você "
         u"escolheu, uma pilha por vez, e termina."},
        {O(u"what", u"Take", u"Pegar",
           {C(u"gold", u"Gold", u"Ouro"), C(u"valuables", u"Gold and gems", u"Ouro e gemas"),
            C(u"loot", u"Gold, gems and reagents", u"Ouro, gemas e reagentes")})},
        Collect));
    // "all" has no case in Kinds and gets the fallback list, which holds every list of this file
    // but no gold. Gold is stored only when chosen by itself.
    entries.push_back(E(
        u"lib-store", {u"Store in a container", u"Guardar em recipiente"},
        {u"Moves what you chose from your backpack into a container you show once (a chest beside you, a bag, your "
         u"open bank box), one stack at a time, then ends.",
         u"Passa o que você escolheu da mochila para um recipiente que você mostra uma vez (um baú ao seu lado, uma "
         u"bolsa, a sua caixa do banco aberta), uma pilha por vez, e termina."},
        {O(u"what", u"Store", u"Guardar",
           {C(u"all", u"All of these", u"Tudo isto"), C(u"reagents", u"Reagents", u"Reagentes"),
            C(u"ore", u"Ore and ingots", u"Minérios e lingotes"), C(u"wood", u"Logs and boards", u"Toras e tábuas"),
            C(u"hides", u"Hides and leather", u"Peles e couro"), C(u"gems", u"Gems", u"Gemas"),
            C(u"gold", u"Gold", u"Ouro")}),
         container},
        Store));
    entries.push_back(E(
        u"lib-restock", {u"Restock reagents", u"Reabastecer reagentes"},
        {u"Takes reagents from a container you show once (open, beside you) until your backpack has the chosen "
         u"amount of each, then ends.",
         u"Pega reagentes de um recipiente que você mostra uma vez (aberto, ao seu lado) até a mochila ter a "
         u"quantidade escolhida de cada um, e termina."},
        {O(u"amount", u"Of each reagent", u"De cada reagente", {C(u"50", u"50"), C(u"20", u"20"), C(u"100", u"100")}),
         container},
        Restock));
    // Craft tests only for "one", so "max" acts as the other case and its spelling does not reach
    // the script.
    entries.push_back(E(
        u"lib-craft", {u"Repeat the last item", u"Repetir o último item"},
        {u"Uses the tool you used last and asks the crafting window for the last item you made: once, or until the "
         u"material runs out. Make the item by hand once first.",
         u"Usa a ferramenta que você usou por último e pede à janela de criação o último item que você fez: uma vez, "
         u"ou até o material acabar. Faça o item à mão uma vez antes."},
        {O(u"count", u"How many", u"Quantos",
           {C(u"max", u"Until the material runs out", u"Até o material acabar"), C(u"one", u"One", u"Um")})},
        Craft));
    return entries;
}

} // namespace

const std::vector<AssistantLibraryEntry>& AssistantLibrary::Entries() {
    // Built on the first call and never changed afterwards, so references to the entries and the
    // pointers Entry returns stay valid until the program ends.
    static const std::vector<AssistantLibraryEntry> entries = Build();
    return entries;
}

// A linear search that returns null for an unknown id, so callers with an id from outside have to
// test the result. The pointer refers to the shared list and must not be deleted.
const AssistantLibraryEntry* AssistantLibrary::Entry(std::u16string_view id) {
    const auto& entries = Entries();
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [id](const AssistantLibraryEntry& e) { return ScriptText::Same(e.Routine.Id, id); });
    return found == entries.end() ? nullptr : &*found;
}

std::u16string AssistantLibrary::Script(const AssistantLibraryEntry& entry, const AssistantChoices& answers,
                                        bool portuguese) {
    // Starts from the routine's own choices and lets the given answers replace them. An option
    // with no answer, or with one that matches no choice, keeps the value it has here. Answers to
    // options the entry does not have are ignored, as the loop goes over the entry's options only.
    AssistantChoices chosen = AssistantRoutineSet::ChoicesOf(entry.Routine, nullptr);
    for (const AssistantOption& option : entry.Routine.Options) {
        const auto answer = answers.find(option.Id);
        const std::int32_t index = answer == answers.end() ? -1 : option.IndexOf(answer->second);
        // The choice's own id: the builders compare answers exactly.
        if (index >= 0)
            chosen[option.Id] = option.Choices[std::size_t(index)].Id;
    }
    return entry.Build(chosen, portuguese);
}

std::vector<std::uint16_t> AssistantLibrary::Kinds(std::u16string_view what) {
    // Gold is a single graphic and not a list, hence the flag; it goes first, so a script handles
    // gold before the rest. "valuables" gives 1 + 11 = 12 kinds and "loot" 1 + 11 + 8 = 20.
    const auto join = [](std::initializer_list<const Graphics*> lists, bool gold) {
        Graphics all;
        if (gold)
            all.push_back(Gold);
        for (const Graphics* list : lists)
            all.insert(all.end(), list->begin(), list->end());
        return all;
    };
    if (what == u"gold")
        return {Gold};
    if (what == u"valuables")
        return join({&Gems}, true);
    if (what == u"loot")
        return join({&Gems, &Reagents}, true);
    if (what == u"gems")
        return Gems;
    if (what == u"reagents")
        return Reagents;
    if (what == u"ore")
        return Ores;
    if (what == u"wood")
        return Wood;
    if (what == u"hides")
        return Hides;
    // Reached by "all" and by every word not tested above. It yields 8 + 6 + 4 + 4 + 11 = 33
    // kinds.
    return join({&Reagents, &Ores, &Wood, &Hides, &Gems}, false);
}

// Writes at least four upper-case digits, and more when the value needs them.
std::u16string AssistantLibrary::Hex(std::uint32_t value) {
    static constexpr char16_t digits[] = u"0123456789ABCDEF";
    std::u16string hex;
    // Takes the lowest four bits each time and puts the digit in front: 3962 gives A, then 7, then
    // F, so "F7A", which the padding turns into 0x0F7A. The test comes at the end so that 0 still
    // yields one digit and becomes 0x0000.
    do {
        hex.insert(hex.begin(), digits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    if (hex.size() < 4)
        hex.insert(0, 4 - hex.size(), u'0');
    return u"0x" + hex;
}

// Returns a script block that ends with the alias usable or stops the script. When the alias is
// found from the start, both tests pass and the player is asked nothing. The texts must already be
// in the player's language and free of double quotes, as they go through Quoted.
std::u16string AssistantLibrary::AskContainer(std::u16string_view alias, bool forget,
                                              const std::optional<std::u16string>& option, std::u16string_view prompt,
                                              std::u16string_view missing) {
    // The language flag has no effect here, because only the form with a single text per line is
    // used.
    Lines l(false);
    if (forget)
        l(0, u"unsetalias " + Quoted(alias));
    l(0, u"if not findalias " + Quoted(alias))(1, u"sysmsg " + Quoted(prompt))(1, u"setalias " + Quoted(alias));
    // Written inside the first if block, right after setalias, so the answer is changed only in a
    // run that actually asked.
    if (option)
        l(1, u"setoption " + Quoted(*option) + u" \"keep\"");
    // The second findalias is not a repetition: it checks what the prompt brought. If nothing was
    // targeted, or the object cannot be found, the script says so and stops before anything is
    // moved.
    l(0, u"endif")(0, u"if not findalias " + Quoted(alias))(1, u"sysmsg " + Quoted(missing))(1, u"stop")(0, u"endif");
    return std::move(l).Text();
}

// Source and destination are inserted as they are: a word like backpack goes in bare, while an
// alias has to arrive with its quotes. An empty list of kinds gives an empty text.
std::u16string AssistantLibrary::MoveAll(const std::vector<std::uint16_t>& kinds, std::u16string_view source,
                                         std::u16string_view destination) {
    Lines l(false);
    for (const std::uint16_t g : kinds) {
        // Each kind gets its own loop of at most 20 moves, left early at the first search that
        // finds nothing. The limit means the loop ends even if items keep appearing.
        l(0, u"for 20")(1, u"if not findtype " + Hex(g) + u" any " + std::u16string(source))(2, u"break")(1, u"endif");
        // Ignoring the item after the move makes the next search find another one, even when the
        // move did not succeed and the item is still there. At 300 ms a move, a full loop of 20
        // takes about 6 seconds per kind.
        l(1, u"moveitem found " + std::u16string(destination))(1, u"ignore found")(1, u"pause 300")(0, u"endfor");
    }
    return std::move(l).Text();
}
