/*
 * Defines the global TRM pointer RM, which starts out null.
 */
#include "RmFrm.h"

TRM* RM = nullptr;
