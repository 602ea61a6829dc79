#pragma once
// The checks of the per-language resource folders ("lang/<code>/" at the resource root).
#include <string>
#include <vector>

#include "content/ContentTables.h"

namespace content {

// Every file of a language has an English original the game would otherwise read (a misnamed
// copy is never shown), and every text of its tables passes the game's text conversion to GBK
// and back unchanged.
Problems checkLanguageFiles(const std::string& root);
// What each language lacks that another has, one line per file: shown in English, so a note and
// no problem.
std::vector<std::string> languageGaps(const std::string& root);

}  // namespace content
