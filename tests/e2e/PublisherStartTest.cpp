// The game binary from an empty data folder: the publisher's screens open it and lead to play.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

struct BinaryRun {
    int status;
    std::string output;
};

// Runs the binary through the shell with stderr folded into the output. The status is the raw
// value from pclose, where an exit code of 1 reads as 256 on Linux, so compare it with 0 only. It
// stays -1 if the pipe cannot be opened.
BinaryRun Shelfmatch(const std::string& args) {
    BinaryRun r{-1, ""};
    std::string command = std::string("SDL_AUDIODRIVER=dummy '") + SHELFMATCH_BINARY + "' " + args + " 2>&1";
    FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    char buffer[4096];
    // Reads to the end before pclose, because a child blocked on a full pipe would never exit.
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) r.output.append(buffer, n);
    r.status = pclose(p);
    return r;
}

class DataFolder {
public:
    DataFolder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "shelfmatch-e2e-XXXXXX").string();
        // mkdtemp replaces the XXXXXX inside tmpl itself, so tmpl then holds the name of the
        // created folder.
        path = mkdtemp(tmpl.data()) ? tmpl : "";
    }
    ~DataFolder() {
        std::error_code ec;
        // The error_code overload reports failure without throwing, which matters in a destructor.
        std::filesystem::remove_all(path, ec);
    }
    std::string Arg() const { return " --data-dir '" + path + "'"; }
    std::string path;
};

size_t At(const std::string& output, const std::string& line) {
    return output.find(line);
}

TEST(PublisherStart, AutoplayGoesFromTheNoticeThroughTheStartScreenIntoTheGame) {
    DataFolder data;
    // No options: a player's build, whose channel shows the 3-second notice first.
    BinaryRun r = Shelfmatch("--headless --autoplay --frames 600" + data.Arg());
    ASSERT_EQ(r.status, 0) << r.output;
    size_t health = At(r.output, "Scene loaded: health");
    size_t start = At(r.output, "Scene loaded: Start");
    size_t accept = At(r.output, "AutoPlayer: tap Agree");
    size_t game = At(r.output, "Scene loaded: Gameplay");
    ASSERT_NE(health, std::string::npos) << r.output;
    ASSERT_NE(start, std::string::npos) << r.output;
    ASSERT_NE(game, std::string::npos) << r.output;
    EXPECT_LT(health, start);
    EXPECT_LT(start, accept);
    // "accept" has no npos check of its own. If the tap is missing it is npos, which passes the
    // line before but fails here, since "game" is known to be found.
    EXPECT_LT(accept, game);
}

TEST(PublisherStart, ChannelsDecideTheNoticeAndTheLanguage) {
    struct Case {
        const char* channel;
        bool notice;
        const char* lang;
    };
    for (Case c : {Case{"vivo", true, "zh"}, Case{"overseas", false, "en"}}) {
        SCOPED_TRACE(c.channel);
        DataFolder data;
        // 2.5 s of frames: a notice is still up, a skipped one has long given way to the start screen.
        BinaryRun r = Shelfmatch(std::string("--headless --frames 150 --publisher-test off --channel ") +
                                 c.channel + data.Arg());
        ASSERT_EQ(r.status, 0) << r.output;
        // Comparing two bools tests both directions: "vivo" must log the notice and "overseas"
        // must not. The next line uses the start scene's absence the same way.
        EXPECT_EQ(At(r.output, "getRuanZhu") != std::string::npos, c.notice) << r.output;
        EXPECT_EQ(At(r.output, "Scene loaded: Start") == std::string::npos, c.notice) << r.output;
        // A second process reads what the first stored in the same folder, so the language must
        // have been saved, not just used. The match is exact, so any extra output fails it.
        BinaryRun lang = Shelfmatch("prefs get lang" + data.Arg());
        EXPECT_EQ(lang.output, std::string(c.lang) + "\n");
    }
    DataFolder data;
    // 200 frames are about 3.3 s at the rate above (150 frames for 2.5 s), just past the notice.
    // The fresh folder keeps the loop's runs out of it.
    BinaryRun r = Shelfmatch("--headless --frames 200 --publisher-test off --channel vivo" + data.Arg());
    EXPECT_NE(At(r.output, "Scene loaded: Start"), std::string::npos) << "the notice gives way after 3 s";
}

}  // namespace
