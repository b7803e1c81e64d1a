/*
 * Checks the object container and the injector that fills marked fields from it. The fixture
 * classes supply marked fields of each access level, subclasses with and without marks of their
 * own, and a type known only by forward declaration. The Context tests cover lookup, replacement,
 * copying, repeated injection and disposal, while the Injector tests call Inject and read the
 * fields back through accessors. The last test covers the keys beneath both, comparing those made
 * from a static type with those made from a run-time type.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/Context.h"
#include "core/Inject.h"
#include "core/Injector.h"
using namespace Game::Core;

using Game::Core::Context;
using Game::Core::Injector;
using Game::Core::MissingKeyException;

namespace InjectFixtures {

struct Clock {
    int id = 0;
};
struct Config {};
// The virtual destructor makes the type polymorphic, so typeid on a Base reference gives the class
// of the actual object.
class Base {
public:
    virtual ~Base() = default;
};
class Derived : public Base {};
class Declared;  // only forward-declared where it is marked for injection

// Marks fields at every access level and leaves _plain unmarked, so a test can tell which of them
// the injector fills.
class Service : public Game::Core::Injectable {
    SHELFMATCH_INJECTABLE(Service, Game::Core::Injectable)
    SHELFMATCH_INJECT(protected, Clock, _sharedClock)
    SHELFMATCH_INJECT(private, Config, _baseOwnConfig)
    SHELFMATCH_INJECT(public, Clock, publicClock)
    SHELFMATCH_INJECT(protected, Declared, _declared)
    Clock* _plain = nullptr;  // not marked

public:
    Clock* SharedClock() const { return _sharedClock; }
    Config* BaseOwnConfig() const { return _baseOwnConfig; }
    Declared* DeclaredObject() const { return _declared; }
    Clock* Plain() const { return _plain; }
};

// Adds a private mark of its own on top of the inherited ones, so injection has to cover two
// levels of the class chain.
class SubService : public Service {
    SHELFMATCH_INJECTABLE(SubService, Service)
    SHELFMATCH_INJECT(private, Context, _context)

public:
    Context* OwnContext() const { return _context; }
};

// Has no marks and no SHELFMATCH_INJECTABLE line, so injection must work from what Service
// declares.
class NoOwnFields : public Service {};

class Disposable : public IDisposable {
public:
    std::vector<std::string>* log;
    std::string name;
    Disposable(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    void Dispose() override { log->push_back(name); }
};
// A separate type only so that two disposables fit in one context; two plain Disposable objects
// would share a key and the second would replace the first.
class OtherDisposable : public Disposable {
    using Disposable::Disposable;
};

// Defined after Service, so the marked field there had to be declared while this type was still
// incomplete.
class Declared {
public:
    int value = 42;
};

}  // namespace InjectFixtures

using namespace InjectFixtures;

namespace {

TEST(Context, HoldsItselfAndLooksUpByExactRuntimeType) {
    Context context;
    EXPECT_EQ(context.Get<Context>(), &context);
    Derived derived;
    Base* asBase = &derived;
    // Installed through a Base pointer, yet stored under Derived: the key comes from the object,
    // not from the pointer.
    context.Install({asBase});
    EXPECT_EQ(context.Get<Derived>(), &derived);
    EXPECT_FALSE(context.Contains<Base>());
    try {
        context.Get<Base>();
        FAIL() << "no failure";
    } catch (const MissingKeyException& e) {
        EXPECT_NE(std::string(e.what()).find("InjectFixtures::Base"), std::string::npos) << e.what();
    }
    // Storing under a base type has to be asked for by name; the entry under Derived is separate.
    context.InstallByType<Base>(&derived);
    EXPECT_EQ(context.Get<Base>(), &derived);
}

TEST(Context, ReplacesUninstallsAndFailsOnEmptyElements) {
    Context context;
    Clock first{1}, second{2};
    Config config;
    context.Install({&first});
    context.Install({&second});
    EXPECT_EQ(context.Get<Clock>()->id, 2);
    context.Uninstall(
        {&first, nullptr});  // whatever is stored under the type goes; empty elements are skipped
    EXPECT_FALSE(context.Contains<Clock>());
    // Elements are taken in order and nothing is rolled back: first, ahead of the empty element,
    // stays installed, and config, behind it, never gets in.
    EXPECT_THROW(context.Install({&first, nullptr, &config}), std::invalid_argument);
    EXPECT_EQ(context.Get<Clock>(), &first);
    EXPECT_FALSE(context.Contains<Config>());
    context.UninstallByType<Clock>();
    EXPECT_THROW(context.Get<Clock>(), MissingKeyException);
}

TEST(Context, ChildIsACopyAtCreation) {
    Context parent;
    Clock clock;
    Config config;
    parent.Install({&clock});
    Context child(parent);
    parent.Install({&config});
    EXPECT_EQ(child.Get<Clock>(), &clock);
    EXPECT_FALSE(child.Contains<Config>());
    // The entry for Context itself is not copied: each context answers with its own address.
    EXPECT_EQ(child.Get<Context>(), &child);
    EXPECT_EQ(parent.Get<Context>(), &parent);
    Derived derived;
    child.Install({&derived});
    EXPECT_FALSE(parent.Contains<Derived>());
}

// Runs the same checks on an exact Service and on two subclasses. Protected marks are filled in
// all three, a public marked field stays null, and the private field of the base is filled only
// when the object is exactly a Service.
TEST(Injector, FillsNonPublicMarkedFieldsOfTheRunTimeType) {
    Context context;
    Injector injector(&context);
    Clock clock;
    Config config;
    Declared declared;
    context.Install({&clock, &config, &declared});
    struct Case {
        const char* what;
        Service* object;
        bool baseOwnConfig;  // the base's private field: only when the object is exactly the base
    };
    Service service;
    SubService sub;
    NoOwnFields plainSub;
    for (auto c : {Case{"the class itself", &service, true}, Case{"a subclass with own fields", &sub, false},
                   Case{"a subclass without own fields", &plainSub, false}}) {
        injector.Inject(c.object);
        EXPECT_EQ(c.object->SharedClock(), &clock) << c.what;
        EXPECT_EQ(c.object->BaseOwnConfig() == &config, c.baseOwnConfig) << c.what;
        EXPECT_EQ(c.object->publicClock, nullptr) << c.what;
        EXPECT_EQ(c.object->Plain(), nullptr) << c.what;
        ASSERT_EQ(c.object->DeclaredObject(), &declared) << c.what;
        // Reading the value shows that the pointer leads to the real object, although its type was
        // incomplete where it was marked.
        EXPECT_EQ(c.object->DeclaredObject()->value, 42);
    }
    EXPECT_EQ(sub.OwnContext(), &context);
    injector.Inject(static_cast<Service*>(nullptr));  // nothing to do
    Clock notInjectable;
    // An object of a type that is not Injectable is accepted and left alone; the test passes as
    // long as nothing is thrown.
    injector.Inject(&notInjectable);
}

TEST(Injector, AMissingFieldTypeFailsNamingIt) {
    Context context;
    Injector injector(&context);
    Clock clock;
    context.Install({&clock});
    Service service;
    try {
        injector.Inject(&service);
        FAIL() << "no failure";
    } catch (const MissingKeyException& e) {
        // Config and Declared are both missing, so only their common namespace is looked for and
        // the order of the fields stays open.
        EXPECT_NE(std::string(e.what()).find("InjectFixtures::"), std::string::npos) << e.what();
    }
}

TEST(Context, ApplyInstallInjectsEveryObjectAgain) {
    Context context;
    // ApplyInstall takes the injector from the context itself, so it fails until one is installed
    // there.
    EXPECT_THROW(context.ApplyInstall(), MissingKeyException);  // no injector
    Injector injector(&context);
    Clock clock1, clock2;
    Config config;
    Declared declared;
    Service service;
    context.Install({&injector, &clock1, &config, &declared, &service});
    context.ApplyInstall();
    EXPECT_EQ(service.SharedClock(), &clock1);
    // Replacing the clock does not touch the service by itself; its field changes with the next
    // ApplyInstall, which overwrites fields already filled.
    context.Install({&clock2});
    context.ApplyInstall();
    EXPECT_EQ(service.SharedClock(), &clock2);
}

// Objects without a Dispose, such as the clock, are passed over, and the log shows the disposables
// in the order they were installed.
TEST(Context, DisposeDisposesHeldObjectsButNoContext) {
    std::vector<std::string> log;
    Context context;
    Context child(context);
    Disposable a(&log, "a");
    OtherDisposable b(&log, "b");
    Clock notDisposable;
    context.Install({&a, &child, &notDisposable, &b});
    context.Dispose();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    // The context's entry for itself is gone too, so the count is 0 and not 1.
    EXPECT_EQ(context.Count(), 0u);
}

}  // namespace

namespace {
struct LocalType {};
template <class T>
struct Wrapper {};

// The key taken from a (possibly forward-declared) type must equal the key taken from an object's type.
TEST(TypeKey, StaticAndRunTimeKeysAgree) {
    EXPECT_EQ(Game::Core::TypeKey::Of<LocalType>(), Game::Core::TypeKey::Of(typeid(LocalType)));
    // A const on the outside makes no difference, as typeid ignores it as well.
    EXPECT_EQ(Game::Core::TypeKey::Of<const Clock>(), Game::Core::TypeKey::Of(typeid(Clock)));
    EXPECT_EQ(Game::Core::TypeKey::Of<Wrapper<Derived>>(), Game::Core::TypeKey::Of(typeid(Wrapper<Derived>)));
    Derived derived;
    Base& asBase = derived;
    // Base is polymorphic, so typeid looks through the reference and yields Derived.
    EXPECT_EQ(Game::Core::TypeKey::Of<Derived>(), Game::Core::TypeKey::Of(typeid(asBase)));
    EXPECT_FALSE(Game::Core::TypeKey::Of<Base>() == Game::Core::TypeKey::Of<Derived>());
    // Names are readable and fully qualified, template arguments included, which is what the
    // message checks above rely on.
    EXPECT_EQ(Game::Core::TypeKey::Of<Wrapper<Derived>>().Name(),
              "(anonymous namespace)::Wrapper<InjectFixtures::Derived>");
}
}  // namespace
