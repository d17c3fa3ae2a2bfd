/*
 * Compiles the guarded step once, for virtually dispatched systems.
 */
#include "engine/numlib/integration.h"

// The header's extern template leaves including files to link against this.
template class tIntegrationsTrinAf<tIntegrationsSystem>;
