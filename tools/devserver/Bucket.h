#pragma once
// The storage bucket: objects are files under one folder, addressed by their URL-encoded name
// ("locations%2Flocation_0.zip" -> <folder>/locations/location_0.zip).

#include <filesystem>
#include <string>
#include <string_view>

namespace devserver {

struct BucketAnswer {
    int status = 200; // 200, 400 for a refused name, 404 when absent
    std::string body;
    std::string contentType;
};

class Bucket {
public:
    explicit Bucket(std::filesystem::path folder);

    // `encodedName` is the object name as it stands in the request, still percent-encoded.
    BucketAnswer fetch(std::string_view encodedName) const;

private:
    std::filesystem::path folder_;
};

} // namespace devserver
