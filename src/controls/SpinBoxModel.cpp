// The integer spin box's rules without a toolkit.
#include "SpinBoxModel.h"
