#pragma once
#include <string>

namespace tolvex::test {

// A fresh program folder for one test (under the system's temporary folder),
// set as Glob.ProgDir while the object lives and removed afterwards.
class TempProgDir {
public:
    TempProgDir();
    ~TempProgDir();
    TempProgDir(const TempProgDir&) = delete;
    TempProgDir& operator=(const TempProgDir&) = delete;

    // The folder with its trailing "/".
    const std::string& Path() const { return path_; }
    std::string File(const std::string& relative) const { return path_ + relative; }
    void Write(const std::string& relative, const std::string& content) const;
    std::string Read(const std::string& relative) const;
    bool Exists(const std::string& relative) const;

private:
    std::string path_;
    std::string previousProgDir_;
};

}  // namespace tolvex::test
