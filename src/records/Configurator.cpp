/*
 * Keeps the built-in table beside the one in force. Stored and downloaded tables both have to pass
 * problem() before they become data_.
 */
#include "records/Configurator.h"

#include "records/ConfiguratorRules.h"

namespace records {

// data_ copies the member builtIn_, which is declared before it and so already filled.
Configurator::Configurator(std::string name, nlohmann::json builtIn, TableCheck check)
    : name_(std::move(name)), builtIn_(std::move(builtIn)), data_(builtIn_), check_(std::move(check)) {}

double Configurator::version() const { return tableVersion(data_).value_or(0.0); }

std::string Configurator::problem(const nlohmann::json& table) const {
    std::string found = configuratorProblem(table);
    // The general rules go first, so check_ can count on an object with a numeric `v`.
    if (found.empty() && check_) found = check_(table);
    return found;
}

void Configurator::readData(const Utilities& files) {
    nlohmann::json stored = files.readData(builtIn_, "configurators/" + name_);
    data_ = problem(stored).empty() ? std::move(stored) : builtIn_;
}

bool Configurator::replace(const nlohmann::json& table) {
    if (!problem(table).empty()) return false;
    data_ = table;
    return true;
}

ConfiguratorHolder Configurator::holder() {
    // Both functions capture this, so the Configurator must stay in place while the holder is
    // used.
    return ConfiguratorHolder{[this] { return version(); }, [this](const nlohmann::json& table) { return replace(table); }};
}

} // namespace records
