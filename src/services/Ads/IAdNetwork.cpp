/*
 * Holds the replaceable factory that builds ad networks by name, falling back to NoAdNetwork when
 * none is set or it returns null. A new factory affects only later Create calls.
 */
#include "services/Ads/IAdNetwork.h"

namespace Game::Services {

namespace {
IAdNetwork::Factory& CurrentFactory() {
    static IAdNetwork::Factory factory;
    return factory;
}
}  // namespace

std::unique_ptr<IAdNetwork> IAdNetwork::Create(const std::string& networkName) {
    if (auto& f = CurrentFactory())
        if (auto network = f(networkName)) return network;
    return std::make_unique<NoAdNetwork>();
}

IAdNetwork::Factory IAdNetwork::SetFactory(Factory factory) {
    auto old = std::move(CurrentFactory());
    CurrentFactory() = std::move(factory);
    return old;
}

void NoAdNetwork::Start(const std::string&, IAdNetworkListener& listener) {
    // Reports from inside Start, before the caller gets control back.
    listener.OnSdkInitializedEvent();
}

}  // namespace Game::Services
