#pragma once

// A web view over part of the screen, as the game uses it: open a page, close it. The desktop
// has no web view; its stand-in only records and logs the page it was asked for.

#include <string>

namespace platform {

class Log;

class WebView {
public:
    virtual ~WebView() = default;
    virtual void open(const std::string& page) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
};

class DesktopWebView final : public WebView {
public:
    explicit DesktopWebView(Log& log) : log_(log) {}
    void open(const std::string& page) override;
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    const std::string& lastPage() const { return lastPage_; }

private:
    Log& log_;
    std::string lastPage_;
    bool open_ = false;
};

} // namespace platform
