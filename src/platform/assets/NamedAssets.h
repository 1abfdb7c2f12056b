#pragma once

// Assets of one kind by name. Adding under a name already present replaces the earlier one.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

template <typename T>
class NamedAssets {
public:
    using Pointer = std::shared_ptr<T>;

    void put(const std::string& name, Pointer asset) { assets_[name] = std::move(asset); }

    Pointer find(std::string_view name) const {
        auto it = assets_.find(name);
        return it == assets_.end() ? nullptr : it->second;
    }

    // The asset that was removed, null when there was none.
    Pointer take(std::string_view name) {
        auto it = assets_.find(name);
        if (it == assets_.end()) return nullptr;
        Pointer asset = std::move(it->second);
        assets_.erase(it);
        return asset;
    }

    // Names starting with `prefix`, sorted.
    std::vector<std::string> names(std::string_view prefix = {}) const {
        std::vector<std::string> out;
        for (auto it = assets_.lower_bound(prefix); it != assets_.end() && it->first.starts_with(prefix); ++it)
            out.push_back(it->first);
        return out;
    }

    const std::map<std::string, Pointer, std::less<>>& all() const { return assets_; }
    std::size_t size() const { return assets_.size(); }
    void clear() { assets_.clear(); }

private:
    std::map<std::string, Pointer, std::less<>> assets_;
};

} // namespace platform
