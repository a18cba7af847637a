// Where tests find the source tree and a scratch folder of their own.
#pragma once

#include <filesystem>
#include <string>

namespace TestSupport {

std::filesystem::path SourceDir();
// A fresh empty folder under the build tree, unique to the running test.
std::filesystem::path ScratchDir(const std::string& name);

} // namespace TestSupport
