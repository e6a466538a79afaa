#include "platform/core/SharedLibrary.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <string>

namespace tw {
namespace {
std::string& Error() {
  static std::string error;
  return error;
}
}  // namespace

void* SharedLibrary::Open(std::initializer_list<const char*> names) {
#ifdef __EMSCRIPTEN__
  (void)names;
  Error() = "no shared libraries in the browser";
  return nullptr;
#else
  Error().clear();
  for (const char* name : names) {
    if (void* library = dlopen(name, RTLD_NOW | RTLD_GLOBAL)) return library;
    const char* why = dlerror();
    if (!Error().empty()) Error() += "; ";
    Error() += why ? why : name;
  }
  return nullptr;
#endif
}

void* SharedLibrary::OpenLoaded(std::initializer_list<const char*> names) {
#ifdef __EMSCRIPTEN__
  (void)names;
  Error() = "no shared libraries in the browser";
  return nullptr;
#else
  Error() = "not loaded";
  for (const char* name : names)
    if (void* library = dlopen(name, RTLD_NOW | RTLD_NOLOAD)) return library;
  return nullptr;
#endif
}

void* SharedLibrary::Symbol(void* library, const char* name) {
#ifdef __EMSCRIPTEN__
  (void)library;
  (void)name;
  return nullptr;
#else
  if (!library) return nullptr;
  dlerror();
  void* address = dlsym(library, name);
  if (!address) {
    const char* why = dlerror();
    Error() = why ? why : name;
  }
  return address;
#endif
}

const char* SharedLibrary::LastError() {
  return Error().c_str();
}

}  // namespace tw
