// Where tests find the source tree and a scratch folder of their own, and a file read back whole.
#pragma once

#include <filesystem>
#include <string>

namespace TestSupport {

std::filesystem::path SourceDir();
// A fresh empty folder under the build tree, unique to the running test.
std::filesystem::path ScratchDir(const std::string& name);
// The file's bytes, empty when it cannot be read.
std::string ReadAll(const std::filesystem::path& path);

} // namespace TestSupport
