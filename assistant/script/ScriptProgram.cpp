// ScriptProgram: the tokenizer, the statement and block rules, and conditions.
#include "assistant/script/ScriptProgram.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "assistant/script/IScriptHost.h"
#include "assistant/script/ScriptRun.h"
#include "base/text/InvariantNumber.h"
#include "base/text/StringHelper.h"
#include "core/Utf.h"

namespace {

using Token = ScriptProgram::Token;
using TokenKind = ScriptProgram::TokenKind;
using Op = ScriptProgram::Op;

// Turns script text into a flat list of statements whose jumps are indexes into that list. Parse
// cuts the text into lines; Tokens splits a line, and Parser::Line reads the tokens through a
// Cursor, appends statements and fills in jump targets from a stack of open blocks. Conditions
// become trees of Expr nodes, evaluated later against a ScriptRun, whose Host answers the
// readings. Names and argument counts are checked against the host while parsing. Mistakes are
// thrown from here without a line number, which Parse adds as they pass through it.
[[noreturn]] void Fail(std::u16string english, std::u16string portuguese) {
    throw ScriptError(std::move(english), std::move(portuguese));
}

std::u16string Quoted(std::u16string_view text) {
    return u"\"" + std::u16string(text) + u"\"";
}

[[noreturn]] void NotExpected(std::u16string_view text) {
    Fail(Quoted(text) + u" was not expected here", Quoted(text) + u" não era esperado aqui");
}

// "/" is not in the list, so a word may contain slashes.
bool EndsWord(char16_t c) {
    switch (c) {
    case u',': case u'"': case u'(': case u')': case u'<': case u'>': case u'=': case u'!': case u'#':
        return true;
    default:
        return ScriptText::IsWhiteSpace(c);
    }
}

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// The number with its fraction dropped, saturated to the 64-bit range.
std::int64_t Whole64(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= 9223372036854775808.0)
        return std::numeric_limits<std::int64_t>::max();
    if (value <= -9223372036854775808.0)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

// For {0, 0} it says no argument, for {2, 2} exactly 2, for {1, 3} "takes 1 to 3 arguments".
std::u16string ArgumentRule(ScriptSignature s, bool pt) {
    const std::u16string a = InvariantNumber::ToString(s.MinArgs);
    const std::u16string b = InvariantNumber::ToString(s.MaxArgs);
    if (s.MinArgs == s.MaxArgs && s.MaxArgs == 0)
        return pt ? u"não recebe argumento" : u"takes no argument";
    if (s.MinArgs == s.MaxArgs)
        return pt ? u"recebe " + b + u" argumento(s)" : u"takes " + b + u" argument(s)";
    return pt ? u"recebe de " + a + u" a " + b + u" argumentos" : u"takes " + a + u" to " + b + u" arguments";
}

ScriptValue ValueOf(const Token& token) {
    if (token.Kind == TokenKind::Number)
        return ScriptValue::Of(token.Number);
    return ScriptValue::Of(token.Text);
}

} // namespace

bool ScriptProgram::Cursor::IsWord(std::u16string_view word) const {
    return !End() && Peek().Kind == TokenKind::Word && ScriptText::Same(Peek().Text, word);
}

// Counts one level for each open parenthesis and each "not", and Shallower is called when one is
// done. The parser recurses for both, so the limit bounds its stack.
void ScriptProgram::Cursor::Deeper() {
    if (++depth_ > MaxDepth)
        Fail(u"the condition is nested too deep", u"a condição tem parênteses demais");
}

// Not lowered again: joins chain to the left, so a long row of them makes a tree as deep as it is
// long, and Eval recurses down that tree.
void ScriptProgram::Cursor::Joined() {
    if (++joins_ > MaxJoins)
        Fail(u"the condition is too long", u"a condição é longa demais");
}

// None means that the word is not a number, and Tokens then keeps it as a word. "1e5", "0x" and
// "-0x10" are such words.
std::optional<double> ScriptProgram::TryNumber(std::u16string_view word) {
    if (word.size() > 1 && word[0] == u'0' && (word[1] == u'x' || word[1] == u'X')) {
        // At most eight hexadecimal digits, so the value fits 32 bits and is exact as a double.
        if (word.size() == 2 || word.size() > 10)
            return std::nullopt;
        std::uint64_t value = 0;
        for (std::size_t i = 2; i < word.size(); ++i) {
            const int digit = StringHelper::HexDigitValue(word[i]);
            if (digit < 0)
                return std::nullopt;
            value = value * 16 + std::uint64_t(digit);
        }
        return double(value);
    }
    // [sign] digits [. digits], at least one digit, nothing else.
    std::size_t i = 0;
    if (i < word.size() && (word[i] == u'+' || word[i] == u'-'))
        ++i;
    // The sign is left out of what from_chars gets, because it does not accept a leading "+"; a
    // minus is applied at the end.
    const std::size_t start = i;
    std::size_t digits = 0;
    bool point = false;
    for (; i < word.size(); ++i) {
        if (IsDigit(word[i]))
            ++digits;
        else if (word[i] == u'.' && !point)
            point = true;
        else
            return std::nullopt;
    }
    if (digits == 0)
        return std::nullopt;
    std::string ascii;
    ascii.reserve(word.size() - start);
    // Narrowing loses nothing, since the scan above let through only digits and one point.
    for (std::size_t k = start; k < word.size(); ++k)
        ascii.push_back(char(word[k]));
    double value = 0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value,
                                              std::chars_format::fixed);
    // from_chars leaves the value unchanged in this case, so it has to be chosen here.
    if (error == std::errc::result_out_of_range) {
        // Too many digits for a float: an infinity when any digit before the point is not 0, else 0.
        bool large = false;
        for (char c : ascii) {
            if (c == '.')
                break;
            large = large || c != '0';
        }
        value = large ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (error != std::errc() || end != ascii.data() + ascii.size()) {
        return std::nullopt;
    }
    return word[0] == u'-' ? -value : value;
}

std::vector<ScriptProgram::Token> ScriptProgram::Tokens(std::u16string_view line) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (i < n) {
        const char16_t c = line[i];
        // A comma only separates, like a space, so "a, b" and "a b" give the same tokens.
        if (c == u',' || ScriptText::IsWhiteSpace(c)) {
            ++i;
            continue;
        }
        if (c == u'#')
            break;
        // Tested only where a token begins: "a//b" stays one word, while "a //b" ends after "a". A
        // "#" ends a word and starts a comment anywhere outside quotes.
        if (c == u'/' && i + 1 < n && line[i + 1] == u'/')
            break;
        if (c == u'"') {
            // There are no escapes, so a text cannot contain a quote. Two quotes in a row give an
            // empty text.
            const std::size_t close = line.find(u'"', i + 1);
            if (close == std::u16string_view::npos)
                Fail(u"a text is missing its closing quote", u"falta fechar as aspas de um texto");
            tokens.push_back({TokenKind::Text, std::u16string(line.substr(i + 1, close - i - 1)), 0});
            i = close + 1;
            continue;
        }
        if (c == u'(' || c == u')') {
            tokens.push_back({c == u'(' ? TokenKind::Open : TokenKind::Close, std::u16string(1, c), 0});
            ++i;
            continue;
        }
        if (c == u'<' || c == u'>' || c == u'=' || c == u'!') {
            if (i + 1 < n && line[i + 1] == u'=') {
                tokens.push_back({TokenKind::Operator, std::u16string(line.substr(i, 2)), 0});
                i += 2;
            } else if (c == u'!') {
                Fail(u"\"!\" alone means nothing; write \"not\" or \"!=\"",
                     u"\"!\" sozinho não quer dizer nada; escreva \"not\" ou \"!=\"");
            } else {
                // A single "=" is stored as "==", so CompareExpr has six operators to know: ==,
                // !=, <, <=, > and >=.
                tokens.push_back({TokenKind::Operator, c == u'=' ? u"==" : std::u16string(1, c), 0});
                ++i;
            }
            continue;
        }
        // The first character is taken without a test: those that end a word were handled above,
        // so each pass moves on. "5<3" splits into three tokens without spaces.
        std::size_t end = i + 1;
        while (end < n && !EndsWord(line[end]))
            ++end;
        std::u16string word(line.substr(i, end - i));
        // The written form stays beside the value, so an error can quote "0x10" as the player
        // typed it.
        if (const std::optional<double> number = TryNumber(word))
            tokens.push_back({TokenKind::Number, std::move(word), *number});
        else
            tokens.push_back({TokenKind::Word, std::move(word), 0});
        i = end;
    }
    return tokens;
}

void ScriptProgram::CheckCount(std::u16string_view name, ScriptSignature signature, std::int32_t count) {
    if (count >= signature.MinArgs && count <= signature.MaxArgs)
        return;
    const std::u16string k = InvariantNumber::ToString(count);
    Fail(Quoted(name) + u" " + ArgumentRule(signature, false) + u", and " + k + u" came",
         Quoted(name) + u" " + ArgumentRule(signature, true) + u", e vieram " + k);
}

// The parse of one script: the instructions so far and the stack of open blocks.
class ScriptProgram::Parser {
public:
    explicit Parser(const IScriptHost& host) : host_(host) {}

    // Keywords are compared in lower case and before the host is asked, so a host command with a
    // keyword's name cannot be reached. A quoted text or a number cannot start a line.
    void Line(std::int32_t number, std::u16string_view text) {
        Cursor cursor(Tokens(text));
        // A blank line or one with only a comment adds no statement.
        if (cursor.End())
            return;
        line_ = number;
        const Token& first = cursor.Next();
        if (first.Kind != TokenKind::Word)
            NotExpected(first.Text);
        const std::u16string word = ScriptText::Lower(first.Text);
        if (word == u"if") {
            // Pending keeps the index of the test whose target is still unknown. "if", one
            // command, "else", one command, "endif" becomes 0 Test, 1 Command, 2 Jump, 3 Command,
            // 4 Nop, with the Test going to 3 when it fails and the Jump to 4.
            const std::int32_t test = Append(Op::Test, Condition(cursor));
            NothingMore(cursor);
            blocks_.push_back({u"if", number, test, false, {}, {}});
        } else if (word == u"elseif" || word == u"else") {
            Block& block = InnermostIf(word);
            if (block.SawElse)
                Fail(Quoted(word) + u" after \"else\"", Quoted(word) + u" depois de \"else\"");
            std::shared_ptr<const Expr> condition;
            if (word == u"elseif")
                condition = Condition(cursor);
            NothingMore(cursor);
            // The jump ends the branch before this one and must be added before Size() is read:
            // the failed test then goes to the statement after the jump, which for "elseif" is the
            // next Test.
            block.Exits.push_back(Append(Op::Jump));
            if (block.Pending >= 0)
                program_.Statements[std::size_t(block.Pending)].Target = Size();
            if (word == u"else") {
                block.SawElse = true;
                // -1 says that no test waits for a target, so "endif" has only the exits to fill
                // in.
                block.Pending = -1;
            } else {
                block.Pending = Append(Op::Test, std::move(condition));
            }
        } else if (word == u"endif") {
            // A copy, not a reference, because the block leaves the stack before its indexes are
            // used.
            Block block = InnermostIf(word);
            NothingMore(cursor);
            blocks_.pop_back();
            // The one place where the branches meet: the exits of finished branches and a last
            // failed test all get this index.
            const std::int32_t nop = Append(Op::Nop);
            if (block.Pending >= 0)
                program_.Statements[std::size_t(block.Pending)].Target = nop;
            for (std::int32_t exit : block.Exits)
                program_.Statements[std::size_t(exit)].Target = nop;
        } else if (word == u"while") {
            // The test is both the place to return to and the first exit. "while", one command,
            // "endwhile" becomes 0 Test, 1 Command, 2 Jump to 0, and the Test gets target 3.
            const std::int32_t test = Append(Op::Test, Condition(cursor));
            NothingMore(cursor);
            blocks_.push_back({u"while", number, test, false, {test}, {}});
        } else if (word == u"endwhile" || word == u"endfor") {
            const std::u16string opener = word == u"endwhile" ? u"while" : u"for";
            // Only the innermost block counts, so an "endwhile" is refused while an "if" inside
            // the loop is still open.
            if (blocks_.empty() || blocks_.back().Word != opener)
                Without(word, opener);
            NothingMore(cursor);
            Block block = std::move(blocks_.back());
            blocks_.pop_back();
            const std::int32_t k = Append(word == u"endwhile" ? Op::Jump : Op::EndFor);
            program_.Statements[std::size_t(k)].Target = block.Pending;
            // The first index after the loop. It equals the number of statements when nothing
            // follows the loop.
            for (std::int32_t exit : block.Exits)
                program_.Statements[std::size_t(exit)].Target = k + 1;
            for (std::int32_t jump : block.Continues)
                program_.Statements[std::size_t(jump)].Target = k;
        } else if (word == u"for") {
            const std::optional<double> count = TakeNumber(cursor);
            // The fraction is dropped later, so 2.9 means 2 rounds; 0 is accepted.
            if (!count || *count < 0)
                Fail(u"\"for\" needs how many times, as a number", u"\"for\" precisa de quantas vezes, em número");
            NothingMore(cursor);
            const std::int32_t head = Append(Op::For);
            program_.Statements[std::size_t(head)].Count = Whole64(*count);
            blocks_.push_back({u"for", number, head, false, {head}, {}});
        } else if (word == u"break" || word == u"continue") {
            NothingMore(cursor);
            Block* loop = nullptr;
            // Steps over open "if" blocks, so a "break" inside an "if" belongs to the loop around
            // it.
            for (auto it = blocks_.rbegin(); it != blocks_.rend() && !loop; ++it)
                if (it->Word != u"if")
                    loop = &*it;
            if (!loop)
                Fail(Quoted(word) + u" outside a loop", Quoted(word) + u" fora de um laço");
            if (word == u"break") {
                const std::int32_t index = Append(Op::Break);
                // Records which loop is left; the target is filled in when that loop is closed.
                program_.Statements[std::size_t(index)].LoopHead = loop->Pending;
                loop->Exits.push_back(index);
            } else {
                const std::int32_t index = Append(Op::Jump);
                // In a "while" this goes straight back to the test. In a "for" the target is
                // replaced at "endfor" by the EndFor statement, so that a skipped round passes
                // through it as a full one does.
                program_.Statements[std::size_t(index)].Target = loop->Pending;
                if (loop->Word == u"for")
                    loop->Continues.push_back(index);
            }
        } else if (word == u"stop") {
            NothingMore(cursor);
            Append(Op::Stop);
        } else if (word == u"pause") {
            const std::optional<double> ms = TakeNumber(cursor);
            if (!ms || *ms < 0)
                Fail(u"\"pause\" needs a time in milliseconds", u"\"pause\" precisa de um tempo em milissegundos");
            NothingMore(cursor);
            program_.Statements[std::size_t(Append(Op::Pause))].Count = Whole64(*ms);
        } else if (word == u"call") {
            // The name may be quoted or a single bare word. A name that reads as a number, such as
            // 123, needs quotes. Whether the script exists is not checked here.
            if (cursor.End() || (cursor.Peek().Kind != TokenKind::Text && cursor.Peek().Kind != TokenKind::Word))
                Fail(u"\"call\" needs the name of a script", u"\"call\" precisa do nome de um script");
            std::u16string name = cursor.Next().Text;
            NothingMore(cursor);
            program_.Statements[std::size_t(Append(Op::Call))].Name = std::move(name);
        } else if (word == u"waitfortarget") {
            // The wait commands are built from ordinary readings, so the host's table must contain
            // "targeting", "gumpexists", "injournal" and "incliloc" for them to parse.
            Wait(cursor, Read(u"targeting", {}), 5000);
        } else if (word == u"waitforgump") {
            std::vector<ScriptValue> args;
            std::optional<double> first = TakeNumber(cursor);
            std::optional<std::int64_t> time;
            if (first) {
                // One number alone is the time; with two, the first goes to the reading and the
                // second is the time. "waitforgump 3000" has no argument and waits with 3000,
                // "waitforgump 7 3000" passes 7.
                if (const std::optional<double> second = TakeNumber(cursor)) {
                    args.push_back(ScriptValue::Of(*first));
                    time = Whole64(*second);
                } else {
                    time = Whole64(*first);
                }
            }
            auto condition = Read(u"gumpexists", std::move(args));
            NothingMore(cursor);
            Place(std::move(condition), time.value_or(5000));
        } else if (word == u"waitforjournal") {
            if (cursor.End() || cursor.Peek().Kind != TokenKind::Text)
                Fail(u"\"waitforjournal\" needs the text to wait for, in quotes",
                     u"\"waitforjournal\" precisa do texto a esperar, entre aspas");
            std::u16string text = cursor.Next().Text;
            Wait(cursor, Read(u"injournal", {ScriptValue::Of(std::move(text))}), 5000);
        } else if (word == u"waitforcliloc") {
            const std::optional<double> cliloc = TakeNumber(cursor);
            if (!cliloc)
                Fail(u"\"waitforcliloc\" needs the number of the message to wait for",
                     u"\"waitforcliloc\" precisa do número da mensagem a esperar");
            Wait(cursor, Read(u"incliloc", {ScriptValue::Of(*cliloc)}), 5000);
        } else if (word == u"waituntil") {
            // Here -1 stands for no time written, where the other waits have 5000.
            Wait(cursor, Condition(cursor), -1);
        } else {
            Command(cursor, first.Text, word);
        }
    }

    ScriptProgram Finish() {
        if (!blocks_.empty()) {
            const Block& open = blocks_.back();
            // Thrown with the opener's line, because Parse calls this outside the block that adds
            // line numbers.
            throw ScriptError(Quoted(open.Word) + u" is never closed", Quoted(open.Word) + u" nunca é fechado",
                              open.Line);
        }
        return std::move(program_);
    }

private:
    std::int32_t Size() const { return std::int32_t(program_.Statements.size()); }

    // Returns an index and not a reference, since the vector may move its statements when it
    // grows. Each statement carries the line that is being parsed.
    std::int32_t Append(Op op, std::shared_ptr<const Expr> condition = nullptr) {
        Statement statement;
        statement.Op = op;
        statement.Line = line_;
        statement.Condition = std::move(condition);
        program_.Statements.push_back(std::move(statement));
        return Size() - 1;
    }

    [[noreturn]] static void Without(std::u16string_view word, std::u16string_view opener) {
        Fail(Quoted(word) + u" without its " + Quoted(opener), Quoted(word) + u" sem o seu " + Quoted(opener));
    }

    Block& InnermostIf(std::u16string_view word) {
        if (blocks_.empty() || blocks_.back().Word != u"if")
            Without(word, u"if");
        return blocks_.back();
    }

    // Called before the statements are added wherever a keyword takes a fixed form, so that
    // leftover words are an error and are not silently dropped.
    static void NothingMore(Cursor& cursor) {
        if (!cursor.End())
            NotExpected(cursor.Peek().Text);
    }

    // Takes the token only when it is a number; otherwise the cursor stays, and the caller decides
    // whether that is an error.
    static std::optional<double> TakeNumber(Cursor& cursor) {
        if (cursor.End() || cursor.Peek().Kind != TokenKind::Number)
            return std::nullopt;
        return cursor.Next().Number;
    }

    // A wait on the condition, with the time that follows or the default.
    void Wait(Cursor& cursor, std::shared_ptr<const Expr> condition, std::int64_t defaultMs) {
        const std::optional<double> time = TakeNumber(cursor);
        NothingMore(cursor);
        Place(std::move(condition), time ? Whole64(*time) : defaultMs);
    }

    void Place(std::shared_ptr<const Expr> condition, std::int64_t ms) {
        program_.Statements[std::size_t(Append(Op::Wait, std::move(condition)))].Count = ms;
    }

    void Command(Cursor& cursor, const std::u16string& written, const std::u16string& name) {
        const std::optional<ScriptSignature> signature = host_.CommandSignature(name);
        if (!signature) {
            // Asked only to give a more helpful message; a reading is refused as a command either
            // way.
            if (host_.ReadingSignature(name))
                Fail(Quoted(written) + u" is a reading, not a command: use it in if, while or waituntil (if " +
                         written + u" ...)",
                     Quoted(written) + u" é uma leitura, não um comando: use em if, while ou waituntil (if " +
                         written + u" ...)");
            Fail(u"unknown command " + Quoted(written), u"comando desconhecido " + Quoted(written));
        }
        std::vector<ScriptValue> args;
        while (!cursor.End()) {
            const Token& token = cursor.Next();
            // Operators and parentheses have no meaning in a command. Bare words are passed as
            // texts, so they need no quotes.
            if (token.Kind != TokenKind::Word && token.Kind != TokenKind::Text && token.Kind != TokenKind::Number)
                NotExpected(token.Text);
            args.push_back(ValueOf(token));
        }
        CheckCount(written, *signature, std::int32_t(args.size()));
        const std::int32_t index = Append(Op::Command);
        // The lower-case form is stored, as Execute expects; the written form serves only the
        // messages.
        program_.Statements[std::size_t(index)].Name = name;
        program_.Statements[std::size_t(index)].Args = std::move(args);
    }

    // A reading with its arguments, checked against the table.
    std::shared_ptr<const Expr> Read(const std::u16string& name, std::vector<ScriptValue> args) {
        CheckCount(name, SignatureOf(name, name), std::int32_t(args.size()));
        return std::make_shared<ReadExpr>(name, std::move(args));
    }

    ScriptSignature SignatureOf(const std::u16string& lower, std::u16string_view written) const {
        // This name is answered by the run itself in ReadExpr::Eval, so the host's table is not
        // asked for it.
        if (lower == u"timedout")
            return {0, 0};
        if (const std::optional<ScriptSignature> signature = host_.ReadingSignature(lower))
            return *signature;
        Fail(u"unknown name " + Quoted(written), u"nome desconhecido " + Quoted(written));
    }

    static bool IsJoinWord(const Token& token) {
        return token.Kind == TokenKind::Word &&
               (ScriptText::Same(token.Text, u"and") || ScriptText::Same(token.Text, u"or") ||
                ScriptText::Same(token.Text, u"not"));
    }

    std::shared_ptr<const Expr> Condition(Cursor& cursor) {
        if (cursor.End())
            Fail(u"a condition is missing", u"falta a condição");
        return Or(cursor);
    }

    std::unique_ptr<Expr> Or(Cursor& cursor) { return Joins(cursor, false); }

    // or-joins of and-joins of not-terms; every join word of the line counts.
    std::unique_ptr<Expr> Joins(Cursor& cursor, bool isAnd) {
        // "or" takes and-joins as operands and "and" takes not-terms, so "and" binds tighter: "a
        // or b and c" is read as "a or (b and c)". Joins of one kind group from the left.
        auto operand = [&] { return isAnd ? Not(cursor) : Joins(cursor, true); };
        std::unique_ptr<Expr> left = operand();
        while (cursor.IsWord(isAnd ? u"and" : u"or")) {
            cursor.Next();
            cursor.Joined();
            left = std::make_unique<JoinExpr>(std::move(left), operand(), isAnd);
        }
        return left;
    }

    std::unique_ptr<Expr> Not(Cursor& cursor) {
        if (cursor.IsWord(u"not")) {
            cursor.Next();
            cursor.Deeper();
            // Recursing here and not into Term makes "not" cover the whole comparison: "not a ==
            // b" means "not (a == b)".
            std::unique_ptr<Expr> operand = Not(cursor);
            cursor.Shallower();
            return std::make_unique<NotExpr>(std::move(operand));
        }
        std::unique_ptr<Expr> left = Term(cursor);
        // One comparison at most. In "a < b < c" the second "<" is left over, and the caller
        // refuses it.
        if (!cursor.End() && cursor.Peek().Kind == TokenKind::Operator) {
            std::u16string op = cursor.Next().Text;
            left = std::make_unique<CompareExpr>(std::move(op), std::move(left), Term(cursor));
        }
        return left;
    }

    std::unique_ptr<Expr> Term(Cursor& cursor) {
        if (cursor.End())
            Fail(u"the condition ends too soon", u"a condição acaba cedo demais");
        const Token& token = cursor.Peek();
        switch (token.Kind) {
        case TokenKind::Open: {
            cursor.Next();
            cursor.Deeper();
            std::unique_ptr<Expr> inner = Or(cursor);
            if (cursor.End() || cursor.Peek().Kind != TokenKind::Close)
                Fail(u"a \")\" is missing", u"falta um \")\"");
            cursor.Next();
            cursor.Shallower();
            return inner;
        }
        case TokenKind::Number:
        case TokenKind::Text:
            return std::make_unique<Literal>(ValueOf(cursor.Next()));
        case TokenKind::Word:
            // A bare "and", "or" or "not" cannot start a term; in quotes it is a text and was
            // handled above.
            if (!IsJoinWord(token))
                return Reading(cursor);
            [[fallthrough]];
        default:
            NotExpected(token.Text);
        }
    }

    std::unique_ptr<Expr> Reading(Cursor& cursor) {
        const std::u16string written = cursor.Next().Text;
        std::u16string name = ScriptText::Lower(written);
        const ScriptSignature signature = SignatureOf(name, written);
        std::vector<ScriptValue> args;
        // Takes values as long as the reading has room for them. With a maximum of 1, "name 50
        // 3000" takes 50 and leaves 3000, which a wait then reads as its time; with a maximum of 2
        // both go to the reading. Words taken here are texts, not nested readings.
        while (std::int32_t(args.size()) < signature.MaxArgs && !cursor.End()) {
            const Token& token = cursor.Peek();
            const bool value = token.Kind == TokenKind::Number || token.Kind == TokenKind::Text ||
                               (token.Kind == TokenKind::Word && !IsJoinWord(token));
            if (!value)
                break;
            args.push_back(ValueOf(cursor.Next()));
        }
        CheckCount(name, signature, std::int32_t(args.size()));
        return std::make_unique<ReadExpr>(std::move(name), std::move(args));
    }

    // Only a reference, so the host must outlive the parser.
    const IScriptHost& host_;
    ScriptProgram program_;
    // The innermost block is last.
    std::vector<Block> blocks_;
    std::int32_t line_ = 0;
};

ScriptProgram ScriptProgram::Parse(std::u16string_view text, const IScriptHost& host) {
    Parser parser(host);
    std::int32_t number = 0;
    std::size_t start = 0;
    // With <= an empty text is still one empty line, which gives a program without statements.
    while (start <= text.size()) {
        // "\r\n", "\r" and "\n" all end a line.
        std::size_t end = start;
        while (end < text.size() && text[end] != u'\n' && text[end] != u'\r')
            ++end;
        ++number;
        try {
            parser.Line(number, text.substr(start, end - start));
        } catch (ScriptError& error) {
            if (error.Line == 0)
                error.Line = number;
            throw;
        }
        if (end >= text.size())
            break;
        // "\r\n" is skipped as one line end; counted as two it would push every later line number
        // up.
        start = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
    }
    return parser.Finish();
}

ScriptValue ScriptProgram::Literal::Eval(ScriptRun&) const {
    return Value;
}

ScriptValue ScriptProgram::ReadExpr::Eval(ScriptRun& run) const {
    if (Name == u"timedout")
        return ScriptValue::Truth(run.TimedOut);
    // Asked anew at each evaluation, so a condition sees the host's current state.
    return run.Host.Read(Name, Args);
}

ScriptValue ScriptProgram::NotExpr::Eval(ScriptRun& run) const {
    return ScriptValue::Truth(!Operand->Eval(run).IsTrue());
}

ScriptValue ScriptProgram::JoinExpr::Eval(ScriptRun& run) const {
    const bool left = Left->Eval(run).IsTrue();
    // The right side is evaluated only when the left has not settled the result, so its reading
    // may not be made at all. The result is a truth value, not one of the operands.
    if (And)
        return ScriptValue::Truth(left && Right->Eval(run).IsTrue());
    return ScriptValue::Truth(left || Right->Eval(run).IsTrue());
}

ScriptValue ScriptProgram::CompareExpr::Eval(ScriptRun& run) const {
    const ScriptValue left = Left->Eval(run);
    const ScriptValue right = Right->Eval(run);
    bool equal, less, greater;
    // One text is enough to compare both sides as texts: in 10 < "9" the number is first written
    // out as a text. Only two numbers are compared by value.
    if (left.IsText() || right.IsText()) {
        const int order = ScriptText::Compare(left.ToString(), right.ToString());
        equal = order == 0;
        less = order < 0;
        greater = order > 0;
    } else {
        equal = left.Number == right.Number;
        less = left.Number < right.Number;
        greater = left.Number > right.Number;
    }
    bool result = false;
    if (Operator == u"==")
        result = equal;
    else if (Operator == u"!=")
        result = !equal;
    else if (Operator == u"<")
        result = less;
    else if (Operator == u"<=")
        result = less || equal;
    else if (Operator == u">")
        result = greater;
    else if (Operator == u">=")
        result = greater || equal;
    return ScriptValue::Truth(result);
}
