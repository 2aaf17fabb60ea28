// Two nested, independent directory searches. Every ChangeDir into a found
// entry is paired with a ChangeDir(".."), so the current directory on leaving
// a level is the one on entering it.
#include "remover_walk.h"

#include "platform/files.h"
#include "platform/process.h"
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

// Room for the directory of a report line: a DOS path always fits, and so
// does any Unix path a person could type or read.
const uint16_t kReportDirSize = 1024;
char gReportDir[kReportDirSize];

// In one second-level directory. Nothing is deleted that the report could
// not name, and the line is out (or has failed) before the walk goes on.
bool EraseHere(const char* fileName) {
  if (LongBareCurrentDir(gReportDir, kReportDirSize) != 0) return true;
  if (EraseFile(fileName) != 0) return true;
  return WriteRemoved(gReportDir, fileName) && FlushStdout();
}

WalkEnd WalkSubdirs(const char* fileName) {
  for (uint16_t status = StartSearch("*.*", kAttrDirectory, gSecondLevel); status == 0;
       status = NextMatch(gSecondLevel)) {
    if (IsDotName(gSecondLevel.FoundName) || ChangeDir(gSecondLevel.FoundName) != 0) continue;
    bool written = EraseHere(fileName);
    if (ChangeDir("..") != 0) return LeaveSearch(gSecondLevel, kWalkLostPlace);
    if (!written) return LeaveSearch(gSecondLevel, kWalkOutputFailed);
  }
  return kWalkComplete;
}

}  // namespace

WalkEnd WalkMatchingDirs(const char* mask, const char* fileName) {
  for (uint16_t status = StartSearch(mask, kAttrDirectory, gFirstLevel); status == 0;
       status = NextMatch(gFirstLevel)) {
    if (IsDotName(gFirstLevel.FoundName) || ChangeDir(gFirstLevel.FoundName) != 0) continue;
    WalkEnd end = WalkSubdirs(fileName);
    if (end == kWalkLostPlace) return LeaveSearch(gFirstLevel, end);
    if (ChangeDir("..") != 0) return LeaveSearch(gFirstLevel, kWalkLostPlace);
    if (end != kWalkComplete) return LeaveSearch(gFirstLevel, end);
  }
  return kWalkComplete;
}
