/*
 * Decides by the `v` number which configurator table wins and whether a table has the basic shape.
 * The functions keep no state, and bad input yields a plain answer rather than an exception.
 */
#include "records/ConfiguratorRules.h"

#include <charconv>
#include <cmath>

namespace records {

std::optional<double> tableVersion(const nlohmann::json& table) {
    if (!table.is_object()) return std::nullopt;
    const auto v = table.find("v");
    if (v == table.end() || !v->is_number()) return std::nullopt;
    return v->get<double>();
}

bool isListedVersionNewer(double current, std::string_view answer) {
    // The node's value arrives as JSON text: a number, or a number kept as a string.
    nlohmann::json parsed = nlohmann::json::parse(answer, nullptr, false);
    double listed = 0;
    if (parsed.is_number()) {
        listed = parsed.get<double>();
    } else if (parsed.is_string()) {
        const std::string& text = parsed.get_ref<const std::string&>();
        // Both checks are needed: from_chars stops quietly at the first character it cannot use,
        // so "3abc" would otherwise count as 3.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), listed);
        if (error != std::errc() || end != text.data() + text.size()) return false;
    } else {
        return false;
    }
    // from_chars also accepts "inf" and "nan"; an infinite version would beat every finite one.
    return std::isfinite(listed) && current < listed;
}

std::string configuratorProblem(const nlohmann::json& table) {
    if (!table.is_object()) return std::string("a configurator must be a JSON object, not ") + table.type_name();
    const auto v = table.find("v");
    if (v == table.end()) return "a configurator needs a version \"v\"";
    if (!v->is_number()) return std::string("a configurator's \"v\" must be a number, not ") + v->type_name();
    return {};
}

bool defaultWinsOverStored(const nlohmann::json& stored, const nlohmann::json& defaultData, std::string_view name) {
    const auto slash = name.find('/');
    if (slash == std::string_view::npos || name.substr(0, slash) != "configurators") return false;
    // Without a `v` the stored object is kept; a `v` of the wrong type goes on and loses below.
    if (!stored.is_object() || !stored.contains("v")) return false;
    const auto storedVersion = tableVersion(stored);
    // A default without a numeric `v` counts as 0. On a tie the default wins: stored 2 against
    // default 2 is dropped, stored 3 is kept.
    const double defaultVersion = tableVersion(defaultData).value_or(0.0);
    // A `v` that is no number cannot be newer than anything.
    return !storedVersion || *storedVersion <= defaultVersion;
}

} // namespace records
