// The two links to the course maker's pages, each opened in a new browser window.
#include "app/install.h"
#include "app/names.h"

namespace app {

namespace {

constexpr std::string_view kNewWindow = "_blank";

}  // namespace

void installLinks(const behaviour::Services& services) {
    platform::Platform& platform = services.platform;
    for (const names::Link& link : names::kLinks) {
        const auto address = services.package.setting(link.setting);
        if (!address) continue;  // the content check reports a link with no address
        services.controls.provide(link.control, stage::EventType::Click,
                                  [&platform, url = *address](const stage::Event&) { platform.openURL(url, kNewWindow); });
    }
}

}  // namespace app
