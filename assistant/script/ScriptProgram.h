// ScriptProgram: one script parsed into a flat list of instructions, with its conditions as small
// expression trees. Parsing is complete before anything runs, bounded by the text's size: a line
// is read once, conditions nest at most 32 deep and join at most 64 times a line.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assistant/script/ScriptError.h"
#include "assistant/script/ScriptValue.h"

class IScriptHost;
class ScriptRun;

class ScriptProgram {
public:
    enum class TokenKind : std::int32_t { Word = 0, Number = 1, Text = 2, Operator = 3, Open = 4, Close = 5 };

    struct Token {
        TokenKind Kind = TokenKind::Word;
        // A number keeps its text as written; a quoted text is without its quotes.
        std::u16string Text;
        double Number = 0;
    };

    static constexpr std::int32_t MaxDepth = 32;
    static constexpr std::int32_t MaxJoins = 64;

    // The tokens of one line, read from the left.
    class Cursor {
    public:
        explicit Cursor(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}
        bool End() const { return pos_ >= tokens_.size(); }
        const Token& Peek() const { return tokens_[pos_]; }
        const Token& Next() { return tokens_[pos_++]; }
        bool IsWord(std::u16string_view word) const;
        // Fails beyond MaxDepth.
        void Deeper();
        void Shallower() { --depth_; }
        // Fails beyond MaxJoins.
        void Joined();

    private:
        std::vector<Token> tokens_;
        std::size_t pos_ = 0;
        std::int32_t depth_ = 0;
        std::int32_t joins_ = 0;
    };

    class Expr {
    public:
        virtual ~Expr() = default;
        virtual ScriptValue Eval(ScriptRun& run) const = 0;
    };
    class Literal : public Expr {
    public:
        explicit Literal(ScriptValue value) : Value(std::move(value)) {}
        ScriptValue Eval(ScriptRun& run) const override;
        ScriptValue Value;
    };
    class ReadExpr : public Expr {
    public:
        ReadExpr(std::u16string name, std::vector<ScriptValue> args) : Name(std::move(name)), Args(std::move(args)) {}
        ScriptValue Eval(ScriptRun& run) const override;
        // Lower case.
        std::u16string Name;
        std::vector<ScriptValue> Args;
    };
    class NotExpr : public Expr {
    public:
        explicit NotExpr(std::unique_ptr<Expr> operand) : Operand(std::move(operand)) {}
        ScriptValue Eval(ScriptRun& run) const override;
        std::unique_ptr<Expr> Operand;
    };
    class JoinExpr : public Expr {
    public:
        JoinExpr(std::unique_ptr<Expr> left, std::unique_ptr<Expr> right, bool isAnd)
            : Left(std::move(left)), Right(std::move(right)), And(isAnd) {}
        ScriptValue Eval(ScriptRun& run) const override;
        std::unique_ptr<Expr> Left;
        std::unique_ptr<Expr> Right;
        // Set: and; clear: or.
        bool And;
    };
    class CompareExpr : public Expr {
    public:
        CompareExpr(std::u16string op, std::unique_ptr<Expr> left, std::unique_ptr<Expr> right)
            : Operator(std::move(op)), Left(std::move(left)), Right(std::move(right)) {}
        ScriptValue Eval(ScriptRun& run) const override;
        // "==", "!=", "<", "<=", ">" or ">=".
        std::u16string Operator;
        std::unique_ptr<Expr> Left;
        std::unique_ptr<Expr> Right;
    };

    enum class Op : std::int32_t {
        Nop = 0,
        Jump = 1,
        Test = 2,
        For = 3,
        EndFor = 4,
        Break = 5,
        Stop = 6,
        Pause = 7,
        Wait = 8,
        Call = 9,
        Command = 10,
    };

    struct Statement {
        ScriptProgram::Op Op = ScriptProgram::Op::Nop;
        // From 1.
        std::int32_t Line = 0;
        // The command in lower case, or the script to call as written.
        std::u16string Name;
        std::vector<ScriptValue> Args;
        std::shared_ptr<const Expr> Condition;
        // The repeat count, the pause or the time limit in ms (negative: none).
        std::int64_t Count = 0;
        std::int32_t Target = 0;
        std::int32_t LoopHead = 0;
    };

    // An open block while parsing.
    struct Block {
        std::u16string Word;
        std::int32_t Line = 0;
        // If-block: the test whose false branch is still to be placed (-1 after else); loop: its
        // first instruction.
        std::int32_t Pending = -1;
        bool SawElse = false;
        std::vector<std::int32_t> Exits;
        std::vector<std::int32_t> Continues;
    };

    // Frame of a run's call stack: the script (none: the one started), its instructions, one
    // counter an instruction (for loops) and the next instruction.
    struct Frame {
        std::optional<std::u16string> Name;
        std::shared_ptr<const ScriptProgram> Program;
        std::vector<std::int64_t> Counters;
        std::int32_t Pc = 0;
    };

    // Raises a ScriptError for the first mistake; an empty text is an empty script.
    static ScriptProgram Parse(std::u16string_view text, const IScriptHost& host);

    // The tokens of one line (without its line break).
    static std::vector<Token> Tokens(std::u16string_view line);
    // A word as a number: "0x" and up to 32 bits of hex, or decimal digits with a sign and a point.
    static std::optional<double> TryNumber(std::u16string_view word);
    // Raises the argument-count error unless MinArgs <= count <= MaxArgs.
    static void CheckCount(std::u16string_view name, ScriptSignature signature, std::int32_t count);

    std::vector<Statement> Statements;

private:
    class Parser;
};
