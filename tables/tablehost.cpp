/*
 * Defines the one shared main window pointer, null at program start.
 */
#include "tables/tablehost.h"

tTabelVaert* TabelVaert = nullptr;
