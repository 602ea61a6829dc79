#pragma once
// Broken figure data is reported in a message box titled "Assert error" and processing goes on,
// so a bad figure shows on screen (still or empty) instead of stopping the game.

// Shows "<file> function:<function> line:<line>". The file is given from its "Classes/" folder
// on, so the report reads the same wherever the game was built.
void reportArmatureAssert(const char* file, const char* function, int line);

// The condition's value; when it is false the failed check is reported at the caller's place.
#define ARMATURE_CHECK(condition) ((condition) ? true : (reportArmatureAssert(__FILE__, __func__, __LINE__), false))
