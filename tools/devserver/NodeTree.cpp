/*
 * Keeps JSON in a stored form without arrays or empty containers, and converts at the borders. put
 * and setTop pass values through toStored before they enter root_, and get passes what it finds
 * through toAnswer, which rebuilds lists. top hands out the stored form itself, unconverted. root_
 * stays an object throughout, which the lookups by name rely on.
 */
#include "NodeTree.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace devserver {
namespace {

using nlohmann::json;

// top returns a reference, so an absent node needs a null that outlives the call.
const json& nullNode() {
    static const json null;
    return null;
}

// "0", "17"; not "007", "-1" or "1e3".
std::optional<std::size_t> indexKey(const std::string& key) {
    // Refusing leading zeros gives each index one spelling, so two keys cannot claim the same list
    // slot.
    if (key.empty() || key.size() > 9 || (key.size() > 1 && key[0] == '0')) return std::nullopt;
    std::size_t value = 0;
    auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
    if (error != std::errc() || end != key.data() + key.size()) return std::nullopt;
    return value;
}

// An object answers as a list when every key is an index and more than half of the slots up to
// the highest index are filled.
bool looksLikeList(const json& object) {
    std::size_t highest = 0;
    for (auto it = object.begin(); it != object.end(); ++it) {
        auto index = indexKey(it.key());
        if (!index) return false;
        highest = std::max(highest, *index);
    }
    // Keys 0, 1 and 4 give 6 > 5, a list; keys 0 and 3 give 4 > 4, which stays an object.
    return !object.empty() && object.size() * 2 > highest + 1;
}

} // namespace

json NodeTree::toStored(const json& value) {
    if (value.is_array()) {
        json object = json::object();
        for (std::size_t i = 0; i < value.size(); ++i) {
            // Children are reduced first, so [[], {}] collapses to null. A skipped entry leaves
            // its index unused: ["a", null, "b"] becomes keys "0" and "2".
            json child = toStored(value[i]);
            if (!child.is_null()) object[std::to_string(i)] = std::move(child);
        }
        return object.empty() ? json() : object;
    }
    if (value.is_object()) {
        json object = json::object();
        for (auto it = value.begin(); it != value.end(); ++it) {
            json child = toStored(it.value());
            if (!child.is_null()) object[it.key()] = std::move(child);
        }
        return object.empty() ? json() : object;
    }
    return value;
}

json NodeTree::toAnswer(const json& stored) {
    if (!stored.is_object()) return stored;
    if (looksLikeList(stored)) {
        json list = json::array();
        for (auto it = stored.begin(); it != stored.end(); ++it) {
            // Keys come in text order, "10" before "2", so the list is padded with nulls and
            // filled by position instead of appended to. looksLikeList has already shown that each
            // key is an index, so the dereference holds.
            std::size_t index = *indexKey(it.key());
            while (list.size() <= index) list.push_back(nullptr);
            list[index] = toAnswer(it.value());
        }
        return list;
    }
    json object = json::object();
    for (auto it = stored.begin(); it != stored.end(); ++it) object[it.key()] = toAnswer(it.value());
    return object;
}

json NodeTree::get(const NodePath& path) const {
    const json* node = &root_;
    for (const auto& part : path) {
        if (!node->is_object()) return nullptr;
        auto it = node->find(part);
        if (it == node->end()) return nullptr;
        node = &*it;
    }
    return toAnswer(*node);
}

void NodeTree::put(const NodePath& path, const json& value) {
    if (path.empty()) return;
    json stored = toStored(value);
    if (!stored.is_null()) {
        json* node = &root_;
        for (const auto& part : path) {
            // Writing below a leaf turns the leaf into a parent.
            if (!node->is_object()) *node = json::object();
            // A missing child is created as null here, and the next round turns it into an object.
            node = &(*node)[part];
        }
        *node = std::move(stored);
        return;
    }
    // Delete, then drop every parent that the deletion left empty.
    std::vector<json*> chain{&root_};
    // chain[i] becomes the node reached by the first i path parts; a part missing on the way means
    // there is nothing to delete.
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        json* node = chain.back();
        if (!node->is_object()) return;
        auto it = node->find(path[i]);
        if (it == node->end()) return;
        chain.push_back(&*it);
    }
    if (!chain.back()->is_object()) return;
    chain.back()->erase(path.back());
    // Goes from the deepest parent upwards and stops at the first that still holds something.
    // Deleting a/b/c as the only leaf drops b, then a; the root at chain[0] stays even when empty.
    for (std::size_t i = chain.size() - 1; i > 0; --i) {
        if (!chain[i]->empty()) break;
        chain[i - 1]->erase(path[i - 1]);
    }
}

const json& NodeTree::top(const std::string& name) const {
    auto it = root_.find(name);
    return it == root_.end() ? nullNode() : *it;
}

void NodeTree::setTop(const std::string& name, const json& stored) {
    json value = toStored(stored);
    if (value.is_null()) root_.erase(name);
    else root_[name] = std::move(value);
}

std::vector<std::string> NodeTree::topNames() const {
    std::vector<std::string> names;
    for (auto it = root_.begin(); it != root_.end(); ++it) names.push_back(it.key());
    return names;
}

} // namespace devserver
