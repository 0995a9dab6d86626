/*
 * Defines the process-wide data module pointer, which starts out null.
 */
#include "order_board/TFDM.h"

TFDM* FDM = nullptr;
