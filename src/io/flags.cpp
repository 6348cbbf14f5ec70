// The flags the front end and the engine thread share.
#include "io/flags.h"

SharedFlags shared_flags;
