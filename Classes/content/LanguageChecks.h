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
// What each language lacks and shows in English, so a note and no problem: a file another
// language has, a table with texts it has no copy of, and each text of its tables it left as the
// English one (read through the game's loaders, as the game reads them). One line each.
std::vector<std::string> languageGaps(const std::string& root);

}  // namespace content
