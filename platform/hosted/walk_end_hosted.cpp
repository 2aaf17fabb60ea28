/*
 * Leaving a depth closes its listing, then releases its directory; EndWalk leaves every depth,
 * held or not.
 */
#include "walk_end_hosted.h"

#include "platform/dir_walk.h"

uint16_t LeaveWalkDir(uint8_t depth) {
  if (depth < kWalkDepths) {
    EndWalkList(depth);
    hosted::ReleaseWalkDir(depth);
  }
  return 0;
}

void EndWalk() {
  for (uint8_t depth = 0; depth < kWalkDepths; ++depth) LeaveWalkDir(depth);
}
