// The crash report: its text, the description of an escaped exception, and its file in Logs.
//
// Layout, every line ended by a line feed:
//   ######################## [START LOG] ########################
//   Corvane [STANDARD_BUILD] - <version> - MM/dd/yyyy HH:mm:ss
//   OS: Unix x64
//   Thread: <name>
//   (empty)
//   Shard: <ip>                 } only with a settings record
//   ClientVersion: <version>    }
//   (empty)                     }
//   Exception:
//   <type>: <message>, " ---> " and each nested cause, "   at " frames
//   (empty)
//   ######################## [END LOG] ########################
//   (empty)
//   (empty)
#pragma once

#include <chrono>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class Settings;

class CrashReport {
public:
    struct Facts {
        std::string version;
        std::chrono::system_clock::time_point time;
        std::string threadName;
        std::shared_ptr<const Settings> settings; // null: no shard lines
        std::string exceptionText;
    };

    // The whole text of the file.
    static std::string Build(const Facts& facts);
    // The exception's type and message, its nested causes (std::nested_exception)
    // and the stack frames; null gives a line saying that none was active.
    static std::string DescribeException(std::exception_ptr error, const std::vector<std::string>& frames);
    // The calling thread's stack. Given the return address of a terminate
    // handler (an exception that nothing catches is not unwound, so the
    // throw's frames lie below the handler's), the frames above it and those
    // of the C++ runtime below it are left out: the stack starts at the throw.
    static std::vector<std::string> CaptureStack(const void* handlerReturnAddress = nullptr);
    // Appends the text to "<stamp>_crash.txt" in Logs under the program
    // folder (created when missing) in one write; the file's path.
    static std::filesystem::path Write(const std::string& text);

    // The local time in the invariant general form, "03/05/2024 14:07:09".
    static std::string InvariantDateTime(std::chrono::system_clock::time_point time);
    // "Unix x64": the platform's family and the process's architecture.
    static std::string OsDescription();
};
