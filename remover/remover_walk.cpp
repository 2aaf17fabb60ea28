// Two nested, independent directory searches. Every ChangeDir into a found
// entry is paired with a ChangeDir(".."), so the current directory on leaving
// a level is the one on entering it.
#include "remover_walk.h"

#include "platform/files.h"
#include "remover_output.h"

namespace {

// One search for each level, for the whole run.
SearchRecord gFirstLevel;
SearchRecord gSecondLevel;

// "." and ".." are the directory itself and its parent; no name beginning
// with "." is entered.
bool IsDotName(const char* name) {
  return name[0] == '.';
}

WalkEnd LeaveSearch(SearchRecord& record, WalkEnd end) {
  EndSearch(record);
  return end;
}

// In one second-level directory. A DOS path always fits BareCurrentDir; a
// Unix one may not, and then the line names the directory from the base
// path rather than leave it out.
bool EraseHere(const char* basePath, const char* fileName) {
  if (EraseFile(fileName) != 0) return true;
  char dir[kBareDirSize];
  if (BareCurrentDir(0, dir) != 0) {
    return WriteRemovedBelowBase(basePath, gFirstLevel.FoundName, gSecondLevel.FoundName, fileName);
  }
  return WriteRemoved(dir, fileName);
}

WalkEnd WalkSubdirs(const char* basePath, const char* fileName) {
  for (uint16_t status = StartSearch("*.*", kAttrDirectory, gSecondLevel); status == 0;
       status = NextMatch(gSecondLevel)) {
    if (IsDotName(gSecondLevel.FoundName) || ChangeDir(gSecondLevel.FoundName) != 0) continue;
    bool written = EraseHere(basePath, fileName);
    if (ChangeDir("..") != 0) return LeaveSearch(gSecondLevel, kWalkLostPlace);
    if (!written) return LeaveSearch(gSecondLevel, kWalkOutputFailed);
  }
  return kWalkComplete;
}

}  // namespace

WalkEnd WalkMatchingDirs(const char* basePath, const char* mask, const char* fileName) {
  for (uint16_t status = StartSearch(mask, kAttrDirectory, gFirstLevel); status == 0;
       status = NextMatch(gFirstLevel)) {
    if (IsDotName(gFirstLevel.FoundName) || ChangeDir(gFirstLevel.FoundName) != 0) continue;
    WalkEnd end = WalkSubdirs(basePath, fileName);
    if (end == kWalkLostPlace) return LeaveSearch(gFirstLevel, end);
    if (ChangeDir("..") != 0) return LeaveSearch(gFirstLevel, kWalkLostPlace);
    if (end != kWalkComplete) return LeaveSearch(gFirstLevel, end);
  }
  return kWalkComplete;
}
