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

  // A table of functions loaded at run time, in one call: the function pointer each name sets.
  struct Function {
    const char* name;
    void* pointer;  // the address of a function pointer
  };
  enum class Opening {
    Load,           // the first of the names that loads
    AlreadyLoaded,  // the first that something else has already loaded: loads nothing
  };
  // Opens the library and sets every function of the table. False when the library or any
  // function is missing: one log line then begins with `what` and says which, except for a library
  // that is not loaded yet under AlreadyLoaded, which is no fault (the caller may ask again later).
  static bool LoadFunctions(std::initializer_list<const char*> names, Opening opening,
                            std::initializer_list<Function> functions, const char* what);
};

// The three parts of a table made from an X-macro list of function names, as in
//   #define MY_FUNCTIONS(X) X(SDL_Init) X(SDL_Quit)
//   struct MyFunctions { MY_FUNCTIONS(TW_LIBRARY_FIELD) };
//   SharedLibrary::LoadFunctions({"libSDL2-2.0.so.0"}, Opening::Load, {MY_FUNCTIONS(TW_LIBRARY_FUNCTION)},
//   "...")
// TW_LIBRARY_FUNCTION and TW_LIBRARY_LINKED (the browser build, where the library is linked in) fill
// a table variable named `table`.
#define TW_LIBRARY_FIELD(name) decltype(&::name) name = nullptr;
#define TW_LIBRARY_FUNCTION(name) ::tw::SharedLibrary::Function{#name, &table.name},
#define TW_LIBRARY_LINKED(name) table.name = &::name;

}  // namespace tw
