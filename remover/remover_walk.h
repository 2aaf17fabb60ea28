// The walk over the two directory levels below the current directory.
#ifndef REMOVER_REMOVER_WALK_H
#define REMOVER_REMOVER_WALK_H

enum WalkEnd {
  kWalkComplete,
  // Climbing back failed (DOS's ".."): the walk no longer knows where it
  // stands, and going on could reach below the second level, so it stopped.
  kWalkLostPlace,
  // A report line could not be written; deleting on without a record of it
  // would be worse than stopping.
  kWalkOutputFailed,
  // The host had no descriptor or memory left to open a level: the walk
  // cannot tell what it did not visit, so it stopped rather than end as if
  // the tree held nothing more.
  kWalkNoHandles,
  // The same for want of memory: the run ends as the heap's overflow does.
  kWalkNoMemory,
};

// Enters every directory matching mask in the current directory, then each of
// its subdirectories, and erases fileName there, reporting each deletion.
// Entries whose names begin with "." and entries the walk will not enter
// (plain files, links, entries changed since they were listed) are skipped
// at both levels. On return the current directory is the one on entry,
// unless the walk lost its place.
WalkEnd WalkMatchingDirs(const char* mask, const char* fileName);

#endif
