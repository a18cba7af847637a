// ScriptRun: the interpreter of the parsed instructions.
#include "assistant/script/ScriptRun.h"

#include <cxxabi.h>

#include <cstdlib>
#include <new>
#include <typeinfo>

#include "assistant/script/IScriptHost.h"
#include "core/Utf.h"

namespace {

using Op = ScriptProgram::Op;

ScriptProgram::Frame MakeFrame(std::optional<std::u16string> name, std::shared_ptr<const ScriptProgram> program) {
    ScriptProgram::Frame frame;
    frame.Name = std::move(name);
    frame.Counters.assign(program->Statements.size(), -1);
    frame.Program = std::move(program);
    return frame;
}

// The readable name of an exception's type, for the player's "the command failed (...)".
std::u16string KindOf(const std::exception& failure) {
    const char* mangled = typeid(failure).name();
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : mangled;
    std::free(readable);
    return Utf::ToUtf16(name);
}

} // namespace

ScriptRun::ScriptRun(std::shared_ptr<const ScriptProgram> program, IScriptHost& host) : Host(host) {
    Frames.push_back(MakeFrame(std::nullopt, std::move(program)));
}

void ScriptRun::Push(std::optional<std::u16string> name, std::shared_ptr<const ScriptProgram> program) {
    Frames.push_back(MakeFrame(std::move(name), std::move(program)));
}

std::optional<std::u16string> ScriptRun::Called() const {
    if (Frames.size() < 2)
        return std::nullopt;
    return Frames.back().Name;
}

void ScriptRun::Fail(ScriptError error) {
    if (error.Line == 0) {
        error.Line = Line;
        error.Script = Frames.empty() ? std::nullopt : Frames.back().Name;
    }
    Error = std::move(error);
    State = RunState::Failed;
}

void ScriptRun::Tick(std::int64_t now) {
    if (State != RunState::Running)
        return;
    now_ = now;
    try {
        for (std::int32_t i = 0; i < Share && State == RunState::Running; ++i)
            if (!Step())
                break;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const ScriptError& error) {
        Fail(error);
    } catch (const std::exception& failure) {
        const std::u16string kind = KindOf(failure);
        Fail(ScriptError(u"the command failed (" + kind + u")", u"o comando falhou (" + kind + u")", Line,
                         Frames.empty() ? std::nullopt : Frames.back().Name));
    }
}

void ScriptRun::Call(const std::u16string& name) {
    if (Frames.size() >= MaxFrames)
        throw ScriptError(u"scripts call each other too deep", u"os scripts se chamam fundo demais");
    const std::u16string key = ScriptText::Key(name);
    std::shared_ptr<const ScriptProgram> program;
    if (auto cached = Cache.find(key); cached != Cache.end()) {
        program = cached->second;
    } else {
        const std::optional<std::u16string> text = Host.ReadScript(name);
        if (!text)
            throw ScriptError(u"there is no script \"" + name + u"\"", u"não existe o script \"" + name + u"\"");
        try {
            program = std::make_shared<const ScriptProgram>(ScriptProgram::Parse(*text, Host));
        } catch (ScriptError& error) {
            error.Script = name;
            throw;
        }
        Cache.emplace(key, program);
    }
    ++Frames.back().Pc;
    Push(name, std::move(program));
}

bool ScriptRun::Step() {
    ScriptProgram::Frame& frame = Frames.back();
    const std::vector<ScriptProgram::Statement>& code = frame.Program->Statements;
    if (frame.Pc < 0 || std::size_t(frame.Pc) >= code.size()) {
        Frames.pop_back();
        if (!Frames.empty())
            return true;
        State = RunState::Ended;
        return false;
    }
    const ScriptProgram::Statement& s = code[std::size_t(frame.Pc)];
    Line = s.Line;
    switch (s.Op) {
    case Op::Nop:
        ++frame.Pc;
        return true;
    case Op::Jump:
        frame.Pc = s.Target;
        return true;
    case Op::Test:
        frame.Pc = s.Condition->Eval(*this).IsTrue() ? frame.Pc + 1 : s.Target;
        return true;
    case Op::For: {
        std::int64_t& counter = frame.Counters[std::size_t(frame.Pc)];
        if (counter < 0)
            counter = s.Count;
        if (counter != 0) {
            ++frame.Pc;
        } else {
            counter = -1;
            frame.Pc = s.Target;
        }
        return true;
    }
    case Op::EndFor:
        --frame.Counters[std::size_t(s.Target)];
        frame.Pc = s.Target;
        return true;
    case Op::Break:
        frame.Counters[std::size_t(s.LoopHead)] = -1;
        frame.Pc = s.Target;
        return true;
    case Op::Stop:
        State = RunState::Ended;
        return false;
    case Op::Pause:
        if (WaitStart < 0)
            WaitStart = now_;
        if (now_ - WaitStart < s.Count)
            return false;
        WaitStart = -1;
        ++frame.Pc;
        return true;
    case Op::Wait:
        if (WaitStart < 0)
            WaitStart = now_;
        if (s.Condition->Eval(*this).IsTrue()) {
            TimedOut = false;
        } else if (s.Count >= 0 && now_ - WaitStart >= s.Count) {
            TimedOut = true;
        } else {
            return false;
        }
        WaitStart = -1;
        ++frame.Pc;
        return true;
    case Op::Call:
        Call(s.Name);
        return true;
    case Op::Command:
        switch (Host.Execute(s.Name, s.Args)) {
        case ScriptStep::Done:
            ++frame.Pc;
            return true;
        case ScriptStep::Sent:
            ++frame.Pc;
            return false;
        case ScriptStep::Retry:
            return false;
        }
        return false;
    }
    return false;
}
