#pragma once
// The interface language in force for the whole run; LanguageManager keeps it up to date.
#include "services/LanguageInfo.h"

class Config {
 public:
  static Language language;
};
