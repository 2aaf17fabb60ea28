// The end of the remover's walk (dir_walk.h) where the hosted builds hold
// an open directory at each depth: leaving a depth lets go of its listing
// and of the directory itself; on DOS the walk only changes directory.
#ifndef PLATFORM_HOSTED_WALK_END_HOSTED_H
#define PLATFORM_HOSTED_WALK_END_HOSTED_H

#include <stdint.h>

namespace hosted {

// Defined by each hosted build: lets go of the directory held at depth
// (a depth that holds none is left as it is).
void ReleaseWalkDir(uint8_t depth);

}  // namespace hosted

#endif
