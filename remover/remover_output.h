// Everything skorvi writes: lines on standard output ending in CR LF.
// Every writer returns false once standard output has failed.
#ifndef REMOVER_REMOVER_OUTPUT_H
#define REMOVER_REMOVER_OUTPUT_H

#include <stdint.h>

bool WriteUsage();
// The base path is given with its length: it is a piece of a parameter.
bool WriteNoDirectory(const char* basePath, uint16_t length);
bool WriteNameHoldsPath(const char* name);
// dir as BareCurrentDir gives it (a Unix one may be longer), name as typed
// on the command line.
bool WriteRemoved(const char* dir, const char* name);
// Said on standard error when standard output has failed.
void ReportOutputFailure();
// Said on standard error when the walk stopped for want of descriptors.
void ReportWalkStopped();

#endif
