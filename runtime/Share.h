#pragma once
// The core of the element runtime, the one header the elements include: the
// value, links and dispatch, the conversions, reading arguments, the string
// routines, the process-wide services, fonts and the array access records,
// each a unit of its own.

#include "runtime/Arguments.h"
#include "runtime/ArrayAccess.h"
#include "runtime/Conversions.h"
#include "runtime/Fonts.h"
#include "runtime/Links.h"
#include "runtime/Services.h"
#include "runtime/TextRoutines.h"
#include "runtime/Value.h"
