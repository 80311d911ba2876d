// Linked whole into every program that may start the services inside itself: the embedded start of
// the online services' client starts a ServiceHost.
#include "engine/net/OnlineServices.h"
#include "engine/services/ServiceHost.h"

namespace engine {
namespace {

[[maybe_unused]] const bool installed = [] {
    OnlineServices::SetEmbeddedStart([](const NetAddress& address) -> std::unique_ptr<EmbeddedServices> {
        auto host = std::make_unique<ServiceHost>();
        host->Start(address.host, address.port);
        return host;
    });
    return true;
}();

}  // namespace
}  // namespace engine
