#pragma once

// The wallets read their counts with the records module's reader.

#include "records/CountText.h"

namespace gui {

using records::leadingCount;
using records::readCount;

} // namespace gui
