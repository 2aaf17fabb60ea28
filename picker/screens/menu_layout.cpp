/*
 * Holds the one menu layout record, which DeriveMenuLayout refills whenever the menu opens.
 */
#include "screens/menu_layout.h"

// Zero-filled until the menu's first DeriveMenuLayout call.
MenuLayoutRecord MenuLayout;
