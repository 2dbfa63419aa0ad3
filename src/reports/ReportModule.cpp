/*
 * Defines the global report module pointer, null until it is assigned.
 */
#include "ReportModule.h"

ReportModule* RM = nullptr;
