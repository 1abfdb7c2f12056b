#include "platform/native/WebView.h"

#include "platform/runtime/Log.h"

namespace platform {

void DesktopWebView::open(const std::string& page) {
    lastPage_ = page;
    // Nothing to show on the desktop: the page is not opened, so nothing waits for its close.
    open_ = false;
    log_.info("web view: no web view on this platform; not shown: " + page);
}

} // namespace platform
