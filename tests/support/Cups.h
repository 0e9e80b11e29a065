#pragma once
// Access to the private CUPS server that scripts/test starts (tests/cups/server): tests that need
// it are skipped with a reason when it is not running, and may change its default destination
// through the lp tools, restoring it afterwards.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

inline bool TestCupsServerRunning()
{
    const char* dir = std::getenv("KAMIVIEW_CUPS_DIR");
    return dir && *dir;
}

inline std::string TestCupsDir()
{
    return std::getenv("KAMIVIEW_CUPS_DIR");
}

// Runs an lp tool command line against the test server; true on success.
inline bool Lp(const std::string& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// Makes `queue` the server's default destination for the life of the object.
class ScopedDefaultQueue {
public:
    explicit ScopedDefaultQueue(const std::string& queue) { Lp("lpadmin -d " + queue); }
    ~ScopedDefaultQueue() { Lp("lpadmin -d KV600"); }
    ScopedDefaultQueue(const ScopedDefaultQueue&) = delete;
    ScopedDefaultQueue& operator=(const ScopedDefaultQueue&) = delete;
};

// Writes the user's lpoptions file (~/.cups/lpoptions, in the test HOME) for the life of the object.
class ScopedUserOptions {
public:
    explicit ScopedUserOptions(const std::string& lines)
        : path_(std::filesystem::path(std::getenv("HOME")) / ".cups" / "lpoptions")
    {
        std::filesystem::create_directories(path_.parent_path());
        std::ofstream(path_) << lines;
    }
    ~ScopedUserOptions() { std::filesystem::remove(path_); }
    ScopedUserOptions(const ScopedUserOptions&) = delete;
    ScopedUserOptions& operator=(const ScopedUserOptions&) = delete;

private:
    std::filesystem::path path_;
};
