#include "Classes/high/High.h"
