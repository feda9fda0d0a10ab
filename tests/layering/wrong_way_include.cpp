// Compiled against the window layer only: forms belong to the controls layer above it, so this
// include must fail (the layering test expects that failure).
#include "tk/controls/Form.h"
