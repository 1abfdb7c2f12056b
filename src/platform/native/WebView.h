#pragma once

// A web view over part of the screen, as the game uses it: open a page, hear of the first
// change of its address and of a load error, close it. The desktop has no web view; its
// stand-in hands the page to a presenter (an in-game panel) when the game set one, and
// otherwise reports a load error at once.

#include <functional>
#include <string>

namespace platform {

class Log;

class WebView {
public:
    // The page led to `address` (the player sent or cancelled a dialog).
    using OnAddressChange = std::function<void(const std::string& address)>;
    using OnLoadError = std::function<void()>;

    virtual ~WebView() = default;
    virtual void open(const std::string& page, OnAddressChange changed = {}, OnLoadError failed = {}) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
};

class DesktopWebView final : public WebView {
public:
    // Shows `page`; the panel calls `changed` or `failed` as a web view would.
    using Presenter = std::function<void(const std::string& page, OnAddressChange changed, OnLoadError failed)>;

    explicit DesktopWebView(Log& log) : log_(log) {}
    void open(const std::string& page, OnAddressChange changed = {}, OnLoadError failed = {}) override;
    void close() override;
    bool isOpen() const override { return open_; }
    const std::string& lastPage() const { return lastPage_; }

    // The panel that shows pages, and how it is taken down when the view closes.
    void setPresenter(Presenter show, std::function<void()> hide) {
        show_ = std::move(show);
        hide_ = std::move(hide);
    }

private:
    Log& log_;
    std::string lastPage_;
    bool open_ = false;
    Presenter show_;
    std::function<void()> hide_;
};

} // namespace platform
