/*
 * Checks how JSON-authored templates, scenes and data assets become live objects, and how broken
 * ones are reported. The probe types declare their fields through Bind; the tests load files with
 * Resources, Instantiate or SceneManager and compare the bound values and references. Failure
 * tests write their own JSON into a temporary folder and point the assets path there, expecting an
 * AuthoredDataError from the loaders and a list of problems from AssetValidator. The assets path,
 * resource cache, active scene and awake counter are shared by the whole process, so the fixture
 * resets them around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Application.h"
#include "engine/platform/EngineLog.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/AssetValidator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ObjectTreeLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"

using namespace Engine;

namespace authored_test {

// Nested value with its own Bind, so it can serve as a single field or as a list element; errors
// inside it carry the full path, such as AuthoredProbe.levels[0].count.
struct Counts {
    int count = 0;
    std::vector<int> values;
    void Bind(FieldBinder& b) {
        b.Field("count", count);
        b.Optional("values", values);
    }
};

// Total Awake calls of all probes since SetUp. Failure tests expect 0 here to show that a rejected
// load woke none of its objects, not even the valid ones.
int g_awakes = 0;

// Covers plain values, nested values, lists, component and object references, and assets. Leaving
// out number is an error, while the other fields may be absent, so a test object can be as small
// as its type and number.
struct AuthoredProbe : Component {
    int number = 0;
    std::string label;
    Color tint;
    Counts counts;
    std::vector<Counts> levels;
    AuthoredProbe* link = nullptr;
    SceneObject* target = nullptr;
    std::vector<AuthoredProbe*> links;
    std::shared_ptr<TextAsset> text;
    // Copy of link as it stood inside Awake. It matches the final link if references were resolved
    // first, and would be null if Awake ran before them.
    AuthoredProbe* linkAtAwake = nullptr;
    bool awoken = false;

    void Bind(FieldBinder& b) {
        b.Field("number", number);
        b.Optional("label", label);
        b.Optional("tint", tint);
        b.Optional("counts", counts);
        b.Optional("levels", levels);
        b.Ref("link", link);
        b.ObjectRef("target", target);
        b.Refs("links", links);
        b.Asset("text", text);
    }
    void Awake() override {
        awoken = true;
        linkAtAwake = link;
        ++g_awakes;
    }
};
// Authored JSON refers to this type as "AuthoredProbe", without the namespace, and error fields
// use the same short name as their prefix.
SHELFMATCH_COMPONENT(authored_test::AuthoredProbe);

// A component with no authored fields, to show a reference of the wrong component type.
struct Plain : Component {};
SHELFMATCH_COMPONENT(authored_test::Plain);

// Data asset read from a JSON file whose type field must say "AuthoredSettings"; a missing or
// different type is reported ahead of problems in the other fields.
struct AuthoredSettings {
    float speed = 0;
    std::shared_ptr<TextAsset> greeting;
    std::vector<Counts> levels;
    void Bind(FieldBinder& b) {
        b.Field("speed", speed);
        // The last argument makes the asset required: a file without greeting fails with a missing
        // field error, whereas the probe's text, bound without it, may be left out.
        b.Asset("greeting", greeting, true);
        b.Field("levels", levels);
    }
};
SHELFMATCH_ASSET(authored_test::AuthoredSettings);

const std::string kData = std::string(SHELFMATCH_TEST_DATA_DIR) + "/authored";

struct AuthoredData : ::testing::Test {
    Runtime runtime{std::make_unique<HeadlessBackend>()};
    // Read while the fixture is constructed, before SetUp changes the path, so TearDown can put
    // the old value back.
    std::string previousAssets = Application::assetsPath();
    std::vector<std::string> warnings;
    int sink = -1;
    Scene* scene = nullptr;

    void SetUp() override {
        g_awakes = 0;
        // Entries are cached by resource path and type, not by folder, so one left by an earlier
        // test could be returned in place of this test's file.
        Resources::UnloadAll();
        Application::SetAssetsPath(kData);
        sink = EngineLog::AddSink([this](LogLevel l, std::string_view t) {
            if (l == LogLevel::Warning) warnings.emplace_back(t);
        });
        SceneManager::Register("AuthoredEmpty", [](Scene&) {});
        SceneManager::LoadScene("AuthoredEmpty");
        // LoadScene just queues the request; ApplyPendingLoad builds the scene and makes it
        // active, so ActiveScene has to be read after it.
        SceneManager::ApplyPendingLoad();
        scene = SceneManager::ActiveScene();
    }
    void TearDown() override {
        SceneManager::UnloadAll();
        // The sink captures this, so it must not outlive the fixture object.
        EngineLog::RemoveSink(sink);
        Resources::UnloadAll();
        Application::SetAssetsPath(previousAssets);
    }
    static size_t CountObjects(Scene& s) {
        size_t n = 0;
        s.ForEachObject([&](SceneObject&) { ++n; });
        return n;
    }
};

TEST_F(AuthoredData, TemplateCopiesKeepTheirOwnReferencesAndPlacement) {
    auto pair = Resources::Load<Template>("Prefabs/Pair");
    ASSERT_TRUE(pair);
    SceneObject& holder = scene->CreateObject("Holder");
    // The offset separates local from world space: a copy keeps the template's local x of 1, while
    // its world x becomes 100 + 1 = 101.
    holder.transform().SetLocalPosition({100, 0, 0});
    SceneObject* first = Instantiate(*pair, &holder);
    SceneObject* second = Instantiate(*pair, &holder);
    ASSERT_NE(first, second);
    EXPECT_EQ(holder.childCount(), 2u);

    for (SceneObject* copy : {first, second}) {
        EXPECT_EQ(copy->parent(), &holder);
        EXPECT_EQ(copy->transform().localPosition(), glm::vec3(1, 2, 3));
        EXPECT_NEAR(copy->transform().position().x, 101.0f, 1e-4f);
        EXPECT_EQ(copy->transform().localScale(), glm::vec3(2));
        glm::vec3 forward = copy->transform().localRotation() * glm::vec3(0, 0, 1);  // yaw 90: +z turns to +x
        EXPECT_NEAR(forward.x, 1.0f, 1e-5f);

        auto* a = copy->Find("A")->GetComponent<AuthoredProbe>();
        auto* b = copy->Find("B")->GetComponent<AuthoredProbe>();
        ASSERT_TRUE(a && b);
        // Both copies come from one template, so references that pointed into the other copy would
        // fail here for at least one of them.
        EXPECT_EQ(a->link, b);
        EXPECT_EQ(a->target, copy);
        ASSERT_EQ(a->links.size(), 3u);
        EXPECT_EQ(a->links[0], a);
        EXPECT_EQ(a->links[1], b);
        // A null entry keeps its slot in the list, so the indexes of the other links do not shift.
        EXPECT_EQ(a->links[2], nullptr);
        // Resolved before Awake; the inactive child is not awoken.
        EXPECT_TRUE(a->awoken);
        EXPECT_EQ(a->linkAtAwake, b);
        EXPECT_FALSE(b->awoken);
        EXPECT_FALSE(b->gameObject().activeSelf());
        EXPECT_EQ(b->gameObject().tag(), "Goods");
        EXPECT_EQ(b->gameObject().layer(), 3);
    }
    // Two copies each wake A and leave the inactive B asleep, which gives 2 calls rather than 4.
    EXPECT_EQ(g_awakes, 2);
}

TEST_F(AuthoredData, PlainNestedAndListFieldsAndAssetsBind) {
    SceneObject* copy =
        Instantiate(*Resources::Load<Template>("Prefabs/Pair"));  // a root of the active scene
    EXPECT_EQ(copy->parent(), nullptr);
    // Without a parent argument the copy is appended to the active scene's roots, so it is the
    // last one.
    EXPECT_EQ(scene->roots().back().get(), copy);
    auto* b = copy->Find("B")->GetComponent<AuthoredProbe>();
    EXPECT_EQ(b->number, 2);
    EXPECT_EQ(b->label, "second");
    // Alpha is authored in steps of 1/255, about 0.0039, so a tolerance of 0.001 still tells 128
    // from its neighbours.
    EXPECT_NEAR(b->tint.a, 128.0f / 255.0f, 1e-3f);
    EXPECT_EQ(b->counts.count, 4);
    EXPECT_EQ(b->counts.values, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(b->levels.size(), 2u);
    EXPECT_EQ(b->levels[1].count, 2);
    EXPECT_EQ(b->levels[1].values, std::vector<int>{7});
    ASSERT_TRUE(b->text);
    // Comparing shared_ptr values compares addresses, so equal text in two separate objects would
    // fail.
    EXPECT_EQ(b->text, Resources::Load<TextAsset>("Texts/hello"));  // one cached copy
}

TEST_F(AuthoredData, SceneFileLoadsByNameWithTemplateInstances) {
    // Room has no Register call here; a name without one is matched to a file in the Scenes folder
    // under the assets path.
    EXPECT_TRUE(SceneManager::Exists("Room"));
    EXPECT_FALSE(SceneManager::Exists("NoRoom"));
    SceneManager::LoadScene("Room");
    SceneManager::ApplyPendingLoad();
    Scene* room = SceneManager::ActiveScene();
    ASSERT_EQ(room->name(), "Room");
    ASSERT_EQ(room->roots().size(), 2u);
    SceneObject* left = room->Find("Holder/Left");
    ASSERT_TRUE(left);
    EXPECT_EQ(left->transform().localPosition(), glm::vec3(-5, 0, 0));
    EXPECT_EQ(left->transform().localScale(), glm::vec3(2));  // not overridden: the template's
    auto* holder = room->Find("Holder")->GetComponent<AuthoredProbe>();
    // A reference authored in the scene can reach into a template copy. The last check of this
    // test shows that A's own link, authored in the template, resolves to that same B.
    EXPECT_EQ(holder->link, left->Find("B")->GetComponent<AuthoredProbe>());
    EXPECT_EQ(holder->target, room->Find("Camera"));
    EXPECT_EQ(left->Find("A")->GetComponent<AuthoredProbe>()->link, holder->link);
}

// One malformed template and the error it must cause. The object path and field are compared
// exactly and the message as a substring; path and field are empty for text that fails to parse,
// since no object exists yet to blame.
struct BrokenCase {
    const char* what;
    const char* json;
    const char* objectPath;
    const char* field;
    const char* message;
};

TEST_F(AuthoredData, EachKindOfBrokenTemplateGivesOneClearErrorAndLeavesNothing) {
    // Some cases need their numbers or setup explained. 4294967296 is 2^32, which a plain cast to
    // a 32-bit int would turn into 0, so the range must be checked. 1e400 is beyond the largest
    // double, about 1.8e308, and is refused while parsing, hence no object path. In the wrong
    // component case the reference "" means the root R, which has just a Plain; C itself does hold
    // an AuthoredProbe. The self-including case works because each text is saved as
    // Prefabs/Case.json.
    const BrokenCase cases[] = {
        {"does not parse", R"({"name": "R", )", "", "", "does not parse: parse error at line 1"},
        {"missing object name", R"({"name": "R", "children": [{"tag": "x"}]})", "R", "children[0].name",
         "missing field"},
        {"missing component field", R"({"name": "R", "components": [{"type": "AuthoredProbe"}]})", "R",
         "AuthoredProbe.number", "missing field"},
        {"wrong type", R"({"name": "R", "components": [{"type": "AuthoredProbe", "number": "one"}]})", "R",
         "AuthoredProbe.number", "wrong type"},
        {"integer out of range",
         R"({"name": "R", "components": [{"type": "AuthoredProbe", "number": 4294967296}]})", "R",
         "AuthoredProbe.number", "wrong type"},
        {"wrong type in a nested list",
         R"({"name": "R", "components": [{"type": "AuthoredProbe", "number": 1, "levels": [{"count": 1.5}]}]})",
         "R", "AuthoredProbe.levels[0].count", "wrong type"},
        {"wrong transform", R"({"name": "R", "children": [{"name": "C", "transform": {"scale": [1, 1]}}]})",
         "R/C", "transform.scale", "wrong type"},
        {"misspelt field",
         R"({"name": "R", "components": [{"type": "AuthoredProbe", "number": 1, "lable": "x"}]})", "R",
         "AuthoredProbe.lable", "unknown field"},
        {"unknown component", R"({"name": "R", "components": [{"type": "Nope"}]})", "R", "components[0].type",
         "unknown component type 'Nope'"},
        {"dangling reference",
         R"({"name": "R", "children": [{"name": "C", "components": [{"type": "AuthoredProbe", "number": 1, "link": "Gone"}]}]})",
         "R/C", "AuthoredProbe.link", "dangling reference 'Gone'"},
        {"ambiguous reference",
         R"({"name": "R", "components": [{"type": "AuthoredProbe", "number": 1, "target": "Twin"}], "children": [{"name": "Twin"}, {"name": "Twin"}]})",
         "R", "AuthoredProbe.target", "ambiguous reference 'Twin'"},
        {"reference to the wrong component",
         R"({"name": "R", "components": [{"type": "Plain"}], "children": [{"name": "C", "components": [{"type": "AuthoredProbe", "number": 1, "links": [""]}]}]})",
         "R/C", "AuthoredProbe.links[0]", "object '' has no component of the referenced type"},
        {"missing asset",
         R"({"name": "R", "components": [{"type": "AuthoredProbe", "number": 1, "text": "Texts/none"}]})",
         "R", "AuthoredProbe.text", "no asset at resource path 'Texts/none'"},
        {"asset path out of the assets folder",
         R"({"name": "R", "components": [{"type": "AuthoredProbe", "number": 1, "text": "../authored/Texts/hello"}]})",
         "R", "AuthoredProbe.text", "no asset at resource path"},
        {"template including itself", R"({"name": "R", "children": [{"template": "Prefabs/Case"}]})", "R",
         "children[0].template", "includes itself"},
        {"number too large for a double", R"({"name": "R", "transform": {"position": [1e400, 0, 0]}})", "",
         "", "does not parse: number overflow"},
    };
    const std::string dir = ::testing::TempDir() + "/authored_broken";
    std::filesystem::create_directories(dir + "/Prefabs");
    std::filesystem::copy(kData + "/Texts", dir + "/Texts",
                          std::filesystem::copy_options::overwrite_existing);
    Application::SetAssetsPath(dir);
    const std::string file = dir + "/Prefabs/Case.json";
    SceneObject& parent = scene->CreateObject("Parent");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case reuses the path Prefabs/Case, so a template cached by the previous case would
        // hide the new text.
        Resources::UnloadAll();
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before Load reads it.
        std::ofstream(file, std::ios::trunc) << c.json;
        // Both calls sit in the try block because an error may come from reading the file or from
        // building the objects.
        try {
            auto t = Resources::Load<Template>("Prefabs/Case");
            ASSERT_TRUE(t);
            Instantiate(*t, &parent);
            // ADD_FAILURE, unlike FAIL, does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const AuthoredDataError& e) {
            EXPECT_EQ(e.file(), file);
            EXPECT_EQ(e.objectPath(), c.objectPath);
            EXPECT_EQ(e.field(), c.field);
            EXPECT_NE(e.message().find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(file), std::string::npos);
        }
        // The parent is shared by all cases and starts empty, so a child left behind by a failed
        // copy shows up at once.
        EXPECT_EQ(parent.childCount(), 0u) << "half-loaded";
        EXPECT_EQ(g_awakes, 0);
    }
}

TEST_F(AuthoredData, BrokenSceneFileFailsTheLoadAndLeavesNoScene) {
    const std::string dir = ::testing::TempDir() + "/authored_scene";
    std::filesystem::create_directories(dir + "/Scenes");
    // The first object is valid and the second links to a child None that Ok does not have. The
    // awake count of 0 at the end therefore shows that Ok was not woken before the whole scene had
    // resolved.
    std::ofstream(dir + "/Scenes/Bad.json", std::ios::trunc)
        << R"({"objects": [{"name": "Ok", "components": [{"type": "AuthoredProbe", "number": 1}]},
                           {"name": "Bad", "components": [{"type": "AuthoredProbe", "number": 1, "link": "Ok/None"}]}]})";
    Application::SetAssetsPath(dir);
    SceneManager::LoadScene("Bad");
    try {
        SceneManager::ApplyPendingLoad();
        FAIL() << "no error";
    } catch (const AuthoredDataError& e) {
        EXPECT_EQ(e.objectPath(), "Bad");
        EXPECT_EQ(e.field(), "AuthoredProbe.link");
    }
    // The fixture's empty scene was active before the load. A failed load does not fall back to
    // it, so code after this point cannot count on an active scene.
    EXPECT_EQ(SceneManager::ActiveScene(), nullptr);
    EXPECT_EQ(g_awakes, 0);
}

TEST_F(AuthoredData, AProblemInsideATemplateCopySaysWhereTheCopyIs) {
    const std::string dir = ::testing::TempDir() + "/authored_copy";
    std::filesystem::create_directories(dir + "/Prefabs");
    std::filesystem::create_directories(dir + "/Scenes");
    std::ofstream(dir + "/Prefabs/Inner.json", std::ios::trunc)
        << R"({"name": "Inner", "components": [{"type": "AuthoredProbe", "number": 1, "link": "Nowhere"}]})";
    std::ofstream(dir + "/Scenes/Outer.json", std::ios::trunc)
        << R"({"objects": [{"name": "Top", "children": [{"template": "Prefabs/Inner", "name": "Copy"}]}]})";
    Application::SetAssetsPath(dir);
    SceneManager::LoadScene("Outer");
    try {
        SceneManager::ApplyPendingLoad();
        FAIL() << "no error";
    } catch (const AuthoredDataError& e) {
        // The error blames the file that needs editing: the template, with the object path counted
        // from its own root name Inner. The name Copy given by the scene appears just in the
        // message suffix, as Top/Copy.
        EXPECT_EQ(e.file(), dir + "/Prefabs/Inner.json");
        EXPECT_EQ(e.objectPath(), "Inner");
        EXPECT_EQ(e.field(), "AuthoredProbe.link");
        EXPECT_EQ(e.message(),
                  "dangling reference 'Nowhere' (in the copy at " + dir + "/Scenes/Outer.json: Top/Copy)");
    }
    // The validator names the template's problem once, not once per file that copies it.
    auto problems = AssetValidator::CheckFolder(dir);
    ASSERT_EQ(problems.size(), 1u);
    // No suffix is expected here, unlike in the loader's message above, because the problem is
    // reported for the template itself.
    EXPECT_EQ(problems[0].message, "dangling reference 'Nowhere'");
}

TEST_F(AuthoredData, ResourcesCacheReleaseAndMissingPaths) {
    auto text = Resources::Load<TextAsset>("Texts/hello");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "hello=你好=Hello\n");
    EXPECT_EQ(Resources::Load<TextAsset>("Texts/hello"), text);
    // Releasing drops the cache entry but not the caller's pointer: text stays valid and is read
    // again below. Release works by pointer, as here, or by resource path.
    Resources::ReleaseAsset(text);
    EXPECT_FALSE(Resources::IsCached("Texts/hello", typeid(TextAsset)));
    auto again = Resources::Load<TextAsset>("Texts/hello");
    // Because text is still held, its address cannot be reused, so a different pointer proves that
    // the file was loaded anew.
    EXPECT_NE(again, text);
    EXPECT_EQ(again->text, text->text);
    Resources::ReleaseAsset("Texts/hello");
    EXPECT_NE(Resources::Load<TextAsset>("Texts/hello"), again);

    warnings.clear();
    // The first path has no file. The second climbs out of the assets folder and back to an
    // existing text, and the third is absolute; both are refused. The last exists as a template,
    // not as a TextAsset. Each yields null and a warning naming the path, not an exception.
    for (const char* missing : {"Texts/none", "../authored/Texts/hello", "/etc/passwd", "Prefabs/Pair"}) {
        SCOPED_TRACE(missing);
        EXPECT_EQ(Resources::Load<TextAsset>(missing), nullptr);
        ASSERT_FALSE(warnings.empty());
        EXPECT_NE(warnings.back().find(missing), std::string::npos) << warnings.back();
    }
}

TEST_F(AuthoredData, DataAssetsBindFromTheirTypedJson) {
    auto settings = Resources::Load<AuthoredSettings>("Config/Settings");
    ASSERT_TRUE(settings);
    EXPECT_FLOAT_EQ(settings->speed, 2.5f);
    // An asset field goes through the same cache as a direct Load, so both give the same object.
    EXPECT_EQ(settings->greeting, Resources::Load<TextAsset>("Texts/hello"));
    ASSERT_EQ(settings->levels.size(), 2u);
    EXPECT_EQ(settings->levels[1].values, (std::vector<int>{1, 1}));
    EXPECT_EQ(Resources::Load<AuthoredSettings>("Config/Settings"), settings);

    const std::string dir = ::testing::TempDir() + "/authored_assets";
    std::filesystem::create_directories(dir);
    Application::SetAssetsPath(dir);
    // The first two files have further faults, such as a greeting that does not exist or missing
    // levels, yet the type field is what gets reported. The third has the right type and so gets
    // as far as the missing greeting.
    const std::pair<const char*, const char*> broken[] = {
        {R"({"speed": 1, "greeting": "x", "levels": []})", "field 'type': missing field"},
        {R"({"type": "Other", "speed": 1})", "field 'type': expected \"AuthoredSettings\""},
        {R"({"type": "AuthoredSettings", "speed": 1, "levels": []})", "field 'greeting': missing field"},
    };
    for (auto& [json, message] : broken) {
        SCOPED_TRACE(json);
        // The same resource path S is rewritten for each case, so the cache must be emptied to
        // make Load read the new file.
        Resources::UnloadAll();
        std::ofstream(dir + "/S.json", std::ios::trunc) << json;
        try {
            Resources::Load<AuthoredSettings>("S");
            ADD_FAILURE() << "no error";
        } catch (const AuthoredDataError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

// A cycle or a deep chain must end in one error for the loader and the validator alike, not in a
// stack overflow: the validator goes on after an error, so it must not follow the cycle.
TEST_F(AuthoredData, CyclesAndDeepNestingStopWithAnErrorNamingTheFile) {
    const std::string dir = ::testing::TempDir() + "/authored_deep";
    // The validator scans the whole folder, so files left by an earlier run could add problems.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/Prefabs");
    // The cycle runs through a child, Loop to Inner and back to Loop, so comparing a template with
    // its direct children would not be enough to find it. Outer enters the cycle from outside
    // without being part of it.
    std::ofstream(dir + "/Prefabs/Loop.json") << R"({"name": "Loop", "children": [{"name": "Inner",
        "children": [{"template": "Prefabs/Loop", "name": "Again"}]}]})";
    std::ofstream(dir + "/Prefabs/Outer.json")
        << R"({"name": "Outer", "children": [{"template": "Prefabs/Loop"}]})";
    std::string deep;
    // Builds 20000 objects, each nested in the one before, around a single Leaf; the second loop
    // closes each opened list and object in turn. The result is valid JSON, so the depth limit has
    // to stop it, not the parser.
    for (int i = 0; i < 20000; ++i) deep += R"({"name": "N", "children": [)";
    deep += R"({"name": "Leaf"})";
    for (int i = 0; i < 20000; ++i) deep += "]}";
    std::ofstream(dir + "/Prefabs/Deep.json") << deep;
    Application::SetAssetsPath(dir);

    std::map<std::string, std::vector<std::string>> byFile;
    for (auto& p : AssetValidator::CheckFolder(dir))
        byFile[p.file.substr(dir.size() + 1)].push_back(p.message);
    // Indexing a missing file creates an empty list, so an unreported problem fails this size
    // check before element 0 is read.
    ASSERT_EQ(byFile["Prefabs/Loop.json"].size(), 1u);
    EXPECT_NE(byFile["Prefabs/Loop.json"][0].find("includes itself"), std::string::npos);
    ASSERT_EQ(byFile["Prefabs/Deep.json"].size(), 1u);
    EXPECT_NE(byFile["Prefabs/Deep.json"][0].find("nested deeper than"), std::string::npos);

    SceneObject& parent = scene->CreateObject("Parent");
    for (const char* name : {"Prefabs/Outer", "Prefabs/Deep"}) {
        SCOPED_TRACE(name);
        // Loading succeeds for both files; the cycle and the excess depth are found when
        // Instantiate walks the tree.
        auto t = Resources::Load<Template>(name);
        ASSERT_TRUE(t);
        EXPECT_THROW(Instantiate(*t, &parent), AuthoredDataError);
        EXPECT_EQ(parent.childCount(), 0u);
    }
}

TEST_F(AuthoredData, ValidatorReportsEveryProblemOfABrokenFolder) {
    const std::string root = std::string(SHELFMATCH_TEST_DATA_DIR) + "/broken_assets";
    std::vector<std::string> lines;
    // ToString starts with the file path, so dropping the root and its slash makes the lines
    // independent of where the test data lies.
    for (auto& p : AssetValidator::CheckFolder(root)) lines.push_back(p.ToString().substr(root.size() + 1));
    // The order is part of the check: files sorted by path, then problems in file order.
    // Scenes/Main.json contributes three lines, which shows that the validator goes on after an
    // error where the loader throws at the first.
    const std::vector<std::string> expected = {
        "Prefabs/Unknown.json: object 'Root/Child', field 'components[0].type': unknown component type "
        "'NoSuchComponent'",
        "Prefabs/Unparsable.json: does not parse: parse error at line 1, column 52: syntax error while "
        "parsing "
        "object key - unexpected '}'; expected string literal",
        "Scenes/Main.json: object 'A', field 'transform.position': wrong type",
        "Scenes/Main.json: field 'objects[1].template': no template at resource path 'Prefabs/Missing'",
        "Scenes/Main.json: field 'objects[2].name': missing field",
        "Sprites/Broken.json: sprite 'Gone' names no image: Icons/Missing",  // sheets load as their type
        "Stray.json: field 'type': unknown data asset type \"NoSuchAssetType\"",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(AssetValidator::CheckFolder(kData).empty());
    // Checking another folder must leave the assets path as SetUp set it, or later loads would
    // read from the wrong place.
    EXPECT_EQ(Application::assetsPath(), kData);
}

}  // namespace authored_test
