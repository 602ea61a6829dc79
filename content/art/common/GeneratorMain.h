#pragma once
// The main of every generator program: the output folder from the command line, one line naming
// the generator and the fault when generating throws, and the drawing caches released at the end.
#include <functional>

#include "common/Output.h"

namespace art {

// Exit status: 0 done, 1 generating failed, 2 bad command line.
int runGenerator(int argc, char** argv, const char* name, const std::function<void(const Output&)>& generate);

}  // namespace art
