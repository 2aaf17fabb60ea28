/*
 * Defines the single global record that every stage reads and writes.
 */
#include "chosen_name.h"

ChosenNameRecord ChosenName;
