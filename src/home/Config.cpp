/*
 * Defines the process-wide language, which is English until something sets it.
 */
#include "home/Config.h"

Language Config::language = Language::English;
