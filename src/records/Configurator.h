#pragma once

// One versioned table with a built-in default: read once at start-up from its signed copy
// "configurators/<name>" (the copy wins only when its `v` is greater), replaced in memory when
// the version check downloads a newer one. The features that hold a table (the locations table,
// the balance table, the daily-reward table) keep one of these and read `data()`.

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "records/Utilities.h"

namespace records {

class Configurator {
public:
    // `check` says why a table cannot serve ("" when it can); a table it refuses is never taken,
    // whether stored or downloaded. Without one, any object with a numeric `v` serves.
    using TableCheck = std::function<std::string(const nlohmann::json& table)>;

    Configurator(std::string name, nlohmann::json builtIn, TableCheck check = {});

    // The file, storage object and version node name ("locations", "balance", ...).
    const std::string& name() const { return name_; }
    const nlohmann::json& builtIn() const { return builtIn_; }
    // The table in force: the built-in one until readData or a download replaces it.
    const nlohmann::json& data() const { return data_; }
    double version() const;

    // Start-up: the signed copy when it is newer and serves, else the built-in table (written
    // out when there is no copy yet).
    void readData(const Utilities& files);
    // A downloaded table: taken when it serves, else refused (false) and the current one stays.
    bool replace(const nlohmann::json& table);
    // Why `table` cannot serve, or "".
    std::string problem(const nlohmann::json& table) const;

    // For Utilities::checkDataVersion. The holder must outlive the check.
    ConfiguratorHolder holder();

private:
    std::string name_;
    nlohmann::json builtIn_;
    nlohmann::json data_;
    TableCheck check_;
};

} // namespace records
