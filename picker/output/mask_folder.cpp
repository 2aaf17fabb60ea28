/*
 * Truncates a mask after its last separator, keeping the folder part.
 */
#include "output/mask_folder.h"

void CutToMaskFolder(char* mask) {
  char* end = mask;
  for (char* c = mask; *c != '\0'; ++c) {
    if (*c == '\\' || *c == '/' || *c == ':') end = c + 1;
  }
  *end = '\0';
}
