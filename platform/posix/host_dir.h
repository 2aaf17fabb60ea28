// The one drive C: over the host's file tree: DOS paths typed by a person,
// names found ignoring case, and the current directory as it was named.
#ifndef PLATFORM_POSIX_HOST_DIR_H
#define PLATFORM_POSIX_HOST_DIR_H

#include <stdint.h>

#include <string>

namespace posixfiles {

const uint16_t kDosInvalidDrive = 15;
const uint8_t kDriveC = 2;  // 0 = A:

bool IsSeparator(char c);
bool HasSeparator(const char* path);
// Steps over a leading "c:" or "C:"; false for any other drive letter.
bool StripDrive(const char*& path);

std::string JoinPath(const std::string& dir, const std::string& name);
// The lexical parent of an absolute host path ("/" stays "/").
std::string ParentPath(const std::string& dir);

// The entry of dir that a person means by name: the exact host name when it
// exists, else the one entry equal to it ignoring case (none when several).
bool FindEntry(const std::string& dir, const std::string& name, std::string& found);
// The same in the directory open as dirFd.
bool FindEntryAt(int dirFd, const std::string& name, std::string& found);

// An absolute host path as DOS writes a current directory: no drive, no
// leading "\", backslashes between the names ("" for "/").
std::string BareDosForm(const std::string& path);

// Walks a typed DOS path (no drive) from start, an absolute host directory:
// names are found ignoring case and must be directories (links followed),
// "." stays and ".." takes the lexical parent, as a shell's cd does.
bool ResolveDirPath(const std::string& start, const std::string& typed, std::string& out);

// Splits a DOS search mask (drive C: or none) into the host directory it
// names and its last part. dir is "." for a mask without a directory part,
// else the resolved absolute path; atRoot tells whether dir is "/". False
// for another drive or a directory that cannot be found.
bool ResolveMaskDir(const char* mask, std::string& dir, const char*& pattern, bool& atRoot);

// The current directory as the person reached it, like the shell's PWD: an
// absolute host path without "." or ".." parts. When the process's working
// directory no longer is that directory (someone else changed it), the
// working directory's own path is taken. Empty when it cannot be known.
const std::string& CurrentDir();
// Records where a successful change of directory has gone.
void SetCurrentDir(const std::string& path);

// The directories a walk came from by single names, so that ".." goes back to
// exactly the directory it left, whatever links around it do meanwhile.
void RememberParent(int directoryFd, const std::string& path);
// The remembered directory for path, taken off the stack (-1 when the last
// one remembered is not path; then all are forgotten). The caller closes it.
int TakeParent(const std::string& path);
void ForgetParents();

}  // namespace posixfiles

#endif
