// A folder of the run's own under the system's temporary folder, removed
// when the run ends: two runs at once (two builds measured side by side)
// must not write their generated programs and settings over each other's.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

namespace tolvex::bench {

class BenchFolder {
public:
    explicit BenchFolder(const char* name) {
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / name).string() + "-XXXXXX";
        if (ec) pattern = std::string("/tmp/") + name + "-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    // False when no folder could be made; the run then has nowhere to write.
    bool Made() const { return !path_.empty(); }
    // The folder's path, without a trailing "/".
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace tolvex::bench
