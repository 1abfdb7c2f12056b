#pragma once

#include <string>

#include "platform/assets/AssetKind.h"
#include "platform/assets/AssetSource.h"

namespace platform {

// One asset waiting in a load queue: the name it will be stored under, what it loads as, and
// where its bytes come from.
struct QueuedAsset {
    std::string name;
    AssetKind kind;
    AssetSource source;
};

} // namespace platform
