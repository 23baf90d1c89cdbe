#include "tests/fakes.h"
