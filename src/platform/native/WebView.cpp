#include "platform/native/WebView.h"

#include "platform/runtime/Log.h"

namespace platform {

void DesktopWebView::open(const std::string& page, OnAddressChange changed, OnLoadError failed) {
    lastPage_ = page;
    if (!show_) {
        // Nothing can show the page: it fails to load, as a web view without a network would.
        open_ = false;
        log_.info("web view: no panel to show " + page);
        if (failed) failed();
        return;
    }
    open_ = true;
    show_(page, std::move(changed), std::move(failed));
}

void DesktopWebView::close() {
    if (!open_) return;
    open_ = false;
    if (hide_) hide_();
}

} // namespace platform
