/*
 * Looks up parameter names in Param::kDescriptions, testing the index before the array is read, so
 * 176 never reaches it.
 */
#include "plugin/parameters/ParameterTable.h"

#include "plugin/parameters/ParameterDescription.h"

const char* getParameterLongName(int32_t index) {
    return isParameterIndex(index) ? Param::kDescriptions[index].longName : "";
}

const char* getParameterShortName(int32_t index) {
    return isParameterIndex(index) ? Param::kDescriptions[index].shortName : "";
}
