#include "hosts/desktop/HostedApplication.h"

#include "hosts/desktop/SampleApplication.h"

namespace aerolance {

std::unique_ptr<engine::Application> makeHostedApplication() {
    return std::make_unique<SampleApplication>();
}

}  // namespace aerolance
