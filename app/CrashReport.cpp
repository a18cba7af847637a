// The crash report: its text, the description of an escaped exception, and its file in Logs.
#include "app/CrashReport.h"

#include <ctime>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <typeinfo>

#include "config/CRVEnviroment.h"
#include "config/Settings.h"
#include "core/LogFile.h"

namespace {

constexpr const char* StartLine = "######################## [START LOG] ########################";
constexpr const char* EndLine = "######################## [END LOG] ########################";

std::string Demangle(const char* name) {
    int status = 0;
    // The demangler allocates its result with malloc, so the text is copied and the buffer freed.
    // A name it cannot read is returned unchanged.
    char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    if (status != 0 || readable == nullptr)
        return name;
    std::string text = readable;
    std::free(readable);
    return text;
}

// std::throw_with_nested wraps the thrown type in a library type of its own.
std::string ThrownTypeName(const std::type_info& type) {
    std::string name = Demangle(type.name());
    constexpr std::string_view wrapper = "std::_Nested_exception<";
    // Cuts the wrapper off both ends: "std::_Nested_exception<std::runtime_error>" has 42
    // characters and the prefix 23, so 42 - 23 - 1 = 18 characters remain, "std::runtime_error".
    if (name.starts_with(wrapper) && name.ends_with('>'))
        name = name.substr(wrapper.size(), name.size() - wrapper.size() - 1);
    return name;
}

// "type: message" of one exception, then of its causes.
void Describe(std::exception_ptr error, std::string& text) {
    // An exception pointer gives no direct access to its object, so it is rethrown and caught
    // here. The pointer must not be null, which both callers check first.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        text += ThrownTypeName(typeid(e));
        text += ": ";
        text += e.what();
        // An object thrown with nesting also derives from std::nested_exception, which the cast
        // finds. Its pointer is null when no exception was being handled at the throw, and then
        // the chain ends. Each cause goes on a new line after an arrow.
        if (const auto* nested = dynamic_cast<const std::nested_exception*>(&e);
            nested && nested->nested_ptr()) {
            text += "\n ---> ";
            Describe(nested->nested_ptr(), text);
        }
    } catch (...) {
        // Anything not derived from std::exception has no message to read, so only its type name
        // is added. The type can be null for an exception from outside C++.
        const std::type_info* type = abi::__cxa_current_exception_type();
        text += type ? ThrownTypeName(*type) : std::string("unknown exception");
    }
}

// "binary(mangled+0x1f) [0x...]" with the function demangled.
std::string ReadableFrame(const char* symbol) {
    std::string frame = symbol;
    const std::size_t open = frame.find('(');
    const std::size_t plus = frame.find('+', open);
    // Frames without a function name, such as "app(+0x1f) [0x1]", stay as they are. For
    // "app(_Z3foov+0x1f) [0x1]" the bracket is at 3 and the plus at 11, so the 7 characters
    // between them become "foo()".
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1)
        return frame;
    const std::string mangled = frame.substr(open + 1, plus - open - 1);
    return frame.substr(0, open + 1) + Demangle(mangled.c_str()) + frame.substr(plus);
}

// A frame of the C++ runtime's terminate and throw machinery.
bool IsRuntimeFrame(const void* address) {
    Dl_info info{};
    // An address that belongs to no known library counts as an ordinary frame, so the skipping in
    // CaptureStack stops there.
    if (::dladdr(address, &info) == 0 || info.dli_fname == nullptr)
        return false;
    const std::string_view file = info.dli_fname;
    for (std::string_view runtime : {"libstdc++", "libc++", "libgcc_s", "libasan", "libubsan"})
        if (file.find(runtime) != std::string_view::npos)
            return true;
    return false;
}

} // namespace

std::string CrashReport::InvariantDateTime(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The format gives 19 characters, such as "01/02/2024 03:04:05", so they fit with the closing
    // zero. The time is local, not UTC.
    char text[32];
    std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &local);
    return text;
}

std::string CrashReport::OsDescription() {
#if defined(_WIN32)
    std::string platform = "Win32NT";
#else
    std::string platform = "Unix";
#endif
#if defined(__x86_64__) || defined(_M_X64)
    return platform + " x64";
#elif defined(__aarch64__) || defined(_M_ARM64)
    return platform + " Arm64";
#else
    return platform + " X86";
#endif
}

std::string CrashReport::Build(const Facts& facts) {
    std::string text;
    text += StartLine;
    text += "\nCorvane [STANDARD_BUILD] - " + facts.version + " - " + InvariantDateTime(facts.time) + "\n";
    text += "OS: " + OsDescription() + "\n";
    text += "Thread: " + facts.threadName + "\n\n";
    // Settings are optional. Without them the exception follows the thread's blank line directly.
    if (facts.settings) {
        text += "Shard: " + facts.settings->IP + "\n";
        text += "ClientVersion: " + facts.settings->ClientVersion + "\n\n";
    }
    text += "Exception:\n" + facts.exceptionText + "\n\n";
    text += EndLine;
    text += "\n\n\n";
    return text;
}

std::string CrashReport::DescribeException(std::exception_ptr error, const std::vector<std::string>& frames) {
    std::string text;
    // A null pointer must not reach Describe, as rethrowing it is undefined. The frames are added
    // in both cases.
    if (error)
        Describe(error, text);
    else
        text = "std::terminate was called without an active exception";
    for (const std::string& frame : frames)
        text += "\n   at " + frame;
    return text;
}

std::vector<std::string> CrashReport::CaptureStack(const void* handlerReturnAddress) {
    void* addresses[64];
    const int count = ::backtrace(addresses, 64);
    int first = 0;
    // Drops the handler's own frames, then the runtime's. With 12 frames, the handler's return
    // address at 3 and runtime frames at 3 to 5, first becomes 6 and 6 frames remain. If the
    // address is null or not found, first stays 0 and the whole stack is kept.
    if (handlerReturnAddress != nullptr) {
        for (int i = 0; i < count; ++i) {
            if (addresses[i] == handlerReturnAddress) {
                first = i;
                while (first < count && IsRuntimeFrame(addresses[first]))
                    ++first;
                break;
            }
        }
    }
    char** symbols = ::backtrace_symbols(addresses + first, count - first);
    if (symbols == nullptr)
        return {};
    std::vector<std::string> frames;
    frames.reserve(static_cast<std::size_t>(count - first));
    for (int i = 0; i < count - first; ++i)
        frames.push_back(ReadableFrame(symbols[i]));
    // The strings lie in the same block as the array, so this one call frees them all. It must
    // come after the loop that copies them.
    std::free(symbols);
    return frames;
}

std::filesystem::path CrashReport::Write(const std::string& text) {
    const std::filesystem::path folder = CRVEnviroment::ProgramFolder() / "Logs";
    std::filesystem::create_directories(folder);
    LogFile file(folder, "crash.txt");
    // LogFile ends what it writes with the last line feed itself.
    std::string_view body = text;
    // Removes just one line feed. A text from Build ends with three, so two are passed on and the
    // blank lines after the report survive.
    if (body.ends_with('\n'))
        body.remove_suffix(1);
    file.Write(body);
    // The path is copied out before the file is disposed, so the result does not depend on the
    // closed file.
    std::filesystem::path path = file.Path();
    file.Dispose();
    return path;
}
