#include "settings/help_text.h"

#include "core/text_output.h"

// Stored without the blanks that fill each line to its width, to keep the
// program's one data segment small; ShowHelp adds them.
const char* const HelpText[kHelpLineCount] = {
    // The credit stands in columns 40 to 59, exactly 20 characters.
    "Tamarlin                               (c) tamarlin authors",
    "",
    "Program  Tamarlin  umoznuje pomoci menu nebo primou editaci",
    "vybrat soubor. Vysledne jmeno souboru bude zapsano na",
    "standardni vystup (lze presmerovat do souboru). Urceno pro",
    "pouziti v davkovych souborech (.bat).  Priklad pouziti:",
    "...",
    "tamarlin  *.tex  /c=set+MAIN=[]  /i=%MAIN%    > env.bat",
    "call env.bat",
    "...",
    "(Do souboru  env.bat  se zapise prikaz  \"set MAIN=jmSoub\"",
    "a ten se potom vykona. Jako default se pouzije dosavadni",
    "hodnota environmentove promenne %MAIN%.)",
    "",
    "Podrobneji viz dokumentace v souboru  tamarlin.doc .",
};

RunStatus ShowHelp() {
  char line[kHelpLineWidth];
  for (uint8_t i = 0; i < kHelpLineCount; ++i) {
    const char* text = HelpText[i];
    uint8_t n = 0;
    while (n < kHelpLineWidth && text[n] != '\0') {
      line[n] = text[n];
      ++n;
    }
    while (n < kHelpLineWidth) line[n++] = ' ';
    RunStatus status = WriteLine("", line, kHelpLineWidth);
    if (status != kRunGoesOn) return status;
  }
  return kRunGoesOn;
}
