// The folder a name from the menu lies in: the one the mask names, read as
// the searches read it.
#ifndef PICKER_OUTPUT_MASK_FOLDER_H
#define PICKER_OUTPUT_MASK_FOLDER_H

// Cuts a NUL-terminated mask after its last "\", "/" or ":", leaving the
// folder part as typed ("" for a mask that names no folder, which the
// searches read as the current directory). The folder is then made full by
// FullDirOf, so [d] and [p] name the folder the menu was listed from.
void CutToMaskFolder(char* mask);

#endif
