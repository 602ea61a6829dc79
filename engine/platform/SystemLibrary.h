#pragma once
// A system library opened at run time by its fixed soname (never a name from outside the program),
// so that a run which never needs it does not pay for loading it and its dependencies.
#include <string>

namespace engine {

class SystemLibrary {
public:
    // The library, or null with `error` set: "cannot load the <what> library <soname> (<reason>)".
    static void* open(const char* soname, const char* what, std::string& error);
    // Looks `name` up in `library` into `function`; false when it is missing.
    template <class Function>
    static bool find(void* library, const char* name, Function*& function)
    {
        function = reinterpret_cast<Function*>(lookUp(library, name));
        return function != nullptr;
    }
    // Lets go of a library that lacks a function the program needs, with `error` set:
    // "the <what> library <soname> is incomplete (<reason>)".
    static void refuseIncomplete(void* library, const char* soname, const char* what, std::string& error);

private:
    static void* lookUp(void* library, const char* name);
};

}  // namespace engine
