// The walk over the two levels below the base. Every directory is entered
// through the walk, which holds it until it is left, so the walk always
// stands where it entered, whatever happens to the tree meanwhile.
#include "remover_walk.h"

#include "platform/dir_walk.h"
#include "platform/files.h"
#include "platform/process.h"
#include "remover_output.h"

namespace {

const uint8_t kBase = 0;
const uint8_t kFirstLevel = 1;
const uint8_t kSecondLevel = 2;

// "." and ".." are the directory itself and its parent; no name beginning
// with "." is entered.
bool IsDotName(const char* name) {
  return name[0] == '.';
}

WalkEnd LeaveListing(uint8_t depth, WalkEnd end) {
  EndWalkList(depth);
  return end;
}

// In one second-level directory. Nothing is deleted that the report could
// not name, and the line is out (or has failed) before the walk goes on.
bool EraseHere(const char* fileName) {
  const char* dir = WalkDirPath(kSecondLevel);
  if (dir == nullptr) return true;
  if (EraseWalkFile(kSecondLevel, fileName) != 0) return true;
  return WriteRemoved(dir, fileName) && FlushStdout();
}

// A level that could not be opened is skipped, unless the host ran out of
// what it opens levels with.
WalkEnd Unopened(uint16_t status) {
  if (status == kDosInsufficientMemory) return kWalkNoMemory;
  return status == kDosTooManyOpenFiles ? kWalkNoHandles : kWalkComplete;
}

WalkEnd WalkSubdirs(const char* fileName) {
  uint16_t listed = StartWalkList(kFirstLevel, "*.*");
  if (listed != 0) return Unopened(listed);
  while (const char* name = NextWalkName(kFirstLevel)) {
    if (IsDotName(name)) continue;
    uint16_t entered = EnterWalkDir(kFirstLevel);
    if (entered != 0) {
      WalkEnd end = Unopened(entered);
      if (end != kWalkComplete) return LeaveListing(kFirstLevel, end);
      continue;
    }
    bool written = EraseHere(fileName);
    if (LeaveWalkDir(kSecondLevel) != 0) return LeaveListing(kFirstLevel, kWalkLostPlace);
    if (!written) return LeaveListing(kFirstLevel, kWalkOutputFailed);
  }
  return kWalkComplete;
}

WalkEnd WalkFirstLevel(const char* mask, const char* fileName) {
  uint16_t listed = StartWalkList(kBase, mask);
  if (listed != 0) return Unopened(listed);
  while (const char* name = NextWalkName(kBase)) {
    if (IsDotName(name)) continue;
    uint16_t entered = EnterWalkDir(kBase);
    if (entered != 0) {
      WalkEnd stopped = Unopened(entered);
      if (stopped != kWalkComplete) return LeaveListing(kBase, stopped);
      continue;
    }
    WalkEnd end = WalkSubdirs(fileName);
    if (end == kWalkLostPlace) return LeaveListing(kBase, end);
    if (LeaveWalkDir(kFirstLevel) != 0) return LeaveListing(kBase, kWalkLostPlace);
    if (end != kWalkComplete) return LeaveListing(kBase, end);
  }
  return kWalkComplete;
}

}  // namespace

WalkEnd WalkMatchingDirs(const char* mask, const char* fileName) {
  uint16_t held = HoldWalkBase();
  if (held != 0) return Unopened(held);
  WalkEnd end = WalkFirstLevel(mask, fileName);
  EndWalk();
  return end;
}
