#pragma once

// nlohmann::json's parser, lexer, serializer and DOM builders, compiled once in JsonInstances.cpp
// instead of in every file that parses or dumps JSON: their code generation was most of such a
// file's compile time. The precompiled header takes this header, and every target built with it
// links platform_json (cmake/Chainpaw.cmake). Parsing from an input type not listed here still
// works; it is then compiled where it is used.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// CHAINPAW_JSON_INSTANCES(extern) declares the instances, CHAINPAW_JSON_INSTANCES() defines them;
// one list keeps the two alike.
#define CHAINPAW_JSON_INSTANCES(EXTERN)                                                                       \
    NLOHMANN_JSON_NAMESPACE_BEGIN                                                                             \
    namespace detail {                                                                                        \
    EXTERN template class lexer<json, iterator_input_adapter<std::string::const_iterator>>;                  \
    EXTERN template class parser<json, iterator_input_adapter<std::string::const_iterator>>;                 \
    EXTERN template class lexer<json, iterator_input_adapter<const char*>>;                                  \
    EXTERN template class parser<json, iterator_input_adapter<const char*>>;                                 \
    EXTERN template class lexer<json, iterator_input_adapter<std::vector<std::uint8_t>::const_iterator>>;    \
    EXTERN template class parser<json, iterator_input_adapter<std::vector<std::uint8_t>::const_iterator>>;   \
    EXTERN template class lexer<json, input_stream_adapter>;                                                 \
    EXTERN template class parser<json, input_stream_adapter>;                                                \
    EXTERN template class lexer<ordered_json, iterator_input_adapter<std::string::const_iterator>>;          \
    EXTERN template class parser<ordered_json, iterator_input_adapter<std::string::const_iterator>>;         \
    EXTERN template class json_sax_dom_parser<json>;                                                         \
    EXTERN template class json_sax_dom_callback_parser<json>;                                                \
    EXTERN template class json_sax_dom_parser<ordered_json>;                                                 \
    EXTERN template class json_sax_dom_callback_parser<ordered_json>;                                        \
    EXTERN template class serializer<json>;                                                                  \
    EXTERN template class serializer<ordered_json>;                                                          \
    }                                                                                                         \
    NLOHMANN_JSON_NAMESPACE_END

CHAINPAW_JSON_INSTANCES(extern)
