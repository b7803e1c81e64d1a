// Every text a player can see comes from the language resource in both languages: each text component of
// every scene and every template either carries a key with a Chinese and an English text, or shows
// nothing but numbers, signs and icons. The shop's product titles are keys too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "PublisherTestSupport.h"
#include "engine/platform/Resources.h"
#include "publisher/LocalizationManager.h"
using namespace Game::Publishing;

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Binary mode keeps the UTF-8 bytes as they are in the file. A file that cannot be opened gives an
// empty string, which json::parse then rejects with an exception.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Both languages of My/lang, loaded once and handed to the walk. If the resource is missing both
// maps stay empty, so a test that relies on it has to check for that first.
struct Texts {
    LocalizationManager::Dictionary zh, en;
    Texts() {
        auto asset = Engine::Resources::Load<Engine::TextAsset>("My/lang");
        if (asset) LocalizationManager::Parse(asset->text, zh, en);
    }
    // The key has a non-empty text in both languages.
    std::string Problem(const std::string& key) const {
        // Returns the first problem found, with Chinese checked before English, so a key yields at
        // most one message. A key that exists in English alone is still reported as not in the
        // resource.
        auto z = zh.find(key), e = en.find(key);
        if (z == zh.end()) return "key '" + key + "' is not in My/lang";
        if (z->second.empty()) return "key '" + key + "' has no Chinese text";
        if (e == en.end() || e->second.empty()) return "key '" + key + "' has no English text";
        return "";
    }
};

// What a label shows once rich-text tags, numbers, signs and spaces are taken away.
std::string Words(const std::string& text) {
    std::string out;
    bool inTag = false;
    for (size_t i = 0; i < text.size(); ++i) {
        // Bytes of Chinese characters are 0x80 and above. As plain char they could be negative,
        // pass the test below as ASCII and give std::isalpha a value it does not accept.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '<') inTag = true;
        // Everything up to the closing > is dropped, so the name inside a sprite tag does not
        // count as a word. A < that is never closed drops the rest of the text.
        if (inTag) {
            if (c == '>') inTag = false;
            continue;
        }
        // Letters and non-ASCII bytes remain: "120 / 3" becomes empty, "x 5" becomes "x", and "你好"
        // keeps its six bytes.
        if (c < 0x80 && !std::isalpha(c)) continue;  // digits, signs, spaces
        out += char(c);
    }
    return out;
}

// Visits an object and then its children, adding to problems and textCount, which the caller
// shares over many files. The path grows with each level, as in /Canvas/Half. An object adds at
// most one problem of its own, and one with a key is judged by that key, whatever text it holds.
void Walk(const json& object, const std::string& path, const std::string& file, const Texts& texts,
          std::vector<std::string>& problems, int& textCount) {
    const std::string here = path + "/" + object.value("name", std::string("?"));
    const json* text = nullptr;
    const json* localized = nullptr;
    if (object.contains("components"))
        for (const json& c : object["components"]) {
            const std::string type = c.value("type", "");
            if (type == "Text") text = &c;
            if (type == "LocalizationText") localized = &c;
        }
    // Counted per object and before any judgement, so the total tells how much the walk has seen,
    // not how much was wrong.
    if (text) ++textCount;
    if (localized) {
        const std::string problem = texts.Problem(localized->value("key", ""));
        if (!problem.empty()) problems.push_back(file + " " + here + ": " + problem);
    } else if (text && !Words(text->value("text", "")).empty()) {
        problems.push_back(file + " " + here + ": shows \"" + text->value("text", "") + "\" with no key");
    }
    if (object.contains("children"))
        for (const json& child : object["children"]) Walk(child, here, file, texts, problems, textCount);
}

TEST(TextKeys, EveryVisibleTextOfEverySceneAndTemplateHasAKeyWithBothLanguages) {
    const Texts texts;
    // Without the resource each key would be reported as missing, so the test stops here with one
    // clear failure.
    ASSERT_FALSE(texts.zh.empty());
    const fs::path root = Engine::Resources::AssetsRoot();
    std::vector<std::string> problems;
    int files = 0, textCount = 0;
    for (const char* folder : {"Scenes", "Prefabs"})
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (entry.path().extension() != ".json") continue;
            const json doc = json::parse(ReadText(entry.path().string()));
            const std::string file = fs::relative(entry.path(), root).string();
            ++files;
            // A scene lists its roots under "objects"; a template is itself the root object.
            if (doc.contains("objects"))
                for (const json& o : doc["objects"]) Walk(o, "", file, texts, problems, textCount);
            else if (doc.is_object())
                Walk(doc, "", file, texts, problems, textCount);
        }
    // These lower bounds keep the test from passing on an empty or half-read assets folder, where
    // no problem would be found either.
    EXPECT_GT(files, 4);
    EXPECT_GT(textCount, 60);  // the walk reached the screens' labels
    for (const auto& p : problems) ADD_FAILURE() << p;

    // The shop rows' titles are keys of the resource.
    for (const auto& entry : fs::directory_iterator(root / "Configs/Shop")) {
        // A row without a Title is looked up under the empty key and so fails like an unknown one,
        // unless the resource has such a key.
        const json doc = json::parse(ReadText(entry.path().string()));
        EXPECT_EQ(texts.Problem(doc.value("Title", "")), "") << entry.path();
    }
}

// Checks the walk itself on a small made-up scene, since a walk that finds nothing would look the
// same as clean assets.
TEST(TextKeys, TheWalkFindsAWordWithoutAKeyAndAKeyWithoutEnglish) {
    Texts texts;
    texts.zh.emplace("half", "半");
    texts.en.emplace("half", "");
    const json scene = json::parse(R"({"name": "Canvas", "children": [
        {"name": "Plain", "components": [{"type": "Text", "text": "HELLO"}]},
        {"name": "Icon", "components": [{"type": "Text", "text": "<sprite=\"CashIcon\" index=0> 120 / 3"}]},
        {"name": "Chinese", "components": [{"type": "Text", "text": "你好"}]},
        {"name": "Half", "components": [{"type": "Text"}, {"type": "LocalizationText", "key": "half"}]},
        {"name": "Missing", "components": [{"type": "Text"}, {"type": "LocalizationText", "key": "nope"}]}]})");
    std::vector<std::string> problems;
    int count = 0;
    Walk(scene, "", "test", texts, problems, count);
    // Five labels give four problems, in document order; Icon is the one that passes, as only a
    // tag, digits and signs are left in it. ASSERT is used because the lines below index into the
    // vector.
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_NE(problems[0].find("/Canvas/Plain"), std::string::npos);
    EXPECT_NE(problems[1].find("/Canvas/Chinese"), std::string::npos);
    EXPECT_NE(problems[2].find("no English text"), std::string::npos);
    EXPECT_NE(problems[3].find("not in My/lang"), std::string::npos);
}

}  // namespace
