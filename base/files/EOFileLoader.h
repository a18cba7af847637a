// The base of every data-file loader: its game folder, Load and the one-time Dispose.
#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string_view>

class EOFileFolder;

// Shareable: a loader may hand out views of itself that keep it alive (the cliloc loader is the
// product texts' source).
class EOFileLoader : public std::enable_shared_from_this<EOFileLoader> {
public:
    // A file the loader cannot do without is missing; the text is its path.
    struct FileNotFoundError : std::runtime_error {
        explicit FileNotFoundError(const std::filesystem::path& path) : std::runtime_error(path.string()) {}
    };

    explicit EOFileLoader(const EOFileFolder& folder) : folder_(folder) {}
    virtual ~EOFileLoader() = default;
    EOFileLoader(const EOFileLoader&) = delete;
    EOFileLoader& operator=(const EOFileLoader&) = delete;

    const EOFileFolder& get_Folder() const { return folder_; }
    bool get_IsDisposed() const { return isDisposed_; }

    // Reads the family's files.
    virtual void Load() = 0;
    // Releases what the loader holds; most loaders hold nothing to release.
    virtual void ClearResources() {}

    // The first call releases the resources, later calls do nothing.
    void Dispose();

    // True when the path names a regular file; never throws.
    static bool IsFile(const std::filesystem::path& path);

protected:
    // The path of a file the loader cannot do without; throws FileNotFoundError
    // with that path when it is not a regular file.
    std::filesystem::path RequiredPath(std::string_view name) const;

private:
    const EOFileFolder& folder_;
    bool isDisposed_ = false;
};
