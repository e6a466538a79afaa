/*
 * Defines the shared interface language, English until something assigns another.
 */
#include "services/Config.h"

Language Config::language = Language::English;
