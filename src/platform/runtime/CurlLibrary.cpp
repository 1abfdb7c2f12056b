/*
 * Opens libcurl at run time and fills a CurlLibrary with the addresses of its functions.
 * CurlLibrary::load passes loadInto to loadOnce; loadInto binds the functions first and only then
 * runs curl's global initialisation, reporting success when both have worked.
 */
#include "platform/runtime/CurlLibrary.h"

#include "platform/runtime/LibraryFunction.h"

namespace platform {

namespace {

#ifdef __ANDROID__
constexpr const char* kCurlFile = "libcurl.so";
#else
// The versioned name is the one a runtime install provides; plain libcurl.so usually comes with
// the development package.
constexpr const char* kCurlFile = "libcurl.so.4";
#endif

bool loadInto(CurlLibrary& curl, std::string& failure) {
    const bool bound = loadLibrary(kCurlFile, failure, [&curl](void* library) {
        // The chain stops at the first function that does not bind, so a library lacking one of
        // them is refused as a whole.
        return bindFunction(library, curl.global_init, "curl_global_init") && bindFunction(library, curl.multi_init, "curl_multi_init") &&
               bindFunction(library, curl.multi_cleanup, "curl_multi_cleanup") &&
               bindFunction(library, curl.multi_add_handle, "curl_multi_add_handle") &&
               bindFunction(library, curl.multi_remove_handle, "curl_multi_remove_handle") &&
               bindFunction(library, curl.multi_perform, "curl_multi_perform") && bindFunction(library, curl.multi_poll, "curl_multi_poll") &&
               bindFunction(library, curl.multi_info_read, "curl_multi_info_read") && bindFunction(library, curl.easy_init, "curl_easy_init") &&
               bindFunction(library, curl.easy_cleanup, "curl_easy_cleanup") && bindFunction(library, curl.easy_setopt, "curl_easy_setopt") &&
               bindFunction(library, curl.easy_getinfo, "curl_easy_getinfo") &&
               bindFunction(library, curl.easy_strerror, "curl_easy_strerror") &&
               bindFunction(library, curl.slist_append, "curl_slist_append") &&
               bindFunction(library, curl.slist_free_all, "curl_slist_free_all");
    });
    if (!bound) return false;
    // Goes through the pointer bound just above, so it must stay after the bound test.
    if (curl.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        failure = kCurlFile;
        failure.append(" cannot start");
        return false;
    }
    return true;
}

} // namespace

const CurlLibrary* CurlLibrary::load(std::string& error) {
    return loadOnce(loadInto, error);
}

} // namespace platform
