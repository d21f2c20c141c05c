// The board grid's rules without a toolkit: its cells, current cell, picking and notices.
#include "GridModel.h"
