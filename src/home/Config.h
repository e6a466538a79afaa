#pragma once
// The language in force for the whole app; LanguageManager keeps it up to date.
#include "home/LanguageInfo.h"

class Config {
 public:
  static Language language;
};
