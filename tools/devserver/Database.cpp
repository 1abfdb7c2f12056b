/*
 * Keeps the node tree in memory and mirrors each top-level node to its own JSON file. The
 * constructor fills the tree from the folder; after that reads are served from memory alone, while
 * a write changes the tree, rewrites the file of the node it touched and undoes the change if that
 * fails. One mutex covers both the tree and the files.
 */
#include "Database.h"

#include "platform/runtime/AtomicFile.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace devserver {

using nlohmann::json;

Database::Database(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::filesystem::create_directories(folder_);
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
        const auto& path = entry.path();
        if (!entry.is_regular_file() || path.extension() != ".json") continue;
        const std::string name = path.stem().string();
        if (!isNodeComponent(name)) continue;
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        json value = json::parse(text.str(), nullptr, false);
        if (value.is_discarded()) throw std::runtime_error(path.string() + ": stored node is not JSON");
        tree_.setTop(name, value);
    }
}

json Database::get(const NodePath& path) const {
    std::lock_guard lock(mutex_);
    return tree_.get(path);
}

void Database::put(const NodePath& path, const json& value) {
    // An empty path names no top-level node, so there would be no file to write.
    if (path.empty()) return;
    std::lock_guard lock(mutex_);
    // This copy must be taken before the tree changes, since the rollback below restores from it.
    const json before = tree_.top(path.front());
    tree_.put(path, value);
    try {
        persist(path.front());
    } catch (...) {
        // The write was not accepted, so memory must not keep it either.
        tree_.setTop(path.front(), before);
        throw;
    }
}

// Expects the caller to hold mutex_. A null node has its file removed, so it does not return at
// the next start.
void Database::persist(const std::string& top) {
    const std::filesystem::path file = folder_ / (top + ".json");
    const json& stored = tree_.top(top);
    const std::string error = stored.is_null()
                                  ? platform::removeFileDurably(file)
                                  : platform::writeFileAtomically(
                                        file, stored.dump(-1, ' ', false, json::error_handler_t::replace));
    if (!error.empty()) throw std::runtime_error(file.string() + ": " + error);
}

} // namespace devserver
