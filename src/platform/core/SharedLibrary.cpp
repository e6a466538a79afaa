/*
 * Tries library names in order through the system's dynamic loader and keeps the reason for a
 * failure in one process-wide string, which LastError() hands out. LoadFunctions joins the steps:
 * it opens, looks up each symbol and writes the address into the caller's pointer. In the browser
 * build both ways of opening fail, so it returns false before touching any pointer.
 */
#include "platform/core/SharedLibrary.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <string>

#include "platform/device/Log.h"

namespace tw {
namespace {
static_assert(sizeof(void (*)()) == sizeof(void*), "function pointers are set through their bytes");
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
  // Cleared first because the reasons add up: two failing names leave "first reason; second
  // reason".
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
  // Drops any older error, so the one read after a failed lookup belongs to this symbol.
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

bool SharedLibrary::LoadFunctions(std::initializer_list<const char*> names, Opening opening,
                                  std::initializer_list<Function> functions, const char* what) {
  void* library = opening == Opening::Load ? Open(names) : OpenLoaded(names);
  if (!library) {
    if (opening == Opening::Load) Log::Warn(std::string(what) + " cannot be loaded (" + LastError() + ")");
    return false;
  }
  bool all = true;
  for (const Function& f : functions) {
    void* address = Symbol(library, f.name);
    // Written even when null, and the loop goes on after a miss, so every pointer in the table is
    // set. The log line then gives the last miss.
    std::memcpy(f.pointer, &address, sizeof address);
    all = address != nullptr && all;
  }
  if (!all) Log::Warn(std::string(what) + " lacks a function (" + LastError() + ")");
  return all;
}

}  // namespace tw
