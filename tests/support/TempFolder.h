#pragma once
// A fresh folder under the temporary directory for one test, removed with everything in it afterwards.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace TestSupport {

class TempFolder {
public:
    // The tag names the folder (shelfmatch-TAG-XXXXXX), so a folder left by a crash says whose it was.
    explicit TempFolder(std::string_view tag) {
        std::string tmpl =
            (std::filesystem::temp_directory_path() / ("shelfmatch-" + std::string(tag) + "-XXXXXX"))
                .string();
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a temporary folder " + tmpl);
        path = tmpl;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string path;
};

}  // namespace TestSupport
