// bake timeline: placeholder until timeline bundles are baked.
#include "bake/BakeError.h"
#include "bake/Commands.h"

namespace bake {

void runTimeline(const Args&) { throw BakeError("timeline bundles are not baked yet"); }

}  // namespace bake
