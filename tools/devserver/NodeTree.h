#pragma once
// The database as one tree of JSON, with the realtime database's rules:
// - a node that holds nothing (null, {} or []) does not exist, and reads as null;
// - writing a node replaces it whole; writing nothing deletes it and every emptied parent;
// - a list is stored as an object keyed "0", "1", ... and an object whose keys are mostly
//   consecutive indexes from 0 is answered as a list again (gaps as null).

#include "NodePath.h"

#include <nlohmann/json.hpp>

namespace devserver {

class NodeTree {
public:
    // The node in answer form (lists restored); null when absent.
    nlohmann::json get(const NodePath& path) const;
    // Replaces the node; an empty value deletes it.
    void put(const NodePath& path, const nlohmann::json& value);

    // Stored form of one top-level node, for persistence; null when absent.
    const nlohmann::json& top(const std::string& name) const;
    void setTop(const std::string& name, const nlohmann::json& stored);
    std::vector<std::string> topNames() const;

    static nlohmann::json toStored(const nlohmann::json& value);
    static nlohmann::json toAnswer(const nlohmann::json& stored);

private:
    nlohmann::json root_ = nlohmann::json::object();
};

} // namespace devserver
