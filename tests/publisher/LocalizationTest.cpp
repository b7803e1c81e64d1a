#include <gtest/gtest.h>

#include "PublisherTestSupport.h"
#include "engine/platform/Resources.h"
#include "publisher/LocalizationManager.h"
using namespace Game::Publishing;

using namespace PublisherTesting;

namespace {

TEST(LocalizationParse, LinesOfKeyChineseEnglish) {
    struct Case {
        const char* text;
        std::vector<std::tuple<std::string, std::string, std::string>> entries;
        int warnings;
    };
    const Case cases[] = {
        {"a=甲=A\nb=乙=B\n", {{"a", "甲", "A"}, {"b", "乙", "B"}}, 0},
        {"a=甲=A", {{"a", "甲", "A"}}, 0},                  // no line feed at the end
        {"a=甲=A=ignored", {{"a", "甲", "A"}}, 0},          // a further '=' ends the English text
        {"a=甲=A\r\n", {{"a", "甲", "A\r"}}, 0},            // a carriage return stays in the English text
        {"a=甲=\n", {{"a", "甲", ""}}, 0},                  // empty texts are texts
        {"short=only\n\nb=乙=B\n", {{"b", "乙", "B"}}, 2},  // fewer than three fields: skipped
        {"a=甲=A\na=再=Again\n", {{"a", "甲", "A"}}, 1},    // a repeated key keeps the first
        {"a=一\\n二=one\\ntwo\n", {{"a", "一\n二", "one\ntwo"}}, 0},  // "\n" is a line break
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LogLines log;
        LocalizationManager::Dictionary zh, en;
        LocalizationManager::Parse(c.text, zh, en);
        EXPECT_EQ(zh.size(), c.entries.size());
        for (auto& [k, z, e] : c.entries) {
            EXPECT_EQ(zh[k], z);
            EXPECT_EQ(en[k], e);
        }
        EXPECT_EQ(int(log.lines.size()), c.warnings);
    }
}

// Every key the scenes show has both texts in the shipped resource.
TEST(LocalizationParse, ShippedTextsParseCleanly) {
    auto asset = Engine::Resources::Load<Engine::TextAsset>("My/lang");
    ASSERT_TRUE(asset);
    LogLines log;
    LocalizationManager::Dictionary zh, en;
    LocalizationManager::Parse(asset->text, zh, en);
    EXPECT_TRUE(log.lines.empty());
    for (const char* key :
         {"start_game", "agree", "disagree", "privacy_body", "shop_title", "interstitial"}) {
        EXPECT_FALSE(zh[key].empty()) << key;
        EXPECT_FALSE(en[key].empty()) << key;
    }
}

class LocalizationManagerTest : public PublisherFixture {
protected:
    void SetUp() override {
        PublisherFixture::SetUp();
        LocalizationManager::ResetInstance();
    }
    void TearDown() override {
        LocalizationManager::ResetInstance();
        PublisherFixture::TearDown();
    }
};

TEST_F(LocalizationManagerTest, FirstUseSettlesTheLanguageAndGetValueFollowsIt) {
    auto& texts = LocalizationManager::GetInstance();
    EXPECT_EQ(texts.language, "zh");
    EXPECT_EQ(Engine::Prefs::GetString("lang"), "zh");
    ASSERT_TRUE(texts.GetValue("agree"));
    EXPECT_EQ(*texts.GetValue("agree"), "同意");
    texts.setLang("en");
    EXPECT_EQ(*texts.GetValue("agree"), "AGREE");
    EXPECT_EQ(Engine::Prefs::GetString("lang"), "en");
    EXPECT_EQ(texts.GetValue("no such key"), nullptr);

    // A stored choice wins over the channel's default on the next first use.
    LocalizationManager::ResetInstance();
    EXPECT_EQ(LocalizationManager::GetInstance().language, "en");
}

}  // namespace
