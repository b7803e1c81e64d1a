/*
 * Answers the game's questions about the publisher and passes its requests on, choosing between
 * test mode, a bridge that reports Android, and everything else. The getters return a fixed value
 * in test mode, ask the bridge on Android and otherwise return the stored or configured value.
 * Requests other than SetadShowTime test the same two conditions. Callers go through instance,
 * which Awake sets and OnDestroy clears, so it can be null.
 */
#include "publisher/Publisher.h"

#include "engine/platform/Application.h"
#include "engine/platform/EngineLog.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldBinder.h"
#include "publisher/PublisherBridge.h"
#include "publisher/PublisherSettings.h"

namespace Game::Publishing {

SHELFMATCH_COMPONENT(Publisher);

namespace {
void Say(const std::string& line) {
    Engine::EngineLog::Write(Engine::LogLevel::Info, line);
}
const char* BoolText(bool b) {
    return b ? "True" : "False";
}
constexpr int kAdTimerOff = 100000000;
}  // namespace

Publisher::Publisher()
    : isTest(PublisherSettings::Get().isTest), sChannel(PublisherSettings::Get().channel) {}

void Publisher::Bind(Engine::FieldBinder& b) {
    b.Optional("isTest", isTest);
    b.Optional("nStatus", nStatus);
    b.Optional("bAdProj", bAdProj);
    b.Optional("bReward", bReward);
    b.Optional("nPlan", nPlan);
    b.Optional("sChannel", sChannel);
    b.Optional("nAge", nAge);
}

void Publisher::Awake() {
    Say("Constant Start");
    if (!instance) instance = this;
}

// Only the current holder clears the pointer, so destroying a second Publisher leaves the first in
// use.
void Publisher::OnDestroy() {
    if (instance == this) instance = nullptr;
}

bool Publisher::ReachesLayer() const {
    return !isTest && Bridge().isAndroid();
}
// Looks the bridge up on each call, so one put in by PublisherBridge::Install is used from the
// next call on.
PublisherBridge& Publisher::Bridge() const {
    return PublisherBridge::Current();
}

// The log line is written before the bridge is asked, so it shows the previous value: with nStatus
// 0 and an answer of 2 it logs "getStatus0" and returns 2. Test mode returns before nStatus is
// changed. The getters below that store a value work the same way.
int Publisher::getStatus() {
    Say("getStatus" + std::to_string(nStatus));
    if (isTest) return 0;
    if (Bridge().isAndroid()) nStatus = Bridge().CallInt("getStatus");
    return nStatus;
}

bool Publisher::getAdProj() {
    Say(std::string("getAdProj") + BoolText(bAdProj));
    if (isTest) return false;
    if (Bridge().isAndroid()) bAdProj = Bridge().CallBool("getAdProj");
    return bAdProj;
}

bool Publisher::getReward() {
    Say(std::string("getReward：") + BoolText(bReward));
    if (isTest) return false;
    if (Bridge().isAndroid()) bReward = Bridge().CallBool("getReward");
    return bReward;
}

std::string Publisher::getChannel() {
    Say("getChannel：" + sChannel);
    if (isTest) return "none";
    if (Bridge().isAndroid()) sChannel = Bridge().CallString("getChannel");
    return sChannel;
}

std::string Publisher::getRuanZhu() {
    Say("getRuanZhu");
    if (isTest) return "";
    if (Bridge().isAndroid()) return Bridge().CallString("getRuanZhu");
    return PublisherSettings::Get().rightsHolder;
}

int Publisher::getAge() {
    Say("getAge：" + std::to_string(nAge));
    if (isTest) return 18;
    if (Bridge().isAndroid()) nAge = Bridge().CallInt("getAge");
    return nAge;
}

int Publisher::getPlan() {
    Say("getPlan" + std::to_string(nPlan));
    if (isTest) return 0;
    if (Bridge().isAndroid()) nPlan = Bridge().CallInt("getPlan");
    return nPlan;
}

void Publisher::openVideo(std::function<void()> callback) {
    Say("openVideo");
    // The callback is registered before the call goes out, so the completion finds it even if it
    // comes at once. An earlier request still waiting loses its callback here.
    rewardEvent.RemoveAllListeners();
    rewardEvent.AddListener(std::move(callback));
    if (ReachesLayer()) {
        Bridge().Call("openVideo");  // completion arrives later through RewardNode::RewardSuccess
        return;
    }
    rewardEvent.Invoke();
}

void Publisher::SetadShowTime() {
    Bridge().Call("changeADT", {kAdTimerOff});
}

void Publisher::changeState(int num) {
    const std::string line = "changeState" + std::to_string(num);
    Say(line);
    // PublisherShopPanel counts this key up: at 2 the request can still go out, at 3 it is logged
    // a second time and dropped.
    if (Engine::Prefs::HasKey("removeAdNum") && Engine::Prefs::GetInt("removeAdNum") >= 3) {
        Say(line);
        return;
    }
    if (ReachesLayer()) Bridge().Call("changeState", {num});
}

void Publisher::exit() {
    Say("exit");
    if (ReachesLayer())
        Bridge().Call("exit");
    else
        Engine::Application::Quit(0);
}

void Publisher::moreGame() {
    Say("moreGame");
    if (ReachesLayer()) Bridge().Call("moreGame");
}

// The test-mode return comes before the log line here, so unlike moreGame this leaves no trace in
// test mode.
void Publisher::clickYS() {
    if (isTest) return;
    Say("clickYS");
    if (Bridge().isAndroid()) Bridge().Call("clickYS");
}

void Publisher::clickKF() {
    if (isTest) return;
    Say("clickKF");
    if (Bridge().isAndroid())
        Bridge().Call("openDialog", {std::string("客服邮箱"), PublisherSettings::Get().serviceEmail});
}

void Publisher::showTip(const std::string& s) {
    if (isTest) return;
    Say("showTip：" + s);
    if (Bridge().isAndroid()) Bridge().Call("showTip", {s});
}

void Publisher::wuchu() {
    if (isTest) return;
    Say("wuchu");
    if (Bridge().isAndroid()) Bridge().Call("wuchu");
}

}  // namespace Game::Publishing
