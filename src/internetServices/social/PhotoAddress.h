#pragma once

// Photo addresses of social profiles and the name of their file in the local photo cache.

#include <string>
#include <string_view>

namespace internetServices::social {

// The photo cache folder in the private storage folder.
inline constexpr const char* kPhotoFolder = "facebook/";

// The address up to and including its last "jpg", then "?oh", then the address from its first
// "=" to the end. An address already holding "?oh=" right after its last "jpg", or one without
// "jpg" or "=", stays as it is.
std::string normalisePhotoAddress(std::string_view address);

// The cache file of a photo: "facebook/" and a fixed-length hexadecimal hash of the normalised
// address with ".png". The name holds only hex digits, so no address can lead the file out of
// the photo folder, into a subfolder, or onto another file such as the player record.
std::string photoCacheName(std::string_view address);

} // namespace internetServices::social
