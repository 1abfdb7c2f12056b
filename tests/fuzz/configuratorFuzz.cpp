// A configurator table as the version check downloads it: the JSON reader gives a document or
// an error, and each of the game's tables either takes the document or refuses it and keeps the
// table in force, which must then still be an object with a numeric version.
#include "records/ConfiguratorRules.h"
#include "records/GameConfigurators.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>

namespace {

void offer(records::Configurator& table, const nlohmann::json& document) {
    table.replace(document);
    if (!table.data().is_object() || !records::tableVersion(table.data())) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const nlohmann::json document = nlohmann::json::parse(data, data + size, nullptr, false);
    if (document.is_discarded()) return 0;
    records::configuratorProblem(document);
    records::GameConfigurators tables("http://127.0.0.1:1/bucket");
    offer(tables.locations, document);
    offer(tables.balance, document);
    offer(tables.daily, document);
    tables.languageHolder().replace(document);
    return 0;
}
