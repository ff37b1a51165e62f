#pragma once

#include "Classes/low/Low.h"
#include "Classes/low/deep/Deep.h"
