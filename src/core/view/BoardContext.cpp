/*
 * Tests each optional callback before use, because calling an empty std::function throws
 * std::bad_function_call.
 */
#include "core/view/BoardContext.h"

namespace core::view {

void BoardContext::play(std::string_view name) const {
    if (sound) sound(name);
}

std::string BoardContext::text(std::string_view key) const { return texts ? texts(key) : std::string(key); }

} // namespace core::view
