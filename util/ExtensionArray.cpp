// ExtensionArray is all templates; this unit keeps the header compiling on its own.
#include "util/ExtensionArray.h"
