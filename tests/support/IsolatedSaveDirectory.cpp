// Every test process gets its own empty data directory, so saves, analytics lines and publisher
// state written by one test never leak into another test or into the developer's own saves.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace {
struct IsolatedSaveDirectory {
    std::string path;
    IsolatedSaveDirectory() {
        std::string base = std::filesystem::temp_directory_path().string() + "/knife-test-XXXXXX";
        if (!mkdtemp(base.data())) return;
        path = base;
        setenv("XDG_DATA_HOME", path.c_str(), 1);
    }
    ~IsolatedSaveDirectory() {
        if (path.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};
IsolatedSaveDirectory g_isolated;
}  // namespace
