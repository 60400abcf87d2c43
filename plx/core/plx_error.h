#pragma once

#include "plx_working_file_merge.h"
#include "plxcore.h"

#define PLX_INVALID() PLX_ERROR(PLX_ERR_INVALID, "Invalid argument")
#define PLX_OUT_OF_MEMORY() PLX_ERROR(PLX_ERR_INVALID, "Out of memory")
