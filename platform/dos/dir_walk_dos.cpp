// The remover's walk on DOS: the current directory is what the walk holds,
// entered by name and left by "..". Nothing else runs while it walks, so no
// one can change the tree under it.
#include "platform/dir_walk.h"

#include "platform/files.h"

namespace {

SearchRecord gListings[kWalkDepths];
// Whether the record's entry was found by StartSearch and not yet given out.
bool gFirstPending[kWalkDepths];
// The name given out last at each depth, to be entered.
const char* gListed[kWalkDepths];
char gReportDir[kBareDirSize];

}  // namespace

bool IsBareFileName(const char* name) {
  for (; *name != '\0'; ++name) {
    if (*name == '\\' || *name == '/' || *name == ':') return false;
  }
  return true;
}

uint16_t HoldWalkBase() {
  return 0;
}

uint16_t StartWalkList(uint8_t depth, const char* mask) {
  uint16_t status = StartSearch(mask, kAttrDirectory, gListings[depth]);
  gFirstPending[depth] = status == 0;
  return status;
}

const char* NextWalkName(uint8_t depth) {
  SearchRecord& record = gListings[depth];
  if (gFirstPending[depth]) {
    gFirstPending[depth] = false;
  } else if (NextMatch(record) != 0) {
    return gListed[depth] = nullptr;
  }
  return gListed[depth] = record.FoundName;
}

void EndWalkList(uint8_t depth) {
  gFirstPending[depth] = false;
}

uint16_t EnterWalkDir(uint8_t depth) {
  return ChangeDir(gListed[depth]);
}

uint16_t EraseWalkFile(uint8_t, const char* name) {
  return EraseFile(name);
}

const char* WalkDirPath(uint8_t) {
  return BareCurrentDir(0, gReportDir) == 0 ? gReportDir : nullptr;
}

uint16_t LeaveWalkDir(uint8_t) {
  return ChangeDir("..");
}

void EndWalk() {}
