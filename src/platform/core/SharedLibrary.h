#pragma once
// Libraries opened at run time, for what only a window or the sound device uses: a headless run
// never loads them, nor the dozens of libraries they bring along (sound servers, decoders, display
// clients). Opened libraries stay loaded for the rest of the process: the ones opened this way start
// threads and register handlers that may outlive any owner here.
#include <cstring>
#include <initializer_list>

namespace tw {

class SharedLibrary {
 public:
  // The first of the names that loads, or null (the reason in LastError()).
  static void* Open(std::initializer_list<const char*> names);
  // The first of the names that something else has already loaded, or null: loads nothing.
  static void* OpenLoaded(std::initializer_list<const char*> names);
  // The address of a symbol of an opened library, or null.
  static void* Symbol(void* library, const char* name);
  // Sets a function pointer to the symbol of that name; false (the pointer null) when missing.
  template <class F>
  static bool Load(void* library, const char* name, F& function) {
    static_assert(sizeof(F) == sizeof(void*), "a plain function pointer");
    void* address = Symbol(library, name);
    std::memcpy(&function, &address, sizeof function);
    return address != nullptr;
  }
  // Why the last Open or Symbol failed.
  static const char* LastError();
};

}  // namespace tw
