// A walk down the two directory levels below a base, for the remover, that
// stays inside its tree while the tree changes under it. The walk holds each
// directory it stands in (the base at depth 0, then one at depth 1 and one at
// depth 2) and does everything relative to what it holds: a folder renamed
// away, or a link swapped in for it, after it was listed is never entered or
// deleted in. Climbing back is letting go of what is held, never a ".." by
// name. DOS, which runs nothing beside the program, walks with its current
// directory.
#ifndef PLATFORM_DIR_WALK_H
#define PLATFORM_DIR_WALK_H

#include <stdint.h>

const uint8_t kWalkDepths = 3;  // the base and the two levels below it

// Whether name can only name an entry of the folder it is used in: no
// directory separator and no drive (on hosts where ":" names a drive or a
// stream, no ":" at all).
bool IsBareFileName(const char* name);

// Takes hold of the current directory as depth 0. Status.
uint16_t HoldWalkBase();

// Lists the directory held at depth: the entries whose names match mask
// (DOS's 8.3 matching on DOS; on hosts with long names the long-name rules,
// so every real name is seen) and that may be directories (a plain file may
// come too; entering it fails). Status: nonzero when nothing is listed.
uint16_t StartWalkList(uint8_t depth, const char* mask);
// The next entry's name (as reports and the "." test read it), NUL-
// terminated and valid until the next call for depth; nullptr at the end,
// when the listing is closed.
const char* NextWalkName(uint8_t depth);
// Closes a listing left before its end.
void EndWalkList(uint8_t depth);

// Holds the entry last listed at depth as depth + 1, when it is still a real
// directory (never a link or a junction) and still the entry listed. Status.
uint16_t EnterWalkDir(uint8_t depth);
// Deletes the file name (no wildcards) in the directory held at depth, as
// EraseFile would there: never a directory or a read-only file; a link is
// removed itself. Status.
uint16_t EraseWalkFile(uint8_t depth, const char* name);
// The directory held at depth as the remover's report names it: no drive,
// no leading "\". Valid until the walk changes; nullptr when it has no name.
const char* WalkDirPath(uint8_t depth);
// Lets go of depth, so the walk stands at depth - 1 again. Nonzero when it
// cannot be sure it does (DOS: the ".." failed).
uint16_t LeaveWalkDir(uint8_t depth);
// HoldWalkBase, StartWalkList and EnterWalkDir give kDosTooManyOpenFiles
// when the host has no descriptor left for the level, and
// kDosInsufficientMemory when it has no memory: that says nothing of the
// tree, so the walk must not go on as if the level were not there.

// Lets go of every listing and directory still held.
void EndWalk();

#endif
