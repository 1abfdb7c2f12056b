#pragma once
// The node tree kept on disk: one JSON file per top-level node in the data folder, rewritten
// atomically before a write is answered, so a restart loses nothing that was accepted.
// Safe to call from several request threads.

#include "NodeTree.h"

#include <filesystem>
#include <mutex>

namespace devserver {

class Database {
public:
    // Loads every "<node>.json" in `folder` (created when absent). Throws std::runtime_error
    // for a file that is not JSON, rather than starting over it and losing its data.
    explicit Database(std::filesystem::path folder);

    nlohmann::json get(const NodePath& path) const;
    void put(const NodePath& path, const nlohmann::json& value);

private:
    void persist(const std::string& top);

    std::filesystem::path folder_;
    mutable std::mutex mutex_;
    NodeTree tree_;
};

} // namespace devserver
