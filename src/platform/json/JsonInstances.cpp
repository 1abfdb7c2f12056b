/*
 * Defines the template instances that the header only declares extern.
 */
#include "platform/json/JsonInstances.h"

CHAINPAW_JSON_INSTANCES()
